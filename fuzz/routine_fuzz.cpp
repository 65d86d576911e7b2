// Fuzz target of the whole routine: Z, p' and y1 are any three bit patterns of
// a Real number (not a number, infinite, huge, tiny, negative), stored in place
// of the input, and the scheme is drawn to its end, every dialog answered Yes.
// Runs that would not end are stopped by the limits of the headless host (or,
// for a loop that never waits, after a short real time). Every pixel access is
// checked against the screen, and the undefined behaviour sanitizer watches
// every conversion of a real number to an integer.
#include <cstdint>
#include <cstring>

#include "whole_run.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 12) return 0;
    std::array<float, 3> values{};
    std::memcpy(values.data(), data, 12);
    testing_support::WholeRunLimits limits;
    limits.virtual_ms = 2 * 60 * 1000;  // 120 drawing steps of a second
    limits.host_calls = 100'000;
    limits.dialogs = 100;
    limits.real_ms = 250;
    testing_support::WholeRunInput input;
    input.values = values;
    testing_support::run_whole_routine(input, limits);
    return 0;
}
