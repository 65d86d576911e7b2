// Processor time of the program thread's timed wait on the real clock: a
// 10-second wait (or the seconds given) as a share of one core.
//   build/bench/wait_cpu [SECONDS]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <thread>

#include "runtime.h"
#include "steady_clock_host.h"
#include "waits.h"

namespace {

class SleepingHost : public platform::SteadyClockHost {
public:
    platform::DialogAnswer error_dialog(const std::string&, const std::string&) override {
        return platform::DialogAnswer::yes;
    }
    void ok_dialog(const std::string&, const std::string&) override {}
    [[noreturn]] void exit_process(int code) override { std::exit(code); }
    [[noreturn]] void park_forever() override { std::exit(0); }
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
