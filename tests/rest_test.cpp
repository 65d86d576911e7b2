// The program thread's polls rest instead of waking for nothing: on a host
// that blocks, a poll sleeps out the slice in which something happened, so
// everything is taken exactly when the slice-by-slice poll takes it. Checked
// on the virtual clock: one slice at a time, and a whole routine run the same
// on a host that polls and on one that blocks.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "errors.h"
#include "harness.h"
#include "key_events.h"
#include "keys.h"
#include "rest.h"

using namespace platform;
using testing_support::HeadlessRun;
using testing_support::RunEnd;

namespace {

KeyPress typed(char c) { return {KeyKind::character, static_cast<unsigned char>(c), false, false, false}; }

struct PollingSleepTest : ::testing::Test {
    PollingSleepTest() {
        run.host.blocking = true;
        run.host.record_sleeps = true;
    }
    HeadlessRun run;
};

// A poll of 10 ms slices looks at 10, then rests; a key pressed at the time
// is found by the poll at the end of that slice, as one that never rests.
TEST_F(PollingSleepTest, AKeyIsFoundAtTheEndOfTheSliceItCameIn) {
    const struct {
        std::int64_t pressed_at;
        std::int64_t found_at;
        long slices;  // of the resting sleep
    } cases[] = {{15, 20, 1}, {20, 20, 1}, {21, 30, 2}, {55, 60, 5}, {1003, 1010, 100}};
    for (const auto& c : cases) {
        HeadlessRun r;
        r.host.blocking = true;
        r.press('x', c.pressed_at);
        PollingSleep poll(r.rt, 10);
        EXPECT_EQ(poll.sleep(), 1);  // the first sleep is one slice: nothing was looked at before it
        EXPECT_EQ(inkey_string(r.rt), "");
        EXPECT_EQ(poll.sleep(), c.slices) << c.pressed_at;
        EXPECT_EQ(r.host.now_ms, c.found_at) << c.pressed_at;
        EXPECT_EQ(inkey_string(r.rt), "x") << c.pressed_at;
        EXPECT_EQ(r.host.blocks, 1);
    }
}

TEST_F(PollingSleepTest, ALookThatFoundAKeySleepsOneSliceBeforeTheNext) {
    auto& rt = run.rt;
    PollingSleep poll(rt, 10);
    push_key_entry(rt, 'a', 0);
    push_key_entry(rt, 'b', 0);
    poll.sleep();
    ASSERT_EQ(inkey_string(rt), "a");
    poll.found();
    EXPECT_EQ(poll.sleep(), 1);  // 'b' waits: no rest, no block
    EXPECT_EQ(run.host.blocks, 0);
    EXPECT_EQ(inkey_string(rt), "b");
    EXPECT_EQ(run.host.now_ms, 20);
}

TEST_F(PollingSleepTest, ARestEndsAfterAtMostTheSlicesAskedFor) {
    PollingSleep poll(run.rt, 9);
    poll.sleep();
    EXPECT_EQ(poll.sleep(110), 110);
    EXPECT_EQ(run.host.now_ms, 9 + 990);
    EXPECT_EQ(run.host.sleeps, (std::vector<int>{9}));  // the rest itself sleeps nothing more
}

// What other threads do while the program runs, at virtual times.
using Script = std::function<void(HeadlessRun&)>;

struct RunRecord {
    RunEnd end;
    std::int64_t ended_at;
    std::vector<testing_support::RecordedDialog> dialogs;
    std::vector<std::uint8_t> pixels;
    int blocks;
    std::size_t sleeps;
};

RunRecord record(const Script& script, bool blocking) {
    HeadlessRun run;
    run.host.blocking = blocking;
    run.host.record_sleeps = true;
    script(run);
    const RunEnd end = run.run();
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) pixels.push_back(run.pixel(x, y));
    return {end, run.host.now_ms, run.host.error_dialogs, pixels, run.host.blocks, run.host.sleeps.size()};
}

void action(HeadlessRun& run, std::int64_t at_ms, std::function<void(Runtime&)> act) {
    run.host.actions.push_back({at_ms, std::move(act)});
}

// Keys and the runtime's own keys at times that fall inside slices, not on
// their ends: the resting run must take each one at the same moment.
const struct {
    const char* name;
    Script script;
} scenarios[] = {
    {"speed keys, a pause, both final keys",
     [](HeadlessRun& r) {
         r.enter_machine_data("24", "4", "5");
         r.press('+', 1234).press('+', 1237).press('-', 20003).press('x', 33333);
         action(r, 40001, [](Runtime& rt) { key_down_event(rt, {KeyKind::pause}); });
         action(r, 47777, [](Runtime& rt) { key_down_event(rt, typed('p')); });
         r.press('a', 200'005).press('b', 200'151);
     }},
    {"typed slowly, closed during a wait",
     [](HeadlessRun& r) {
         r.type("3", 501).type("6", 1203).type("\r", 1999).type("3\r1", 4000).type("0\r", 4321);
         action(r, 90'017, [](Runtime& rt) { request_stop(rt); });
     }},
    {"error boxes, then closed in the final key wait",
     [](HeadlessRun& r) {
         r.enter_machine_data("27", "1", "1");
         action(r, 400'003, [](Runtime& rt) { request_stop(rt); });
     }},
    {"paused at the end prompt, then stopped",
     [](HeadlessRun& r) {
         r.enter_machine_data("3", "1", "1");
         r.press('k', 100'000);
         action(r, 100'450, [](Runtime& rt) { key_down_event(rt, {KeyKind::pause}); });
         action(r, 101'000, [](Runtime& rt) { request_stop(rt); });
     }},
};

TEST(RestingRunTest, TheWholeRoutineRunsTheSameWhetherItsPollsRestOrNot) {
    for (const auto& s : scenarios) {
        const RunRecord polled = record(s.script, false);
        const RunRecord rested = record(s.script, true);
        EXPECT_EQ(rested.end, polled.end) << s.name;
        EXPECT_EQ(rested.ended_at, polled.ended_at) << s.name;
        ASSERT_EQ(rested.dialogs.size(), polled.dialogs.size()) << s.name;
        for (std::size_t i = 0; i < polled.dialogs.size(); ++i) {
            EXPECT_EQ(rested.dialogs[i].text, polled.dialogs[i].text) << s.name;
            EXPECT_EQ(rested.dialogs[i].at_ms, polled.dialogs[i].at_ms) << s.name;
        }
        EXPECT_TRUE(rested.pixels == polled.pixels) << s.name;
        EXPECT_EQ(polled.blocks, 0) << s.name;
        EXPECT_GT(rested.blocks, 0) << s.name;
        EXPECT_LT(rested.sleeps * 10, polled.sleeps) << s.name;  // it rested instead of polling
    }
}

}  // namespace
