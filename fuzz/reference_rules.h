// A second, independent reading of the entry rules (patterns and digit counts
// instead of a left-to-right scan), against which the fuzz target compares the
// program's keystroke check.
#pragma once

#include <optional>
#include <string_view>

namespace fuzzing {

// The value of a valid entry, or nothing for an invalid one.
std::optional<float> reference_value(std::string_view entry);

}  // namespace fuzzing
