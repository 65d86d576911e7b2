// The whole routine on the desktop program's own threads, on the real clock:
// the program thread, the timer and supervisor threads, and a window thread
// that types keys into the ring, pauses, breaks, and takes the frames. They
// meet at the shared flags, the key ring and the frame slots and fence.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "errors.h"
#include "key_events.h"
#include "keys.h"
#include "program.h"
#include "runtime.h"
#include "runtime_threads.h"
#include "stages.h"
#include "steady_clock_host.h"

using namespace platform;
using namespace std::chrono_literals;

namespace {

struct ProcessEnded {};
struct ThreadParked {};

// Real time, real sleeps and real rests, counted; ending the process or
// parking ends the calling thread instead, so that the test can join it. An
// error box stays open until the test answers it, unless boxes are answered
// Yes at once.
class RealTimeHost : public SteadyClockHost {
public:
    std::int64_t clock_ms() override {
        calls++;
        return SteadyClockHost::clock_ms();
    }
    void sleep_ms(int ms) override {
        calls++;
        SteadyClockHost::sleep_ms(ms);
    }
    bool block(const WakeSignal& signal, std::uint32_t seen, std::int64_t until_ms) override {
        calls++;
        return SteadyClockHost::block(signal, seen, until_ms);
    }
    DialogAnswer error_dialog(const std::string& caption, const std::string&) override {
        std::unique_lock lock(mutex_);
        dialogs_.push_back(caption);
        box_open_ = true;
        answered_.wait(lock, [&] { return answer_yes_at_once || answer_.has_value(); });
        box_open_ = false;
        const DialogAnswer a = answer_.value_or(DialogAnswer::yes);
        answer_.reset();
        return a;
    }
    void ok_dialog(const std::string& caption, const std::string&) override {
        std::lock_guard lock(mutex_);
        dialogs_.push_back(caption);
    }
    [[noreturn]] void exit_process(int code) override {
        exit_code.store(code);
        throw ProcessEnded{};
    }
    [[noreturn]] void park_forever() override { throw ThreadParked{}; }

    std::vector<std::string> dialogs() {
        std::lock_guard lock(mutex_);
        return dialogs_;
    }
    bool box_open() {
        std::lock_guard lock(mutex_);
        return box_open_;
    }
    void answer(DialogAnswer a) {
        {
            std::lock_guard lock(mutex_);
            answer_ = a;
        }
        answered_.notify_all();
    }

    std::atomic<int> exit_code{-1};
    std::atomic<long> calls{0};  // clock readings, sleeps and blocks, on every thread
    bool answer_yes_at_once = true;

private:
    std::mutex mutex_;
    std::condition_variable answered_;
    std::vector<std::string> dialogs_;
    bool box_open_ = false;
    std::optional<DialogAnswer> answer_;
};

KeyPress typed(char c) { return {KeyKind::character, static_cast<unsigned char>(c), false, false, false}; }

using Routine = std::function<void(winding_scheme::Program&)>;

// The desktop program's threads around one routine run; the test plays the window.
class DesktopThreads {
public:
    explicit DesktopThreads(Routine routine = winding_scheme::winding_scheme_main) {
        rt.fence.builder_running.store(true);
        program_ = std::thread([this, routine = std::move(routine)] {
            try {
                routine(program);
            } catch (const ThreadParked&) {
            }
        });
        timer_ = std::thread([this] { timer_thread(rt); });
        supervisor_ = std::thread([this] {
            try {
                supervisor_thread(rt);
            } catch (const ProcessEnded&) {
                supervisor_done.store(true);
            }
        });
    }
    ~DesktopThreads() {
        // The process would be gone: let every thread finish.
        request_stop(rt);
        program_.join();
        timer_.join();
        supervisor_.join();
    }

    // One key press on the window thread, retried while the ring is full.
    KeyOutcome press(const KeyPress& key) {
        KeyOutcome outcome;
        while ((outcome = key_down_event(rt, key)) == KeyOutcome::dropped) std::this_thread::sleep_for(1ms);
        return outcome;
    }
    void type(const std::string& text) {
        for (char c : text) press(typed(c));
    }
    // What the window does until the supervisor ends the process: shows the
    // newest frame, and keeps a "+" waiting in the ring.
    void serve_window(std::chrono::milliseconds limit, bool feed_plus = true) {
        serve_window_until([] { return false; }, limit, feed_plus ? unlimited : 0);
    }
    // The same until done() holds, with at most plus_keys "+" keys; whether it
    // came to hold within the limit.
    static constexpr int unlimited = 1 << 30;
    bool serve_window_until(const std::function<bool()>& done, std::chrono::milliseconds limit,
                            int plus_keys = unlimited) {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (!supervisor_done.load() && std::chrono::steady_clock::now() < until) {
            if (done()) return true;
            if (const Frame* f = rt.frames.take_newest()) {
                frames_shown++;
                last_frame_height = f->height;
            }
            if (plus_keys > 0 && keys_waiting(rt) == 0) {
                key_down_event(rt, typed('+'));
                --plus_keys;
            }
            std::this_thread::sleep_for(1ms);
        }
        return done();
    }

