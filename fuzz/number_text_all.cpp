// Every one of the 2^32 bit patterns of a Real number through the checks of
// the number text, on all processors. Prints the first faults and the count.
//   number_text_all [THREADS]
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "number_text_check.h"

int main(int argc, char** argv) {
    // With no argument, at least one thread, because hardware_concurrency may report 0.
    const unsigned threads = argc > 1 ? static_cast<unsigned>(std::atoi(argv[1]))
                                      : std::max(1u, std::thread::hardware_concurrency());
    // The 2^32 patterns split into 4096 chunks of 2^20. Because patterns is a multiple of chunk,
    // no claimed chunk runs past the end.
    constexpr std::uint64_t patterns = 1ull << 32, chunk = 1ull << 20;
    std::atomic<std::uint64_t> next{0}, faults{0};
    std::mutex print;
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t)
        workers.emplace_back([&] {
            // Each worker claims the next chunk with fetch_add and stops once the claimed start
            // reaches patterns.
            for (std::uint64_t from; (from = next.fetch_add(chunk)) < patterns;)
                for (std::uint64_t bits = from; bits < from + chunk; ++bits) {
                    const std::string fault = fuzzing::number_text_fault(static_cast<std::uint32_t>(bits));
                    if (fault.empty()) continue;
                    // Every fault is counted, but the post-increment gives the old count, so only
                    // the first 20 are printed. The lock keeps their lines whole.
                    if (faults++ < 20) {
                        std::lock_guard lock(print);
                        std::printf("bits %08llx: %s\n", static_cast<unsigned long long>(bits), fault.c_str());
                    }
                }
        });
    for (auto& w : workers) w.join();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%llu bit patterns checked in %.0f s on %u threads: %llu faults\n",
                static_cast<unsigned long long>(patterns), seconds, threads,
                static_cast<unsigned long long>(faults.load()));
    // The exit status is nonzero when any pattern failed.
    return faults == 0 ? 0 : 1;
}
