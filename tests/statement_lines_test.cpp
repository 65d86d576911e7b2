// The whole routine, run from its first statement to its end: the lines it
// hands to the statement check are exactly its statement lines, and every
// stage's wait reports its own line in the error dialog.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "harness.h"
#include "whole_run.h"

using namespace testing_support;

namespace {

// A run of the routine for typed machine data that records every line handed
// to the statement check (whether the check then runs or not), can act (type
// keys, set a variable) the first time the routine passes a line, and types
// the keys of the two final waits once the speed hint is erased (line 395).
class RecordedRun : public winding_scheme::StatementObserver {
public:
    RecordedRun(std::string_view slots, std::string_view poles, std::string_view pitch) {
        run.program.observer = this;
        run.enter_machine_data(slots, poles, pitch);
        on_first_pass(395, [this] { run.type("a", run.host.now_ms).type("b", run.host.now_ms + 50); });
    }

    // Keys typed when the routine first passes line; each arrives once the key ring is empty.
    void type_on_first_pass(std::int32_t line, const std::string& keys) {
        on_first_pass(line, [this, keys] { run.type(keys, run.host.now_ms); });
    }

    // True when the routine ended at its end prompt.
    bool run_to_end() { return run.run() == RunEnd::parked && run.rt.flags.program_ended.load() != 0; }

    void passed(std::int32_t line) override {
        if (!lines.insert(line).second) return;
        if (const auto action = first_pass_actions_.find(line); action != first_pass_actions_.end())
            action->second();
    }

    // What the test does when the routine first passes line, between that statement and the next.
    void on_first_pass(std::int32_t line, std::function<void()> action) {
        first_pass_actions_[line] = std::move(action);
    }

    HeadlessRun run;
    std::set<std::int32_t> lines;  // every line passed, once

private:
    std::map<std::int32_t, std::function<void()>> first_pass_actions_;
};

// Consecutive statement lines, first to last.
struct LineSpan {
    constexpr LineSpan(std::int32_t line) : first(line), last(line) {}
    constexpr LineSpan(std::int32_t from, std::int32_t to) : first(from), last(to) {}
    std::int32_t first, last;
};

// The lines that carry a statement, stage by stage. Lines that only close a
// loop or a block, or only open an alternative branch, carry none; the jump
// targets 253, 342 and 375 and line 3 carry one without an action. The end
// operation of line 399 never returns, so no statement check follows it.
constexpr LineSpan statement_lines[] = {
    1, 3, 6, 9,                                                          // set-up
    {12, 14}, {16, 18}, 20,                                              // header
    {23, 31}, {34, 41}, {44, 50},                                        // emblem
    54, 56, 57, 59, 60, 62, 63,                                          // input
    {66, 69}, 71, 74, 75, 78, 79, 81, {87, 94}, {96, 103}, {107, 109},   // derived quantities
    {111, 116}, {118, 127}, {130, 132},                                  // top-layer table
    {137, 143}, {145, 158}, 160, {162, 165},                             // bottom-layer table
    {170, 177}, {179, 186},                                              // symbol offsets
    187, 188, {190, 193}, 195, 196, {198, 200}, 202, 203, {205, 212}, 214,  // belt symbols
    220, {223, 233},                                                     // phase loop head, phase U
    {234, 249}, {251, 253}, 256, 257,                                    // coil zig-zag
    {259, 270}, {272, 283},                                              // phases V and W
    {286, 289}, {291, 294}, 296, 297, {299, 301}, 303, {306, 310},       // group point
    {311, 325}, {327, 340}, 342,                                         // group circle, connection
    {343, 358}, {360, 375},                                              // wrap repeat
    {377, 379}, 381, 383,                                                // end of the group step
    {385, 388}, 394, 395, 398,                                           // end
};

std::set<std::int32_t> expected_statement_lines() {
    std::set<std::int32_t> lines;
    for (const LineSpan& span : statement_lines)
        for (std::int32_t line = span.first; line <= span.last; ++line) lines.insert(line);
    return lines;
}

std::vector<std::int32_t> lines_missing_from(const std::set<std::int32_t>& lines, const std::set<std::int32_t>& from) {
    std::vector<std::int32_t> missing;
    for (const std::int32_t line : lines)
        if (from.count(line) == 0) missing.push_back(line);
    return missing;
}

}  // namespace

// Together the inputs take every branch: m = 1 to 8 pick each line of the four
// offset choices; p' = 4 gives bump jumpers (one of phase W's beyond x = 640),
// arrows, the wrap repeat with arrows left out and drawn, and phase W's last
// group; m = 2.5 raises error dialogs (line 208). A "-" and a "+" typed at each
// stage's first key read are taken by its next two steps.
TEST(StatementLinesTest, TheRoutinePassesExactlyItsStatementLines) {
    const char* const inputs[][3] = {
        {"12", "4", "2"}, {"24", "4", "5"}, {"36", "4", "7"}, {"48", "4", "10"}, {"60", "4", "12"},
        {"72", "4", "15"}, {"84", "4", "17"}, {"96", "4", "20"}, {"30", "4", "4"},
    };
    std::set<std::int32_t> passed;
    for (const auto& [slots, poles, pitch] : inputs) {
        SCOPED_TRACE(std::string("Z=") + slots + " p'=" + poles + " y1=" + pitch);
        RecordedRun r(slots, poles, pitch);
        for (const std::int32_t key_read : {114, 141, 191, 247, 377}) r.type_on_first_pass(key_read, "-+");
        EXPECT_TRUE(r.run_to_end());
        passed.insert(r.lines.begin(), r.lines.end());
    }
    const std::set<std::int32_t> expected = expected_statement_lines();
    EXPECT_EQ(lines_missing_from(expected, passed), std::vector<std::int32_t>{}) << "statement lines never passed";
    EXPECT_EQ(lines_missing_from(passed, expected), std::vector<std::int32_t>{}) << "lines passed that carry no statement";
}

// Right after each setting of the step delay to 1 (lines 81 and 220) the delay
// is made 2^22 s, as 22 "-" keys would make it: beyond the longest wait, so
// every wait raises error 5 until the next setting, shown with the wait's own
// line. Z = 24, p' = 4 takes 30 + 30 steps in the tables, 15 in the belt
// symbols, 3 in the zig-zag and 24 in the group steps.
TEST(StatementLinesTest, EachStagesWaitShowsItsOwnLine) {
    RecordedRun r("24", "4", "5");
    for (const std::int32_t delay_set_to_one : {81, 220})
        r.on_first_pass(delay_set_to_one, [&r] { r.run.program.v.step_delay = 4194304.0f; });
    EXPECT_TRUE(r.run_to_end());
    EXPECT_EQ(dialog_summary(r.run.host.error_dialogs), "5@118x30 5@145x30 5@195x15 5@251x3 5@381x24");
}