    RealTimeHost host;
    Runtime rt{host};
    winding_scheme::Program program{rt};
    std::atomic<bool> supervisor_done{false};
    int frames_shown = 0;
    int last_frame_height = 0;

private:
    std::thread program_, timer_, supervisor_;
};

}  // namespace

// Z = 6, p' = 2, y1 = 3 typed; "+" halves every step's wait; a pause in the
// middle holds the drawing until the next key; after the end prompt a key
// ends the program and the supervisor ends the process with 0.
TEST(RuntimeThreadsTest, WholeRunWithSpeedKeysAndAPauseEndsWithZero) {
    DesktopThreads d;
    d.type("6\r2\r3\r");
    d.serve_window(300ms);
    EXPECT_EQ(d.press({KeyKind::pause}), KeyOutcome::pause_started);
    ASSERT_TRUE(d.serve_window_until([&] { return d.rt.wakes.program_resting.load(); }, 2s, 0));
    const std::uint64_t writes_held = d.rt.screen.writes.value();
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(d.rt.screen.writes.value(), writes_held);  // held: nothing is drawn
    EXPECT_EQ(d.press(typed('x')), KeyOutcome::pause_ended);
    d.serve_window(30s);
    ASSERT_TRUE(d.supervisor_done.load());
    EXPECT_EQ(d.host.exit_code.load(), 0);
    EXPECT_NE(d.rt.flags.program_ended.load(), 0);
    EXPECT_NE(d.rt.flags.threads_stopped.load() & program_thread_stopped, 0u);
    EXPECT_GT(d.frames_shown, 0);
    EXPECT_EQ(d.last_frame_height, 480);
    EXPECT_TRUE(d.host.dialogs().empty());  // m = 1: a whole scheme without an error
}

// Ctrl+Break while the table is drawn: the supervisor turns the exit request
// into a stop, the program thread parks at its next check, the timer thread
// finishes, and once both have stopped the process ends with 0, no end prompt.
TEST(RuntimeThreadsTest, CtrlBreakStopsProgramAndTimerThreadsThenEndsWithZero) {
    DesktopThreads d;
    d.type("24\r4\r5\r");
    d.serve_window(200ms, false);
    EXPECT_EQ(d.press({KeyKind::break_key}), KeyOutcome::exit_requested);
    d.serve_window(10s, false);
    ASSERT_TRUE(d.supervisor_done.load());
    EXPECT_EQ(d.host.exit_code.load(), 0);
    EXPECT_EQ(d.rt.flags.program_ended.load(), 0);
    EXPECT_EQ(d.rt.flags.threads_stopped.load(), program_thread_stopped | timer_thread_stopped);
}

