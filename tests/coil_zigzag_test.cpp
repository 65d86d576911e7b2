// The coil zig-zag of phase U: its points, dashed strokes and ">" head by the
// belt width m, one drawing step per stroke, and the cases without coils.
#include <gtest/gtest.h>

#include <vector>

#include "lines.h"
#include "stage_drawing.h"

using namespace winding_scheme;
using testing_support::StageDrawing;

namespace {

struct Point {
    float x, y;
};

// A drawing of the zig-zag alone, as phase U's set-up leaves the state, and a
// reference screen with the same machine data on which the expected strokes
// are drawn with the runtime's own line operation.
struct Zigzag {
    Zigzag(float slots, float poles, float pitch) : drawing(slots, poles, pitch), reference(slots, poles, pitch) {
        auto& v = drawing.run.program.v;
        v.draw_colour = 15;
        v.zigzag_sign = 1;
        v.step_delay = 1;
    }
    bool run() { return drawing.stage(run_coil_zigzag); }

    void expect_dashed(Point from, Point to) {
        platform::draw_line_or_box(reference.run.rt, from.x, from.y, to.x, to.y, 15, 0xFF00,
                                   platform::line_given_first_point | platform::line_given_colour |
                                       platform::line_given_style);
    }
    // Strokes from point k to k + 1 with the sign +1, -1, +1, ..., then the head.
    void expect_strokes(const std::vector<Point>& points) {
        Point tip{0, 0};
        for (std::size_t k = 0; k + 1 < points.size(); ++k) {
            const float sign = k % 2 == 0 ? 1.0f : -1.0f;
            tip = {points[k + 1].x - 30 * sign, points[k + 1].y};
            expect_dashed({points[k].x + 30 * sign, points[k].y}, tip);
        }
        expect_dashed({tip.x - 3, tip.y - 3}, tip);
        expect_dashed(tip, {tip.x - 3, tip.y + 3});
    }
    // "" when both screens are equal, else the first pixel that differs.
    std::string screen_difference() const {
        for (int y = 0; y < platform::graphics_height; ++y)
            for (int x = 0; x < platform::graphics_width; ++x)
                if (drawing.run.pixel(x, y) != reference.run.pixel(x, y))
                    return std::string("(").append(std::to_string(x)) + ", " + std::to_string(y) + ") is " +
                           std::to_string(drawing.run.pixel(x, y)) + ", expected " +
                           std::to_string(reference.run.pixel(x, y));
        return "";
    }

