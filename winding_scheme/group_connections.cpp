// Each group step's circle around its group point, and the connection from the
// previous group: a bump jumper along a row (even t), bulging alternately down
// and up, or an arrow between the rows (odd t). The first group has no
// connection; the last group of phase W is left to the wrap repeat.
#include "connection_shapes.h"
#include "lines.h"
#include "stages.h"

namespace winding_scheme {

namespace {

// Not drawn when its end lies beyond x = 640; bump_sign flips all the same.
void bump_jumper(Program& p) {
    auto& v = p.v;
    connection_ends(p, {315, 316, 317, 318}, 15, 0, 0);
    bump_apex(p, {319, 320}, v.bump_sign);
    v.bump_sign = store(-Ext(v.bump_sign));                                           p.check(321);
    if (v.seg_x2 > 640) {
        p.check(322);
        return;
    }
    draw_bump(p, {323, 324, 325});
}

void arrow_connection(Program& p) {
    const auto& v = p.v;
    connection_ends(p, {327, 328, 329, 330}, Ext(v.arrow_sign) * 30, Ext(v.arrow_sign) * 10, 0);
    compute_arrowhead(p, {331, 332, 333, 334, 335, 336, 337});
    draw_arrow(p, {338, 339, 340});
}

void circle_and_connection(Program& p) {
    auto& v = p.v;
    const Ext t = v.group_number;
    if (v.phase_index == 3 && t == Ext(2) * v.pole_count + 1) {
        p.check(311);
        return;
    }
    platform::draw_circle(p.rt, v.point_x[p.index(t)], v.point_y[p.index(t)], group_circle_radius,
                          to_position(v.draw_colour), platform::circle_given_colour);       p.check(312);
    if (t == 2) {
        p.check(313);
        return;
    }
    if (is_multiple_of(v.group_number, 2)) {
        p.check(314);
        bump_jumper(p);
    } else {
        arrow_connection(p);
    }
}

}  // namespace

void run_group_connections(Program& p) {
    circle_and_connection(p);
    p.check(342);
}

}  // namespace winding_scheme
