// Text at the cursor: opaque cells, the fit check, line ends and the scroll of
// the print view, print zones, cursor positioning, the print statement forms.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "errors.h"
#include "harness.h"
#include "palette.h"
#include "screen.h"
#include "text_output.h"

using namespace platform;

namespace {

// Each test gets a headless run switched to screen mode 12 in its constructor. The helpers address
// the page as 640 x 480 pixels, that is 30 rows by 80 columns of 8 x 16 cells, with rows and
// columns counted from 1.
struct TextOutputTest : ::testing::Test {
    TextOutputTest() { set_screen_mode(rt, 12, 1); }

    testing_support::HeadlessRun run;
    // rt and page are references into run, which is declared first, so it is built before they are
    // bound.
    Runtime& rt = run.rt;
    ScreenPage& page = run.rt.screen;

    // Sets the cursor directly, with no range check, so a test can also start with a line end
    // pending.
    void at(int row, int column, bool pending = false) {
        page.cursor_row = static_cast<std::int16_t>(row);
        page.cursor_column = static_cast<std::int16_t>(column);
        page.line_end_pending = pending;
    }
    void expect_cursor(int row, int column, bool pending) const {
        EXPECT_EQ(page.cursor_row, row);
        EXPECT_EQ(page.cursor_column, column);
        EXPECT_EQ(page.line_end_pending, pending);
    }
    // Paints the cells first_column to last_column of one row, both included; row 4, columns 10 to
    // 12 covers y 48 to 63 and x 72 to 95.
    void fill_cells(int row, int first_column, int last_column, std::uint8_t colour) {
        for (int y = (row - 1) * 16; y < row * 16; ++y)
            for (int x = (first_column - 1) * 8; x < last_column * 8; ++x) page.set_pixel(x, y, colour);
    }
    // The cell holds exactly the glyph of code: foreground where the font is set, background elsewhere.
    bool cell_is(int row, int column, std::uint8_t code, std::uint8_t foreground) const {
        for (int r = 0; r < 16; ++r)
            for (int c = 0; c < 8; ++c) {
                // Each glyph takes 128 bytes, one per pixel, in rows of 8, so the glyph of code 65
                // starts at byte 8320.
                const std::uint8_t want = font_8x16[code * 128 + r * 8 + c] ? foreground : 0;
                if (page.pixel((column - 1) * 8 + c, (row - 1) * 16 + r) != want) return false;
            }
        return true;
    }
    bool cell_filled(int row, int column, std::uint8_t colour) const {
        for (int r = 0; r < 16; ++r)
            for (int c = 0; c < 8; ++c)
                if (page.pixel((column - 1) * 8 + c, (row - 1) * 16 + r) != colour) return false;
        return true;
    }
    // Colours run from 1 to 15 and are never 0, so a cleared row stands out. A row's colours also
    // depend on its text row (y / 16), so a row moved up by 16 pixels differs from the one it
    // replaces; x 0, y 16 gives 2, while x 0, y 0 gives 1.
    void fill_pattern() {
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) page.set_pixel(x, y, static_cast<std::uint32_t>(1 + (x + y / 16) % 15));
    }
    // One item as the routine prints it: fit check, then the text.
    void item(std::string_view text) {
        print_wrap_check(rt, text);
        print_string(rt, text, false);
    }
};

TEST_F(TextOutputTest, FitCheckBeforeAnItem) {
    at(5, 8);
    // Starting in column 8, the 66 characters fill columns 8 to 73.
    item(std::string(66, 'a'));  // ends in column 73: fits
    expect_cursor(5, 74, false);
    EXPECT_TRUE(cell_is(5, 73, 'a', 15));

    at(5, 79);
    // "abc" would need columns 79 to 81, so the line end comes first and column 79 stays blank.
    item("abc");  // would end in column 81: a line end first
    expect_cursor(6, 4, false);
    EXPECT_TRUE(cell_is(6, 1, 'a', 15));
    EXPECT_TRUE(cell_is(6, 3, 'c', 15));
    EXPECT_TRUE(cell_filled(5, 79, 0));

    at(5, 1);
    // The text wraps inside print_string: 80 characters on row 5 and 20 on row 6.
    item(std::string(100, 'x'));  // from column 1 no line end first, however long
    EXPECT_EQ(run.row_text(5), std::string(80, 'x'));
    EXPECT_EQ(run.row_text(6), std::string(20, 'x') + std::string(60, ' '));
    expect_cursor(6, 21, false);

    at(7, 80, true);
    print_wrap_check(rt, "abc");  // a pending line end is left to print_string
    expect_cursor(7, 80, true);
}

