// Phase W runs one pole column past the right edge. Each of its group steps is
// drawn once more, shifted left by all p' pole columns, where the developed
// winding continues: the circle, then the bump (always bulging down, never
// left out) or the arrow (left out when it would start left of half a pole
// column). The shifted column stays in text_col for the label "W2".
#include "connection_shapes.h"
#include "layout.h"
#include "lines.h"
#include "stages.h"

namespace winding_scheme {

namespace {

void repeated_bump(Program& p) {
    const auto& v = p.v;
    connection_ends(p, {350, 351, 352, 353}, 15, 0, v.repeat_shift);
    bump_apex(p, {354, 355}, 1);
    draw_bump(p, {356, 357, 358});
}

void repeated_arrow(Program& p) {
    const auto& v = p.v;
    connection_ends(p, {360, 361, 362, 363}, Ext(v.arrow_sign) * 30, Ext(v.arrow_sign) * 10, v.repeat_shift);
    compute_arrowhead(p, {364, 365, 366, 367, 368, 369, 370});
    if (v.seg_x1 < Ext(v.pole_width) * 640 / 160) {
        p.check(371);
    } else {
        draw_arrow(p, {372, 373, 374});
    }
    p.check(375);
}

}  // namespace

void run_wrap_repeat(Program& p) {
    auto& v = p.v;
    if (v.phase_index != 3) return;
    p.check(343);
    v.text_col = store(Ext(v.text_col) - Ext(v.pole_width) * v.pole_count);           p.check(344);
    v.pixel_x = cell_pixel_x(v.text_col, connection_inset);                           p.check(345);
    v.pixel_y = cell_pixel_y(v.text_row);                                             p.check(346);
    platform::draw_circle(p.rt, v.pixel_x, v.pixel_y, group_circle_radius, to_position(v.draw_colour),
                          platform::circle_given_colour);                             p.check(347);
    v.repeat_shift = store(Ext(v.pole_width) * v.pole_count * 640 / 80);              p.check(348);
    if (is_multiple_of(v.group_number, 2)) {
        p.check(349);
        // The phase's first group has no earlier group to join.
        if (v.group_number != 2) repeated_bump(p);
    } else {
        repeated_arrow(p);
    }
}

}  // namespace winding_scheme
