// The phase connection loop: the group points of the three phases, the five
// terminal labels, the steps and waits of the connections, and labels off the grid.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "stage_drawing.h"

using namespace winding_scheme;
using testing_support::StageDrawing;

namespace {

struct Point {
    float x, y;
    bool operator==(const Point&) const = default;
};

using GroupPoints = std::array<Point, 8>;  // group numbers 2 to 9

GroupPoints group_points_of(const ProgramState& v) {
    GroupPoints points{};
    for (int t = 2; t <= 9; ++t) points[t - 2] = {v.point_x[t], v.point_y[t]};
    return points;
}

std::string text_of(const GroupPoints& points) {
    std::string s;
    for (const auto& p : points) s += std::string("(").append(std::to_string(p.x)) + ", " + std::to_string(p.y) + ") ";
    return s;
}

// The label's two cells show its text in its colour on black. The only other
// pixels allowed in them are those of the radius-15 circle, in the same
// colour, of a group point on the cell diagonally below and right.
bool label_at(const StageDrawing& d, int row, int col, std::string_view text, std::uint8_t colour) {
    const double cx = 8.0 * (col + 1) + 5, cy = 16.0 * (row + 1) - 7;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int x0 = (col - 1 + static_cast<int>(i)) * 8, y0 = (row - 1) * 16;
        for (int r = 0; r < 16; ++r)
            for (int c = 0; c < 8; ++c) {
                const int x = x0 + c, y = y0 + r;
                const bool lit = platform::font_8x16[static_cast<unsigned char>(text[i]) * 128 + r * 8 + c] != 0;
                const auto pixel = d.run.pixel(x, y);
                if (pixel == (lit ? colour : 0)) continue;
                const bool on_circle = std::abs(std::hypot(x - cx, y - cy) - 15) < 1.5;
                if (lit || pixel != colour || !on_circle) return false;
            }
    }
    return true;
}

TEST(PhaseLoopTest, GroupPointsOfTheThreePhases) {
    StageDrawing d(24, 4, 5);
    d.through_belt_symbols();
    // Each phase's table is complete during the wait of its last group step:
    // the 11th, 19th and 27th wait of the stage (3 zig-zag waits come first).
    std::vector<GroupPoints> seen;
    const auto start = d.run.host.now_ms;
    for (int last_wait : {11, 19, 27})
        d.run.host.actions.push_back({start + 1000 * last_wait - 500, [&](auto&) {
                                          seen.push_back(group_points_of(d.run.program.v));
                                      }});
    ASSERT_TRUE(d.stage(run_phase_loop));

    const GroupPoints phase_u = {{{101, 105}, {191, 153}, {311, 153}, {221, 105},
                                  {341, 105}, {431, 153}, {551, 153}, {461, 105}}};
    GroupPoints phase_v = phase_u;
    for (auto& p : phase_v) p.y += 288;
    const GroupPoints phase_w = {{{221, 249}, {311, 297}, {431, 297}, {341, 249},
                                  {461, 249}, {551, 297}, {671, 297}, {581, 249}}};
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], phase_u) << text_of(seen[0]);
    EXPECT_EQ(seen[1], phase_v) << text_of(seen[1]);
    EXPECT_EQ(seen[2], phase_w) << text_of(seen[2]);

    // What the loop leaves for the end of the drawing.
    const auto& v = d.run.program.v;
    EXPECT_EQ(v.point_x[1], 101);  // the zig-zag's first point stays in entry 1
    EXPECT_EQ(v.point_y[1], 105);
    EXPECT_EQ(v.phase_index, 4);
    EXPECT_EQ(v.group_number, 10);
    EXPECT_EQ(v.odd_step_count, 0);
    EXPECT_EQ(v.slot_row, 4);  // slot 1 + m + 1
    EXPECT_EQ(v.draw_colour, 9);
    EXPECT_EQ(v.text_row, 16);
    EXPECT_EQ(v.text_col, 12);  // column 72 moved left by the whole set of poles
    EXPECT_EQ(d.run.rt.screen.foreground_colour, 9);
    EXPECT_EQ(d.run.rt.screen.cursor_row, 16);  // the row below "W1"
    EXPECT_EQ(d.run.rt.screen.cursor_column, 1);
    EXPECT_TRUE(d.dialog_lines().empty());
}

