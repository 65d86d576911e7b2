// Circle outlines: the points of one quarter, made by turning a unit vector
// step by step and thinned to one pixel apart, mirrored into the other three
// quarters and clipped to the view.
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "lines.h"

namespace platform {

namespace {

// Larger radii are never drawn; the bound keeps every pixel position within 32 bits.
constexpr double largest_radius = 32767;

bool more_than_one_pixel_apart(QuarterPoint a, QuarterPoint b) {
    return std::abs(a.dx - b.dx) > 1 || std::abs(a.dy - b.dy) > 1;
}

}  // namespace

std::vector<QuarterPoint> circle_quarter_points(double r) {
    const auto n = static_cast<std::int64_t>(std::numbers::pi * r / 2 + 0.5);
    const double theta = (std::numbers::pi / 2) / static_cast<double>(n);
    const double cos_theta = std::cos(theta), sin_theta = std::sin(theta);
    std::vector<QuarterPoint> points;
    double c = 1, s = 0;
    for (std::int64_t k = 0; k <= n; ++k) {
        const auto dx = static_cast<int>(static_cast<long double>(c) * r + 0.5L);
        const auto dy = static_cast<int>(static_cast<long double>(s) * r - 0.5L);
        points.push_back({dx, dy, false});
        const double turned_c = static_cast<long double>(c) * cos_theta + static_cast<long double>(s) * sin_theta;
        const double turned_s = static_cast<long double>(s) * cos_theta - static_cast<long double>(c) * sin_theta;
        c = turned_c;
        s = turned_s;
    }
    // Thinning: a point is plotted when the next one lies more than one pixel
    // from the last plotted point; the first and the last always are.
    points.front().plotted = true;
    QuarterPoint last = points.front();
    for (std::size_t j = 0; j + 1 < points.size(); ++j) {
        if (more_than_one_pixel_apart(points[j + 1], last)) {
            points[j].plotted = true;
            last = points[j];
        }
    }
    points.back().plotted = true;
    return points;
}

void draw_circle(Runtime& rt, double x, double y, double r, std::int32_t colour, std::int32_t given) {
    if (!drawing_allowed(rt)) return;
    if (!(r >= 0 && r <= largest_radius)) return;
    ScreenPage& page = rt.screen;
    const ClipRectangle& clip = page.clip_rectangle;
    const std::uint32_t c =
        (given & circle_given_colour) != 0 ? static_cast<std::uint32_t>(colour) : page.foreground_colour;
    // The square that holds every pixel the circle could set; nothing is drawn
    // when it lies wholly outside the view (nor for a centre that is not a number).
    const bool overlaps = x - r - 0.5 <= clip.right && x + r + 0.5 >= clip.left && y - r - 0.5 <= clip.bottom &&
                          y + r + 0.5 >= clip.top;
    if (!overlaps) return;
    const std::int64_t cx = std::llround(x), cy = std::llround(y);  // half away from zero
    const auto set = [&](std::int64_t px, std::int64_t py) {
        if (px >= clip.left && px <= clip.right && py >= clip.top && py <= clip.bottom)
            page.set_pixel(static_cast<int>(px), static_cast<int>(py), c);
    };
    for (const QuarterPoint& q : circle_quarter_points(r)) {
        if (!q.plotted) continue;
        set(cx + q.dx, cy + q.dy);
        set(cx - q.dx, cy + q.dy);
        set(cx - q.dx, cy - q.dy);
        set(cx + q.dx, cy - q.dy);
    }
}

}  // namespace platform
