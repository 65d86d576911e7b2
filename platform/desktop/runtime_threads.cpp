#include "runtime_threads.h"

#include "errors.h"
#include "frame_builder.h"

namespace platform::desktop {

namespace {
constexpr int supervisor_pass_ms = 16;
}  // namespace

void timer_thread(Runtime& rt) {
    auto& stop = rt.flags.stop_requested;
    while (stop.load(std::memory_order_acquire) == 0) stop.wait(0, std::memory_order_acquire);
    rt.flags.threads_stopped.fetch_or(timer_thread_stopped, std::memory_order_acq_rel);
}

void serve_exit(Runtime& rt) {
    auto& flags = rt.flags;
    if (flags.program_ended.load(std::memory_order_acquire) != 0) rt.host.exit_process(0);
    if (flags.exit_requested.load(std::memory_order_acquire) &&
        flags.stop_requested.load(std::memory_order_acquire) == 0) {
        request_stop(rt);
        flags.stop_requested.notify_all();
    }
    const std::uint32_t both = program_thread_stopped | timer_thread_stopped;
    if (flags.stop_requested.load(std::memory_order_acquire) != 0 &&
        (flags.threads_stopped.load(std::memory_order_acquire) & both) == both)
        rt.host.exit_process(0);
}

void supervisor_thread(Runtime& rt) {
    FrameBuilder builder;
    for (unsigned pass = 0;; ++pass) {
        // One sleep a pass: on Linux two (15 ms, then 1 ms) cost three times
        // the processor time of one for the same pass length.
        rt.host.sleep_ms(supervisor_pass_ms);
        serve_exit(rt);
        if (pass % 2 == 1) builder.pass(rt);
    }
}

}  // namespace platform::desktop
