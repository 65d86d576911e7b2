// The time services of a host that runs on real time: a steady clock that
// starts with the host, real sleeps, and blocking on a wake signal. The
// desktop host builds on it, and so do tests that run the runtime's threads.
#pragma once

#include <chrono>

#include "host.h"

namespace platform {

class SteadyClockHost : public Host {
public:
    std::int64_t clock_ms() override;
    void sleep_ms(int ms) override;
    bool can_block() const override { return true; }
    bool block(const WakeSignal& signal, std::uint32_t seen, std::int64_t until_ms) override;

private:
    const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace platform
