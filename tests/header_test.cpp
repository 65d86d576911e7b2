// The header: credit line, speed hint and colours; the emblem's variables.
#include <gtest/gtest.h>

#include "harness.h"
#include "header_texts.h"
#include "palette.h"
#include "stages.h"

using namespace winding_scheme;

namespace {

// Every test starts from a fresh run on which the program's setup stage has already run.
struct HeaderTest : ::testing::Test {
    HeaderTest() { run_setup(run.program); }

    testing_support::HeadlessRun run;
    platform::ScreenPage& page = run.rt.screen;

    void fill_rows_1_and_2(std::uint8_t colour) {
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 640; ++x) page.set_pixel(x, y, colour);
    }
    // The cell holds the glyph of code in the foreground colour on background 0.
    bool cell_is(int row, int column, char code, std::uint8_t foreground) const {
        for (int r = 0; r < 16; ++r)
            for (int c = 0; c < 8; ++c) {
                // The cast to unsigned char keeps codes above 127 from giving a negative font
                // offset.
                const auto set = platform::font_8x16[static_cast<unsigned char>(code) * 128 + r * 8 + c] != 0;
                // Unset glyph pixels must be exactly 0, so the check also proves each written cell
                // was cleared, not only drawn over.
                if (page.pixel((column - 1) * 8 + c, (row - 1) * 16 + r) != (set ? foreground : 0)) return false;
            }
        return true;
    }
    // True only when every pixel of the cell still holds the given colour.
    bool cell_untouched(int row, int column, std::uint8_t colour) const {
        for (int r = 0; r < 16; ++r)
            for (int c = 0; c < 8; ++c)
                if (page.pixel((column - 1) * 8 + c, (row - 1) * 16 + r) != colour) return false;
        return true;
    }
};

TEST_F(HeaderTest, CreditLineAndSpeedHint) {
    fill_rows_1_and_2(5);
    run_header(run.program);

    // Row 1: nine background cells, the credit from column 10 in colour 3, the rest untouched.
    for (int column = 1; column <= 80; ++column) {
        SCOPED_TRACE("row 1 column " + std::to_string(column));
        // credit_line is indexed from column 1, so its first nine characters must draw as blank
        // cells. The next check shows the text itself starts at column 10.
        if (column <= 71)
            EXPECT_TRUE(cell_is(1, column, credit_line[column - 1], 3));
        else
            EXPECT_TRUE(cell_untouched(1, column, 5));
    }
    // substr(9, 62) covers columns 10 to 71.
    EXPECT_EQ(run.row_text(1).substr(9, 62), "Electrical Machine Design, 1993, 2016  winding-schemes.example");

    // Row 2: the hint in colour 14 in columns 8-73; columns 1-7 and 74-80 untouched.
    for (int column = 1; column <= 80; ++column) {
        SCOPED_TRACE("row 2 column " + std::to_string(column));
        // The hint starts at column 8, so column c shows speed_hint[c - 8]; its 66 characters fill
        // columns 8-73.
        if (column >= 8 && column <= 73)
            EXPECT_TRUE(cell_is(2, column, speed_hint[column - 8], 14));
        else
            EXPECT_TRUE(cell_untouched(2, column, 5));
    }
    EXPECT_EQ(run.row_text(2).substr(7, 66),
              " Change speed: for 2 x speed press (+), for 0,5 x speed press (-) ");

    // After the header, output continues at row 3, column 1, in foreground 15, with no wrap
    // pending.
    EXPECT_EQ(page.cursor_row, 3);
    EXPECT_EQ(page.cursor_column, 1);
    EXPECT_FALSE(page.line_end_pending);
    EXPECT_EQ(page.foreground_colour, 15u);
    EXPECT_EQ(run.rt.flags.error_pending.load(), 0);
}

TEST_F(HeaderTest, EmblemLeavesItsOffsetsCursorAndColour) {
    run_header(run.program);
    run_emblem(run.program);
    // The emblem stage's variables are read back as that stage leaves them.
    EXPECT_EQ(run.program.v.emblem_left, -10.0f);
    EXPECT_EQ(run.program.v.pole_index, 10.0f);
    EXPECT_EQ(page.cursor_row, 3);
    EXPECT_EQ(page.cursor_column, 1);
    EXPECT_EQ(page.foreground_colour, 15u);
    EXPECT_EQ(run.rt.flags.error_pending.load(), 0);
    EXPECT_TRUE(run.host.error_dialogs.empty());
}

}  // namespace
