// A counter that threads advance when something happens that a resting thread
// must look at, and that the resting thread blocks on until it moves. The
// thread first takes the counter's value, then looks at what it waits for, and
// then blocks on that value: whatever happens after the look has moved the
// counter by then, so no wake-up is lost.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace platform {

class WakeSignal {
public:
    using Deadline = std::chrono::steady_clock::time_point;

    std::uint32_t value() const { return count_.load(std::memory_order_acquire); }

    // Something happened: every thread blocked on the signal wakes.
    void advance();

    // Blocks until the value differs from seen or the deadline has passed;
    // returns whether it moved.
    bool wait_until(std::uint32_t seen, Deadline deadline) const;
    // Blocks until the value differs from seen.
    void wait(std::uint32_t seen) const;

private:
    std::atomic<std::uint32_t> count_{0};
    mutable std::mutex mutex_;
    mutable std::condition_variable moved_;
};

}  // namespace platform
