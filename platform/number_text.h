// The printed text of a Real number.
#pragma once

#include <string>

namespace platform {

// 7 significant digits of the exact single-precision value, fixed or exponent form.
std::string single_to_text(float value);

// How the routine prints a number: its text and one blank, as one item.
inline std::string number_item(float value) { return single_to_text(value) + " "; }

}  // namespace platform
