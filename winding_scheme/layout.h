// The layout grid: the offsets chosen by m, and cell to pixel: the point
// inset pixels into the cell right of column col, in pixel row 9 of text row row.
#pragma once

#include <array>

#include "program.h"

namespace winding_scheme {

inline constexpr int table_inset = 2;       // slot-number tables and belt symbols
inline constexpr int connection_inset = 5;  // connection points

Real cell_pixel_x(Real col, int inset);
Real cell_pixel_y(Real row);

// Text columns and rows by which the tables and the belt symbols are moved,
// for m = 1 to 8; any other m keeps them at 0.
struct LayoutOffsets {
    Real top_col, top_row, symbol_col, symbol_row;
};
inline constexpr std::array<LayoutOffsets, 8> layout_offsets{{
    {2, 2, 2, 5},
    {4, 2, 4, 4},
    {4, 4, 4, 5},
    {5, -1, 5, 1},
    {5, 7, 5, 7},
    {5, 5, 5, 5},
    {5, 3, 5, 3},
    {5, 2, 5, 2},
}};

// Eight statements, for k = 1 to 8 on line lines[k - 1]: if m = k, the offset
// takes its value for k (exact comparison; a NaN matches none).
using OffsetLines = std::array<std::int32_t, 8>;
void choose_offset(Program& p, Real& offset, Real LayoutOffsets::*which, const OffsetLines& lines);

}  // namespace winding_scheme
