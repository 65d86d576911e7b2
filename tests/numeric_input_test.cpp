// The numeric input: keystrokes taken back when they would not leave a valid
// number, the echo and the rebuild of the screen, Enter, the stop request and
// the fatal error for a screen copy that cannot be made.
#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "errors.h"
#include "frame_builder.h"
#include "harness.h"
#include "keys.h"
#include "number_entry_check.h"
#include "numeric_input.h"
#include "screen.h"
#include "text_output.h"

using namespace platform;
using testing_support::HeadlessHost;
using testing_support::ProcessExited;
using testing_support::scan_code_of;

namespace {

// Keys with no character: queued with character code 0, they reach the input as extended keys.
constexpr std::uint8_t left_arrow = 75;
constexpr std::uint8_t f1_key = 59;
// About 1.4E-45, the smallest positive float; entries that round to it are accepted.
constexpr float smallest_float = std::numeric_limits<float>::denorm_min();

// Rows are compared across all 80 columns, so expected text is padded with blanks.
std::string padded(std::string text) {
    text.resize(80, ' ');
    return text;
}

// A runtime on the graphics screen, with the routine's input colours.
struct InputBench {
    InputBench() {
        // Graphics screen, with the entry and cursor block drawn in 14, the colour that
        // cell_filled checks look for.
        set_screen_mode(rt, 12, 1);
        set_color(rt, 14, 0, 0, 3);
    }

    testing_support::HeadlessRun run;
    Runtime& rt = run.rt;
    HeadlessHost& host = run.host;
    // −1 is never an expected result, so a test can see whether the input wrote target.
    float target = -1;

