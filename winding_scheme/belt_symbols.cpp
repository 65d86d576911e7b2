// The current-direction marks of the belts: per pole column one circle per
// belt in its colour, with a cross for an odd running count and a dot for an
// even one.
#include <cmath>

#include "belt_colours.h"
#include "layout.h"
#include "lines.h"
#include "screen.h"
#include "stages.h"
#include "text_output.h"

namespace winding_scheme {

namespace {

// Radius of each belt's circle; the dot drawn for an even count has radius 1.
constexpr double symbol_radius = 5;
constexpr double dot_radius = 1;

// One diagonal of the cross, in the colour in force, solid.
void draw_diagonal(Program& p, Ext dx1, Ext dy1, Ext dx2, Ext dy2) {
    const auto& v = p.v;
    platform::draw_line_or_box(p.rt, store(v.pixel_x + dx1), store(v.pixel_y + dy1), store(v.pixel_x + dx2),
                               store(v.pixel_y + dy2), 0, 0, platform::line_given_first_point);
}

}  // namespace

// side_number is reset to 0 once and then counts every symbol across all pole columns and belts.
// The cross/dot choice therefore alternates symbol by symbol, carrying over pole-column
// boundaries. There are pole_count + 1 columns, each holding phase_count belts.
void run_belt_symbols(Program& p) {
    auto& v = p.v;
    v.side_number = 0;                                                                 p.check(187);
    for (CountedLoop poles(v.pole_index, 1, Ext(v.pole_count) + 1); poles.next(); poles.advance()) {
        p.check(188);
        for (CountedLoop belts(v.slot_row, 1, v.phase_count); belts.next(); belts.advance()) {
            p.check(190);
            drawing_step(p, {191, 192, 193, 195});
            v.side_number = store(Ext(v.side_number) + 1);                             p.check(196);
            // Belts 1 to 3 take colours 15, 9 and 12; any other belt number keeps the colour
            // already in force.
            choose_belt_colour(p, v.slot_row, {198, 199, 200});
            // For pole_width 24 the offset into the column is round(9) = 9, so pole column 2 gets
            // text_col 9 + 24 + symbol_col_offset = 33 + symbol_col_offset.
            const Ext into = platform::round_to_int16(p.rt, static_cast<double>(Ext(v.pole_width) * 3 / 8));
            v.text_col = store(into + Ext(v.pole_width) * (Ext(v.pole_index) - 1) + v.symbol_col_offset); p.check(202);
            // Each belt sits one block of slots_per_belt + 1 slot heights below the previous belt.
            v.text_row = store(Ext(v.slot_height) * (Ext(v.slots_per_belt) + 1) * (Ext(v.slot_row) - 1) +
                               v.symbol_row_offset);                                   p.check(203);
            platform::set_color(p.rt, to_position(v.draw_colour), 0, 0, platform::given_first); p.check(205);
            v.pixel_x = cell_pixel_x(v.text_col, table_inset);                         p.check(206);
            v.pixel_y = cell_pixel_y(v.text_row);                                      p.check(207);
            platform::locate_cursor(p.rt, to_position(v.text_row), to_position(v.text_col)); p.check(208);
            platform::draw_circle(p.rt, v.pixel_x, v.pixel_y, symbol_radius, to_position(v.draw_colour),
                                  platform::circle_given_colour);                      p.check(209);
            // An odd running count (the first symbol has count 1) gets the two diagonals of a
            // cross; an even count gets a small dot.
            if (!is_multiple_of(v.side_number, 2)) {
                p.check(210);
                draw_diagonal(p, -2, -2, 2, 2);                                        p.check(211);
                draw_diagonal(p, -2, 2, 2, -2);                                        p.check(212);
            } else {
                platform::draw_circle(p.rt, v.pixel_x, v.pixel_y, dot_radius, to_position(v.draw_colour),
                                      platform::circle_given_colour);                  p.check(214);
            }
        }
    }
}

}  // namespace winding_scheme
