#include "rest.h"

#include <algorithm>

namespace platform {

ProgramRest::ProgramRest(Runtime& rt) : rt_(rt) {
    rt_.wakes.program_resting.store(true, std::memory_order_release);
}

ProgramRest::~ProgramRest() {
    rt_.wakes.program_resting.store(false, std::memory_order_release);
    rt_.wakes.supervisor.advance();
}

long PollingSleep::sleep(long max_slices) {
    Host& host = rt_.host;
    const WakeSignal& wake = rt_.wakes.program;
    long slices = 1;
    if (!seen_ || !host.can_block() || max_slices <= 1) {
        host.sleep_ms(slice_ms_);
    } else {
        const std::int64_t start = host.clock_ms();
        const std::int64_t until = max_slices == unlimited ? no_deadline : start + max_slices * slice_ms_;
        bool woken;
        {
            ProgramRest rest(rt_);
            woken = host.block(wake, *seen_, until);
        }
        const std::int64_t now = host.clock_ms();
        // The poll that ends the slice in which the wake came finds it; a wake
        // at the very end of a slice is found by that slice's poll.
        const long slice_of_wake = std::max<long>(1, (now - start + slice_ms_ - 1) / slice_ms_);
        slices = woken ? std::min(max_slices, slice_of_wake) : max_slices;
        const std::int64_t slice_end = start + slices * slice_ms_;
        if (slice_end > now) host.sleep_ms(static_cast<int>(slice_end - now));
    }
    seen_ = wake.value();
    return slices;
}

}  // namespace platform
