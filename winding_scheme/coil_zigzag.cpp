// Phase U's first coil group as its coils in series: a dashed stroke along the
// row of each coil, dashed diagonals from one coil to the next, and a ">" head
// at the end of the last stroke. Each stroke is one drawing step.
#include "lines.h"
#include "phase_setups.h"
#include "stages.h"

namespace winding_scheme {

namespace {

constexpr std::int32_t dashed = 0xFF00;

// A dashed segment in the phase colour.
void dashed_line(Program& p, Ext x1, Ext y1, Ext x2, Ext y2) {
    platform::draw_line_or_box(p.rt, store(x1), store(y1), store(x2), store(y2), to_position(p.v.draw_colour),
                               dashed,
                               platform::line_given_first_point | platform::line_given_colour |
                                   platform::line_given_style);
}

// The stroke from the previous point to the current one, both ends moved 30
// pixels along x by zigzag_sign; then its drawing step, and the sign flips.
void stroke_from_previous_point(Program& p) {
    auto& v = p.v;
    v.seg_x1 = store(v.point_x[p.index(Ext(v.point_count) - 1)] + Ext(v.zigzag_sign) * 30); p.check(242);
    v.seg_y1 = v.point_y[p.index(Ext(v.point_count) - 1)];                         p.check(243);
    v.seg_x2 = store(v.point_x[p.index(v.point_count)] - Ext(v.zigzag_sign) * 30);  p.check(244);
    v.seg_y2 = v.point_y[p.index(v.point_count)];                                  p.check(245);
    dashed_line(p, v.seg_x1, v.seg_y1, v.seg_x2, v.seg_y2);                        p.check(246);
    drawing_step(p, {247, 248, 249, 251});
    v.zigzag_sign = -v.zigzag_sign;                                                p.check(252);
}

}  // namespace

void run_coil_zigzag(Program& p) {
    auto& v = p.v;
    for (CountedLoop coils(v.coil_in_group, 1, v.slots_per_belt); coils.next(); coils.advance()) {
        p.check(234);
        for (CountedLoop sides(v.pole_index, 1, 2); sides.next(); sides.advance()) {
            p.check(235);
            v.point_count = store(Ext(v.point_count) + 1);                             p.check(236);
            v.text_col = store(rounded_half(p, v.pole_width) + Ext(v.pole_width) * (Ext(v.pole_index) - 1) * 0.75L +
                               v.top_col_offset);                                      p.check(237);
            v.text_row = store(rounded_half(p, v.slot_height) + Ext(v.slot_height) * v.coil_in_group +
                               v.top_row_offset);                                      p.check(238);
            store_connection_point(p, v.point_count, 239, 240);
            // The first point of the run has no point before it: no stroke, no step.
            if (v.point_x[p.index(Ext(v.point_count) - 1)] == 0) {
                p.check(241);
            } else {
                stroke_from_previous_point(p);                                         // lines 242-252
            }
            /* the jump target of line 241, no action */                               p.check(253);
        }
    }
    dashed_line(p, Ext(v.seg_x2) - 3, Ext(v.seg_y2) - 3, v.seg_x2, v.seg_y2);        p.check(256);
    dashed_line(p, v.seg_x2, v.seg_y2, Ext(v.seg_x2) - 3, Ext(v.seg_y2) + 3);        p.check(257);
}

}  // namespace winding_scheme
