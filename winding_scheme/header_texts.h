// The two texts at the top of the screen.
#pragma once

#include <string_view>

namespace winding_scheme {

// Row 1 from column 1: nine blanks, then the credit from column 10 (71 characters).
inline constexpr std::string_view credit_line =
    "         Electrical Machine Design, 1993, 2016  winding-schemes.example";

// Row 2 from column 8 to 73; the end of the drawing blanks exactly these cells.
inline constexpr std::string_view speed_hint =
    " Change speed: for 2 x speed press (+), for 0,5 x speed press (-) ";

static_assert(credit_line.size() == 71);
static_assert(speed_hint.size() == 66);

}  // namespace winding_scheme