TEST_F(TextOutputTest, AnItemEndingInColumn80LeavesOneLineEndPending) {
    at(5, 79);
    item("ab");
    // After writing column 80 the cursor stays there and owes one line end; it does not move to
    // the next row.
    expect_cursor(5, 80, true);
    EXPECT_TRUE(cell_is(5, 80, 'b', 15));
    print_string(rt, "", true);  // one line end, not two
    expect_cursor(6, 1, false);

    at(5, 79);
    item("ab");
    item("c");  // the owed line end comes first
    expect_cursor(6, 2, false);
    EXPECT_TRUE(cell_is(6, 1, 'c', 15));

    at(5, 79);
    print_string(rt, "ab", true);  // asked for in the same call: still one
    expect_cursor(6, 1, false);

    at(5, 80, true);
    print_string(rt, "", false);  // the empty text without a line end changes nothing
    expect_cursor(5, 80, true);
    at(9, 12);
    // The empty text without a line end leaves every pixel as it was.
    const auto before = page.pixels;
    print_string(rt, "", false);
    expect_cursor(9, 12, false);
    EXPECT_EQ(page.pixels, before);
}

TEST_F(TextOutputTest, BellTakes250MillisecondsAndDrawsNothing) {
    at(4, 10);
    // The cell under the cursor is painted first, so any drawing by the bell would show.
    fill_cells(4, 10, 10, 9);
    const auto before = page.pixels;
    const auto start = run.host.now_ms;
    print_string(rt, "\a", false);
    EXPECT_EQ(run.host.now_ms - start, 250);
    EXPECT_EQ(page.pixels, before);
    expect_cursor(4, 10, false);
}

TEST_F(TextOutputTest, CellsAreOpaqueAndCodeOneIsTheFaceGlyph) {
    set_color(rt, 3, 0, 0, 1);
    // Colour 9 under the cells makes any background pixel left unwritten visible.
    fill_cells(4, 10, 12, 9);
    at(4, 10);
    print_string(rt, "\x01 A", false);
    EXPECT_TRUE(cell_is(4, 10, 1, 3));
    bool face_has_pixels = false;
    // Glyph 1 must have set pixels; otherwise cell_is would also pass for a cell that was only
    // erased.
    for (int i = 0; i < 128; ++i) face_has_pixels |= font_8x16[128 + i] != 0;
    EXPECT_TRUE(face_has_pixels);
    EXPECT_TRUE(cell_filled(4, 11, 0));  // a blank erases its cell
    EXPECT_TRUE(cell_is(4, 12, 'A', 3));
    expect_cursor(4, 13, false);
}

TEST_F(TextOutputTest, LineEndOnRow29Or30ScrollsThePrintView) {
    for (int row : {29, 30}) {
        fill_pattern();
        const auto before = page.pixels;
        at(row, 5);
        print_newline(rt);
        expect_cursor(29, 1, false);
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) {
                // Rows 1 to 28 take the row below them, row 29 (y 448 to 463) is cleared, and row
                // 30 is kept: the view scrolls rows 1 to 29. For x 0, the pixel at y 0 takes the
                // colour from y 16.
                const std::uint8_t want = y < 448 ? before[(y + 16) * 640 + x] : y < 464 ? 0 : before[y * 640 + x];
                ASSERT_EQ(page.pixel(x, y), want) << "row " << row << " x " << x << " y " << y;
            }
    }
}

TEST_F(TextOutputTest, LineEndOnRow28DoesNotScroll) {
    fill_pattern();
    const auto before = page.pixels;
    at(28, 40);
    print_newline(rt);
    expect_cursor(29, 1, false);
    EXPECT_EQ(page.pixels, before);
}

TEST_F(TextOutputTest, ViewOfRow30AloneClearsRow30OnALineEnd) {
    fill_pattern();
    const auto before = page.pixels;
    // A view made of row 30 alone: a line end there cannot move the cursor down, so row 30 is
    // cleared instead.
    page.view_top_row = page.view_bottom_row = 30;
    at(30, 26);
    print_newline(rt);
    expect_cursor(30, 1, false);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            ASSERT_EQ(page.pixel(x, y), y < 464 ? before[y * 640 + x] : 0) << x << "," << y;
}

