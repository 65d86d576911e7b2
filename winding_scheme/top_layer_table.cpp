// The top-layer table: every slot's top-layer coil-side number, 1 to Z running
// on from pole column to pole column, coloured by belt.
#include "belt_colours.h"
#include "screen.h"
#include "slot_tables.h"
#include "stages.h"

namespace winding_scheme {

void run_top_layer_table(Program& p) {
    auto& v = p.v;
    for (CountedLoop poles(v.pole_index, 1, Ext(v.pole_count) + 1); poles.next(); poles.advance()) {
        p.check(111);
        v.slot_in_pole = 0;                                                            p.check(112);
        for (CountedLoop slots(v.slot_row, 1, v.slots_per_pole); slots.next(); slots.advance()) {
            p.check(113);
            drawing_step(p, {114, 115, 116, 118});
            v.side_number = store(Ext(v.side_number) + 1);                             p.check(119);
            v.slot_in_pole = store(Ext(v.slot_in_pole) + 1);                           p.check(120);
            v.belt_index = belt_of_slot(v);                                            p.check(121);
            choose_belt_colour(p, v.belt_index, {122, 123, 124});
            v.text_col = slot_text_col(p, 2);                                          p.check(125);
            v.text_row = slot_text_row(p);                                             p.check(126);
            platform::set_color(p.rt, to_position(v.draw_colour), 0, 0, platform::given_first); p.check(127);
            platform::locate_cursor(p.rt, to_position(v.text_row), to_position(v.text_col)); p.check(130);
            if (v.side_number > v.slot_count) {
                p.check(131);
                v.side_number = store(Ext(v.side_number) - v.slot_count);              p.check(131);
            }
            print_number_line(p, v.side_number);                                       p.check(132);
        }
    }
}

}  // namespace winding_scheme
