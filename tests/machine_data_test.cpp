// The machine data on row 3: the three prompts and answers, z and m as number
// items, and the layout grid derived from them.
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "harness.h"
#include "layout.h"
#include "number_text.h"
#include "palette.h"
#include "stages.h"

using namespace winding_scheme;

namespace {

// Each test gets a program freshly prepared by run_setup. v names the program's variables, and the
// helpers below read run's headless screen and error dialogs.
struct MachineData : ::testing::Test {
    MachineData() { run_setup(run.program); }

    ProgramState& v = run.program.v;

    // Z, p' and y1 set directly, then lines 66-109 and 170-186.
    void derive(float slots, float poles, float pitch = 0) {
        // Z, p' and y1 are written straight into the variables without any typing, so a test can
        // try values no one would enter. Derived quantities run before symbol offsets because the
        // offsets are picked by the m they produce.
        v.slot_count = slots;
        v.pole_count = poles;
        v.coil_pitch = pitch;
        run_derived_quantities(run.program);
        run_symbol_offsets(run.program);
    }

    // The cell shows the glyph of code in colour on background 0.
    bool cell_is(int row, int column, char code, std::uint8_t colour) const {
        for (int r = 0; r < 16; ++r)
            for (int c = 0; c < 8; ++c) {
                // A glyph takes 128 bytes, one per pixel, 8 to a row over 16 rows. Rows and
                // columns count from 1, so row 3, column 7 starts at pixel x 48, y 32. Set glyph
                // pixels must show colour and clear ones 0, so a space in colour 0 means a blank
                // cell.
                const bool on = platform::font_8x16[static_cast<unsigned char>(code) * 128 + r * 8 + c] != 0;
                if (run.pixel((column - 1) * 8 + c, (row - 1) * 16 + r) != (on ? colour : 0)) return false;
            }
        return true;
    }
    // Checks consecutive cells of one row only, so wrapped text has to be checked row by row.
    void expect_text(int row, int column, std::string_view text, std::uint8_t colour) const {
        for (std::size_t i = 0; i < text.size(); ++i)
            EXPECT_TRUE(cell_is(row, column + static_cast<int>(i), text[i], colour))
                << "row " << row << " column " << column + i << " should be '" << text[i] << "'";
    }
    void expect_cursor(int row, int column) const {
        EXPECT_EQ(run.rt.screen.cursor_row, row);
        EXPECT_EQ(run.rt.screen.cursor_column, column);
    }
    std::vector<std::string> dialogs() const {
        std::vector<std::string> all;
        // Joining caption and text with '|' lets a whole dialog compare as one string against the
        // cases' expected dialogs.
        for (const auto& d : run.host.error_dialogs) all.push_back(d.caption + "|" + d.text);
        return all;
    }

