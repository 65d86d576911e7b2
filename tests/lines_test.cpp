// Which pixels a segment and a circle set: rounding, clipping, dash patterns,
// the running minor coordinate, the quarter points and their thinning.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <utility>
#include <vector>

#include "errors.h"
#include "harness.h"
#include "lines.h"
#include "screen.h"
#include "stages.h"

namespace {

using PixelSet = std::set<std::pair<int, int>>;
using platform::line_given_colour;
using platform::line_given_first_point;
using platform::line_given_style;

// Flag sets for draw_line_or_box: the first point and colour given, and the same plus a style,
// which is a 16-bit dash pattern.
constexpr std::int32_t with_colour = line_given_first_point | line_given_colour;
constexpr std::int32_t with_style = line_given_first_point | line_given_colour | line_given_style;
constexpr float nan = std::numeric_limits<float>::quiet_NaN();

// Setup runs first so the screen accepts graphics. DrawingOnTextScreen, which skips setup, gets an
// error instead.
struct Drawing : ::testing::Test {
    Drawing() { winding_scheme::run_setup(run.program); }

    // Every pixel that is not 0, each of which must hold colour.
    PixelSet set_pixels(std::uint8_t colour = 15) const {
        // Scans all 640x480 pixels. A non-zero pixel of the wrong colour fails the test but is
        // still collected.
        PixelSet set;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x)
                if (const auto c = run.pixel(x, y); c != 0) {
                    EXPECT_EQ(c, colour) << "at (" << x << ", " << y << ")";
                    set.insert({x, y});
                }
        return set;
    }
    // Zeroes every pixel so each case starts from an empty screen.
    void clear() { std::fill(run.rt.screen.pixels.begin(), run.rt.screen.pixels.end(), 0); }

    testing_support::HeadlessRun run;
};

// The pixels from x_from to x_to on row y, both ends included.
PixelSet row_span(int y, int x_from, int x_to) {
    PixelSet set;
    for (int x = x_from; x <= x_to; ++x) set.insert({x, y});
    return set;
}
PixelSet joined(PixelSet a, const PixelSet& b) {
    a.insert(b.begin(), b.end());
    return a;
}

struct SegmentCase {
    const char* what;
    float x1, y1, x2, y2;
    std::int32_t style;  // -1: solid, no style given
    PixelSet expected;
};

// The style is used from its top bit, one bit per pixel along the major axis from the first point.
// So 0xFF00 over 131-161 sets 131-138 and 147-154. Pixels cut off at an edge still use up bits:
// cutting 40 pixels shifts the pattern by 40 mod 16 = 8, leaving only 8-10 lit. End points round
// half to even (2.5 to 2, 3.5 to 4, -2.5 to -2), while the running minor coordinate rounds halves
// away from zero.
TEST_F(Drawing, SegmentsSetExactlyTheirPixels) {
    const std::vector<SegmentCase> cases = {
        {"dotted vertical, drawn upward", 40, 18, 40, 0, 0x8888, {{40, 18}, {40, 14}, {40, 10}, {40, 6}, {40, 2}}},
        {"dashed horizontal", 131, 105, 161, 105, 0xFF00, joined(row_span(105, 131, 138), row_span(105, 147, 154))},
        {"dashed, start cut at the left edge: the pattern goes on", -20, 100, 20, 110, 0xFF00,
         {{0, 105}, {1, 105}, {2, 106}, {3, 106}, {12, 108}, {13, 108}, {14, 109}, {15, 109}, {16, 109}, {17, 109},
          {18, 110}, {19, 110}}},
        {"40 pixels cut: the pattern turned by 40 mod 16", -40, 50, 10, 50, 0xFF00, row_span(50, 8, 10)},
        {"dotted, start cut at the top edge", 100, -10, 100, 20, 0x8888,
         {{100, 2}, {100, 6}, {100, 10}, {100, 14}, {100, 18}}},
        {"end cut at the right edge, crossing 474.5 rounded to even", 630, 470, 650, 480, -1,
         {{630, 470}, {631, 470}, {632, 471}, {633, 471}, {634, 472}, {635, 472}, {636, 473}, {637, 473},
          {638, 474}, {639, 474}}},
        {"both ends cut", -10, 240, 700, 240, -1, row_span(240, 0, 639)},
        {"corner outside: no edge taken", -10, 5, 5, -10, -1, {}},
        {"equal end points, top bit 1", 5, 5, 5, 5, 0x8000, {{5, 5}}},
        {"equal end points, top bit 0", 5, 5, 5, 5, 0x7FFF, {}},
        {"equal end points off the screen", -5, 5, -5, 5, -1, {}},
        {"both beyond the right edge", 700, -50, 650, 900, -1, {}},
        {"both beyond the bottom edge", 10, 480, 600, 2000, -1, {}},
        {"2.5 and 3.5 round to 2 and 4", 2.5f, 3.5f, 3.5f, 3.5f, -1, {{2, 4}, {3, 4}, {4, 4}}},
        {"-2.5 rounds to -2: two pixels cut", -2.5f, 7, 1, 7, 0xA000, {{0, 7}}},
        {"running minor 104.5 rounds away from zero", 0, 104, 2, 105, -1, {{0, 104}, {1, 105}, {2, 105}}},
        {"running minor 105.5 gives 106, 105.25 gives 105", 0, 105, 4, 106, -1,
         {{0, 105}, {1, 105}, {2, 106}, {3, 106}, {4, 106}}},
        {"steep: y is the major axis", 0, 0, 2, 5, -1, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}, {2, 5}}},
        {"diagonal drawn backward", 3, 3, 0, 0, 0xA000, {{3, 3}, {1, 1}}},
        {"a coordinate that is not a number draws nothing", nan, 0, 10, 10, -1, {}},
        {"a coordinate beyond 32 bits draws nothing", 1e20f, 5, 5, 5, -1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clear();
        if (c.style < 0)
            platform::draw_line_or_box(run.rt, c.x1, c.y1, c.x2, c.y2, 15, 0, with_colour);
        else
            platform::draw_line_or_box(run.rt, c.x1, c.y1, c.x2, c.y2, 15, c.style, with_style);
        EXPECT_EQ(set_pixels(), c.expected);
    }
}

