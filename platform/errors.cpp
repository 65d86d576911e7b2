#include "errors.h"

#include <cfenv>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <limits>

#include "rest.h"

namespace platform {

namespace {

// A held program looks at the pause and the stop request every 10 ms.
constexpr int pause_poll_ms = 10;

// The signal handler has no other way to reach the runtime whose process it ends.
std::atomic<Runtime*> fpe_runtime{nullptr};

// Shows the "Division by zero" box and ends the process. This is not
// async-signal-safe: the box takes memory and locks and waits for the window
// thread. It stands as it is because no arithmetic of this program raises the
// signal (floating-point exceptions stay masked, and no integer division has a
// divisor that can be 0), so it only comes from outside, from kill; should
// that land while the interrupted thread holds a lock the box needs, the box
// does not come up and the process must be ended from outside as well.
void fpe_signal_handler(int) {
    if (Runtime* rt = fpe_runtime.load()) raise_error(*rt, error_division_by_zero);
    std::_Exit(0);
}

}  // namespace

bool is_fatal_error(std::int32_t n) {
    return n == 11 || n == 257 || (n >= 502 && n <= 518);
}

std::string fatal_error_caption(std::int32_t n) {
    if (n == 11) return "Critical Error";
    if (n == 257) return "Critical Error #1";
    return "Critical Error #" + std::to_string(n - 500);
}

std::string error_message(std::int32_t n) {
    switch (n) {
        case 5: return "Illegal function call";
        case 6: return "Overflow";
        case 9: return "Subscript out of range";
        case 11: return "Division by zero";
        case 257: return "Out of memory";
        default:
            if (n >= 502 && n <= 518) return "Out of memory";
            return "Unprintable error";
    }
}

std::int32_t raise_error(Runtime& rt, std::int32_t n) {
    if (is_fatal_error(n)) {
        rt.host.ok_dialog(fatal_error_caption(n), error_message(n));
        rt.host.exit_process(0);
    }
    auto& flags = rt.flags;
    if (flags.error_pending.load(std::memory_order_relaxed) != 0)
        return flags.error_pending.load(std::memory_order_relaxed);
    if (n < 1) n = error_illegal_function_call;
    flags.error_pending.store(n, std::memory_order_relaxed);
    flags.event_pending.store(1, std::memory_order_release);
    return n;
}

void line_check(Runtime& rt, std::int32_t line) {
    auto& flags = rt.flags;
    flags.event_pending.store(0, std::memory_order_relaxed);
    PollingSleep held(rt, pause_poll_ms);
    while (flags.paused.load(std::memory_order_acquire) != 0 ||
           flags.stop_requested.load(std::memory_order_acquire) != 0) {
        if (flags.stop_requested.load(std::memory_order_acquire) != 0) park_program_thread(rt);
        held.sleep();
    }
    if (flags.error_pending.load(std::memory_order_relaxed) != 0) {
        flags.current_line.store(static_cast<std::uint32_t>(line), std::memory_order_relaxed);
        report_error(rt);
    }
}

void report_error(Runtime& rt) {
    auto& flags = rt.flags;
    const std::int32_t n = flags.error_pending.load(std::memory_order_relaxed);
    const std::string text = "Line:" + std::to_string(flags.current_line.load(std::memory_order_relaxed)) +
                             "\n" + error_message(n) + "\nContinue?";
    const std::string caption = "Unhandled Error #" + std::to_string(n);
    const DialogAnswer answer = [&] {
        ProgramRest rest(rt);  // the program waits for the answer
        return rt.host.error_dialog(caption, text);
    }();
    if (answer == DialogAnswer::no) {
        flags.program_ended.store(1, std::memory_order_release);
        park_program_thread(rt);
    }
    flags.error_pending.store(0, std::memory_order_relaxed);
}

void park_program_thread(Runtime& rt) {
    rt.wakes.program_resting.store(true, std::memory_order_release);  // for good
    mark_thread_stopped(rt, program_thread_stopped);
    rt.host.park_forever();
    std::abort();  // a host's park never returns
}

void mark_thread_stopped(Runtime& rt, std::uint32_t thread) {
    rt.flags.threads_stopped.fetch_or(thread, std::memory_order_acq_rel);
    rt.wakes.supervisor.advance();
}

void request_stop(Runtime& rt) {
    auto& flags = rt.flags;
    flags.stop_requested.store(1, std::memory_order_release);
    flags.event_pending.store(1, std::memory_order_release);
    flags.stop_requested.notify_all();  // the timer thread waits for it
    rt.wakes.program.advance();
}

void request_exit(Runtime& rt) {
    rt.flags.exit_requested.store(true, std::memory_order_release);
    rt.wakes.supervisor.advance();
}

std::uint32_t check_array_index(Runtime& rt, std::uint32_t offset, std::uint32_t count) {
    if (offset < count) return offset;
    raise_error(rt, error_subscript_out_of_range);
    return 0;
}

std::int32_t round_to_int16(Runtime& rt, double x) {
    if (!(x >= -32768.5 && x < 32767.5)) {
        raise_error(rt, error_overflow);
        return 0;
    }
    return static_cast<std::int32_t>(std::nearbyint(x));
}

std::int64_t round_to_int64(long double x) {
    constexpr long double limit = 9223372036854775808.0L;  // 2^63
    const long double r = std::nearbyintl(x);
    if (!(r >= -limit && r < limit)) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(r);
}

long double square_root(Runtime& rt, double x) {
    if (x < 0) {
        raise_error(rt, error_illegal_function_call);
        return 0;
    }
    return std::sqrt(x);
}

long double raise_to_power(Runtime& rt, long double x, long double y) {
    const double base = static_cast<double>(x);
    const double exponent = static_cast<double>(y);
    if (base < 0 && (std::isnan(exponent) || exponent != std::floor(exponent))) {
        raise_error(rt, error_illegal_function_call);
        return 0;
    }
    return std::pow(base, exponent);
}

void install_fpe_handler(Runtime& rt) {
    fpe_runtime.store(&rt);
    std::signal(SIGFPE, fpe_signal_handler);
}

}  // namespace platform
