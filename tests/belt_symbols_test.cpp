// The belt symbols: circles in the belt colours with a cross or a dot, their
// places by m and p', their waits, and the positionings that fail.
#include <gtest/gtest.h>

#include "stage_drawing.h"

using namespace winding_scheme;
using testing_support::StageDrawing;

namespace {

constexpr std::uint8_t belt_colours[] = {15, 9, 12};

// The symbol centred at (x, y): the radius-5 circle, and a cross (diagonals
// through the centre) or a dot (the four neighbours of the centre, not the centre).
void expect_symbol(const StageDrawing& d, int x, int y, std::uint8_t colour, bool cross) {
    SCOPED_TRACE("symbol at (" + std::to_string(x) + ", " + std::to_string(y) + ")");
    const auto& r = d.run;
    EXPECT_EQ(r.pixel(x + 5, y), colour);
    EXPECT_EQ(r.pixel(x - 5, y), colour);
    EXPECT_EQ(r.pixel(x, y - 5), colour);
    EXPECT_EQ(r.pixel(x + 4, y + 3), colour);
    EXPECT_EQ(r.pixel(x + 3, y + 3), 0);
    if (cross) {
        for (int k : {-2, -1, 0, 1, 2}) {
            EXPECT_EQ(r.pixel(x + k, y + k), colour);
            EXPECT_EQ(r.pixel(x + k, y - k), colour);
        }
        EXPECT_EQ(r.pixel(x + 1, y), 0);
    } else {
        EXPECT_EQ(r.pixel(x + 1, y), colour);
        EXPECT_EQ(r.pixel(x - 1, y), colour);
        EXPECT_EQ(r.pixel(x, y + 1), colour);
        EXPECT_EQ(r.pixel(x, y - 1), colour);
        EXPECT_EQ(r.pixel(x, y), 0);
        EXPECT_EQ(r.pixel(x + 2, y + 2), 0);
    }
}

TEST(BeltSymbolsTest, WorkedExample) {
    StageDrawing d(24, 4, 5);
    d.stage(run_top_layer_table);
    d.stage(run_bottom_layer_table);
    d.stage(run_symbol_offsets);
    const auto start = d.run.host.now_ms;
    bool drawn_at_first_wait_end = true;
    d.run.host.actions.push_back({start + 1000, [&](auto&) { drawn_at_first_wait_end = d.run.pixel(87, 57) != 0; }});
    ASSERT_TRUE(d.stage(run_belt_symbols));
    EXPECT_FALSE(drawn_at_first_wait_end);
    EXPECT_EQ(d.waits_ms, std::vector<std::int64_t>(15, 1000));

    // Columns 10, 25, 40, 55, 70 (x 82 ... 562), rows 4, 13, 22 (y 57, 201, 345);
    // the running count 1-15 alternates cross (odd) and dot (even).
    int count = 0;
    for (int c = 0; c < 5; ++c)
        for (int b = 0; b < 3; ++b) {
            ++count;
            expect_symbol(d, 82 + 120 * c, 57 + 144 * b, belt_colours[b], count % 2 == 1);
        }
    const auto& v = d.run.program.v;
    EXPECT_EQ(v.side_number, 15);
    EXPECT_EQ(v.draw_colour, 12);
    EXPECT_EQ(d.run.rt.screen.foreground_colour, 12);
    EXPECT_EQ(d.run.rt.screen.cursor_row, 22);
    EXPECT_EQ(d.run.rt.screen.cursor_column, 70);
    EXPECT_TRUE(d.dialog_lines().empty());
}

TEST(BeltSymbolsTest, RowsAndColumnsByBeltWidth) {
    // p' = 4, Z = 12m: the first pole column's three centres, without a dialog.
    struct Case {
        int m, x, y1, y2, y3;
    };
    const Case cases[] = {{1, 66, 73, 201, 329},  {2, 82, 57, 201, 345},  {3, 82, 73, 201, 329},
                          {4, 90, 9, 169, 329},   {5, 90, 105, 201, 297}, {6, 90, 73, 185, 297},
                          {7, 90, 41, 169, 297},  {8, 90, 25, 169, 313}};
    for (const auto& c : cases) {
        SCOPED_TRACE("m = " + std::to_string(c.m));
        StageDrawing d(12.0f * c.m, 4, 1);
        d.through_belt_symbols();
        expect_symbol(d, c.x, c.y1, 15, true);
        expect_symbol(d, c.x, c.y2, 9, false);
        expect_symbol(d, c.x, c.y3, 12, true);
        expect_symbol(d, c.x + 120 * 4, c.y1, 15, true);  // pole column 5: counts 13-15
        EXPECT_TRUE(d.dialog_lines().empty());
    }
}

TEST(BeltSymbolsTest, ShareOfThePoleWidthRoundsTiesToEven) {
    // m = 2 (offset 4): pole_width 15 gives 6, 12 gives 4 (4.5), 37 gives 14.
    struct Case {
        float slots, poles;
        Real first_col;
    };
    for (const Case& c : {Case{24, 4, 10}, Case{30, 5, 8}, Case{6, 1, 18}}) {
        StageDrawing d(c.slots, c.poles, 1);
        d.stage(run_symbol_offsets);
        Real first_col = 0;
        d.run.host.actions.push_back({d.run.host.now_ms + 1001, [&](auto&) { first_col = d.run.program.v.text_col; }});
        d.stage(run_belt_symbols);
        EXPECT_EQ(first_col, c.first_col) << c.poles;
    }
}

TEST(BeltSymbolsTest, StepsByPoleCount) {
    struct Case {
        float slots, poles;
        std::size_t steps;
    };
    for (const Case& c : {Case{24, 4, 15}, Case{15, 2.5f, 9}, Case{6, -2, 0}, Case{6, -1.5f, 0}}) {
        StageDrawing d(c.slots, c.poles, 1);
        d.stage(run_symbol_offsets);
        d.stage(run_belt_symbols);
        EXPECT_EQ(d.waits_ms, std::vector<std::int64_t>(c.steps, 1000)) << c.poles;
    }
}

TEST(BeltSymbolsTest, RowZeroIsRefusedOncePerPoleColumn) {
    // m = 9 (Z = 27, p' = 1): offsets 0, so the top symbol of each pole column is placed on row 0.
    StageDrawing d(27, 1, 20);
    d.tables();
    ASSERT_TRUE(d.dialog_lines().empty());
    d.stage(run_symbol_offsets);
    d.stage(run_belt_symbols);
    EXPECT_EQ(d.dialog_lines(), (std::vector<int>{208, 208}));
    EXPECT_EQ(d.waits_ms.size(), 6u);
    // Counts 2 and 3 in column 14, 5 and 6 in column 51, rows 10 and 20.
    expect_symbol(d, 114, 153, 9, false);
    expect_symbol(d, 114, 313, 12, true);
    expect_symbol(d, 410, 153, 9, true);
    expect_symbol(d, 410, 313, 12, false);
    EXPECT_EQ(d.run.rt.screen.cursor_row, 20);
    EXPECT_EQ(d.run.rt.screen.cursor_column, 51);
}

TEST(BeltSymbolsTest, SpeedKeyReadAtTheSecondStepHalvesTheRest) {
    // "+" pressed during the first wait is read at the second step: 1 s, then 74 x 0.5 s.
    StageDrawing d(24, 4, 5);
    d.run.press('+', d.run.host.now_ms + 500);
    std::vector<std::int64_t> expected(75, 500);
    expected[0] = 1000;
    EXPECT_EQ(d.through_belt_symbols(), expected);
    EXPECT_EQ(d.run.program.v.step_delay, 0.5f);
}

}  // namespace