namespace {

// Whether the cells of a text row, from column first to column last, hold
// nothing but the background.
bool cells_blank(const Runtime& rt, int row, int first, int last) {
    for (int y = (row - 1) * 16; y < row * 16; ++y)
        for (int x = (first - 1) * 8; x < last * 8; ++x)
            if (rt.screen.pixel(x, y) != 0) return false;
    return true;
}

bool resting(const Runtime& rt) { return rt.wakes.program_resting.load(); }

enum class RestingState { input, wait, pause, error_box, final_key_wait, end_prompt };
enum class StopSource { stop_request, close_button, ctrl_break };

const char* name_of(RestingState s) {
    static const char* const names[] = {"Input", "Wait", "Pause", "ErrorBox", "FinalKeyWait", "EndPrompt"};
    return names[static_cast<int>(s)];
}
const char* name_of(StopSource s) {
    static const char* const names[] = {"StopRequest", "CloseButton", "CtrlBreak"};
    return names[static_cast<int>(s)];
}

// The screen set up, then straight to the end of the drawing: "W2" where a
// scheme of Z = 24, p' = 4, y1 = 5 puts it, and the final waits.
void end_of_a_drawing(winding_scheme::Program& p) {
    winding_scheme::run_setup(p);
    winding_scheme::run_header(p);
    p.v.text_row = 16;
    p.v.text_col = 12;
    winding_scheme::run_drawing_end(p);
}

Routine routine_for(RestingState state) {
    const bool at_the_end = state == RestingState::final_key_wait || state == RestingState::end_prompt;
    return at_the_end ? Routine(end_of_a_drawing) : Routine(winding_scheme::winding_scheme_main);
}

// Brings the routine into the state, where it rests.
bool reach(DesktopThreads& d, RestingState state) {
    const auto program_rests = [&] { return resting(d.rt); };
    switch (state) {
        case RestingState::input: break;
        case RestingState::wait:
            d.type("24\r4\r5\r-");  // the first step waits 2 s
            d.serve_window(300ms, false);
            break;
        case RestingState::pause:
            d.type("24\r4\r5\r");
            d.serve_window(200ms, false);
            d.press({KeyKind::pause});
            break;
        case RestingState::error_box:
            d.host.answer_yes_at_once = false;
            d.type("27\r1\r1\r");  // m = 9: the belt symbols are placed off the grid
            return d.serve_window_until([&] { return d.host.box_open(); }, 30s);
        case RestingState::final_key_wait:
        case RestingState::end_prompt:
            if (!d.serve_window_until([&] { return resting(d.rt); }, 5s, 0)) return false;
            if (state == RestingState::final_key_wait) break;
            d.press(typed('k'));
            if (!d.serve_window_until([&] { return !cells_blank(d.rt, 30, 1, 25); }, 5s, 0)) return false;
            break;
    }
    return d.serve_window_until(program_rests, 5s, 0);
}

void send(DesktopThreads& d, StopSource source) {
    switch (source) {
        case StopSource::stop_request: request_stop(d.rt); break;
        case StopSource::close_button: request_exit(d.rt); break;
        case StopSource::ctrl_break: d.press({KeyKind::break_key}); break;
    }
}

class RestingStateTest : public ::testing::TestWithParam<std::tuple<RestingState, StopSource>> {};

// In every state in which the routine waits for something, no thread of the
// runtime wakes (no clock reading, sleep or block) until something happens;
// a stop request, the close button and Ctrl+Break then end the process with
// 0 at once (from an error box, once it is answered).
TEST_P(RestingStateTest, NothingWakesUntilAStopEndsTheProcessWithZero) {
    const auto [state, source] = GetParam();
    DesktopThreads d(routine_for(state));
    ASSERT_TRUE(reach(d, state));
    d.serve_window(150ms, false);  // the supervisor hands over the last frame and rests
    const long calls = d.host.calls.load();
    const std::uint64_t frames = d.rt.frames.last_number();
    std::this_thread::sleep_for(400ms);
    EXPECT_EQ(d.host.calls.load(), calls);
    EXPECT_EQ(d.rt.frames.last_number(), frames);

    send(d, source);
    if (state == RestingState::error_box) {
        d.serve_window(300ms, false);
        EXPECT_FALSE(d.supervisor_done.load());  // served once the box is answered
        d.host.answer(DialogAnswer::yes);
    }
    const auto sent = std::chrono::steady_clock::now();
    d.serve_window(5s, false);
    ASSERT_TRUE(d.supervisor_done.load());
    EXPECT_LT(std::chrono::steady_clock::now() - sent, 2s);
    EXPECT_EQ(d.host.exit_code.load(), 0);
    EXPECT_EQ(d.rt.flags.program_ended.load(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    EveryRest, RestingStateTest,
    ::testing::Combine(::testing::Values(RestingState::input, RestingState::wait, RestingState::pause,
                                         RestingState::error_box, RestingState::final_key_wait,
                                         RestingState::end_prompt),
                       ::testing::Values(StopSource::stop_request, StopSource::close_button, StopSource::ctrl_break)),
    [](const auto& info) {
        return std::string(name_of(std::get<0>(info.param))) + "_" + name_of(std::get<1>(info.param));
    });

// While everything rests, a key typed into the numeric input is echoed, and
// the supervisor, woken by the program, hands the changed screen over.
TEST(RuntimeThreadsTest, AKeyTypedWhileEverythingRestsReachesTheWindow) {
    DesktopThreads d;
    ASSERT_TRUE(reach(d, RestingState::input));
    d.serve_window(150ms, false);
    const std::uint64_t frames = d.rt.frames.last_number();
    ASSERT_TRUE(cells_blank(d.rt, 3, 11, 11));
    d.press(typed('7'));  // " Z=7" from column 7, and the input's cursor block after it
    EXPECT_TRUE(d.serve_window_until([&] { return d.rt.frames.last_number() > frames; }, 2s, 0));
    EXPECT_FALSE(cells_blank(d.rt, 3, 11, 11));
}

// Pause during a resting wait holds the routine past the wait's end, until
// the next key; then the drawing goes on.
TEST(RuntimeThreadsTest, PauseDuringAWaitHoldsPastItsEndUntilTheNextKey) {
    DesktopThreads d;
    d.type("24\r4\r5\r");  // the first step waits 1 s
    d.serve_window(200ms, false);
    d.press({KeyKind::pause});
    ASSERT_TRUE(d.serve_window_until([&] { return resting(d.rt); }, 2s, 0));  // held at its next check
    const std::uint64_t writes = d.rt.screen.writes.value();
    d.serve_window(1500ms, false);
    EXPECT_EQ(d.rt.screen.writes.value(), writes);
    EXPECT_EQ(d.press(typed('x')), KeyOutcome::pause_ended);
    EXPECT_TRUE(d.serve_window_until([&] { return d.rt.screen.writes.value() != writes; }, 2s, 0));
}

}  // namespace
