// Fuzz target of the line and circle drawing: segments and circles with any
// coordinates (on, near or far off the screen, huge, not finite), colours,
// styles and radii. Every pixel access is checked against the screen (built
// with WINDING_CHECK_PIXEL_ACCESS), and every figure must keep to its own box
// and to the number of pixels it can have; nothing is drawn while an error is
// pending.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <vector>

#include "errors.h"
#include "headless_host.h"
#include "lines.h"
#include "runtime.h"
#include "screen.h"

namespace {

constexpr int most_figures = 16;

// The pixels that differ from 0, as a box and a count.
struct Changed {
    long count = 0;
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};

// Rows are first compared whole with a black row: most of the screen stays black.
Changed changed_pixels(const platform::ScreenPage& page) {
    static const std::vector<std::uint8_t> black(platform::graphics_width, 0);
    Changed c;
    const std::uint8_t* pixels = page.pixels.data();
    for (int y = 0; y < page.height; ++y) {
        const std::uint8_t* row = pixels + page.index(0, y);
        if (std::memcmp(row, black.data(), static_cast<std::size_t>(page.width)) == 0) continue;
        for (int x = 0; x < page.width; ++x)
            if (row[x] != 0) {
                ++c.count;
                c.left = std::min(c.left, x);
                c.right = std::max(c.right, x);
                c.top = std::min(c.top, y);
                c.bottom = std::max(c.bottom, y);
            }
    }
    return c;
}

[[noreturn]] void fail(const char* what, double a, double b, double c, double d) {
    std::fprintf(stderr, "%s: %.9g %.9g %.9g %.9g\n", what, a, b, c, d);
    std::abort();
}

// A coordinate near the screen, in whole, half or quarter pixels; far off it;
// or any bit pattern at all.
double coordinate(FuzzedDataProvider& in) {
    switch (in.ConsumeIntegralInRange(0, 3)) {
        case 0: return in.ConsumeIntegralInRange(-700, 1400) + in.ConsumeIntegralInRange(0, 3) * 0.25;
        case 1: return in.ConsumeIntegralInRange(-3'000'000, 3'000'000);
        case 2: return in.ConsumeFloatingPoint<double>();
        default: {
            const auto bits = in.ConsumeIntegral<std::uint32_t>();
            float f;
            std::memcpy(&f, &bits, sizeof f);
            return f;
        }
    }
}

double radius(FuzzedDataProvider& in) {
    static constexpr double used[] = {1, 2, 3, 5, 15};
    switch (in.ConsumeIntegralInRange(0, 2)) {
        case 0: return used[in.ConsumeIntegralInRange(0, 4)];
        case 1: return in.ConsumeIntegralInRange(0, 2000) * 0.5;
        default: return in.ConsumeFloatingPoint<double>();
    }
}

// The nearest whole pixel of a coordinate, when it has one.
bool whole_pixel(double v, double& out) {
    out = std::nearbyint(v);
    return std::isfinite(v) && std::fabs(out) < 2147483647.0;
}

void check_box(const Changed& c, double left, double top, double right, double bottom, long most) {
    if (c.count == 0) return;
    if (c.left < left || c.right > right || c.top < top || c.bottom > bottom)
        fail("pixel outside the figure's box", left, top, right, bottom);
    if (c.count > most) fail("more pixels than the figure has", static_cast<double>(c.count),
                             static_cast<double>(most), 0, 0);
}

void draw_line(platform::Runtime& rt, FuzzedDataProvider& in) {
    const auto x1 = static_cast<float>(coordinate(in)), y1 = static_cast<float>(coordinate(in));
    const auto x2 = static_cast<float>(coordinate(in)), y2 = static_cast<float>(coordinate(in));
    const auto colour = in.ConsumeIntegral<std::int32_t>(), style = in.ConsumeIntegral<std::int32_t>();
    const auto given = in.ConsumeIntegral<std::int32_t>();
    platform::draw_line_or_box(rt, x1, y1, x2, y2, colour, style, given);
    const Changed c = changed_pixels(rt.screen);
    double px1, py1, px2, py2;
    if (!whole_pixel(x1, px1) || !whole_pixel(y1, py1) || !whole_pixel(x2, px2) || !whole_pixel(y2, py2)) {
        if (c.count != 0) fail("a segment without whole end points drew", x1, y1, x2, y2);
        return;
    }
    const double length = std::max(std::fabs(px2 - px1), std::fabs(py2 - py1));
    check_box(c, std::min(px1, px2) - 1, std::min(py1, py2) - 1, std::max(px1, px2) + 1, std::max(py1, py2) + 1,
              static_cast<long>(std::min(length + 1, 1e9)));
}

void draw_circle(platform::Runtime& rt, FuzzedDataProvider& in) {
    const double x = coordinate(in), y = coordinate(in), r = radius(in);
    const auto colour = in.ConsumeIntegral<std::int32_t>(), given = in.ConsumeIntegral<std::int32_t>();
    platform::draw_circle(rt, x, y, r, colour, given);
    const Changed c = changed_pixels(rt.screen);
    if (!(std::isfinite(x) && std::isfinite(y) && r >= 0)) {
        if (c.count != 0) fail("a circle without a centre or radius drew", x, y, r, 0);
        return;
    }
    const double cx = std::round(x), cy = std::round(y);
    const double points = std::floor(std::numbers::pi * r / 2 + 0.5) + 1;
    check_box(c, cx - r - 1, cy - r - 1, cx + r + 1, cy + r + 1, static_cast<long>(std::min(4 * points, 1e9)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    // One runtime for all inputs (a fresh one a run costs more than the drawing);
    // the mode switch gives each input a black screen.
    static testing_support::HeadlessHost host;
    static platform::Runtime rt{host};
    host.attach(rt);
    rt.flags.error_pending.store(0);
    platform::set_screen_mode(rt, 12, 1);
    for (int figure = 0; figure < most_figures && in.remaining_bytes() > 0; ++figure) {
        // Colour 0 is invisible here: every figure is drawn on a black screen in
        // a colour that is not, or not at all while an error is pending.
        rt.screen.foreground_colour = static_cast<std::uint32_t>(in.ConsumeIntegralInRange(1, 15));
        const bool pending = in.ConsumeIntegralInRange(0, 7) == 0;
        if (pending) platform::raise_error(rt, 5);
        const bool line = in.ConsumeBool();
        if (line)
            draw_line(rt, in);
        else
            draw_circle(rt, in);
        if (pending && changed_pixels(rt.screen).count != 0) fail("drew while an error was pending", 0, 0, 0, 0);
        rt.flags.error_pending.store(0);
        std::memset(rt.screen.pixels.data(), 0, rt.screen.pixels.size());
    }
    return 0;
}
