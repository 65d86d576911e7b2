// The end of the drawing: "W2", the speed hint erased, the silent wait for a
// key, and the end prompt on row 30 with its fresh key; stop requests in both waits.
#include <gtest/gtest.h>

#include <algorithm>

#include "errors.h"
#include "keys.h"
#include "stage_drawing.h"

using namespace winding_scheme;
using testing_support::StageDrawing;

namespace {

constexpr std::string_view end_prompt = "Press any key to continue";

// The whole scheme, up to the end of the drawing.
void draw_scheme(StageDrawing& d) {
    d.through_belt_symbols();
    ASSERT_TRUE(d.stage(run_phase_loop));
}

// The end alone, from the cell phase W's last group step leaves for Z = 24, p' = 4.
struct DrawingEnd {
    DrawingEnd() : d(24, 4, 5) {
        d.run.program.v.text_row = 16;
        d.run.program.v.text_col = 12;
        start = d.run.host.now_ms;
    }
    // Runs to the parked program thread; the virtual time it took.
    std::int64_t run() {
        EXPECT_FALSE(d.stage(run_drawing_end));
        return d.run.host.now_ms - start;
    }
    void press(char key, std::int64_t after_ms) { d.run.press(key, start + after_ms); }
    void stop(std::int64_t after_ms) {
        d.run.host.actions.push_back({start + after_ms, [](platform::Runtime& rt) { platform::request_stop(rt); }});
    }
    // How many sleeps of the given length the end asked for.
    long sleeps_of(int ms) const { return std::count(d.run.host.sleeps.begin(), d.run.host.sleeps.end(), ms); }
    bool prompt_shown() const { return d.item_is(30, 1, end_prompt, 11); }
    bool ended() const { return d.run.rt.flags.program_ended.load() != 0; }
    bool parked() const { return (d.run.rt.flags.threads_stopped.load() & platform::program_thread_stopped) != 0; }

