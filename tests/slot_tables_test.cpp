// The top- and bottom-layer slot-number tables: places, numbers, colours,
// prime strokes, waits, and what happens off the text grid.
#include <gtest/gtest.h>

#include <cmath>

#include "stage_drawing.h"

using namespace winding_scheme;
using testing_support::item_of;
using testing_support::StageDrawing;

namespace {

// Where a drawing's table items stand: a whole Z, rows and colours by slot, the
// first column of each pole column, and the first number of each table (the
// numbers then run on by one, from 1 again after Z).
struct TableLayout {
    float slots, poles, pitch;
    std::vector<int> rows, colours, top_cols, bottom_cols;
    int top_first, bottom_first;

    int number(int first, std::size_t item) const {
        const int z = static_cast<int>(slots);
        return (first - 1 + static_cast<int>(item)) % z + 1;
    }
    void expect_items(const StageDrawing& d, bool with_bottom) const {
        std::size_t item = 0;
        for (std::size_t c = 0; c < top_cols.size(); ++c)
            for (std::size_t s = 0; s < rows.size(); ++s, ++item) {
                const auto colour = static_cast<std::uint8_t>(colours[s]);
                SCOPED_TRACE("row " + std::to_string(rows[s]) + ", pole column " + std::to_string(c + 1));
                EXPECT_TRUE(d.item_is(rows[s], top_cols[c], item_of(number(top_first, item)), colour));
                if (with_bottom) {
                    EXPECT_TRUE(d.item_is(rows[s], bottom_cols[c], item_of(number(bottom_first, item)), colour,
                                          bottom_cols[c]));
                }
            }
    }
};

const TableLayout worked_example{24, 4, 5,
                                 {7, 10, 16, 19, 25, 28}, {15, 15, 9, 9, 12, 12},
                                 {12, 27, 42, 57, 72}, {8, 23, 38, 53, 68}, 1, 24};

TEST(SlotTablesTest, WorkedExampleTopLayer) {
    StageDrawing d(24, 4, 5);
    const auto start = d.run.host.now_ms;
    bool shown_at_first_wait_end = true, shown_after_it = false;
    d.run.host.actions.push_back({start + 1000, [&](auto&) { shown_at_first_wait_end = d.item_is(7, 12, " 1 ", 15); }});
    d.run.host.actions.push_back({start + 1001, [&](auto&) { shown_after_it = d.item_is(7, 12, " 1 ", 15); }});

    ASSERT_TRUE(d.stage(run_top_layer_table));
    EXPECT_FALSE(shown_at_first_wait_end);  // the wait comes first, then the number
    EXPECT_TRUE(shown_after_it);
    EXPECT_EQ(d.waits_ms, std::vector<std::int64_t>(30, 1000));
    worked_example.expect_items(d, false);
    EXPECT_TRUE(d.item_is(19, 27, " 10 ", 9));

    const auto& v = d.run.program.v;
    EXPECT_EQ(v.pole_index, 6);
    EXPECT_EQ(v.slot_row, 7);
    EXPECT_EQ(v.side_number, 6);
    EXPECT_TRUE(d.dialog_lines().empty());
}

TEST(SlotTablesTest, WorkedExampleBottomLayerWithPrimeStrokes) {
    StageDrawing d(24, 4, 5);
    d.stage(run_top_layer_table);
    const auto start = d.run.host.now_ms;
    Real first_x = 0, first_y = 0;
    d.run.host.actions.push_back({start + 1001, [&](auto&) {
                                      first_x = d.run.program.v.pixel_x;
                                      first_y = d.run.program.v.pixel_y;
                                  }});
    ASSERT_TRUE(d.stage(run_bottom_layer_table));
    EXPECT_EQ(d.waits_ms, std::vector<std::int64_t>(30, 1000));
    worked_example.expect_items(d, true);

    // First item " 24 " from row 7, column 8: point (66, 105), stroke (78, 103)-(80, 100).
    EXPECT_EQ(first_x, 66);
    EXPECT_EQ(first_y, 105);
    EXPECT_EQ(d.run.pixel(78, 103), 15);
    EXPECT_EQ(d.run.pixel(80, 100), 15);
    EXPECT_EQ(d.run.pixel(81, 100), 0);
    // Last item " 5 " from row 28, column 68: point (546, 441), stroke (558, 439)-(560, 436).
    const auto& v = d.run.program.v;
    EXPECT_EQ(v.pixel_x, 546);
    EXPECT_EQ(v.pixel_y, 441);
    EXPECT_EQ(d.run.pixel(558, 439), 12);
    EXPECT_EQ(d.run.pixel(560, 436), 12);
    EXPECT_EQ(v.bottom_number, 5);
    EXPECT_EQ(v.side_number, 5 - 6 + 30);  // y1 - z + 5 x 6, never brought back itself
    EXPECT_EQ(d.run.rt.screen.cursor_row, 29);
    EXPECT_EQ(d.run.rt.screen.cursor_column, 1);
    EXPECT_TRUE(d.dialog_lines().empty());
}

TEST(SlotTablesTest, BeltsRowsAndColumnsFollowTheLayout) {
    const TableLayout layouts[] = {
        // m = 10/3: belts of 4, 3 and 3 slots; 12.5 columns round to 12.
        {20, 2, 8, {3, 5, 7, 9, 13, 15, 17, 21, 23, 25}, {15, 15, 15, 15, 9, 9, 9, 12, 12, 12},
         {12, 37, 62}, {6, 31, 56}, 1, 19},
        // m = 4: the row offset -1 puts the first slot row on row 2.
        {48, 4, 10, {2, 4, 6, 8, 12, 14, 16, 18, 22, 24, 26, 28},
         {15, 15, 15, 15, 9, 9, 9, 9, 12, 12, 12, 12}, {13, 28, 43, 58, 73}, {9, 24, 39, 54, 69}, 1, 47},
    };
    for (const auto& layout : layouts) {
        SCOPED_TRACE("Z = " + std::to_string(layout.slots) + ", p' = " + std::to_string(layout.poles));
        StageDrawing d(layout.slots, layout.poles, layout.pitch);
        d.tables();
        layout.expect_items(d, true);
        EXPECT_TRUE(d.dialog_lines().empty());
    }
}

TEST(SlotTablesTest, BottomItemErasesTheTopDigitWhenTheGapIsSmall) {
    // Z = 48, p' = 8: the bottom " 48 " from column 6 blanks the "1" of the top " 1 " from column 8.
    StageDrawing d(48, 8, 5);
    d.stage(run_top_layer_table);
    EXPECT_TRUE(d.item_is(7, 8, " 1 ", 15));
    d.stage(run_bottom_layer_table);
    EXPECT_TRUE(d.item_is(7, 6, " 48  ", 15, 6));
}

TEST(SlotTablesTest, ItemsThatWouldPassColumn80MoveToTheNextRow) {
    {   // p' = 10, m = 4: the last pole column's top numbers start at column 79 and move to
        // column 1 of the row below; the one moved to row 29 scrolls everything up by one.
        StageDrawing d(120, 10, 10);
        d.stage(run_top_layer_table);
        EXPECT_TRUE(d.item_is(2, 1, " 1 ", 15));    // slot row 2, moved to row 3, scrolled
        EXPECT_TRUE(d.item_is(28, 1, " 12 ", 12));  // slot row 28, moved to row 29, scrolled
        EXPECT_TRUE(d.item_is(1, 9, " 1 ", 15));    // the first pole column's row 2, scrolled
    }
    {   // p' = 10, m = 2: they start at column 78 and one-digit numbers fit.
        StageDrawing d(60, 10, 5);
        d.stage(run_top_layer_table);
        EXPECT_TRUE(d.item_is(7, 78, " 1 ", 15));
        EXPECT_TRUE(d.item_is(28, 78, " 6 ", 12));
    }
    {   // p' = 12, m = 2: top numbers from 79 all move (the last one scrolls); of the
        // bottom ones from 78 only the two-digit " 72 " moves.
        StageDrawing d(72, 12, 5);
        d.stage(run_top_layer_table);
        EXPECT_TRUE(d.item_is(7, 1, " 1 ", 15));
        EXPECT_TRUE(d.item_is(6, 7, " 1 ", 15));
        d.stage(run_bottom_layer_table);
        EXPECT_TRUE(d.item_is(8, 1, " 72 ", 15));
        EXPECT_TRUE(d.item_is(10, 78, " 1 ", 15, 78));
        EXPECT_TRUE(d.item_is(7, 6, " 72 ", 15, 6));  // the first pole column's, in place
    }
}

TEST(SlotTablesTest, RowsPast29ScrollAndRowsPast30AreRefused) {
    // Z = 30, p' = 1: rows 1-10, 12-21 and 23-32 in both pole columns (top-layer columns 18 and 55).
    StageDrawing d(30, 1, 25);
    d.stage(run_top_layer_table);
    EXPECT_EQ(d.dialog_lines(), std::vector<int>(4, 130));
    // Slot 28 stays on row 30, which never scrolls.
    EXPECT_TRUE(d.item_is(30, 18, " 28 ", 12));
    EXPECT_TRUE(d.item_is(30, 55, " 28 ", 12));
    // Slots 29 and 30 go to the cursor at column 1 of row 29 and scroll up with their line ends.
    EXPECT_TRUE(d.item_is(27, 1, " 29 ", 12));
    EXPECT_TRUE(d.item_is(28, 1, " 30 ", 12));
    // Four scrolls per pole column: the second column's slot 5 is on row 1, the first's slot 9 too.
    EXPECT_TRUE(d.item_is(1, 55, " 5 ", 15));
    EXPECT_TRUE(d.item_is(1, 18, " 9 ", 15));

    d.stage(run_bottom_layer_table);
    std::vector<int> expected(4, 130);
    expected.insert(expected.end(), 4, 162);
    EXPECT_EQ(d.dialog_lines(), expected);
}

TEST(SlotTablesTest, RowZeroSendsEveryNumberToTheCursor) {
    // z = 42: slot_height 0, every row 0: each number is refused and printed at column 1.
    StageDrawing d(42, 1, 40);
    d.stage(run_top_layer_table);
    EXPECT_EQ(d.dialog_lines(), std::vector<int>(84, 130));
    EXPECT_EQ(d.waits_ms.size(), 84u);
    EXPECT_TRUE(d.item_is(27, 1, " 41 ", 12));
    EXPECT_TRUE(d.item_is(28, 1, " 42 ", 12));
    EXPECT_EQ(d.run.rt.screen.cursor_row, 29);
}

TEST(SlotTablesTest, FractionalSlotCountKeepsItsFractionAfterTheWrap) {
    // Z = 24.5, p' = 4: z = 6.125 (6 slots), m = 2.041667 (belts of 3, 2 and 1 slots), offsets 0.
    StageDrawing d(24.5f, 4, 5);
    d.stage(run_top_layer_table);
    const int rows[] = {5, 8, 11, 17, 20, 26};
    const std::uint8_t colours[] = {15, 15, 15, 9, 9, 12};
    const char* last_column[] = {" .5 ", " 1.5 ", " 2.5 ", " 3.5 ", " 4.5 ", " 5.5 "};
    for (int s = 0; s < 6; ++s) {
        EXPECT_TRUE(d.item_is(rows[s], 8, item_of(s + 1), colours[s])) << s;
        EXPECT_TRUE(d.item_is(rows[s], 68, last_column[s], colours[s])) << s;
    }
    EXPECT_TRUE(d.item_is(26, 53, " 24 ", 12));
}

TEST(SlotTablesTest, StepsAndLoopVariablesByLoopBound) {
    struct Case {
        float slots, poles;
        std::size_t steps;
        Real pole_index_after, slot_row_after;
    };
    const Case cases[] = {
        {24, 4, 30, 6, 7},
        {20, 3, 24, 5, 7},    // z = 6.666667: six slots per pole column
        {15, 2.5f, 18, 4, 7}, // p' + 1 = 3.5: three pole columns
        {0, 4, 0, 6, 1},      // z = 0: no slot in any pole column
        {2, 4, 0, 6, 1},      // z = 0.5
        {6, -2, 0, 1, 0},     // p' + 1 = -1: no pole column
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("Z = " + std::to_string(c.slots) + ", p' = " + std::to_string(c.poles));
        StageDrawing d(c.slots, c.poles, 1);
        for (auto stage : {run_top_layer_table, run_bottom_layer_table}) {
            d.stage(stage);
            EXPECT_EQ(d.waits_ms, std::vector<std::int64_t>(c.steps, 1000));
            EXPECT_EQ(d.run.program.v.pole_index, c.pole_index_after);
            EXPECT_EQ(d.run.program.v.slot_row, c.slot_row_after);
        }
    }
}

TEST(SlotTablesTest, InfiniteSlotCountNeverEndsTheSlotLoop) {
    // p' = 0: z is infinite; every pass waits, finds no belt (colour stays 0) and is refused row NaN.
    StageDrawing d(24, 0, 5);
    d.run.host.time_limit_ms = d.run.host.now_ms + 40'500;
    EXPECT_FALSE(d.stage(run_top_layer_table));  // stopped from outside, never ended by itself
    const auto& v = d.run.program.v;
    EXPECT_EQ(v.pole_index, 1);
    EXPECT_EQ(v.slot_row, 41);
    EXPECT_EQ(v.draw_colour, 0);
    EXPECT_TRUE(std::isnan(v.belt_index));
    EXPECT_EQ(d.dialog_lines(), std::vector<int>(40, 130));
    EXPECT_EQ(d.run.rt.screen.cursor_row, 29);  // printed one row further down each pass, then scrolling
}

}  // namespace
