#include "waits.h"

#include <cmath>

#include "errors.h"
#include "rest.h"

namespace platform {

namespace {
constexpr int wait_slice_ms = 9;
}  // namespace

std::int64_t millisecond_clock(Runtime& rt) { return rt.host.clock_ms(); }

void delay_seconds(Runtime& rt, double seconds) {
    double start = static_cast<double>(millisecond_clock(rt));
    if (rt.error_is_pending()) return;
    // A NaN is refused too: no slice would ever end its wait.
    if (!(seconds >= 0 && seconds <= longest_wait_seconds)) {
        raise_error(rt, error_illegal_function_call);
        return;
    }
    const double target = seconds * 1000.0;
    PollingSleep slices(rt, wait_slice_ms);
    double previous = start;
    for (;;) {
        const double reading = static_cast<double>(millisecond_clock(rt));
        const double elapsed = reading - start;
        if (elapsed < 0) start = reading - (previous - start);  // the clock went back
        previous = reading;
        if (elapsed >= target) return;
        double remaining = std::trunc(target - elapsed);
        if (remaining == 0) remaining = 1;
        if (remaining < 10) {
            rt.host.sleep_ms(static_cast<int>(remaining));
            return;
        }
        // The slices go on while 10 ms or more remain.
        slices.sleep(static_cast<long>((remaining - 10) / wait_slice_ms) + 1);
        line_check(rt, 0);
    }
}

}  // namespace platform