    StageDrawing d;
    std::int64_t start;
};

TEST(DrawingEndTest, LastTerminalLabelAtItsWorkedPositions) {
    struct Case {
        float slots, poles, pitch;
        int row, col;
    };
    // Z = 36, p' = 3: text_col + 4 is 31.5, rounded to even.
    for (const auto& c : {Case{24, 4, 5, 16, 16}, Case{36, 3, 10, 18, 32}}) {
        SCOPED_TRACE("Z = " + std::to_string(c.slots));
        StageDrawing d(c.slots, c.poles, c.pitch);
        draw_scheme(d);
        d.run.press('a', d.run.host.now_ms + 50);
        d.run.press('b', d.run.host.now_ms + 500);
        EXPECT_FALSE(d.stage(run_drawing_end));
        EXPECT_TRUE(d.item_is(c.row, c.col, "W2", 9));
        EXPECT_TRUE(d.item_is(30, 1, end_prompt, 11));
        EXPECT_TRUE(d.run.rt.flags.program_ended.load());
        EXPECT_TRUE(d.dialog_lines().empty());
    }
}

TEST(DrawingEndTest, WholeRunEndsAfterTheDrawingAndTwoKeys) {
    testing_support::HeadlessRun r;
    r.enter_machine_data("24", "4", "5");
    r.press(' ', 150'000);  // the 102 waits of one second are over by then
    r.press(' ', 151'000);
    EXPECT_EQ(r.run(), testing_support::RunEnd::parked);
    EXPECT_TRUE(r.rt.flags.program_ended.load());
    EXPECT_GE(r.host.now_ms, 151'000);
    EXPECT_LE(r.host.now_ms, 151'000 + 105);  // one poll of the prompt, after a key taken within 5 ms
    EXPECT_EQ(r.row_text(16).substr(15, 2), "W2");
    EXPECT_EQ(r.row_text(30).substr(0, 26), std::string(end_prompt) + " ");
    EXPECT_EQ(r.row_text(2).substr(7, 66), std::string(66, ' '));
    EXPECT_TRUE(r.host.error_dialogs.empty());
}

TEST(DrawingEndTest, SpeedHintCellsAreBlankedAndTheCellsBesideThemKept) {
    // m = 4: the drawing reaches into row 2 ("U2" at columns 62 and 63, the first coil's stroke).
    StageDrawing d(48, 4, 10);
    draw_scheme(d);
    const auto before = d.run.rt.screen.pixels;
    bool drawn_in_hint_cells = false;
    for (int y = 16; y < 32; ++y)
        for (int x = 56; x < 584; ++x) drawn_in_hint_cells |= d.run.pixel(x, y) != 0;
    ASSERT_TRUE(drawn_in_hint_cells);
    d.run.press('a', d.run.host.now_ms + 50);
    d.run.press('b', d.run.host.now_ms + 500);
    EXPECT_FALSE(d.stage(run_drawing_end));
    const auto& screen = d.run.rt.screen;
    for (int y = 16; y < 32; ++y)
        for (int x = 0; x < 640; ++x) {
            const bool hint_cell = x >= 56 && x < 584;
            ASSERT_EQ(screen.pixel(x, y), hint_cell ? 0 : before[screen.index(x, y)]) << x << ", " << y;
        }
}

TEST(DrawingEndTest, TwoKeysEndTheProgramAndSpeedKeysAreOnlyKeys) {
    DrawingEnd e;
    e.d.run.program.v.step_delay = 0.25f;
    e.d.run.program.v.key_text = "z";
    e.press('-', 50);
    e.press('+', 1000);
    bool prompt_after_first_key = false, prompt_before_first_key = true;
    e.d.run.host.actions.push_back({e.start + 45, [&](auto&) { prompt_before_first_key = e.prompt_shown(); }});
    e.d.run.host.actions.push_back({e.start + 140, [&](auto&) { prompt_after_first_key = e.prompt_shown(); }});
    // The second key is taken at the first 100 ms poll at or after it.
    EXPECT_EQ(e.run(), 1050);
    EXPECT_FALSE(prompt_before_first_key);
    EXPECT_TRUE(prompt_after_first_key);
    // The silent wait sleeps 5 ms between empty reads: the first key was taken at once.
    EXPECT_EQ(e.sleeps_of(5), 10);
    EXPECT_EQ(e.sleeps_of(100), 10);
    EXPECT_TRUE(e.ended());
    EXPECT_TRUE(e.parked());
    EXPECT_EQ(e.d.run.program.v.step_delay, 0.25f);
    EXPECT_EQ(e.d.run.program.v.key_text, "z");
    // "W2", the colour, the blanked hint and the cursor at the end of the prompt.
    EXPECT_TRUE(e.d.item_is(16, 16, "W2", 9));
    const auto& screen = e.d.run.rt.screen;
    EXPECT_EQ(screen.foreground_colour, 11);
    EXPECT_EQ(screen.cursor_row, 30);
    EXPECT_EQ(screen.cursor_column, 26);
    EXPECT_EQ(screen.view_top_row, 30);
    EXPECT_EQ(screen.view_bottom_row, 30);
}

TEST(DrawingEndTest, QueuedKeyEndsTheSilentWaitAtOnceAndTheOthersAreDiscarded) {
    struct Case {
        std::int64_t fresh_key_at;  // 0: none, the host stops the run
        std::int64_t parked_at;
        bool ended;
    };
    for (const auto& c : {Case{350, 400, true}, Case{0, 2000, false}}) {
        SCOPED_TRACE("fresh key at " + std::to_string(c.fresh_key_at));
        DrawingEnd e;
        for (char key : {'+', 'x', '-'}) platform::push_key_entry(e.d.run.rt, key, testing_support::scan_code_of(key));
        if (c.fresh_key_at != 0) e.press('q', c.fresh_key_at);
        e.stop(2000);
        EXPECT_EQ(e.run(), c.parked_at);
        EXPECT_EQ(e.sleeps_of(5), 0);
        EXPECT_EQ(platform::keys_waiting(e.d.run.rt), 0);
        EXPECT_TRUE(e.prompt_shown());
        EXPECT_EQ(e.ended(), c.ended);
        EXPECT_TRUE(e.parked());
    }
}

TEST(DrawingEndTest, RowThirtyIsClearedOverItsFullWidthBeforeThePrompt) {
    DrawingEnd e;
    auto& screen = e.d.run.rt.screen;
    for (int y = 448; y < 480; ++y)
        for (int x = 0; x < 640; ++x) screen.set_pixel(x, y, 5);  // rows 29 and 30
    e.press('a', 10);
    e.press('b', 300);
    e.run();
    EXPECT_TRUE(e.prompt_shown());
    for (int y = 464; y < 480; ++y)
        for (int x = 200; x < 640; ++x) ASSERT_EQ(screen.pixel(x, y), 0) << x << ", " << y;
    for (int y = 448; y < 464; ++y)
        for (int x = 0; x < 640; ++x) ASSERT_EQ(screen.pixel(x, y), 5) << x << ", " << y;  // row 29 kept
}

TEST(DrawingEndTest, StopRequestParksFromEitherWait) {
    struct Case {
        const char* wait;
        std::int64_t key_at;  // 0: no key, the silent wait goes on
        std::int64_t stop_at, parked_at;
        bool prompt;
    };
    // The silent wait looks at the stop after its next read; the prompt's wait
    // after its next 100 ms sleep (polls at 150, 250, ... after a key at 50).
    for (const auto& c : {Case{"silent", 0, 500, 500, false}, Case{"prompt", 50, 500, 550, true}}) {
        SCOPED_TRACE(c.wait);
        DrawingEnd e;
        auto& screen = e.d.run.rt.screen;
        screen.set_pixel(639, 479, 5);
        if (c.key_at != 0) e.press('a', c.key_at);
        e.stop(c.stop_at);
        EXPECT_EQ(e.run(), c.parked_at);
        EXPECT_FALSE(e.ended());
        EXPECT_TRUE(e.parked());
        EXPECT_EQ(e.prompt_shown(), c.prompt);
        EXPECT_EQ(screen.pixel(639, 479), c.prompt ? 0 : 5);
    }
}

}  // namespace
