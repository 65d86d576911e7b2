// Exhausted memory anywhere in the program ends the process. While the program
// starts, before a window can show boxes, with one line on standard error and
// exit code 1. Once boxes can be shown, with the fatal "Out of memory" box and
// exit code 0; the number in the box's caption marks the place that failed:
// "Critical Error #1" unless a place names its own (the numeric input's screen
// copies: #16 and #17).
#pragma once

#include <cstdint>

#include "runtime.h"

namespace platform {

inline constexpr std::int32_t error_out_of_memory = 257;  // "Critical Error #1"

// From now on a failed allocation on any thread ends start-up. Call it
// before anything else is allocated.
void install_out_of_memory_handler();
// From now on a failed allocation on any thread reports the fatal error
// through the runtime's box.
void report_out_of_memory_in_boxes(Runtime& rt);

// While it lives, an allocation of this thread that fails is reported with
// the fatal error's number.
class AllocationPlace {
public:
    explicit AllocationPlace(std::int32_t fatal_error);
    ~AllocationPlace();
    AllocationPlace(const AllocationPlace&) = delete;
    AllocationPlace& operator=(const AllocationPlace&) = delete;

private:
    std::int32_t previous_;
};

}  // namespace platform