TEST(PhaseLoopTest, LabelPositions) {
    struct Label {
        const char* text;
        int row, col;
        std::uint8_t colour;
    };
    struct Case {
        float slots, poles, pitch;
        std::array<Label, 5> labels;
    };
    const Case cases[] = {
        {24, 4, 5, {{{"U1", 6, 11, 15}, {"U2", 7, 61, 15}, {"V1", 24, 11, 12}, {"V2", 25, 61, 12}, {"W1", 15, 26, 9}}}},
        // Odd p': "U2" and "V2" at column 67.5, rounded to even; "V1" and "W1" on the m slot rows.
        {36, 3, 10, {{{"U1", 1, 13, 15}, {"U2", 8, 68, 15}, {"V1", 27, 13, 12}, {"V2", 28, 68, 12}, {"W1", 17, 31, 9}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("Z = " + std::to_string(c.slots) + ", p' = " + std::to_string(c.poles));
        StageDrawing d(c.slots, c.poles, c.pitch);
        d.through_belt_symbols();
        ASSERT_TRUE(d.stage(run_phase_loop));
        for (const auto& label : c.labels)
            EXPECT_TRUE(label_at(d, label.row, label.col, label.text, label.colour)) << label.text;
        EXPECT_TRUE(d.dialog_lines().empty());
    }
}

TEST(PhaseLoopTest, StepsAndWaitsOfTheWholeDrawing) {
    struct Case {
        float slots, poles, pitch;
        std::size_t all_steps, zigzag_steps;
    };
    for (const auto& c : {Case{24, 4, 5, 102, 3}, Case{36, 4, 7, 134, 5}, Case{48, 4, 10, 166, 7}}) {
        SCOPED_TRACE("Z = " + std::to_string(c.slots));
        StageDrawing d(c.slots, c.poles, c.pitch);
        const auto before = d.through_belt_symbols();
        ASSERT_TRUE(d.stage(run_phase_loop));
        EXPECT_EQ(d.waits_ms, std::vector<std::int64_t>(c.zigzag_steps + 24, 1000));
        EXPECT_EQ(before.size() + d.waits_ms.size(), c.all_steps);
    }
}

TEST(PhaseLoopTest, DelayStartsAgainAtOneSecondAndKeysActFromTheNextRead) {
    StageDrawing d(24, 4, 5);
    d.run.press('-', 500);  // read at the second table step
    const auto before = d.through_belt_symbols();
    ASSERT_EQ(before.size(), 75u);
    EXPECT_EQ(before.front(), 1000);
    EXPECT_EQ(before.back(), 2000);
    // "+" during the zig-zag's first wait: read at its second step, kept to the end.
    d.run.press('+', d.run.host.now_ms + 500);
    ASSERT_TRUE(d.stage(run_phase_loop));
    std::vector<std::int64_t> expected(27, 500);
    expected.front() = 1000;
    EXPECT_EQ(d.waits_ms, expected);
    EXPECT_EQ(d.run.program.v.step_delay, 0.5f);
}

TEST(PhaseLoopTest, SinglePolePairTakesTwoGroupStepsPerPhase) {
    StageDrawing d(6, 1, 5);
    d.through_belt_symbols();
    ASSERT_TRUE(d.stage(run_phase_loop));
    EXPECT_EQ(d.waits_ms.size(), 3u + 3 * 2);  // m = 2: 3 zig-zag steps
    EXPECT_EQ(d.run.program.v.group_number, 4);
}

TEST(PhaseLoopTest, BeltWidthOneKeepsEveryGroupOnOneRow) {
    StageDrawing d(12, 4, 2);
    d.through_belt_symbols();
    std::vector<float> rows, quarter_shifts;
    const auto start = d.run.host.now_ms;
    for (int wait = 2; wait <= 9; ++wait)  // phase U's group steps follow its one zig-zag step
        d.run.host.actions.push_back({start + 1000 * wait - 500, [&](auto&) {
                                          const auto& v = d.run.program.v;
                                          rows.push_back(v.point_y[static_cast<int>(v.group_number)]);
                                          quarter_shifts.push_back(v.quarter_shift);
                                      }});
    ASSERT_TRUE(d.stage(run_phase_loop));
    EXPECT_EQ(rows, std::vector<float>(8, rows.front()));
    EXPECT_EQ(quarter_shifts, std::vector<float>(8, 0));
}

TEST(PhaseLoopTest, LabelsOffTheGridRaiseErrorFiveAtTheirPositioning) {
    // m = 1, p' = 15: "U2" and "V2" would stand right of column 80 (column 83).
    StageDrawing wide(45, 15, 2);
    wide.through_belt_symbols();
    wide.run.host.error_dialogs.clear();
    ASSERT_TRUE(wide.stage(run_phase_loop));
    EXPECT_EQ(wide.dialog_lines(), (std::vector<int>{260, 273}));
    // After Yes each goes where the cursor stands: column 1 of the row below the label before.
    EXPECT_TRUE(label_at(wide, 8, 1, "U2", 15));
    EXPECT_TRUE(label_at(wide, 24, 1, "V2", 12));

    // m = 9: no layout offsets, and "U1" would stand on row 0.
    StageDrawing high(108, 4, 5);
    high.through_belt_symbols();
    high.run.host.error_dialogs.clear();
    ASSERT_TRUE(high.stage(run_phase_loop));
    EXPECT_EQ(high.dialog_lines(), std::vector<int>{228});
}

}  // namespace