// The colour is masked to its low four bits, so 31 draws as 15. When no colour is given, lines and
// circles alike take the foreground set by set_color.
TEST_F(Drawing, ColourIsMaskedOrTakenFromTheForeground) {
    platform::draw_line_or_box(run.rt, 0, 0, 3, 0, 31, 0, with_colour);
    EXPECT_EQ(set_pixels(15), row_span(0, 0, 3));
    clear();
    platform::set_color(run.rt, 3, 0, 0, platform::given_first);
    platform::draw_line_or_box(run.rt, 0, 0, 3, 0, 31, 0, line_given_first_point);  // colour not given
    platform::draw_circle(run.rt, 100, 100, 1, 12, 0);
    EXPECT_EQ(set_pixels(3), joined(row_span(0, 0, 3), {{99, 100}, {101, 100}, {100, 99}, {100, 101}}));
    clear();
    platform::draw_circle(run.rt, 100, 100, 1, 31, platform::circle_given_colour);
    EXPECT_EQ(set_pixels(15).size(), 4u);
}

// With an error pending, both calls draw nothing and leave the pending code as it was.
TEST_F(Drawing, NothingIsDrawnWhileAnErrorIsPending) {
    platform::raise_error(run.rt, platform::error_subscript_out_of_range);
    platform::draw_line_or_box(run.rt, 0, 0, 100, 100, 15, 0, with_colour);
    platform::draw_circle(run.rt, 50, 50, 15, 15, platform::circle_given_colour);
    EXPECT_TRUE(set_pixels().empty());
    EXPECT_EQ(run.rt.flags.error_pending.load(), platform::error_subscript_out_of_range);
}

// The start-up screen is a text screen. Both calls raise illegal function call and set no pixel.
TEST(DrawingOnTextScreen, RaisesIllegalFunctionCall) {
    testing_support::HeadlessRun run;  // still on the start-up text screen
    platform::draw_line_or_box(run.rt, 0, 0, 639, 479, 15, 0, with_colour);
    EXPECT_EQ(run.rt.flags.error_pending.load(), platform::error_illegal_function_call);
    run.rt.flags.error_pending = 0;
    platform::draw_circle(run.rt, 320, 240, 15, 15, platform::circle_given_colour);
    EXPECT_EQ(run.rt.flags.error_pending.load(), platform::error_illegal_function_call);
    for (auto p : run.rt.screen.pixels) ASSERT_EQ(p, 0);
}