    testing_support::HeadlessRun run;
};

TEST_F(MachineData, TypedAnswersAndRowThreeCellByCell) {
    // The three answers go to the prompts Z, p' and y1, and the same two derivation steps as
    // derive then run on what was read.
    run.enter_machine_data("24", "4", "5");
    run_input(run.program);
    run_derived_quantities(run.program);
    run_symbol_offsets(run.program);

    // Row 3, column by column: the prompts and answers in 14, z and m in 11,
    // every other cell blank.
    std::string text(80, ' ');
    std::array<std::uint8_t, 80> colour{};
    const auto put = [&](int column, std::string_view s, std::uint8_t c) {
        text.replace(static_cast<std::size_t>(column - 1), s.size(), s);
        for (std::size_t i = 0; i < s.size(); ++i) colour[static_cast<std::size_t>(column - 1) + i] = c;
    };
    // Prompts sit 15 columns apart from column 7. z = 24 / 4 = 6 and m = 6 / 3 = 2 follow, each
    // printed as a number item with a sign space before it and one space after.
    put(7, " Z=24", 14);
    put(22, " p'=4", 14);
    put(37, " y1=5", 14);
    put(52, " z= 6 ", 11);
    put(67, " m =  2 ", 11);
    for (int column = 1; column <= 80; ++column)
        EXPECT_TRUE(cell_is(3, column, text[column - 1], colour[column - 1])) << "column " << column;
    expect_cursor(4, 1);
    EXPECT_EQ(run.rt.screen.foreground_colour, 11u);

    EXPECT_EQ(v.slot_count, 24);
    EXPECT_EQ(v.pole_count, 4);
    EXPECT_EQ(v.coil_pitch, 5);
    EXPECT_EQ(v.phase_count, 3);
    EXPECT_EQ(v.slots_per_pole, 6);
    EXPECT_EQ(v.slots_per_belt, 2);
    // Here it equals z − y1 = 6 − 5. Pole width 15 comes from p' = 4 and slot height 3 from z = 6,
    // as the tables in the tests below give.
    EXPECT_EQ(v.pitch_shortening, 1);
    EXPECT_EQ(v.step_delay, 1);
    EXPECT_EQ(v.pole_width, 15);
    EXPECT_EQ(v.slot_height, 3);
    EXPECT_EQ(v.top_col_offset, 4);
    EXPECT_EQ(v.top_row_offset, 2);
    EXPECT_EQ(v.symbol_col_offset, 4);
    EXPECT_EQ(v.symbol_row_offset, 4);
    EXPECT_TRUE(run.host.error_dialogs.empty());
}

TEST_F(MachineData, StopWhileAnInputWaitsParksAtOnce) {
    run.host.time_limit_ms = 500;  // no key comes; the host then requests a stop
    // A stop must not let run_input finish the prompts: it throws ProgramParked straight out of
    // the first input, so only " Z=" reaches row 3.
    EXPECT_THROW(run_input(run.program), testing_support::ProgramParked);
    expect_text(3, 7, " Z=", 14);
    EXPECT_TRUE(cell_is(3, 22, ' ', 0));  // " p'=" never printed
    EXPECT_TRUE(cell_is(3, 23, ' ', 0));
}

TEST_F(MachineData, PoleWidthByPoles) {
    // Z = 6p' keeps z at 6, so only p' varies. The widths agree with 74 / (p' + 1) rounded to
    // nearest, halves to even: p' = 3 gives 18.5 → 18 and p' = 4 gives 14.8 → 15. This also fits
    // the 74 seen for p' = 0.
    const std::array<float, 12> widths = {37, 25, 18, 15, 12, 11, 9, 8, 7, 7, 6, 6};
    for (int poles = 1; poles <= 12; ++poles) {
        derive(static_cast<float>(6 * poles), static_cast<float>(poles));
        EXPECT_EQ(v.pole_width, widths[poles - 1]) << "p' = " << poles;
    }
}

TEST_F(MachineData, SlotHeightBySlotsPerPole) {
    for (int z = 3; z <= 60; ++z) {
        derive(static_cast<float>(z), 1);
        // With p' = 1, z equals Z. The height falls in bands: 4 up to z = 4, 3 up to 6, 2 up to
        // 12, 1 up to 41 and 0 beyond.
        const float expected = z <= 4 ? 4 : z <= 6 ? 3 : z <= 12 ? 2 : z <= 41 ? 1 : 0;
        EXPECT_EQ(v.slot_height, expected) << "z = " << z;
    }
}

TEST_F(MachineData, OffsetsChosenByM) {
    const std::array<float, 8> heights = {4, 3, 2, 2, 1, 1, 1, 1};
    for (int m = 1; m <= 9; ++m) {
        SCOPED_TRACE("m = " + std::to_string(m));
        // Offsets are cleared each round so a value left by the previous m cannot pass. Z = 12m
        // with p' = 4 makes z = 3m and m equal to the loop variable.
        v.top_col_offset = v.top_row_offset = v.symbol_col_offset = v.symbol_row_offset = 0;
        derive(static_cast<float>(12 * m), 4);
        EXPECT_EQ(v.pole_width, 15);
        // Entries 0 to 7 of layout_offsets belong to m = 1 to 8. m = 9 has no entry and leaves all
        // four offsets at 0.
        const LayoutOffsets expected = m <= 8 ? layout_offsets[m - 1] : LayoutOffsets{0, 0, 0, 0};
        EXPECT_EQ(v.top_col_offset, expected.top_col);
        EXPECT_EQ(v.top_row_offset, expected.top_row);
        EXPECT_EQ(v.symbol_col_offset, expected.symbol_col);
        EXPECT_EQ(v.symbol_row_offset, expected.symbol_row);
        if (m <= 8) {
            // Heights follow the z bands: z = 3, 6, 9 and 12 give 4, 3, 2 and 2, and z from 15 to
            // 24 gives 1.
            EXPECT_EQ(v.slot_height, heights[m - 1]);
        }
    }
    // The table itself, as the layout fixes it.
    EXPECT_EQ(layout_offsets[3].top_row, -1);
    EXPECT_EQ(layout_offsets[0].symbol_row, 5);
    EXPECT_EQ(layout_offsets[1].symbol_row, 4);
}

TEST_F(MachineData, FractionalMMatchesNoOffset) {
    // Z = 30 and p' = 4 give z = 7.5 and m = 2.5, which matches no table entry, so every offset
    // stays 0. Slot height still follows the band up to 12.
    derive(30, 4);
    expect_text(3, 52, " z= 7.5 ", 11);
    expect_text(3, 67, " m =  2.5 ", 11);
    EXPECT_EQ(v.top_col_offset, 0);
    EXPECT_EQ(v.top_row_offset, 0);
    EXPECT_EQ(v.symbol_col_offset, 0);
    EXPECT_EQ(v.symbol_row_offset, 0);
    EXPECT_EQ(v.slot_height, 2);
    expect_cursor(4, 1);
}

TEST_F(MachineData, LongMItemWrapsToRowFour) {
    // Z = 16 and p' = 4 give z = 4 and m = 4/3, printed " 1.333333 " in 10 cells. After " m = "
    // fills columns 67–71 only 9 remain, so the whole item moves to row 4 unsplit, and its line
    // end leaves the cursor on row 5.
    derive(16, 4);
    expect_text(3, 67, " m = ", 11);
    for (int column = 72; column <= 80; ++column) EXPECT_TRUE(cell_is(3, column, ' ', 0)) << column;
    expect_text(4, 1, " 1.333333 ", 11);
    expect_cursor(5, 1);
}

TEST_F(MachineData, NoPolesGivesInfiniteZAndM) {
    // p' = 0 makes z = 24 / 0 infinite, and m and z − y1 stay infinite. Dividing by zero raises no
    // dialog and INF is printed. Slot height lands in the 0 band and no offset entry matches.
    derive(24, 0, 5);
    constexpr float infinity = std::numeric_limits<float>::infinity();
    EXPECT_EQ(v.slots_per_pole, infinity);
    EXPECT_EQ(v.slots_per_belt, infinity);
    EXPECT_EQ(v.pitch_shortening, infinity);
    expect_text(3, 52, " z= INF ", 11);
    expect_text(3, 67, " m =  INF ", 11);
    EXPECT_EQ(v.pole_width, 74);
    EXPECT_EQ(v.slot_height, 0);
    EXPECT_EQ(v.top_col_offset, 0);
    EXPECT_EQ(v.symbol_row_offset, 0);
    EXPECT_TRUE(run.host.error_dialogs.empty());
}

TEST_F(MachineData, OverflowOfTheRoundingIsReportedAndGivesZero) {
    struct Case {
        float slots, poles;
        std::string dialog;
        float pole_width, slot_height;
    };
    // With Z = p' = 0 the NaN z overflows its rounding. With p' = −1 the pole width's rounding
    // overflows and gives 0. Each overflow shows Error #6 asking Continue?.
    const std::vector<Case> cases = {
        {0, 0, "Unhandled Error #6|Line:108\nOverflow\nContinue?", 74, 0},  // z is not a number
        {24, -1, "Unhandled Error #6|Line:107\nOverflow\nContinue?", 0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("Z = " + std::to_string(c.slots) + ", p' = " + std::to_string(c.poles));
        // Cleared for each case, so each case must raise exactly one dialog. side_number starts at
        // 5 so that a later step setting it to 0 can be seen.
        run.host.error_dialogs.clear();
        v.side_number = 5;
        derive(c.slots, c.poles);
        EXPECT_EQ(dialogs(), std::vector<std::string>{c.dialog});
        EXPECT_EQ(v.pole_width, c.pole_width);
        EXPECT_EQ(v.slot_height, c.slot_height);
        EXPECT_EQ(v.side_number, 0);  // the routine went on after Yes
    }
    // Z = p' = 0: z and m are printed as the number items of a NaN.
    derive(0, 0);
    // The expected text comes from number_item itself, so this only checks that the NaN's item is
    // drawn right after " z=" and " m = ". Its exact text is pinned in the number text tests.
    expect_text(3, 55, platform::number_item(v.slots_per_pole), 11);
    expect_text(3, 72, platform::number_item(v.slots_per_belt), 11);
}

}  // namespace