TEST_F(TextOutputTest, NextPrintZone) {
    struct Case {
        int column;
        bool pending;
        int row_after, column_after;
        bool pending_after;
        int first_blank, last_blank;  // cells cleared (0 0: none)
    };
    const Case cases[] = {
        {1, false, 10, 15, false, 1, 14},
        {15, false, 10, 29, false, 15, 28},
        {20, false, 10, 29, false, 20, 28},
        {57, false, 10, 80, false, 57, 79},  // column 71 is no zone start
        {58, false, 10, 80, false, 58, 79},
        {80, false, 10, 80, true, 80, 80},
        {80, true, 11, 1, false, 0, 0},  // only the line end
    };
    for (const Case& c : cases) {
        // Row 10 is repainted in each case, so the cleared cells come from this case only.
        fill_cells(10, 1, 80, 9);
        at(10, c.column, c.pending);
        print_next_zone(rt);
        SCOPED_TRACE("from column " + std::to_string(c.column));
        expect_cursor(c.row_after, c.column_after, c.pending_after);
        for (int column = 1; column <= 80; ++column) {
            const bool blank = column >= c.first_blank && column <= c.last_blank;
            EXPECT_TRUE(cell_filled(10, column, blank ? 0 : 9)) << "column " << column;
        }
    }
}

TEST_F(TextOutputTest, LocateCursor) {
    at(7, 80, true);
    locate_cursor(rt, 30, 1);  // the screen's last row is allowed
    expect_cursor(30, 1, false);
    locate_cursor(rt, 29, 80);
    expect_cursor(29, 80, false);

    const std::pair<int, int> off_grid[] = {{31, 1}, {0, 5}, {5, 0}, {5, 81}, {-1, 1}};
    for (auto [row, column] : off_grid) {
        at(7, 80, true);
        locate_cursor(rt, row, column);
        // exchange(0) also clears the error, which the next locate_cursor needs in order to run at
        // all.
        EXPECT_EQ(rt.flags.error_pending.exchange(0), error_illegal_function_call) << row << "," << column;
        expect_cursor(7, 80, true);
    }
}

TEST_F(TextOutputTest, PrintStatementForms) {
    at(3, 1);
    // " z= 7.5 " ends in column 8; the move to the zone at 15 clears cells 9 to 14.
    print_items_zone(rt, " z=", " 7.5 ");
    EXPECT_EQ(run.row_text(3).substr(0, 16), " z= 7.5" + std::string(9, ' '));
    expect_cursor(3, 15, false);

    at(4, 75);
    // " m=" fits in columns 75 to 77, but " 12 " would end in column 81, so it goes to row 5, and
    // then the closing line end moves the cursor to row 6.
    print_items_line(rt, " m=", " 12 ");  // each item has its own fit check
    EXPECT_EQ(run.row_text(4).substr(74), " m=   ");
    EXPECT_EQ(run.row_text(5).substr(0, 5), " 12  ");
    expect_cursor(6, 1, false);

    at(7, 3);
    // Starting in column 3, "abc" takes columns 3 to 5, and a line end follows.
    print_item_line(rt, "abc");
    EXPECT_EQ(run.row_text(7).substr(0, 6), "  abc ");
    expect_cursor(8, 1, false);
}

TEST_F(TextOutputTest, NothingIsPrintedWhileAnErrorIsPending) {
    fill_cells(10, 1, 80, 9);
    at(10, 79, true);
    // While an error is pending, every call below leaves the pixels, the cursor, the clock and the
    // error itself unchanged.
    raise_error(rt, error_overflow);
    const auto before = page.pixels;
    print_item_line(rt, "abc");
    print_items_zone(rt, "a", "b");
    print_items_line(rt, "a", "b");
    print_string(rt, "abc", true);
    print_string(rt, "\a", false);
    locate_cursor(rt, 3, 3);
    EXPECT_EQ(page.pixels, before);
    expect_cursor(10, 79, true);
    EXPECT_EQ(run.host.now_ms, 0);
    EXPECT_EQ(rt.flags.error_pending.load(), error_overflow);
}

}  // namespace
