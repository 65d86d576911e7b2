// The top-layer table: every slot's top-layer coil-side number, 1 to Z running
// on from pole column to pole column, coloured by belt.
#include "slot_tables.h"

namespace winding_scheme {

void run_top_layer_table(Program& p) {
    auto& v = p.v;
    const TableLines lines{111, 112, 113, {114, 115, 116, 118}, 119, 120, 121, {122, 123, 124}, 125, 126, 127};
    draw_slot_table(p, lines, 2, [&] {
        platform::locate_cursor(p.rt, to_position(v.text_row), to_position(v.text_col)); p.check(130);
        if (v.side_number > v.slot_count) {
            p.check(131);
            v.side_number = store(Ext(v.side_number) - v.slot_count);                  p.check(131);
        }
        print_number_line(p, v.side_number);                                           p.check(132);
    });
}

}  // namespace winding_scheme
