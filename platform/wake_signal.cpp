#include "wake_signal.h"

namespace platform {

void WakeSignal::advance() {
    {
        // The lock orders the change with a waiter that has just tested the
        // value and is about to block.
        std::lock_guard lock(mutex_);
        count_.fetch_add(1, std::memory_order_acq_rel);
    }
    moved_.notify_all();
}

bool WakeSignal::wait_until(std::uint32_t seen, Deadline deadline) const {
    std::unique_lock lock(mutex_);
    return moved_.wait_until(lock, deadline, [&] { return value() != seen; });
}

void WakeSignal::wait(std::uint32_t seen) const {
    std::unique_lock lock(mutex_);
    moved_.wait(lock, [&] { return value() != seen; });
}

}  // namespace platform
