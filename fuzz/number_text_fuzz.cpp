// Fuzz target of the number text: the input's bytes, four at a time, are the
// bits of Real numbers, each of whose printed text must pass the checks.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "number_text_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (std::size_t at = 0; at < size; at += 4) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, data + at, size - at < 4 ? size - at : 4);
        const std::string fault = fuzzing::number_text_fault(bits);
        if (!fault.empty()) {
            std::fprintf(stderr, "bits %08x: %s\n", bits, fault.c_str());
            std::abort();
        }
    }
    return 0;
}
