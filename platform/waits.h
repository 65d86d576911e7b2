// The clock and the timed wait.
#pragma once

#include <cstdint>

#include "runtime.h"

namespace platform {

// Milliseconds since the process started.
std::int64_t millisecond_clock(Runtime& rt);

// Longest wait accepted, in seconds.
inline constexpr double longest_wait_seconds = 2147483.647;

// Waits in slices of at most 9 ms with the statement check (line 0) between
// them; error 5 for a wait below 0 or above the longest wait.
void delay_seconds(Runtime& rt, double seconds);

}  // namespace platform
