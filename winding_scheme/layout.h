// Cell to pixel: the point inset pixels into the cell right of column col, in
// pixel row 9 of text row row.
#pragma once

#include "program.h"

namespace winding_scheme {

inline constexpr int table_inset = 2;       // slot-number tables and belt symbols
inline constexpr int connection_inset = 5;  // connection points

Real cell_pixel_x(Real col, int inset);
Real cell_pixel_y(Real row);

}  // namespace winding_scheme
