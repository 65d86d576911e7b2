// Line segments and circle outlines on the screen.
#pragma once

#include <cstdint>
#include <vector>

#include "runtime.h"

namespace platform {

// Bits of the arguments given to draw_line_or_box.
inline constexpr std::int32_t line_given_first_point = 1;
inline constexpr std::int32_t line_given_colour = 8;
inline constexpr std::int32_t line_given_style = 16;

// One segment from (x1, y1) to (x2, y2), clipped to the screen; colour and
// style (a 16-bit dash pattern) only where given.
void draw_line_or_box(Runtime& rt, float x1, float y1, float x2, float y2, std::int32_t colour,
                      std::int32_t style, std::int32_t given);

// Bit of the arguments given to draw_circle.
inline constexpr std::int32_t circle_given_colour = 2;

// The outline of a full circle of radius r centred at (x, y).
void draw_circle(Runtime& rt, double x, double y, double r, std::int32_t colour, std::int32_t given);

// One point of a circle's quarter, from the rightmost toward the topmost
// (dy <= 0), and whether the thinning keeps it.
struct QuarterPoint {
    int dx, dy;
    bool plotted;
};
// The n + 1 quarter points of a circle of radius r, made by turning a unit
// vector step by step.
std::vector<QuarterPoint> circle_quarter_points(double r);

// False while an error is pending; raises error 5 on a text screen.
bool drawing_allowed(Runtime& rt);

}  // namespace platform
