// Numeric input: the user types one number at the cursor, checked keystroke by keystroke.
#pragma once

#include <functional>
#include <memory>

#include "runtime.h"

namespace platform {

// Reads one Real number into target; prints a line end after Enter when line_end.
// Returns early, without the line end, when a stop is requested; the caller then parks.
void input_values(Runtime& rt, float& target, bool line_end);

// Makes an off-screen copy of a page; throws std::bad_alloc when memory runs out.
using PageCopier = std::function<std::unique_ptr<ScreenPage>(const ScreenPage&)>;
// The same input with its two screen copies made by copy_page.
void input_values(Runtime& rt, float& target, bool line_end, const PageCopier& copy_page);

}  // namespace platform
