// The whole routine for a sample of inputs, every dialog answered Yes: how
// each run ends, and which dialogs it shows at which lines, how often. The
// full sweep over Z 1-120 and p' 1-12 is the input_sweep tool.
#include <gtest/gtest.h>

#include "whole_run.h"

using namespace testing_support;

namespace {

struct Case {
    const char *slots, *poles, *pitch;
    WholeRunEnd end;
    const char* dialogs;  // error@line x count, in the order first shown
    std::int64_t virtual_s = -1;  // the drawing's length, where it is checked
};

constexpr auto finished = WholeRunEnd::finished;
constexpr auto closed = WholeRunEnd::closed;

}  // namespace

TEST(WholeRunTest, EndsAndShowsTheDialogsOfItsInput) {
    const Case cases[] = {
        // m a whole number from 1 to 8: no dialog.
        {"24", "4", "5", finished, "-", 102},
        {"48", "4", "10", finished, "-"},
        // Otherwise the first belt symbol of each pole column lies on row 0.
        {"30", "4", "4", finished, "5@208x5", 112},
        {"120", "12", "10", finished, "5@208x13"},
        {"7", "1", "4", finished, "5@208x2"},
        {"13", "1", "7", finished, "5@208x2 5@228x1"},
        {"1", "2", "1", finished, "5@208x3 5@268x1 5@273x1"},
        {"5", "4", "1", finished, "5@208x5 5@273x1"},
        // Slot numbers below the last text row, and labels off the grid.
        {"29", "1", "29", finished, "5@130x2 5@162x2 5@208x2 5@228x1"},
        {"30", "1", "15", finished, "5@130x4 5@162x4 5@208x2 5@228x1 5@268x1 5@273x1", 151},
        {"24", "0.5", "5", finished,
         "5@130x48 5@162x48 5@208x3 5@228x1 5@260x1 5@268x1 5@273x1 5@281x1 5@385x1", 133},
        // Group points beyond index 100 of the point tables.
        {"24", "50", "5", finished,
         "5@208x53 5@228x1 9@309x3 9@310x3 9@312x2 9@329x2 9@330x2 5@268x1 5@273x1 5@281x1 9@362x1 9@363x1"},
        // No pole column, no group: only the labels fail.
        {"24", "-1", "5", finished, "6@107x1 5@228x1 5@260x1 5@268x1 5@281x1 5@385x1"},
        {"1E-45", "4", "5", finished, "5@208x5 5@268x1 5@273x1"},
        {"24", "4", "1E38", finished, "-"},
        // An infinite or not-a-number z, or one beyond 2^24: the top-layer table
        // never ends and keeps answering the close button (pressed at 20 s).
        {"24", "0", "5", closed, "5@130x19", 20},
        {"0", "0", "0", closed, "6@108x1 5@130x19", 20},
        {"1E38", "4", "5", closed, "5@130x19", 20},
        {"24", "1E-45", "5", closed, "5@130x19", 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("Z=") + c.slots + " p'=" + c.poles + " y1=" + c.pitch);
        const bool endless = c.end == closed;
        const WholeRunOutcome outcome = run_whole_routine({c.slots, c.poles, c.pitch, endless ? 20'000 : -1, std::nullopt});
        EXPECT_EQ(end_name(outcome.end), std::string(end_name(c.end)));
        EXPECT_EQ(dialog_summary(outcome), c.dialogs);
        if (c.virtual_s >= 0) {
            EXPECT_EQ(outcome.virtual_ms / 1000, c.virtual_s);
        }
    }
}

// p' beyond 2^24 and z below 1: the pole loop never ends and has no slot, so
// the routine never waits; a stop from another thread still parks it.
TEST(WholeRunTest, ALoopThatNeverWaitsAnswersAStopFromAnotherThread) {
    WholeRunLimits limits;
    limits.real_ms = 200;
    const WholeRunOutcome outcome = run_whole_routine({"24", "1E38", "5", -1, std::nullopt}, limits);
    EXPECT_EQ(outcome.end, WholeRunEnd::spinning);
    EXPECT_EQ(dialog_summary(outcome), "-");
}
