#include "lines.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "errors.h"

namespace platform {

namespace {

struct Pixel {
    std::int64_t x, y;
    bool operator==(const Pixel&) const = default;
};

bool is_inside(const ClipRectangle& clip, Pixel p) {
    return p.x >= clip.left && p.x <= clip.right && p.y >= clip.top && p.y <= clip.bottom;
}

// Nearest whole pixel, ties to even. A coordinate that is not finite or whose
// rounded value does not fit 32 bits gives no pixel: such a segment draws nothing.
bool round_coordinate(float value, std::int64_t& out) {
    const double r = std::nearbyint(static_cast<double>(value));
    if (!(r >= std::numeric_limits<std::int32_t>::min() && r <= std::numeric_limits<std::int32_t>::max()))
        return false;
    out = static_cast<std::int64_t>(r);
    return true;
}

// The crossing, stored in single precision, rounded ties to even. c lies on the
// screen when this is called.
std::int64_t crossing_pixel(double c) { return static_cast<std::int64_t>(std::nearbyint(static_cast<float>(c))); }

// Moves p onto the first edge of the clip rectangle that the segment from p
// toward q crosses on the screen, trying the edges in a fixed order (right,
// left, top, bottom); false when none is taken.
bool move_onto_edge(const ClipRectangle& clip, Pixel& p, Pixel q) {
    const double hx = static_cast<double>(q.x - p.x) / static_cast<double>(std::llabs(q.y - p.y));
    const double vy = static_cast<double>(q.y - p.y) / static_cast<double>(std::llabs(q.x - p.x));
    const double px = static_cast<double>(p.x), py = static_cast<double>(p.y);
    const auto within = [](double c, int low, int high) { return c >= low && c <= high; };
    if (p.x > clip.right && hx < 0) {
        const double c = py + (px - clip.right) * vy;
        if (within(c, clip.top, clip.bottom)) {
            p = {clip.right, crossing_pixel(c)};
            return true;
        }
    }
    if (p.x < clip.left && hx > 0) {
        const double c = py + (clip.left - px) * vy;
        if (within(c, clip.top, clip.bottom)) {
            p = {clip.left, crossing_pixel(c)};
            return true;
        }
    }
    if (p.y < clip.top && vy > 0) {
        const double c = px + (clip.top - py) * hx;
        if (within(c, clip.left, clip.right)) {
            p = {crossing_pixel(c), clip.top};
            return true;
        }
    }
    if (p.y > clip.bottom && vy < 0) {
        const double c = px + (py - clip.bottom) * hx;
        if (within(c, clip.left, clip.right)) {
            p = {crossing_pixel(c), clip.bottom};
            return true;
        }
    }
    return false;
}

bool beyond_one_edge(const ClipRectangle& clip, Pixel a, Pixel b) {
    return (a.x < clip.left && b.x < clip.left) || (a.x > clip.right && b.x > clip.right) ||
           (a.y < clip.top && b.y < clip.top) || (a.y > clip.bottom && b.y > clip.bottom);
}

// Clips the segment to the view. skipped receives the number of pixels cut
// from its start along the major axis; false when nothing is left to draw.
bool clip_line_to_view(const ClipRectangle& clip, Pixel& p1, Pixel& p2, std::int64_t& skipped) {
    skipped = 0;
    if (is_inside(clip, p1)) {
        if (p2 == p1) return true;
    } else {
        if (p2 == p1 || beyond_one_edge(clip, p1, p2)) return false;
        const Pixel old = p1;
        if (!move_onto_edge(clip, p1, p2)) return false;
        skipped = std::max(std::llabs(old.x - p1.x), std::llabs(old.y - p1.y));
    }
    return is_inside(clip, p2) || move_onto_edge(clip, p2, p1);
}

// Rounds, clips and steps one segment, the pattern read from its top bit.
void draw_line_pixels(ScreenPage& page, float x1, float y1, float x2, float y2, std::uint32_t colour,
                      std::uint16_t pattern) {
    Pixel p1{}, p2{};
    if (!round_coordinate(x1, p1.x) || !round_coordinate(y1, p1.y) || !round_coordinate(x2, p2.x) ||
        !round_coordinate(y2, p2.y))
        return;
    const ClipRectangle& clip = page.clip_rectangle;
    std::int64_t skipped = 0;
    if (!clip_line_to_view(clip, p1, p2, skipped)) return;

    std::uint32_t w = std::rotl(static_cast<std::uint32_t>(pattern) * 0x10001u, static_cast<int>(skipped % 16));
    const std::int64_t dx = std::llabs(p2.x - p1.x), dy = std::llabs(p2.y - p1.y);
    const bool x_major = dx > dy;
    const std::int64_t length = x_major ? dx : dy;
    std::int64_t major = x_major ? p1.x : p1.y;
    const std::int64_t major_step = (x_major ? p2.x - p1.x : p2.y - p1.y) < 0 ? -1 : 1;
    const std::int64_t minor_start = x_major ? p1.y : p1.x, minor_end = x_major ? p2.y : p2.x;
    const float slope =
        length == 0 ? 0.0f
                    : static_cast<float>(static_cast<long double>(minor_end - minor_start) / static_cast<long double>(length));
    float m = static_cast<float>(minor_start);
    for (std::int64_t k = 0; k <= length; ++k) {
        w = std::rotl(w, 1);
        if ((w & 1u) != 0) {
            const std::int64_t minor = std::llround(m);  // half away from zero
            const Pixel p = x_major ? Pixel{major, minor} : Pixel{minor, major};
            if (is_inside(clip, p)) page.set_pixel(static_cast<int>(p.x), static_cast<int>(p.y), colour);
        }
        major += major_step;
        m = static_cast<float>(m + slope);
    }
}

}  // namespace

bool drawing_allowed(Runtime& rt) {
    if (rt.error_is_pending()) return false;
    if (rt.screen.mode != 12) {
        raise_error(rt, error_illegal_function_call);
        return false;
    }
    return true;
}

void draw_line_or_box(Runtime& rt, float x1, float y1, float x2, float y2, std::int32_t colour, std::int32_t style,
                      std::int32_t given) {
    if (!drawing_allowed(rt)) return;
    const std::uint32_t c =
        (given & line_given_colour) != 0 ? static_cast<std::uint32_t>(colour) : rt.screen.foreground_colour;
    const auto pattern = static_cast<std::uint16_t>((given & line_given_style) != 0 ? style : 0xFFFF);
    draw_line_pixels(rt.screen, x1, y1, x2, y2, c, pattern);
}

}  // namespace platform
