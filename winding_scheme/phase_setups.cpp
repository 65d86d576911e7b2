/*
 * Prints each phase's terminal labels, sets its drawing colour and the row and column shifts of
 * its group points, and places the cell of its opening label. The V and W set-ups first print the
 * closing label of the phase before, at the text_row and text_col its last group step left, so
 * each must run right after that phase's group loop. The shared helpers round halves of the grid
 * sizes and store the current cell as an entry of the point tables.
 */
#include "phase_setups.h"

#include <string_view>

#include "errors.h"
#include "layout.h"
#include "screen.h"
#include "text_output.h"

namespace winding_scheme {

namespace {

// The lines of a terminal label's three statements.
struct LabelLines {
    std::int32_t cursor, colour, text;
};

// A terminal label: cursor to (row, col), the colour, the text with a line end.
void print_label(Program& p, Ext row, Ext col, std::uint32_t colour, std::string_view text, LabelLines lines) {
    // Row and column go through to_position, so a fractional cell is rounded to a whole text
    // position.
    platform::locate_cursor(p.rt, to_position(row), to_position(col));               p.check(lines.cursor);
    platform::set_color(p.rt, colour, 0, 0, platform::given_first);                  p.check(lines.colour);
    platform::print_item_line(p.rt, text);                                           p.check(lines.text);
}

// The label that opens a phase stands one row above and one column left of the cell.
void print_opening_label(Program& p, std::uint32_t colour, std::string_view text, LabelLines lines) {
    print_label(p, Ext(p.v.text_row) - 1, Ext(p.v.text_col) - 1, colour, text, lines);
}

// The label that closes a phase stands four columns right of its last group point.
void print_closing_label(Program& p, std::uint32_t colour, std::string_view text, LabelLines lines) {
    print_label(p, p.v.text_row, Ext(p.v.text_col) + 4, colour, text, lines);
}

}  // namespace

// Half of x is taken in extended precision, then rounded by round_to_int16; a slot height of 4
// gives 2.
Ext rounded_half(Program& p, Real x) { return platform::round_to_int16(p.rt, static_cast<double>(Ext(x) / 2)); }

void store_connection_point(Program& p, Real index, std::int32_t x_line, std::int32_t y_line) {
    auto& v = p.v;
    // The x value is worked out only when no error is pending after the index check; x and y are
    // checked as separate statements.
    p.store_point(v.point_x, index, [&] { return cell_pixel_x(v.text_col, connection_inset); });
    p.check(x_line);
    p.store_point(v.point_y, index, [&] { return cell_pixel_y(v.text_row); });
    p.check(y_line);
}

void set_up_phase_u(Program& p) {
    auto& v = p.v;
    // Phase U opens on slot row 1 of the first pole column; phase_row_shift is still at its
    // initial 0 for U's group steps.
    v.slot_row = 1;                                                                    p.check(225);
    v.text_col = store(rounded_half(p, v.pole_width) + v.top_col_offset);            p.check(226);
    v.text_row = store(rounded_half(p, v.slot_height) + Ext(v.slot_height) * v.slot_row +
                       v.top_row_offset);                                              p.check(227);
    print_opening_label(p, 15, "U1", {228, 229, 230});
    v.phase_col_shift = 0;                                                             p.check(231);
    // The group circles take colour 15, 12 and 9 for U, V and W, the same colours as their labels.
    v.draw_colour = 15;                                                                p.check(232);
    v.zigzag_sign = 1;                                                                 p.check(233);
}

void set_up_phase_v(Program& p) {
    auto& v = p.v;
    print_closing_label(p, 15, "U2", {260, 261, 262});
    v.draw_colour = 12;                                                                p.check(263);
    // V's rows sit 2(m + 1) slot rows below U's: m = 2 gives 6.
    v.phase_row_shift = store((Ext(v.slots_per_belt) + 1) * 2);                        p.check(264);
    v.phase_col_shift = 0;                                                             p.check(265);
    v.text_col = store(rounded_half(p, v.pole_width) + v.top_col_offset);            p.check(266);
    // slot_row is not reset here; it is read as the earlier steps left it.
    v.text_row = store(rounded_half(p, v.slot_height) +
                       Ext(v.slot_height) * (Ext(v.slot_row) + v.phase_row_shift) + v.top_row_offset);
    p.check(267);
    print_opening_label(p, 12, "V1", {268, 269, 270});
}

void set_up_phase_w(Program& p) {
    auto& v = p.v;
    print_closing_label(p, 12, "V2", {273, 274, 275});
    v.draw_colour = 9;                                                                 p.check(276);
    // W's points go one pole column right and m + 1 slot rows below U's (m = 2 gives 3); its
    // opening cell takes m + 1 off the row left by phase V.
    v.phase_col_shift = 1;                                                             p.check(277);
    v.phase_row_shift = store(Ext(v.slots_per_belt) + 1);                              p.check(278);
    v.text_col = store(rounded_half(p, v.pole_width) + Ext(v.pole_width) * v.phase_col_shift +
                       v.top_col_offset);                                              p.check(279);
    v.text_row = store(rounded_half(p, v.slot_height) +
                       Ext(v.slot_height) * (Ext(v.slot_row) - v.phase_row_shift) + v.top_row_offset);
    p.check(280);
    print_opening_label(p, 9, "W1", {281, 282, 283});
}

}  // namespace winding_scheme