    StageDrawing drawing;
    StageDrawing reference;
};

std::vector<Point> points_of(const ProgramState& v, int count) {
    std::vector<Point> points;
    for (int k = 1; k <= count; ++k) points.push_back({v.point_x[k], v.point_y[k]});
    return points;
}

TEST(CoilZigzagTest, WorkedExample) {
    Zigzag z(24, 4, 5);
    auto& host = z.drawing.run.host;
    const auto start = host.now_ms;
    // Each stroke is drawn before its wait: only the first one during the first wait.
    bool first_only = false;
    host.actions.push_back({start + 500, [&](auto&) {
                                first_only = z.drawing.run.pixel(131, 105) == 15 && z.drawing.run.pixel(161, 105) == 0 &&
                                             z.drawing.run.pixel(131, 153) == 0;
                            }});
    ASSERT_TRUE(z.run());
    EXPECT_TRUE(first_only);
    EXPECT_EQ(z.drawing.waits_ms, std::vector<std::int64_t>(3, 1000));

    const auto& v = z.drawing.run.program.v;
    const std::vector<Point> points = {{101, 105}, {191, 105}, {101, 153}, {191, 153}};
    const auto got = points_of(v, 5);
    for (std::size_t k = 0; k < points.size(); ++k) {
        EXPECT_EQ(got[k].x, points[k].x) << "point " << k + 1;
        EXPECT_EQ(got[k].y, points[k].y) << "point " << k + 1;
    }
    EXPECT_EQ(got[4].x, 0);  // entry 5 is not written
    EXPECT_EQ(v.point_x[0], 0);
    EXPECT_EQ(v.zigzag_sign, -1);
    EXPECT_EQ(v.seg_x1, 131);
    EXPECT_EQ(v.seg_x2, 161);
    EXPECT_EQ(v.seg_y2, 153);

    // A row stroke: 31 pixels, lit on its first 8 and on pixels 17-24 (its last
    // pixel is the first of the diagonal that follows).
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(z.drawing.run.pixel(131 + i, 105), (i < 8 || (i >= 16 && i < 24)) ? 15 : 0) << "pixel " << i + 1;
    // The head: (158, 150)-(161, 153) and (161, 153)-(158, 156), lit throughout.
    for (int i = 0; i <= 3; ++i) {
        EXPECT_EQ(z.drawing.run.pixel(158 + i, 150 + i), 15);
        EXPECT_EQ(z.drawing.run.pixel(158 + i, 156 - i), 15);
    }
    z.expect_strokes(points);
    EXPECT_EQ(z.screen_difference(), "");
    EXPECT_TRUE(z.drawing.run.host.error_dialogs.empty());
}

TEST(CoilZigzagTest, PointsStrokesAndHeadByBeltWidth) {
    // p' = 4, Z = 12m: left and right x, the rows' y, and the tip of the head.
    struct Case {
        int m;
        float left, right;
        std::vector<float> ys;
        Point tip;
    };
    auto rows_from = [](float first, int count) {
        std::vector<float> ys;
        for (int i = 0; i < count; ++i) ys.push_back(first + 16.0f * i);
        return ys;
    };
    const Case cases[] = {
        {1, 85, 175, {121}, {145, 121}},
        {2, 101, 191, {105, 153}, {161, 153}},
        {3, 101, 191, {105, 137, 169}, {161, 169}},
        {4, 109, 199, {25, 57, 89, 121}, {169, 121}},
        {5, 109, 199, rows_from(121, 5), {169, 185}},
        {6, 109, 199, rows_from(89, 6), {169, 169}},
        {7, 109, 199, rows_from(57, 7), {169, 153}},
        {8, 109, 199, rows_from(41, 8), {169, 153}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("m = " + std::to_string(c.m));
        Zigzag z(12.0f * c.m, 4, 1);
        ASSERT_TRUE(z.run());
        EXPECT_EQ(z.drawing.waits_ms.size(), static_cast<std::size_t>(2 * c.m - 1));
        std::vector<Point> points;
        for (float y : c.ys) {
            points.push_back({c.left, y});
            points.push_back({c.right, y});
        }
        const auto got = points_of(z.drawing.run.program.v, 2 * c.m);
        for (std::size_t k = 0; k < points.size(); ++k) {
            EXPECT_EQ(got[k].x, points[k].x) << "point " << k + 1;
            EXPECT_EQ(got[k].y, points[k].y) << "point " << k + 1;
        }
        EXPECT_EQ(z.drawing.run.program.v.seg_x2, c.tip.x);
        EXPECT_EQ(z.drawing.run.program.v.seg_y2, c.tip.y);
        z.expect_strokes(points);
        EXPECT_EQ(z.screen_difference(), "");
    }
}

TEST(CoilZigzagTest, FractionalBeltWidthDrawsItsWholeCoils) {
    Zigzag z(18, 4, 1);  // m = 1.5: one coil
    ASSERT_TRUE(z.run());
    const auto& v = z.drawing.run.program.v;
    EXPECT_EQ(z.drawing.waits_ms.size(), 1u);
    EXPECT_EQ(v.point_count, 2);
    EXPECT_EQ(v.point_x[3], 0);
    EXPECT_EQ(v.seg_x2, v.point_x[2] - 30);
    EXPECT_EQ(v.seg_y2, v.point_y[1]);
    z.expect_strokes(points_of(v, 2));
    EXPECT_EQ(z.screen_difference(), "");
}

TEST(CoilZigzagTest, BeltWidthBelowOneDrawsOnlyTheHeadAtTheOrigin) {
    Zigzag z(2, 1, 1);  // m = 2/3
    ASSERT_TRUE(z.run());
    EXPECT_TRUE(z.drawing.waits_ms.empty());
    const auto& v = z.drawing.run.program.v;
    EXPECT_EQ(v.point_count, 0);
    EXPECT_EQ(v.point_x[1], 0);
    // Of the head's two lines only the pixel (0, 0) lies on the screen.
    EXPECT_EQ(z.drawing.run.pixel(0, 0), 15);
    z.reference.run.rt.screen.set_pixel(0, 0, 15);
    EXPECT_EQ(z.screen_difference(), "");
    EXPECT_TRUE(z.drawing.run.host.error_dialogs.empty());
}

TEST(CoilZigzagTest, NarrowPoleColumnsDrawTheRowStrokesRightToLeft) {
    Zigzag z(42, 7, 5);  // pole_width 9, m = 2
    ASSERT_TRUE(z.run());
    const auto& v = z.drawing.run.program.v;
    const float left = v.point_x[1], y = v.point_y[1];
    EXPECT_EQ(v.point_x[2] - left, 54);
    // The first stroke runs from left + 30 back to left + 24: 7 pixels, all lit.
    for (int x = static_cast<int>(left) + 23; x <= static_cast<int>(left) + 31; ++x)
        EXPECT_EQ(z.drawing.run.pixel(x, static_cast<int>(y)), (x >= left + 24 && x <= left + 30) ? 15 : 0) << x;
    // The head still opens to the left of its tip.
    const int tip_x = static_cast<int>(v.seg_x2), tip_y = static_cast<int>(v.seg_y2);
    EXPECT_EQ(tip_x, left + 24);
    EXPECT_EQ(z.drawing.run.pixel(tip_x - 3, tip_y - 3), 15);
    EXPECT_EQ(z.drawing.run.pixel(tip_x - 3, tip_y + 3), 15);
    EXPECT_EQ(z.drawing.run.pixel(tip_x + 3, tip_y + 3), 0);
    z.expect_strokes(points_of(v, 4));
    EXPECT_EQ(z.screen_difference(), "");
}

}  // namespace