    void type(std::string_view text, std::int64_t at_ms = 0) {
        // Each character becomes a key due at at_ms, carrying its character code and its scan
        // code.
        for (char c : text) host.typed_keys.push_back({at_ms, static_cast<std::uint8_t>(c), scan_code_of(c)});
    }
    // Extended keys carry character 0 and only a scan code, and are due at once.
    void press_extended(std::uint8_t scan) { host.typed_keys.push_back({0, 0, scan}); }
    // The routine's way: cursor, prompt, then the input.
    void input_at(int row, int column) {
        // The prompt is printed without a line end, so the echo starts right after " Z=".
        locate_cursor(rt, row, column);
        print_string(rt, " Z=", false);
        input_values(rt, target, true);
    }
    // The host runs act on the runtime when its clock reaches ms, letting a test look at the
    // screen or request a stop in the middle of an input.
    void at_time(std::int64_t ms, std::function<void(Runtime&)> act) { host.actions.push_back({ms, std::move(act)}); }
    bool cell_filled(int row, int column, std::uint8_t colour) const {
        // True only when all 8×16 pixels of the cell have colour: a drawn cursor block in 14, or
        // an emptied cell in 0.
        for (int y = (row - 1) * 16; y < row * 16; ++y)
            for (int x = (column - 1) * 8; x < column * 8; ++x)
                if (rt.screen.pixel(x, y) != colour) return false;
        return true;
    }
};

struct NumericInputFixture : ::testing::Test, InputBench {};

struct TypedCase {
    std::string keys;   // Enter follows
    std::string entry;  // what stays typed and shown after the prompt
    float value;
};

const std::string zeros_43(43, '0');
// A quote, "-0.", 43 zeros and "15000000E+82" come to 60 characters. The value is −15 × 10^−45 ×
// 10^82 = −1.5E+38. The closing quote ends the entry, so later keys are refused.
const std::string longest_entry = "\"-0." + zeros_43 + "15000000E+82\"";

TEST(NumericInputTest, TypedKeysLeaveTheEntryAndItsValue) {
    // Refused keys leave no trace. "1,5" keeps 15, "+5" and the spaces keep 5, and "01" keeps 0
    // because a digit after a leading 0 is invalid. "3.5E38" loses its 8 since 3.5E+38 is beyond
    // the float range while 3.4E38 fits, and "1E-46" loses its 6 the same way. Backspace on an
    // empty entry does nothing, and tab, line feed, escape, DEL and the other control codes are
    // ignored. 123456789 is kept as the nearest float, 123456792.
    const std::vector<TypedCase> cases = {
        {"", "", 0},
        {"-", "-", 0},
        {"&", "&", 0},
        {"&H", "&H", 0},
        {"0", "0", 0},
        {"24", "24", 24},
        {"2.5", "2.5", 2.5f},
        {"1.5E3", "1.5E3", 1500},
        {".5", ".5", 0.5f},
        {"&H1F", "&H1F", 31},
        {"&O17", "&O17", 15},
        {"123456789", "123456789", 123456792.0f},
        {"1,5", "15", 15},
        {"1.5D3", "1.53", 1.53f},
        {"01", "0", 0},
        {"+5", "5", 5},
        {" 5", "5", 5},
        {"5 ", "5", 5},
        {"3.5E38", "3.5E3", 3500},
        {"3.4E38", "3.4E38", 3.4e38f},
        {"1E38", "1E38", 1e38f},
        {"1E39", "1E3", 1000},
        {"123.456789", "123.45678", 123.45678f},
        {"12345678.00", "12345678.0", 12345678},
        {"1E-45", "1E-45", smallest_float},
        {"1.4E-45", "1.4E-45", smallest_float},
        {"1E-46", "1E-4", 1e-4f},
        {"1.3E-45", "1.3E-4", 1.3e-4f},
        {"0." + zeros_43, "0." + zeros_43, 0},
        {"0." + zeros_43 + "0", "0." + zeros_43, 0},
        {"0." + zeros_43 + "1", "0." + zeros_43 + "1", 1e-44f},
        {"\"24\"", "\"24\"", 24},
        {"\"24\"5", "\"24\"", 24},
        {longest_entry + "5", longest_entry, -1.5e38f},
        {"\b", "", 0},
        {"245\b", "24", 24},
        {"24 ", "24", 24},
        {"24\t", "24", 24},
        {"2\t4", "24", 24},
        {"2\n\x0b\x0c\x1c\x1d\x1e\x1f" "4", "24", 24},
        {"2\x1b\x7f" "4", "24", 24},
    };
    for (const TypedCase& c : cases) {
        SCOPED_TRACE("keys: " + c.keys);
        // Each case starts from a fresh bench so no key or screen state carries over.
        InputBench fresh;
        fresh.type(c.keys);
        fresh.type("\r");
        fresh.input_at(5, 1);
        EXPECT_EQ(fresh.target, c.value);
        // Enter ends the row with a line end. Row 6 stays blank, the cursor starts it, no line end
        // is left pending and every queued key has been taken.
        EXPECT_EQ(fresh.run.row_text(5), padded(" Z=" + c.entry));
        EXPECT_EQ(fresh.run.row_text(6), padded(""));
        EXPECT_EQ(fresh.rt.screen.cursor_row, 6);
        EXPECT_EQ(fresh.rt.screen.cursor_column, 1);
        EXPECT_FALSE(fresh.rt.screen.line_end_pending);
        EXPECT_TRUE(fresh.host.typed_keys.empty());
    }
}

// The longest entry the rules let through is far below the 255-character limit.
TEST(NumberEntryCheckTest, LongestEntryIsSixtyCharacters) {
    EXPECT_EQ(longest_entry.size(), 60u);
    EXPECT_TRUE(check_number_entry(longest_entry).valid);
}

struct CheckCase {
    std::string text;
    bool valid;
    float value;
};

TEST(NumberEntryCheckTest, RulesOfBasedAndDecimalNumbers) {
    // A based number is & alone, or & with H or O and its digits, and takes no sign. A decimal
    // allows no second leading 0, no exponent after a zero or point-ended mantissa, and no leading
    // 0 in the exponent. Unfinished forms such as "1E-" or "." are valid with the value so far.
    // &HFFFFFFFFFFFFFFFF (2^64 as a float) and 3402823E32 pass, while 3.4028239E38 passes yet
    // becomes infinity.
    const std::vector<CheckCase> cases = {
        {"&h", true, 0}, {"&o", true, 0}, {"&1", false, 0}, {"&HG", false, 0}, {"&O8", false, 0},
        {"-&H1", false, 0}, {"&h1f", true, 31},
        {"&HFFFFFFFFFFFFFFFF", true, 18446744073709551616.0f}, {"&H10000000000000000", false, 0},
        {"&O1777777777777777777777", true, 18446744073709551616.0f}, {"&O2000000000000000000000", false, 0},
        {"&O777777777777777777777", true, 9223372036854775808.0f},
        {"-0", true, 0}, {"00", false, 0}, {"0E1", false, 0}, {"E5", false, 0}, {"-E5", false, 0},
        {"1.", true, 1}, {".", true, 0}, {"-.", true, 0}, {"1.E3", false, 0}, {".E3", false, 0},
        {"0.0E3", false, 0}, {"0.5E3", true, 500}, {"1E0", true, 1}, {"1E-0", true, 1}, {"1E05", false, 0},
        {"1E", true, 1}, {"1E-", true, 1}, {"1E+", true, 1}, {"1E+5", true, 1e5f}, {"1e5", true, 1e5f},
        {"1E5x", false, 0}, {"1d5", false, 0}, {"1-", false, 0}, {"5\"", false, 0}, {"\"2,\"", false, 0},
        {"\"\"", true, 0}, {"\"", true, 0}, {"\"-", true, 0}, {"\"&H1F\"", true, 31},
        {"3402823E32", true, 3.402823e38f}, {"3402824E32", false, 0}, {"3.4028239E38", true,
        std::numeric_limits<float>::infinity()}, {"0.34E39", true, 3.4e38f}, {"0.035E40", false, 0},
        {"1.0E-45", false, 0}, {"15E-46", true, smallest_float}, {"0.12345678", true, 0.12345678f},
        {"0.123456789", false, 0}, {"123456789.0", true, 123456792.0f}, {"1234567.89", false, 0},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE("entry: " + c.text);
        const EntryCheck check = check_number_entry(c.text);
        EXPECT_EQ(check.valid, c.valid);
        // value only means something for a valid entry, so it is checked only then.
        if (c.valid) {
            EXPECT_EQ(check.value, c.value);
        }
    }
}

// Backspace and a refused character after the entry wrapped past column 80 and
// scrolled: the rebuild undoes the scroll, and the next character still starts
// the next row.
TEST(NumericInputTest, RebuildAfterAWrapUndoesTheScroll) {
    // In both sequences the ninth key wraps the entry onto a new row and is then taken back: "9"
    // by the backspace, "x" as a refused character.
    for (const std::string keys : {"123456789\b", "12345678x"}) {
        SCOPED_TRACE("keys: " + keys);
        InputBench t;
        // Text on row 28 shows whether the rebuild undid the scroll.
        locate_cursor(t.rt, 28, 1);
        print_string(t.rt, "above", false);
        t.type(keys);
        t.type("9\r", 1000);
        std::string row_28, row_29;
        ScreenPage at_rest;
        // At 500 ms, after the rebuild and before the keys due at 1000 ms, the screen is captured
        // at rest.
        t.at_time(500, [&](Runtime& rt) {
            row_28 = t.run.row_text(28);
            row_29 = t.run.row_text(29);
            at_rest = rt.screen;
        });
        // A prompt at column 70 puts " Z=" in columns 70–72 and the digits 1–8 in columns 73–80.
        t.input_at(29, 70);
        EXPECT_EQ(row_28, padded("above"));
        EXPECT_EQ(row_29.substr(69, 10), " Z=1234567");  // column 80 lies under the cursor block
        EXPECT_EQ(at_rest.cursor_row, 29);
        EXPECT_EQ(at_rest.cursor_column, 80);
        EXPECT_TRUE(at_rest.line_end_pending);
        // "9" went on to the next row, and Enter's line end scrolled once more.
        EXPECT_EQ(t.run.row_text(26), padded("above"));
        EXPECT_EQ(t.run.row_text(27), padded(std::string(69, ' ') + " Z=12345678"));
        EXPECT_EQ(t.run.row_text(28), padded("9"));
        // 123456789 is held as 123456792, the nearest float.
        EXPECT_EQ(t.target, 123456792.0f);
    }
}

TEST_F(NumericInputFixture, ArrowAndFunctionKeysAreIgnoredAndTheBellPauses) {
    // Recording sleeps lets the bell's 250 ms pause be told apart from the 0 and 10 ms sleeps
    // taken while waiting.
    host.record_sleeps = true;
    type("2");
    // Left arrow and F1 arrive between "2" and the bell and leave no trace in " Z=24".
    press_extended(left_arrow);
    press_extended(f1_key);
    type("\a4\r");
    input_at(5, 1);
    EXPECT_EQ(target, 24);
    EXPECT_EQ(run.row_text(5), padded(" Z=24"));
    int bells = 0;
    for (int ms : host.sleeps) {
        EXPECT_TRUE(ms == 0 || ms == 10 || ms == 250) << ms;
        bells += ms == 250;
    }
    EXPECT_EQ(bells, 1);
}

TEST_F(NumericInputFixture, StopRequestReturnsWithoutLineEndAndKeepsTheValueSoFar) {
    host.record_sleeps = true;
    type("24");
    // The stop comes at 200 ms while the input waits after "24": it returns with what was typed,
    // with no Enter and no line end.
    at_time(200, [](Runtime& r) { request_stop(r); });
    input_at(5, 1);
    EXPECT_EQ(target, 24);
    EXPECT_EQ(rt.screen.cursor_row, 5);
    // " Z=24" fills columns 1–5, so the cursor stays at column 6, where the entry would go on.
    EXPECT_EQ(rt.screen.cursor_column, 6);
    EXPECT_TRUE(cell_filled(5, 6, 14));  // the cursor block is still drawn
    EXPECT_GE(host.now_ms, 200);
    for (int ms : host.sleeps) EXPECT_TRUE(ms == 0 || ms == 10) << ms;
}

TEST_F(NumericInputFixture, CursorBlockIsDrawnWhileWaitingAndRemovedAfterEachKey) {
    bool block_while_waiting = false;
    // At 100 ms, before Enter at 200 ms, the cell after " Z=1" must hold the block; after Enter
    // the same cell is cleared to 0.
    at_time(100, [&](Runtime&) { block_while_waiting = cell_filled(5, 5, 14); });
    type("1");
    type("\r", 200);
    input_at(5, 1);
    EXPECT_TRUE(block_while_waiting);
    EXPECT_TRUE(cell_filled(5, 5, 0));
}

// The supervisor keeps building frames from the screen while refused keys are
// taken back (a data race here shows under the thread sanitizer).
TEST_F(NumericInputFixture, FramesAreBuiltWhileTheScreenIsRebuilt) {
    std::atomic<bool> done{false};
    // Flags the builder as running before the supervisor thread starts its passes over the
    // runtime.
    rt.fence.builder_running = true;
    std::thread supervisor([&] {
        FrameBuilder builder;
        while (!done) builder.pass(rt);
    });
    // x, y and z are refused, and each is taken back with a rebuild. Two backspaces turn 12345
    // into 123, and 6 makes 1236.
    type("12x3y4z5\b\b6");
    type("\r");
    while (rt.frames.last_number() == 0) std::this_thread::yield();
    // Input starts only after the builder has produced a frame, so the rebuilds happen while it
    // runs. Column 75 makes the entry wrap after "123", adding rebuilds across rows.
    input_at(29, 75);
    done = true;
    supervisor.join();
    EXPECT_EQ(target, 1236);
}

TEST_F(NumericInputFixture, DoesNothingWhileAnErrorIsPending) {
    locate_cursor(rt, 5, 1);
    // With an error raised and auto display off, input_values must return at once: target keeps 7,
    // both keys stay queued, the cursor does not move and auto display is left off.
    raise_error(rt, error_illegal_function_call);
    rt.fence.auto_display = false;
    type("3\r");
    target = 7;
    input_values(rt, target, true);
    EXPECT_EQ(target, 7);
    EXPECT_EQ(host.typed_keys.size(), 2u);
    EXPECT_EQ(rt.screen.cursor_row, 5);
    EXPECT_FALSE(rt.fence.auto_display);
}

TEST_F(NumericInputFixture, AutoDisplayIsHeldOnWhileTypingAndSwitchedOffAgain) {
    // Input turns auto display on while it waits for keys and off again once Enter ends it.
    rt.fence.auto_display = false;
    bool on_while_typing = false;
    at_time(50, [&](Runtime& r) { on_while_typing = r.fence.auto_display; });
    type("7\r", 100);
    input_at(5, 1);
    EXPECT_TRUE(on_while_typing);
    EXPECT_FALSE(rt.fence.auto_display);
    EXPECT_EQ(target, 7);
}

TEST(NumericInputTest, ScreenCopyThatCannotBeMadeIsFatal) {
    struct Case {
        int failing_copy;
        const char* caption;
    };
    // A failure of the first screen copy gives Critical Error #16 and of the second #17. Both show
    // an OK box saying Out of memory, and the process then ends with code 0.
    for (const Case c : {Case{1, "Critical Error #16"}, Case{2, "Critical Error #17"}}) {
        InputBench t;
        int copies = 0;
        // Counts every copy input_values asks for and throws bad_alloc at the chosen one; every
        // other call returns a copy of the page.
        const PageCopier copy_page = [&](const ScreenPage& page) {
            if (++copies == c.failing_copy) throw std::bad_alloc();
            return std::make_unique<ScreenPage>(page);
        };
        t.type("5\r");
        int exit_code = -1;
        try {
            input_values(t.rt, t.target, true, copy_page);
        } catch (const ProcessExited& e) {
            exit_code = e.code;
        }
        EXPECT_EQ(exit_code, 0);
        ASSERT_EQ(t.host.ok_dialogs.size(), 1u);
        EXPECT_EQ(t.host.ok_dialogs[0].caption, c.caption);
        EXPECT_EQ(t.host.ok_dialogs[0].text, "Out of memory");
    }
}

}  // namespace