// The plotted quarter points of the routine's radii.
TEST(CircleQuarterPoints, PlottedPointsForEveryRadius) {
    using Points = std::vector<std::pair<int, int>>;
    // For each radius, the plotted points of one quarter, in order from (r, 0) to (0, -r).
    const std::vector<std::pair<double, Points>> table = {
        {1, {{1, 0}, {0, -1}}},
        {2, {{2, 0}, {2, -1}, {1, -2}, {0, -2}}},
        {3, {{3, 0}, {3, -1}, {2, -2}, {1, -3}, {0, -3}}},
        {5, {{5, 0}, {5, -1}, {5, -2}, {4, -3}, {3, -4}, {2, -5}, {1, -5}, {0, -5}}},
        {15, {{15, 0},  {15, -1},  {15, -2},  {15, -3},  {14, -4},  {14, -5},  {14, -6},  {13, -7},
              {12, -8}, {12, -9},  {11, -10}, {10, -11}, {9, -12},  {8, -12},  {7, -13},  {6, -14},
              {5, -14}, {4, -14},  {3, -15},  {2, -15},  {1, -15},  {0, -15}}},
    };
    for (const auto& [r, expected] : table) {
        SCOPED_TRACE("r = " + std::to_string(r));
        Points plotted;
        // Points marked as not plotted are left out.
        for (const auto& q : platform::circle_quarter_points(r))
            if (q.plotted) plotted.push_back({q.dx, q.dy});
        EXPECT_EQ(plotted, expected);
    }
}

// For r = 15 turning gives (13, -7) at k = 8 and (7, -13) at k = 16, where the
// exact value is 7.5, so both come twice; thinning drops one of each and (11, -11).
TEST(CircleQuarterPoints, RadiusFifteenByTurningAndThinning) {
    const auto points = platform::circle_quarter_points(15);
    // 25 points for r = 15 against 22 plotted means exactly three are thinned.
    ASSERT_EQ(points.size(), 25u);
    const auto at = [&](int k) { return std::make_pair(points[k].dx, points[k].dy); };
    EXPECT_EQ(at(7), std::make_pair(13, -7));
    EXPECT_EQ(at(8), std::make_pair(13, -7));
    EXPECT_EQ(at(12), std::make_pair(11, -11));
    EXPECT_EQ(at(16), std::make_pair(7, -13));
    EXPECT_EQ(at(17), std::make_pair(7, -13));
    std::vector<std::pair<int, int>> dropped;
    for (const auto& q : points)
        if (!q.plotted) dropped.push_back({q.dx, q.dy});
    EXPECT_EQ(dropped, (std::vector<std::pair<int, int>>{{13, -7}, {11, -11}, {7, -13}}));
}

// The pixels of a circle of radius r at (cx, cy), from the plotted quarter points.
PixelSet circle_pixels(int cx, int cy, double r) {
    // Mirrors each plotted point into all four quadrants; the set merges the copies on the axes.
    // For r = 2 the four points give 2 + 4 + 4 + 2 = 12 pixels.
    PixelSet set;
    for (const auto& q : platform::circle_quarter_points(r))
        if (q.plotted)
            for (int sx : {1, -1})
                for (int sy : {1, -1}) set.insert({cx + sx * q.dx, cy + sy * q.dy});
    return set;
}

TEST_F(Drawing, CirclesAreCentredAndClipped) {
    struct Case {
        const char* what;
        double x, y, r;
        PixelSet expected;
    };
    // The expected clipped circle is the full circle at (630, 100) minus the pixels past column
    // 639.
    PixelSet right_edge;
    for (const auto& [x, y] : circle_pixels(630, 100, 15))
        if (x <= 639) right_edge.insert({x, y});
    // Circle centres round halves away from zero (10.5 to 11, -0.5 to -1), unlike segment end
    // points. With centre -1 and radius 1, only (0, 10) falls on the screen. A centre of 671 minus
    // radius 15 is 656, past column 639, so nothing is drawn.
    const std::vector<Case> cases = {
        {"radius 1: the four neighbours, not the centre", 200, 300, 1, {{199, 300}, {201, 300}, {200, 299}, {200, 301}}},
        {"centre 10.5, 20.5 rounds to 11, 21", 10.5, 20.5, 2, circle_pixels(11, 21, 2)},
        {"centre -0.5 rounds to -1", -0.5, 10, 1, {{0, 10}}},
        {"square wholly beyond the right edge", 671, 297, 15, {}},
        {"cut by the right edge", 630, 100, 15, right_edge},
        {"centre not a number", std::nan(""), 100, 15, {}},
    };
    EXPECT_EQ(circle_pixels(0, 0, 2).size(), 12u);
    EXPECT_EQ(circle_pixels(0, 0, 3).size(), 16u);
    EXPECT_EQ(circle_pixels(0, 0, 5).size(), 28u);
    // Of r = 15's 22 plotted points, two lie on the axes and give two pixels each: 20 * 4 + 2 * 2
    // = 84.
    EXPECT_EQ(circle_pixels(0, 0, 15).size(), 84u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clear();
        // Each case clears the screen and draws in the given colour 15, so set_pixels checks both
        // the place and the colour.
        platform::draw_circle(run.rt, c.x, c.y, c.r, 15, platform::circle_given_colour);
        EXPECT_EQ(set_pixels(), c.expected);
    }
}

}  // namespace
