/*
 * Implements the host's time services on the steady clock, counted from the host's construction,
 * with thread sleeps and blocking waits on a wake signal.
 */
#include "steady_clock_host.h"

#include <thread>

namespace platform {

std::int64_t SteadyClockHost::clock_ms() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_).count();
}

void SteadyClockHost::sleep_ms(int ms) {
    if (ms <= 0)
        std::this_thread::yield();
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

bool SteadyClockHost::block(const WakeSignal& signal, std::uint32_t seen, std::int64_t until_ms) {
    // Without a deadline the wait has no timeout and always reports a wake.
    if (until_ms == no_deadline) {
        signal.wait(seen);
        return true;
    }
    return signal.wait_until(seen, start_ + std::chrono::milliseconds(until_ms));
}

}  // namespace platform
