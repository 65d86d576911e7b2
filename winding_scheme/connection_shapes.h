// What the group connections and their wrap repeat share: the ends of a
// connection, the bump's apex, the arrowhead's points and the drawing of both
// shapes. Each caller keeps its own line numbers.
#pragma once

#include "program.h"

namespace winding_scheme {

inline constexpr double group_circle_radius = 15;

// The ends of the connection from group t - 1 to group t, each moved inset_x,
// inset_y into the segment between the two points and the whole moved left by shift:
//   seg_x1 := point_x(t - 1) + inset_x - shift    seg_y1 := point_y(t - 1) + inset_y
//   seg_x2 := point_x(t) - inset_x - shift        seg_y2 := point_y(t) - inset_y
struct EndLines {
    std::int32_t x1, y1, x2, y2;
};
void connection_ends(Program& p, EndLines lines, Ext inset_x, Ext inset_y, Ext shift);

// The bump's apex: halfway between the ends, bulge times 8 slot heights lower.
struct ApexLines {
    std::int32_t x, y;
};
void bump_apex(Program& p, ApexLines lines, Ext bulge);

// Dashed from the first end to the apex, a small circle on the apex, solid on to the second end.
struct BumpLines {
    std::int32_t dashed_half, apex_circle, solid_half;
};
void draw_bump(Program& p, BumpLines lines);

// The arrowhead at the second end: the stroke length, then for each of the
// slope angles plus and minus 0.3925 the angle and the stroke's start point.
struct ArrowheadLines {
    std::int32_t length, angle_a, head_a_x, head_a_y, angle_b, head_b_x, head_b_y;
};
void compute_arrowhead(Program& p, ArrowheadLines lines);

// The shaft, then the two head strokes, each ending at the tip.
struct ArrowLines {
    std::int32_t shaft, stroke_a, stroke_b;
};
void draw_arrow(Program& p, ArrowLines lines);

}  // namespace winding_scheme
