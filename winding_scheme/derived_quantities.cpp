// After the input: z, m and z - y1 worked out, z and m printed on row 3, the
// step delay set to 1 s, the slot-number tables' offsets chosen by m, and the
// layout grid's pole width and slot height.
#include "errors.h"
#include "layout.h"
#include "number_text.h"
#include "screen.h"
#include "stages.h"
#include "text_output.h"

namespace winding_scheme {

void run_derived_quantities(Program& p) {
    auto& v = p.v;
    v.phase_count = 3;                                                                 p.check(66);
    v.slots_per_pole = store(Ext(v.slot_count) / v.pole_count);                        p.check(67);
    v.slots_per_belt = store(Ext(v.slots_per_pole) / v.phase_count);                   p.check(68);
    v.pitch_shortening = store(Ext(v.slots_per_pole) - v.coil_pitch);                  p.check(69);
    platform::set_color(p.rt, 11, 0, 0, platform::given_first);                       p.check(71);
    platform::locate_cursor(p.rt, 3, 52);                                              p.check(74);
    platform::print_items_zone(p.rt, " z=", platform::number_item(v.slots_per_pole));  p.check(75);
    platform::locate_cursor(p.rt, 3, 67);                                              p.check(78);
    platform::print_items_line(p.rt, " m = ", platform::number_item(v.slots_per_belt)); p.check(79);
    v.step_delay = 1;                                                                  p.check(81);
    choose_offset(p, v.top_col_offset, &LayoutOffsets::top_col, {87, 88, 89, 90, 91, 92, 93, 94});
    choose_offset(p, v.top_row_offset, &LayoutOffsets::top_row, {96, 97, 98, 99, 100, 101, 102, 103});
    v.pole_width = store(platform::round_to_int16(p.rt, static_cast<double>(Ext(74) / (Ext(v.pole_count) + 1))));
                                                                                       p.check(107);
    v.slot_height = store(platform::round_to_int16(p.rt, static_cast<double>(Ext(22) / (Ext(v.slots_per_pole) + 2))));
                                                                                       p.check(108);
    v.side_number = 0;                                                                 p.check(109);
}

}  // namespace winding_scheme
