// The bottom-layer table: the bottom-layer numbers, shifted by the pitch
// shortening against the top layer and brought into 1 to Z, each marked with
// a prime stroke at the upper right of its digits.
#include "layout.h"
#include "lines.h"
#include "slot_tables.h"

namespace winding_scheme {

namespace {

// The prime stroke rises from 12 right, 2 up of the cell point to 14 right, 5 up,
// solid, in the colour in force.
void draw_prime_stroke(Program& p) {
    const auto& v = p.v;
    platform::draw_line_or_box(p.rt, store(Ext(v.pixel_x) + 12), store(Ext(v.pixel_y) - 2),
                               store(Ext(v.pixel_x) + 14), store(Ext(v.pixel_y) - 5), 0, 0,
                               platform::line_given_first_point);
}

}  // namespace

void run_bottom_layer_table(Program& p) {
    auto& v = p.v;
    v.side_number = store(-Ext(v.pitch_shortening));                                  p.check(137);
    const TableLines lines{138, 139, 140, {141, 142, 143, 145}, 146, 147, 148, {149, 150, 151}, 152, 153, 154};
    draw_slot_table(p, lines, 4, [&] {
        v.pixel_x = cell_pixel_x(v.text_col, table_inset);                             p.check(155);
        v.pixel_y = cell_pixel_y(v.text_row);                                          p.check(156);
        if (v.side_number < 1) {
            p.check(157);
            v.bottom_number = store(Ext(v.side_number) + v.slot_count);                p.check(158);
        } else {
            v.bottom_number = v.side_number;                                           p.check(160);
        }
        platform::locate_cursor(p.rt, to_position(v.text_row), to_position(v.text_col)); p.check(162);
        if (v.bottom_number > v.slot_count) {
            p.check(163);
            v.bottom_number = store(Ext(v.bottom_number) - v.slot_count);              p.check(163);
        }
        print_number_line(p, v.bottom_number);                                         p.check(164);
        draw_prime_stroke(p);                                                          p.check(165);
    });
}

}  // namespace winding_scheme
