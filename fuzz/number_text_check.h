// The checks every Real number's printed text must pass; shared by the fuzz
// target and the run over every bit pattern.
#pragma once

#include <cstdint>
#include <string>

namespace fuzzing {

// Empty when the text of the float with these bits is sound: a finite value
// gives 2 to 13 characters, a blank or "-" as the sign position, no "0" before
// the point, the form the digits ask for, and a text that reads back as the
// same 7 significant digits. Otherwise what is wrong, with the text.
std::string number_text_fault(std::uint32_t bits);

}  // namespace fuzzing
