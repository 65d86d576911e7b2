// Text output at the text cursor: opaque 8 x 16 cells, line ends with the
// scroll of the print view, print zones and cursor positioning.
#pragma once

#include <cstdint>
#include <string_view>

#include "runtime.h"

namespace platform {

// Before an item: a line end first when the item would end beyond column 80.
void print_wrap_check(Runtime& rt, std::string_view item);
// Prints the text at the cursor; line_end asks for a line end after it.
void print_string(Runtime& rt, std::string_view text, bool line_end);
// One line end, scrolling the print view when it runs past its last row.
void print_newline(Runtime& rt);
// Blanks up to the next 14-column print zone.
void print_next_zone(Runtime& rt);
// Row and column (given mask 3); error 5 off the grid (row 30 is allowed).
void locate_cursor(Runtime& rt, std::int32_t row, std::int32_t column, std::int32_t given = 3);
// Draws the cell of one byte at the cursor.
void draw_glyph(Runtime& rt, std::uint8_t code);

// The routine's print statements, skipped as a whole while an error is pending.
void print_item_line(Runtime& rt, std::string_view item);                       // item, line end
void print_items_zone(Runtime& rt, std::string_view a, std::string_view b);     // a; b,
void print_items_line(Runtime& rt, std::string_view a, std::string_view b);     // a; b

}  // namespace platform
