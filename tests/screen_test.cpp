// The screen after the mode change, colours, the palette and the glyph font.
#include <gtest/gtest.h>

#include "errors.h"
#include "headless_host.h"
#include "palette.h"
#include "screen.h"

using namespace platform;

namespace {

// host is declared before rt, so it already exists when rt is built from it; attach runs in the
// constructor body, once both members are constructed.
struct ScreenTest : ::testing::Test {
    ScreenTest() { host.attach(rt); }
    testing_support::HeadlessHost host;
    Runtime rt{host};
};

TEST_F(ScreenTest, ModeTwelveGivesABlack640x480ScreenWithTheTextStateReset) {
    EXPECT_EQ(rt.screen.height, 400);  // the start-up text screen
    set_screen_mode(rt, 12, 1);
    const ScreenPage& s = rt.screen;
    ASSERT_EQ(s.width, 640);
    ASSERT_EQ(s.height, 480);
    // 307200 is 640 × 480, one entry per pixel.
    ASSERT_EQ(s.pixels.size(), 307200u);
    for (auto p : s.pixels) ASSERT_EQ(p, 0);
    EXPECT_EQ(s.cursor_row, 1);
    EXPECT_EQ(s.cursor_column, 1);
    EXPECT_EQ(s.foreground_colour, 15u);
    EXPECT_EQ(s.background_colour, 0u);
    EXPECT_EQ(s.view_top_row, 1);
    EXPECT_EQ(s.view_bottom_row, 29);
    EXPECT_FALSE(s.line_end_pending);
}

// Setting mode 12 again while already in mode 12 must keep the pixel, cursor row and colour
// written since the first call.
TEST_F(ScreenTest, ASecondModeChangeChangesNothing) {
    set_screen_mode(rt, 12, 1);
    rt.screen.set_pixel(3, 4, 9);
    rt.screen.cursor_row = 7;
    rt.screen.foreground_colour = 3;
    set_screen_mode(rt, 12, 1);
    EXPECT_EQ(rt.screen.pixel(3, 4), 9);
    EXPECT_EQ(rt.screen.cursor_row, 7);
    EXPECT_EQ(rt.screen.foreground_colour, 3u);
}

TEST_F(ScreenTest, ForegroundColourLimits) {
    set_screen_mode(rt, 12, 1);
    for (std::uint32_t ok : {0u, 15u}) {
        set_color(rt, ok, 0, 0, 1);
        EXPECT_EQ(rt.screen.foreground_colour, ok);
    }
    // static_cast of -1 wraps to 4294967295, the largest unsigned value, so the check covers both
    // just past the limit and far past it.
    for (std::uint32_t bad : {16u, static_cast<std::uint32_t>(-1)}) {
        set_color(rt, bad, 0, 0, 1);
        // exchange(0) reads and clears the pending error in one step; without clearing it, the
        // next call would be skipped as a no-op while an error is pending.
        EXPECT_EQ(rt.flags.error_pending.exchange(0), 5);
        EXPECT_EQ(rt.screen.foreground_colour, 15u);
    }
    // The final argument 0 means no colour was given, so the foreground colour stays 15 rather
    // than becoming 3.
    set_color(rt, 3, 0, 0, 0);  // nothing given
    EXPECT_EQ(rt.screen.foreground_colour, 15u);
}

TEST_F(ScreenTest, OperationsDoNothingWhileAnErrorIsPending) {
    raise_error(rt, 5);
    set_screen_mode(rt, 12, 1);
    // The mode stays at 0, its start-up value, because the pending error blocks the call.
    EXPECT_EQ(rt.screen.mode, 0);
    set_color(rt, 3, 0, 0, 1);
    EXPECT_EQ(rt.screen.foreground_colour, 15u);
    set_window_title(rt, "T");
    EXPECT_EQ(rt.window.title(), nullptr);
    set_resize_mode(rt, 0, 2);  // takes effect regardless
    EXPECT_EQ(rt.window.scaling_mode.load(), 2);
}

TEST_F(ScreenTest, PixelWritesKeepTheLowFourBits) {
    set_screen_mode(rt, 12, 1);
    // 31 is binary 11111; keeping the low four bits leaves 1111, which is 15.
    rt.screen.set_pixel(10, 10, 31);
    EXPECT_EQ(rt.screen.pixel(10, 10), 15);
}

TEST_F(ScreenTest, ResizeSetting) {
    EXPECT_TRUE(rt.window.resize_allowed.load());
    EXPECT_EQ(rt.window.scaling_mode.load(), 0);
    set_resize_mode(rt, 2, 1);
    EXPECT_FALSE(rt.window.resize_allowed.load());
    // A first argument of 0 keeps the earlier resize setting (false here) and only changes the
    // scaling mode.
    set_resize_mode(rt, 0, 2);
    EXPECT_FALSE(rt.window.resize_allowed.load());
    set_resize_mode(rt, 1, 2);
    EXPECT_TRUE(rt.window.resize_allowed.load());
}

TEST(PaletteTest, TheSixteenScreenColours) {
    const std::uint32_t expected[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                        0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                        0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
    testing_support::HeadlessHost host;
    Runtime rt{host};
    set_screen_mode(rt, 12, 1);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(vga_palette()[i], expected[i]) << i;
        // The screen palette holds the same RGB values with the top byte set to 0xFF.
        EXPECT_EQ(rt.screen.screen_palette[i], 0xFF000000u | expected[i]) << i;
    }
    // The rest of the default palette: a grey ramp, then rings of hues, then black.
    EXPECT_EQ(vga_palette()[31], 0xFFFFFFu);
    EXPECT_EQ(vga_palette()[32], 0x0000FFu);
    EXPECT_EQ(vga_palette()[40], 0xFF0000u);
    EXPECT_EQ(vga_palette()[247], 0x2D3141u);
    EXPECT_EQ(vga_palette()[255], 0u);
}

// Each glyph takes 128 bytes, 16 rows of 8, one byte per pixel; for example, code 65 starts at
// byte 8320, and row 2, column 3 of that glyph is byte 8339.
std::string glyph_rows(int code) {
    std::string s;
    for (int r = 0; r < 16; ++r) {
        for (int c = 0; c < 8; ++c) s += font_8x16[code * 128 + r * 8 + c] ? '#' : '.';
        s += '\n';
    }
    return s;
}

TEST(FontTest, GlyphsOfTheConsoleFont) {
    // Every byte is 0 or 255, so the on/off test in glyph_rows reads the font exactly.
    for (auto b : font_8x16) ASSERT_TRUE(b == 0 || b == 255);
    EXPECT_EQ(glyph_rows(65),
              "........\n........\n...#....\n..###...\n.##.##..\n##...##.\n##...##.\n#######.\n"
              "##...##.\n##...##.\n##...##.\n##...##.\n........\n........\n........\n........\n");
    EXPECT_EQ(glyph_rows(1),
              "........\n........\n.######.\n#......#\n#.#..#.#\n#......#\n#......#\n#.####.#\n"
              "#..##..#\n#......#\n#......#\n.######.\n........\n........\n........\n........\n");
    std::string blank;
    for (int r = 0; r < 16; ++r) blank += "........\n";
    // The space character, code 32, must draw no pixel at all.
    EXPECT_EQ(glyph_rows(32), blank);
}

}  // namespace
