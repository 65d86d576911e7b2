// The whole routine on the desktop program's own threads, on the real clock:
// the program thread, the timer and supervisor threads, and a window thread
// that types keys into the ring, pauses, breaks, and takes the frames. They
// meet at the shared flags, the key ring and the frame slots and fence.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "errors.h"
#include "key_events.h"
#include "keys.h"
#include "program.h"
#include "runtime.h"
#include "runtime_threads.h"

using namespace platform;
using namespace std::chrono_literals;

namespace {

struct ProcessEnded {};
struct ThreadParked {};

// Real time and real sleeps; ending the process or parking ends the calling
// thread instead, so that the test can join it.
class RealTimeHost : public Host {
public:
    std::int64_t clock_ms() override {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_).count();
    }
    void sleep_ms(int ms) override {
        if (ms == 10) ten_ms_sleeps++;
        if (ms == 0)
            std::this_thread::yield();
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
    DialogAnswer error_dialog(const std::string& caption, const std::string&) override {
        std::lock_guard lock(mutex_);
        dialogs_.push_back(caption);
        return DialogAnswer::yes;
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
    std::atomic<int> exit_code{-1};
    // The statement check sleeps 10 ms at a time while the program is paused.
    std::atomic<int> ten_ms_sleeps{0};

private:
    const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::mutex mutex_;
    std::vector<std::string> dialogs_;
};

KeyPress typed(char c) { return {KeyKind::character, static_cast<unsigned char>(c), false, false, false}; }

// The desktop program's threads around one routine run; the test plays the window.
class DesktopThreads {
public:
    DesktopThreads() {
        rt.fence.builder_running.store(true);
        program_ = std::thread([this] {
            try {
                winding_scheme::winding_scheme_main(program);
            } catch (const ThreadParked&) {
            }
        });
        timer_ = std::thread([this] { desktop::timer_thread(rt); });
        supervisor_ = std::thread([this] {
            try {
                desktop::supervisor_thread(rt);
            } catch (const ProcessEnded&) {
                supervisor_done.store(true);
            }
        });
    }
    ~DesktopThreads() {
        // The process would be gone: let every thread finish.
        request_stop(rt);
        rt.flags.stop_requested.notify_all();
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
        const auto until = std::chrono::steady_clock::now() + limit;
        while (!supervisor_done.load() && std::chrono::steady_clock::now() < until) {
            if (const Frame* f = rt.frames.take_newest()) {
                frames_shown++;
                last_frame_height = f->height;
            }
            if (feed_plus && keys_waiting(rt) == 0) key_down_event(rt, typed('+'));
            std::this_thread::sleep_for(1ms);
        }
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
    const int sleeps_before = d.host.ten_ms_sleeps.load();
    EXPECT_EQ(d.press({KeyKind::pause}), KeyOutcome::pause_started);
    std::this_thread::sleep_for(200ms);
    EXPECT_GE(d.host.ten_ms_sleeps.load() - sleeps_before, 5);  // held at a statement check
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
