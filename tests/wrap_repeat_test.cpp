// Phase W's group steps drawn once more, p' pole columns further left: the
// circles, the bumps (always bulging down, clipped, never left out) and the
// arrows (left out when they start left of half a pole column).
#include <gtest/gtest.h>

#include "connection_steps.h"

using namespace winding_scheme;
using testing_support::apex_circle_at;
using testing_support::ConnectionSteps;
using testing_support::PixelPoint;
using testing_support::StageDrawing;

namespace {

struct GroupCell {
    int t;
    float col, row;
    PixelPoint point;
};

// Sets group t's point and cell as the phase loop does, then runs the repeat.
void repeat_step(ConnectionSteps& s, const GroupCell& g) {
    s.set_point(g.t, g.point);
    s.v().text_col = g.col;
    s.v().text_row = g.row;
    s.step(g.t, run_wrap_repeat);
}

TEST(WrapRepeatTest, WorkedExampleTable) {
    ConnectionSteps s(24, 4, 5, 3);
    const GroupCell groups[] = {{2, 27, 16, {221, 249}},    {3, 38.25f, 19, {311, 297}}, {4, 53.25f, 19, {431, 297}},
                                {5, 42, 16, {341, 249}},    {6, 57, 16, {461, 249}},     {7, 68.25f, 19, {551, 297}},
                                {8, 83.25f, 19, {671, 297}}, {9, 72, 16, {581, 249}}};
    // The start x of each odd step's arrow: below 60 (half a pole column) it is left out.
    const std::pair<int, float> arrow_starts[] = {{3, -229}, {5, -79}, {7, 11}, {9, 161}};
    for (const auto& g : groups) {
        SCOPED_TRACE("t = " + std::to_string(g.t));
        repeat_step(s, g);
        const auto& v = s.v();
        EXPECT_EQ(v.text_col, g.col - 60);
        EXPECT_EQ(v.pixel_x, g.point.x - 480);
        EXPECT_EQ(v.pixel_y, g.point.y);
        EXPECT_EQ(v.repeat_shift, 480);
        EXPECT_EQ(v.bump_sign, 1);  // untouched
        s.expect_circle({g.point.x - 480, g.point.y}, 15);
        for (auto [t, start] : arrow_starts) {
            if (t == g.t) { EXPECT_EQ(v.seg_x1, start); }
        }
    }
    s.expect_bump({-154, 297}, {-109, 321}, {-64, 297});
    s.expect_bump({-124, 249}, {-79, 273}, {-34, 249});
    s.expect_bump({86, 297}, {131, 321}, {176, 297});
    s.expect_arrow({161, 287}, {131, 259}, {136, 270}, {142, 263});
    const auto& v = s.v();
    EXPECT_NEAR(v.mid_x, 135.97, 0.005);
    EXPECT_NEAR(v.mid_y, 269.92, 0.005);
    EXPECT_NEAR(v.head_b_x, 142.24, 0.005);
    EXPECT_NEAR(v.head_b_y, 263.21, 0.005);
    EXPECT_EQ(v.text_col, 12);  // "W2" goes four columns right of it
    EXPECT_EQ(s.screen_difference(), "");
    EXPECT_TRUE(s.drawing.run.host.error_dialogs.empty());
}

TEST(WrapRepeatTest, PhasesUAndVDrawNoRepeat) {
    for (int phase : {1, 2}) {
        ConnectionSteps s(24, 4, 5, phase);
        s.set_point(2, {131, 105});
        repeat_step(s, {3, 23.25f, 10, {191, 153}});
        EXPECT_EQ(s.v().text_col, 23.25f);
        EXPECT_EQ(s.v().repeat_shift, 0);
        EXPECT_EQ(s.screen_difference(), "");
    }
}

// p' = 1 (Z = 6, y1 = 5): the repeat moves 296 pixels left; the first group
// gets no connection even where one from entry 1 would be on the screen.
TEST(WrapRepeatTest, SinglePolePair) {
    ConnectionSteps s(6, 1, 5, 3);
    s.set_point(1, {400, 249});
    repeat_step(s, {2, 59, 16, {477, 249}});
    repeat_step(s, {3, 86.75f, 19, {699, 297}});
    const auto& v = s.v();
    EXPECT_EQ(v.repeat_shift, 296);
    s.expect_circle({181, 249}, 15);
    s.expect_circle({403, 297}, 15);
    s.expect_arrow({211, 259}, {373, 287}, {v.mid_x, v.mid_y}, {v.head_b_x, v.head_b_y});
    EXPECT_EQ(s.screen_difference(), "");

    StageDrawing d(6, 1, 5);  // the same through the phase loop, with the main drawing
    ASSERT_TRUE(d.stage(run_phase_loop));
    for (auto [x, y] : {std::pair{196, 249}, {418, 297}, {211, 259}, {373, 287}, {492, 249}})
        EXPECT_EQ(d.run.pixel(x, y), 9) << x << ", " << y;
}

// Z = 36, p' = 3, y1 = 10 through the phase loop (pole_width 18, shift 432).
TEST(WrapRepeatTest, OddPoleCountEdgeCases) {
    StageDrawing d(36, 3, 10);
    ASSERT_TRUE(d.stage(run_phase_loop));
    EXPECT_TRUE(apex_circle_at(d, 477, 169, 9));  // main bump of group 6 bulges up
    EXPECT_TRUE(apex_circle_at(d, 45, 201, 9));   // its repeat bulges down
    EXPECT_EQ(d.run.pixel(102, 185), 9);
    EXPECT_TRUE(apex_circle_at(d, 9, 297, 9));    // group 4's repeat, clipped at x = 0
    EXPECT_EQ(d.run.pixel(66, 281), 9);
    bool shows_at_left_edge = false;
    for (int y = 281; y <= 297; ++y) shows_at_left_edge |= d.run.pixel(0, y) == 9;
    EXPECT_TRUE(shows_at_left_edge);
    for (auto [x, y] : {std::pair{51, 271}, {27, 233}, {3, 195}})  // group 5's repeated arrow: left out
        EXPECT_NE(d.run.pixel(x, y), 9) << x << ", " << y;
    for (auto [x, y] : {std::pair{240, 281}, {147, 195}, {195, 271}})  // group 7 only by the repeat
        EXPECT_EQ(d.run.pixel(x, y), 9) << x << ", " << y;
    for (auto [x, y] : {std::pair{627, 271}, {603, 233}}) EXPECT_NE(d.run.pixel(x, y), 9) << x << ", " << y;
    EXPECT_EQ(d.run.program.v.text_col, 81.5f - 54);  // "W2" then stands at column 32
}

// Entries above 100 in phase W: each reading statement of the repeat raises error 9.
TEST(WrapRepeatTest, ReadingStatementsRaiseSubscriptErrors) {
    struct Case {
        float poles;
        int t;
        std::vector<int> lines;
    };
    for (const auto& c : {Case{50, 101, {362, 363}}, Case{51, 102, {350, 351, 352, 353}}}) {
        SCOPED_TRACE("t = " + std::to_string(c.t));
        ConnectionSteps s(24, c.poles, 5, 3);
        s.set_point(100, {400, 300});
        s.v().text_col = 50;
        s.step(c.t, run_wrap_repeat);
        EXPECT_EQ(s.subscript_error_lines(), c.lines);
    }
}

}  // namespace
