// Numeric input: the user types one number at the cursor, checked keystroke by keystroke.
#pragma once

#include "runtime.h"

namespace platform {

// Reads one Real number into target; prints a line end after Enter when line_end.
// Returns early, without the line end, when a stop is requested; the caller then parks.
void input_values(Runtime& rt, float& target, bool line_end);

}  // namespace platform
