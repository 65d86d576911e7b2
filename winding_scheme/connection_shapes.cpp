#include "connection_shapes.h"

#include <cmath>

#include "lines.h"

namespace winding_scheme {

namespace {

constexpr double apex_circle_radius = 2;
constexpr std::int32_t dashed_style = 0xFF00;
// The head strokes' turn from the shaft, in radians: a double constant, not pi / 8.
constexpr Ext head_turn = static_cast<Ext>(0.3925);

std::int32_t colour_of(const ProgramState& v) { return to_position(v.draw_colour); }

void draw_solid(Program& p, Real x1, Real y1, Real x2, Real y2) {
    platform::draw_line_or_box(p.rt, x1, y1, x2, y2, colour_of(p.v), 0,
                               platform::line_given_first_point | platform::line_given_colour);
}

// The shaft's slope angle: the quotient of the stored ends rounded to double,
// its arc tangent in double. A vertical shaft gives +-pi/2.
double slope_angle(const ProgramState& v) {
    const Ext quotient = (Ext(v.seg_y2) - v.seg_y1) / (Ext(v.seg_x2) - v.seg_x1);
    return std::atan(static_cast<double>(quotient));
}

// tan(angle) squared by the runtime's power, both as doubles.
Ext tangent_squared(Program& p, Real angle) {
    return platform::raise_to_power(p.rt, std::tan(static_cast<double>(angle)), 2);
}

// arrow_sign * arrow_length / root of (addend + 1), the root taken of a double.
Ext head_offset(Program& p, Ext addend) {
    const Ext root = platform::square_root(p.rt, static_cast<double>(addend + 1));
    return Ext(p.v.arrow_sign) * p.v.arrow_length / root;
}

// The head point's x: 12 |cos angle| back from the tip, toward the shaft's start for arrow_sign +1.
Real head_x(Program& p, Real angle) {
    return store(Ext(p.v.seg_x2) - head_offset(p, tangent_squared(p, angle)));
}

// The head point's y: 12 |sin angle| back from the tip.
Real head_y(Program& p, Real angle) {
    return store(Ext(p.v.seg_y2) - head_offset(p, 1 / tangent_squared(p, angle)));
}

}  // namespace

void connection_ends(Program& p, EndLines lines, Ext inset_x, Ext inset_y, Ext shift) {
    auto& v = p.v;
    const Ext t = v.group_number;
    v.seg_x1 = store(Ext(v.point_x[p.index(t - 1)]) + inset_x - shift);              p.check(lines.x1);
    v.seg_y1 = store(Ext(v.point_y[p.index(t - 1)]) + inset_y);                      p.check(lines.y1);
    v.seg_x2 = store(Ext(v.point_x[p.index(t)]) - inset_x - shift);                  p.check(lines.x2);
    v.seg_y2 = store(Ext(v.point_y[p.index(t)]) - inset_y);                          p.check(lines.y2);
}

void bump_apex(Program& p, ApexLines lines, Ext bulge) {
    auto& v = p.v;
    v.mid_x = store(Ext(v.seg_x1) + (Ext(v.seg_x2) - v.seg_x1) / 2);                  p.check(lines.x);
    v.mid_y = store(Ext(v.seg_y1) + (Ext(v.seg_y2) - v.seg_y1) / 2 + bulge * v.slot_height * 640 / 80);
    p.check(lines.y);
}

void draw_bump(Program& p, BumpLines lines) {
    const auto& v = p.v;
    platform::draw_line_or_box(p.rt, v.seg_x1, v.seg_y1, v.mid_x, v.mid_y, colour_of(v), dashed_style,
                               platform::line_given_first_point | platform::line_given_colour |
                                   platform::line_given_style);               p.check(lines.dashed_half);
    platform::draw_circle(p.rt, v.mid_x, v.mid_y, apex_circle_radius, colour_of(v),
                          platform::circle_given_colour);                     p.check(lines.apex_circle);
    draw_solid(p, v.mid_x, v.mid_y, v.seg_x2, v.seg_y2);                      p.check(lines.solid_half);
}

void compute_arrowhead(Program& p, ArrowheadLines lines) {
    auto& v = p.v;
    v.arrow_length = 12;                                                      p.check(lines.length);
    v.arrow_angle_a = store(Ext(slope_angle(v)) + head_turn);                 p.check(lines.angle_a);
    v.mid_x = head_x(p, v.arrow_angle_a);                                     p.check(lines.head_a_x);
    v.mid_y = head_y(p, v.arrow_angle_a);                                     p.check(lines.head_a_y);
    v.arrow_angle_b = store(Ext(slope_angle(v)) - head_turn);                 p.check(lines.angle_b);
    v.head_b_x = head_x(p, v.arrow_angle_b);                                  p.check(lines.head_b_x);
    v.head_b_y = head_y(p, v.arrow_angle_b);                                  p.check(lines.head_b_y);
}

void draw_arrow(Program& p, ArrowLines lines) {
    const auto& v = p.v;
    draw_solid(p, v.seg_x1, v.seg_y1, v.seg_x2, v.seg_y2);                    p.check(lines.shaft);
    draw_solid(p, v.mid_x, v.mid_y, v.seg_x2, v.seg_y2);                      p.check(lines.stroke_a);
    draw_solid(p, v.head_b_x, v.head_b_y, v.seg_x2, v.seg_y2);                p.check(lines.stroke_b);
}

}  // namespace winding_scheme
