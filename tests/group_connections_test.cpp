// Group circles and the connections between groups: bump jumpers along a row,
// arrows with their heads between rows, what is left out at the screen edge
// and for phase W's last group, and the reading statements' error 9.
#include <gtest/gtest.h>

#include <optional>

#include "connection_steps.h"

using namespace winding_scheme;
using testing_support::apex_circle_at;
using testing_support::ConnectionSteps;
using testing_support::PixelPoint;
using testing_support::StageDrawing;

namespace {

constexpr float head_tolerance = 0.0015f;

// Phase U's group points of Z = 24, p' = 4, y1 = 5, t = 2 to 9.
const PixelPoint phase_u_points[] = {{101, 105}, {191, 153}, {311, 153}, {221, 105},
                                     {341, 105}, {431, 153}, {551, 153}, {461, 105}};

struct Connection {
    int t;
    PixelPoint from, to;
    PixelPoint apex_or_head_a;
    std::optional<PixelPoint> head_b;  // arrows only
    float bump_sign_after;
};

void expect_near(PixelPoint want, float x, float y, const char* what) {
    EXPECT_NEAR(x, want.x, head_tolerance) << what;
    EXPECT_NEAR(y, want.y, head_tolerance) << what;
}

void expect_ends(const ProgramState& v, PixelPoint from, PixelPoint to) {
    EXPECT_EQ(v.seg_x1, from.x);
    EXPECT_EQ(v.seg_y1, from.y);
    EXPECT_EQ(v.seg_x2, to.x);
    EXPECT_EQ(v.seg_y2, to.y);
}

// Whether pixel column x holds the colour anywhere from y_from to y_to.
bool column_has(const StageDrawing& d, int x, int y_from, int y_to, int colour) {
    for (int y = y_from; y <= y_to; ++y)
        if (d.run.pixel(x, y) == colour) return true;
    return false;
}

TEST(GroupConnectionsTest, WorkedExampleConnectionTableOfPhaseU) {
    ConnectionSteps s(24, 4, 5, 1);
    const Connection table[] = {
        {3, {131, 115}, {161, 143}, {156.026f, 132.079f}, PixelPoint{149.763f, 138.790f}, 1},
        {4, {206, 153}, {296, 153}, {251, 177}, std::nullopt, -1},
        {5, {281, 143}, {251, 115}, {255.974f, 125.921f}, PixelPoint{262.237f, 119.210f}, -1},
        {6, {236, 105}, {326, 105}, {281, 81}, std::nullopt, 1},
        {7, {371, 115}, {401, 143}, {396.026f, 132.079f}, PixelPoint{389.763f, 138.790f}, 1},
        {8, {446, 153}, {536, 153}, {491, 177}, std::nullopt, -1},
        {9, {521, 143}, {491, 115}, {495.974f, 125.921f}, PixelPoint{502.237f, 119.210f}, -1},
    };
    s.set_point(2, phase_u_points[0]);
    s.step(2, run_group_connections);
    EXPECT_EQ(s.v().seg_x1, 0);  // the first group has no connection
    s.expect_circle(phase_u_points[0], 15);

    for (const auto& c : table) {
        SCOPED_TRACE("t = " + std::to_string(c.t));
        const PixelPoint q = phase_u_points[c.t - 2];
        s.set_point(c.t, q);
        s.step(c.t, run_group_connections);
        const auto& v = s.v();
        expect_ends(v, c.from, c.to);
        expect_near(c.apex_or_head_a, v.mid_x, v.mid_y, "apex or first head point");
        EXPECT_EQ(v.bump_sign, c.bump_sign_after);
        s.expect_circle(q, 15);
        if (c.head_b) {
            expect_near(*c.head_b, v.head_b_x, v.head_b_y, "second head point");
            EXPECT_EQ(v.arrow_length, 12);
            s.expect_arrow(c.from, c.to, c.apex_or_head_a, *c.head_b);
        } else {
            s.expect_bump(c.from, c.apex_or_head_a, c.to);
        }
    }
    EXPECT_EQ(s.screen_difference(), "");
    EXPECT_TRUE(s.drawing.run.host.error_dialogs.empty());

    // The head strokes of t = 3, pixel by pixel, and the dashes of t = 4's first half.
    const auto& d = s.drawing;
    const int strokes[][2] = {{156, 132}, {156, 133}, {157, 134}, {157, 135}, {158, 136}, {158, 137},
                              {159, 138}, {159, 139}, {160, 140}, {160, 141}, {161, 142}, {161, 143},
                              {150, 139}, {151, 139}, {152, 140}, {153, 140}, {154, 140}, {155, 141},
                              {156, 141}, {157, 142}, {158, 142}, {159, 142}, {160, 143}};
    for (const auto& px : strokes) EXPECT_EQ(d.run.pixel(px[0], px[1]), 15) << px[0] << ", " << px[1];
    for (int x = 207; x <= 248; ++x) {
        const bool dash = (x - 206) % 16 < 8;
        EXPECT_EQ(column_has(d, x, 150, 180, 15), dash) << "x = " << x;
    }
}

// The drawing of every phase through the phase loop: V is U moved 288 pixels
// down; W loses the circle and bump of group 8 at the right edge and group 9.
TEST(GroupConnectionsTest, PhasesVAndWOfTheWorkedExample) {
    StageDrawing d(24, 4, 5);
    ASSERT_TRUE(d.stage(run_phase_loop));
    for (auto [x, y] : {std::pair{251, 465}, {281, 369}, {491, 465}}) EXPECT_TRUE(apex_circle_at(d, x, y, 12));
    EXPECT_EQ(d.run.pixel(521, 431), 12);  // V's last group gets its arrow
    EXPECT_EQ(d.run.pixel(491, 403), 12);

    for (auto [x, y] : {std::pair{251, 259}, {281, 287}, {401, 287}, {371, 259}, {491, 259}, {521, 287}})
        EXPECT_EQ(d.run.pixel(x, y), 9) << x << ", " << y;
    EXPECT_TRUE(apex_circle_at(d, 371, 321, 9));
    EXPECT_TRUE(apex_circle_at(d, 401, 225, 9));
    for (int x = 570; x < 640; ++x) EXPECT_FALSE(column_has(d, x, 240, 340, 9)) << "x = " << x;
    EXPECT_EQ(d.run.program.v.bump_sign, -1);  // flipped at t = 8 although not drawn
    EXPECT_TRUE(d.run.host.error_dialogs.empty());
}

TEST(GroupConnectionsTest, ArrowheadsOfLevelAndVerticalShafts) {
    struct Case {
        float slots, poles, pitch;
        PixelPoint p, q, from, to, head_a, head_b;
    };
    const Case cases[] = {
        // m = 1: both groups on one row; the shaft rises and both heads lie above it.
        {12, 4, 2, {85, 121}, {205, 121}, {115, 131}, {175, 111}, {163.030f, 110.152f}, {165.933f, 103.139f}},
        // pole_width 10: a vertical shaft, both head points equal, one stroke.
        {39, 6.5f, 5, {77, 105}, {137, 153}, {107, 115}, {107, 143}, {102.410f, 131.913f}, {102.410f, 131.913f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("p' = " + std::to_string(c.poles));
        ConnectionSteps s(c.slots, c.poles, c.pitch, 1);
        s.set_point(2, c.p);
        s.set_point(3, c.q);
        s.step(3, run_group_connections);
        const auto& v = s.v();
        expect_ends(v, c.from, c.to);
        expect_near(c.head_a, v.mid_x, v.mid_y, "first head point");
        expect_near(c.head_b, v.head_b_x, v.head_b_y, "second head point");
        s.expect_circle(c.q, 15);
        s.expect_arrow(c.from, c.to, c.head_a, c.head_b);
        EXPECT_EQ(s.screen_difference(), "");
        EXPECT_TRUE(s.drawing.run.host.error_dialogs.empty());
    }
}

// Only phase W leaves out its last group, and only when t equals 2p' + 1.
TEST(GroupConnectionsTest, LastGroupIsLeftOutOnlyInPhaseW) {
    struct Case {
        int phase;
        float poles;
        int t;
        bool drawn;
    };
    for (const auto& c : {Case{3, 4, 9, false}, Case{1, 4, 9, true}, Case{2, 4, 9, true}, Case{3, 6.3f, 13, true}}) {
        SCOPED_TRACE("phase " + std::to_string(c.phase) + ", p' = " + std::to_string(c.poles));
        ConnectionSteps s(24, c.poles, 5, c.phase);
        s.set_point(c.t - 1, {300, 200});
        s.set_point(c.t, {400, 250});
        s.step(c.t, run_group_connections);
        EXPECT_EQ(s.drawing.run.pixel(415, 250) == s.colour(), c.drawn);
        EXPECT_EQ(s.v().seg_x1 != 0, c.drawn);
    }
}

// A bump ending at x = 640 is drawn and clipped; one ending at 641 is left
// out, and bump_sign flips either way.
TEST(GroupConnectionsTest, BumpAtTheRightEdge) {
    for (const float q_x : {655.0f, 656.0f}) {
        SCOPED_TRACE("Q.x = " + std::to_string(q_x));
        ConnectionSteps s(24, 4, 5, 1);
        s.set_point(3, {q_x - 120, 153});
        s.set_point(4, {q_x, 153});
        s.step(4, run_group_connections);
        EXPECT_EQ(s.v().bump_sign, -1);
        s.expect_circle({q_x, 153}, 15);
        const bool drawn = q_x - 15 <= 640;
        if (drawn) s.expect_bump({q_x - 105, 153}, {q_x - 60, 177}, {q_x - 15, 153});
        EXPECT_EQ(column_has(s.drawing, 639, 150, 160, 15), drawn);
        EXPECT_EQ(s.screen_difference(), "");
    }
}

// Entries above 100: every reading statement raises error 9 and reads entry 0;
// the circle of that statement is not drawn, the lines are drawn from what was read.
TEST(GroupConnectionsTest, ReadingStatementsRaiseSubscriptErrors) {
    struct Case {
        float poles;
        int t;
        std::vector<int> lines;
    };
    for (const auto& c : {Case{50, 101, {312, 329, 330}}, Case{51, 102, {312, 315, 316, 317, 318}},
                          Case{49, 99, {}}}) {
        SCOPED_TRACE("t = " + std::to_string(c.t));
        ConnectionSteps s(24, c.poles, 5, 1);
        for (int t = c.t - 1; t <= std::min(c.t, 100); ++t) s.set_point(t, {400, 300});
        s.step(c.t, run_group_connections);
        EXPECT_EQ(s.subscript_error_lines(), c.lines);
        const bool out_of_range = c.t > 100;
        EXPECT_EQ(s.drawing.run.pixel(415, 300) == 15, !out_of_range);  // the circle of line 312
        EXPECT_EQ(s.drawing.run.pixel(0, 15), 0);                        // not drawn around entry 0 either
        if (c.t == 101) {  // arrow_sign -1: the tip is entry 0 moved 30 right, 10 down
            EXPECT_EQ(s.v().seg_x2, 30);
            EXPECT_EQ(s.v().seg_y2, 10);
            EXPECT_EQ(s.drawing.run.pixel(30, 10), 15);
        }
    }
}

// The whole phase loop: p' = 49 reads no entry above 100; p' = 50 reads entry
// 101 at the last group of every phase.
TEST(GroupConnectionsTest, ErrorDialogsOfPoleCounts49And50) {
    const std::vector<int> none;
    const std::vector<int> at_group_101 = {309, 310, 312, 329, 330, 309, 310, 312, 329, 330, 309, 310, 362, 363};
    for (const auto& [poles, lines] : {std::pair{49.0f, none}, {50.0f, at_group_101}}) {
        SCOPED_TRACE("p' = " + std::to_string(poles));
        ConnectionSteps s(6 * poles, poles, 5, 1);
        ASSERT_TRUE(s.drawing.stage(run_phase_loop));
        EXPECT_EQ(s.subscript_error_lines(), lines);
    }
}

}  // namespace
