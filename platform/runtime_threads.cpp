#include "runtime_threads.h"

#include "errors.h"
#include "frame_builder.h"

namespace platform {

namespace {

constexpr std::int64_t supervisor_pass_ms = 16;

class Supervisor {
public:
    explicit Supervisor(Runtime& rt) : rt_(rt), start_ms_(rt.host.clock_ms()) {}

    [[noreturn]] void run() {
        for (std::int64_t pass = 1;; ++pass) {
            sleep_until(start_ms_ + pass * supervisor_pass_ms);
            // Taken before the pass looks at anything: what happens after the
            // look moves it, and ends a rest.
            const std::uint32_t seen = rt_.wakes.supervisor.value();
            serve_exit(rt_);
            if (pass % 2 == 0) build_frame();
            if (may_rest()) pass = rest(seen);
        }
    }

private:
    // The program thread rests and the window has the screen as it is: until
    // something happens, a pass would find nothing to do. (An exit request
    // was served by this pass; one that comes after it ends the rest at once.)
    bool may_rest() const {
        return rt_.host.can_block() && rt_.wakes.program_resting.load(std::memory_order_acquire) &&
               !rt_.fence.hold.load(std::memory_order_acquire) && builder_.up_to_date(rt_);
    }

    // Blocks until woken; returns the number of the pass before the next one
    // on the grid.
    std::int64_t rest(std::uint32_t seen) {
        rt_.host.block(rt_.wakes.supervisor, seen, no_deadline);
        return (rt_.host.clock_ms() - start_ms_) / supervisor_pass_ms;
    }

    // Sleeps until the time of the next pass. A mode change is served at once
    // meanwhile: its hold acknowledged, and the new screen's first frame built
    // as soon as it is released.
    void sleep_until(std::int64_t pass_ms) {
        Host& host = rt_.host;
        for (;;) {
            const std::uint32_t seen = rt_.wakes.supervisor.value();
            serve_mode_change();
            const std::int64_t now = host.clock_ms();
            if (now >= pass_ms) return;
            if (host.can_block())
                host.block(rt_.wakes.supervisor, seen, pass_ms);
            else
                host.sleep_ms(static_cast<int>(pass_ms - now));
        }
    }

    void serve_mode_change() {
        FrameFence& fence = rt_.fence;
        if (fence.hold.load(std::memory_order_seq_cst)) {
            fence.acknowledge();
            mode_changing_ = true;
        } else if (mode_changing_) {
            mode_changing_ = false;
            build_frame();
        }
    }

    void build_frame() {
        if (builder_.pass(rt_)) rt_.host.frame_handed_over();
    }

    Runtime& rt_;
    const std::int64_t start_ms_;
    FrameBuilder builder_;
    bool mode_changing_ = false;  // a hold was acknowledged and not yet released
};

}  // namespace

void timer_thread(Runtime& rt) {
    auto& stop = rt.flags.stop_requested;
    while (stop.load(std::memory_order_acquire) == 0) stop.wait(0, std::memory_order_acquire);
    mark_thread_stopped(rt, timer_thread_stopped);
}

void serve_exit(Runtime& rt) {
    auto& flags = rt.flags;
    if (flags.program_ended.load(std::memory_order_acquire) != 0) rt.host.exit_process(0);
    if (flags.exit_requested.load(std::memory_order_acquire) &&
        flags.stop_requested.load(std::memory_order_acquire) == 0)
        request_stop(rt);
    const std::uint32_t both = program_thread_stopped | timer_thread_stopped;
    if (flags.stop_requested.load(std::memory_order_acquire) != 0 &&
        (flags.threads_stopped.load(std::memory_order_acquire) & both) == both)
        rt.host.exit_process(0);
}

void supervisor_thread(Runtime& rt) { Supervisor(rt).run(); }

}  // namespace platform
