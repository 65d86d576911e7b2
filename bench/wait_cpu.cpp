// Processor time of the program thread's timed wait: a 10-second wait served
// in 9 ms slices on the real clock, measured as a share of one core.
// Build against a build tree's runtime library, for example:
//   g++ -std=c++20 -O2 -I platform bench/wait_cpu.cpp build/libplatform.a -lpthread -o wait_cpu
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <thread>

#include "runtime.h"
#include "waits.h"

namespace {

class SleepingHost : public platform::Host {
public:
    std::int64_t clock_ms() override {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_)
            .count();
    }
    void sleep_ms(int ms) override {
        if (ms == 0)
            std::this_thread::yield();
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
    platform::DialogAnswer error_dialog(const std::string&, const std::string&) override {
        return platform::DialogAnswer::yes;
    }
    void ok_dialog(const std::string&, const std::string&) override {}
    [[noreturn]] void exit_process(int code) override { std::exit(code); }
    [[noreturn]] void park_forever() override { std::exit(0); }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

double seconds_of(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace

int main(int argc, char** argv) {
    const double wait = argc > 1 ? std::atof(argv[1]) : 10.0;
    SleepingHost host;
    platform::Runtime rt{host};
    const double cpu_before = seconds_of(CLOCK_PROCESS_CPUTIME_ID);
    const double wall_before = seconds_of(CLOCK_MONOTONIC);
    platform::delay_seconds(rt, wait);
    const double cpu = seconds_of(CLOCK_PROCESS_CPUTIME_ID) - cpu_before;
    const double wall = seconds_of(CLOCK_MONOTONIC) - wall_before;
    std::printf("wait %.3f s: wall %.3f s, processor %.4f s = %.3f %% of one core\n", wait, wall, cpu,
                100.0 * cpu / wall);
    return 0;
}
