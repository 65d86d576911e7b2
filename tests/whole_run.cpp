/*
 * Runs the routine's stages on a headless run under virtual-time, host-call, dialog and real-time
 * limits, then reports how the run ended and which error dialogs it showed. run_whole_routine sets
 * the host's limits, types the machine data or skips the input stage, and may schedule a close
 * request at a virtual time. A Watchdog thread requests a stop if the run outlasts its real-time
 * budget. When ProgramParked is caught, the cause is decided in a fixed order: the watchdog
 * firing, then a host limit, then the program's end flag. tally and dialog_summary group the
 * dialogs and format them.
 */
#include "whole_run.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "errors.h"
#include "harness.h"
#include "stages.h"

namespace testing_support {

namespace {

// The stages in the order the routine runs them, up to the end of the
// drawing. The two keys of the final waits can only be typed once the
// drawing is over: every drawing step takes a waiting key.
void draw_whole_scheme(winding_scheme::Program& p, const WholeRunInput& input) {
    using namespace winding_scheme;
    // A fresh ProgramState, so that nothing from an earlier run carries over into this one.
    p.v = ProgramState{};
    for (auto stage : {run_setup, run_header, run_emblem}) stage(p);
    // Given values replace run_input and are stored into the three fields as they are, so bit
    // patterns that no typed text yields can also be tried.
    if (input.values) {
        p.v.slot_count = (*input.values)[0];
        p.v.pole_count = (*input.values)[1];
        p.v.coil_pitch = (*input.values)[2];
    } else {
        run_input(p);
    }
    for (auto stage : {run_derived_quantities, run_top_layer_table, run_bottom_layer_table, run_symbol_offsets,
                       run_belt_symbols, run_phase_loop})
        stage(p);
}

// Reads the integer that follows the tag, or gives -1 when the tag is absent; for "Line:118\n..."
// and the tag "Line:" this is 118. std::stoi throws if no digits follow the tag.
int number_after(const std::string& text, const std::string& tag) {
    const auto at = text.find(tag);
    return at == std::string::npos ? -1 : std::stoi(text.substr(at + tag.size()));
}

// Dialogs are grouped by their (number, line) pair, and the groups keep the order in which each
// pair was first seen. Four dialogs with "#5" in the caption and "Line:208" in the text give {5,
// 208, 4}.
std::vector<DialogTally> tally(const std::vector<RecordedDialog>& dialogs) {
    std::vector<DialogTally> tallies;
    for (const RecordedDialog& d : dialogs) {
        const int number = number_after(d.caption, "#"), line = number_after(d.text, "Line:");
        const auto same = [&](const DialogTally& t) { return t.number == number && t.line == line; };
        if (const auto t = std::find_if(tallies.begin(), tallies.end(), same); t != tallies.end())
            ++t->count;
        else
            tallies.push_back({number, line, 1});
    }
    return tallies;
}

// Requests a stop from its own thread once the real-time limit has passed,
// unless the run is over by then.
class Watchdog {
public:
    // The thread is started from the member initialiser list, but mutex_, over_ and done_ are
    // declared before thread_, so they exist before the lambda runs. wait_for with a predicate
    // gives false only if the time ran out with done_ still false; only then is a stop requested.
    Watchdog(platform::Runtime& rt, int real_ms)
        : thread_([this, &rt, real_ms] {
              std::unique_lock lock(mutex_);
              if (!over_.wait_for(lock, std::chrono::milliseconds(real_ms), [this] { return done_; })) {
                  fired_ = true;
                  platform::request_stop(rt);
              }
          }) {}
    ~Watchdog() { stop(); }
    // done_ is set under the lock, so the waiting thread cannot miss it between testing the
    // predicate and going to sleep. The joinable check lets stop run twice, once explicitly and
    // once from the destructor.
    void stop() {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        over_.notify_one();
        if (thread_.joinable()) thread_.join();
    }
    bool fired() const { return fired_; }

private:
    std::mutex mutex_;
    std::condition_variable over_;
    bool done_ = false;
    // Written on the watchdog thread and read on the caller's thread.
    std::atomic<bool> fired_{false};
    std::thread thread_;
};

}  // namespace

WholeRunOutcome run_whole_routine(const WholeRunInput& input, const WholeRunLimits& limits) {
    HeadlessRun run;
    run.host.time_limit_ms = limits.virtual_ms;
    run.host.call_limit = limits.host_calls;
    run.host.dialog_limit = limits.dialogs;
    // With preset values the input stage is skipped, so the data is not typed.
    if (!input.values) run.enter_machine_data(input.slots, input.poles, input.pitch);
    if (input.close_at_ms >= 0)
        run.host.actions.push_back({input.close_at_ms, [](platform::Runtime& rt) { platform::request_stop(rt); }});

    WholeRunOutcome outcome;
    // Declared after run and so destroyed before it: its thread, which holds a reference to
    // run.rt, is joined before the runtime goes away.
    Watchdog watchdog(run.rt, limits.real_ms);
    try {
        draw_whole_scheme(run.program, input);
        // One key for the silent wait, a fresh one after the end prompt.
        run.type("a", run.host.now_ms).type("b", run.host.now_ms + 50);
        winding_scheme::run_drawing_end(run.program);
    } catch (const ProgramParked&) {
        // Joining first settles fired_. If the watchdog fired, the park came from its stop
        // request, whatever else is set.
        watchdog.stop();
        if (watchdog.fired())
            outcome.end = WholeRunEnd::spinning;
        else if (run.host.stopped_by_limit)
            outcome.end = WholeRunEnd::limit;
        else if (run.rt.flags.program_ended.load() != 0)
            outcome.end = WholeRunEnd::finished;
        else
            outcome.end = WholeRunEnd::closed;
    } catch (const ProcessExited&) {
        outcome.end = WholeRunEnd::process_exited;
    }
    // Virtual time and dialog tallies are filled in on every path, including after the exceptions.
    outcome.virtual_ms = run.host.now_ms;
    outcome.dialogs = tally(run.host.error_dialogs);
    return outcome;
}

std::string dialog_summary(const std::vector<RecordedDialog>& dialogs) {
    WholeRunOutcome outcome;
    outcome.dialogs = tally(dialogs);
    return dialog_summary(outcome);
}

// Each group is written as number@line x count with no spaces inside, the groups are separated by
// one space, and "-" stands for none; {5,208,4} and {9,309,1} give "5@208x4 9@309x1".
std::string dialog_summary(const WholeRunOutcome& outcome) {
    std::string text;
    for (const DialogTally& t : outcome.dialogs) {
        if (!text.empty()) text += ' ';
        text += std::to_string(t.number) + "@" + std::to_string(t.line) + "x" + std::to_string(t.count);
    }
    return text.empty() ? "-" : text;
}

const char* end_name(WholeRunEnd end) {
    switch (end) {
        case WholeRunEnd::finished: return "finished";
        case WholeRunEnd::closed: return "closed";
        case WholeRunEnd::limit: return "limit";
        case WholeRunEnd::spinning: return "spinning";
        case WholeRunEnd::process_exited: return "process exited";
    }
    // Reached only for a value outside the listed enumerators.
    return "?";
}

}  // namespace testing_support
