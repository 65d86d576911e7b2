// A small program on the desktop runtime for the end-to-end tests: what it
// does is chosen by E2E_SCENARIO, and it reports its progress on standard output.
#include <pthread.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "errors.h"
#include "keys.h"
#include "screen.h"
#include "start_up.h"
#include "waits.h"

namespace {

// Memory running out at a chosen place: once armed, the next allocation of
// the program thread, or of the key listener's thread, fails as if no memory
// were left.
enum class FailingThread { none, program, key_listener };
std::atomic<FailingThread> failing{FailingThread::none};
thread_local bool on_program_thread = false;

[[maybe_unused]] bool on_key_listener_thread() {
    char name[16] = {};
    pthread_getname_np(pthread_self(), name, sizeof name);
    return std::strcmp(name, "key listener") == 0;
}

[[maybe_unused]] bool this_allocation_fails() {
    FailingThread f = failing.load(std::memory_order_acquire);
    if (f == FailingThread::none) return false;
    const bool here = f == FailingThread::program ? on_program_thread : on_key_listener_thread();
    return here && failing.compare_exchange_strong(f, FailingThread::none);
}

void fail_next_allocation(FailingThread thread) { failing.store(thread, std::memory_order_release); }

constexpr const char* title = "SCHEMES: LAP, TWO LAYER, SHORT PITCH WINDING";

void say(const std::string& text) {
    std::printf("%s\n", text.c_str());
    std::fflush(stdout);
}

void wait_for_first_frame(platform::Runtime& rt) {
    while (rt.frames.shown_number() == 0) rt.host.sleep_ms(5);
}

// Waits for good, between statements, so that a stop request parks the thread.
[[noreturn]] void rest(platform::Runtime& rt) {
    for (;;) platform::delay_seconds(rt, 1);
}

void routine(platform::Runtime& rt, const std::string& scenario) {
    on_program_thread = true;
    platform::set_screen_mode(rt, 12, 1);
    platform::set_resize_mode(rt, 0, 2);
    if (scenario != "late_title") platform::set_window_title(rt, title);
    wait_for_first_frame(rt);
    if (scenario == "late_title") {
        // The window exists: the title is applied at once.
        platform::set_window_title(rt, title);
    } else if (scenario == "error") {
        say("ready");
        platform::raise_error(rt, platform::error_illegal_function_call);
        platform::statement_done(rt, 208);
        say("continued with " + std::to_string(platform::keys_waiting(rt)) + " keys");
    } else if (scenario == "critical") {
        say("ready");
        platform::raise_error(rt, platform::error_division_by_zero);  // fatal: OK, then exit code 0
        say("went on");
    } else if (scenario == "out_of_memory") {
        say("ready");
        // Far more than any machine has: the allocation fails outside the numeric input.
        std::vector<char> never(std::size_t{1} << 50);
        say("went on " + std::to_string(never.size()));
    } else if (scenario == "out_of_memory_in_a_box") {
        // Inside the channel that carries boxes to the window.
        const std::string caption = "Unhandled Error #5", text = "Line:1\nIllegal function call\nContinue?";
        say("ready");
        fail_next_allocation(FailingThread::program);
        rt.host.error_dialog(caption, text);
        say("went on");
    } else if (scenario == "out_of_memory_in_the_title") {
        // Inside the title's hand-over, while the window is about to apply the title before it.
        say("ready");
        platform::set_window_title(rt, "before");
        fail_next_allocation(FailingThread::program);
        platform::set_window_title(rt, title);
        say("went on");
    } else if (scenario == "out_of_memory_in_the_keys") {
        // Inside the key listener's queue, at the next key heard.
        fail_next_allocation(FailingThread::key_listener);
        say("ready");
    } else if (scenario == "busy") {
        say("ready");
        rt.host.sleep_ms(1500);  // one long statement: a close is served after it
        platform::statement_done(rt, 1);
        say("statement done");
    } else if (scenario == "draw") {
        // Draws for ever, a statement a pixel, so that frames keep being built.
        say("ready");
        for (unsigned n = 0;; ++n) {
            rt.screen.set_pixel(static_cast<int>(n % 640), static_cast<int>(n / 640 % 480), n / 307200 + 1);
            platform::statement_done(rt, 2);
        }
    }
    rest(rt);
}

}  // namespace

// Every allocation of the program comes here, and goes back with free, which
// the compiler, seeing new and free paired, would take for a mismatch. Not
// under the address sanitizer, whose own allocation functions of every other
// form would be paired with these.
#ifndef __SANITIZE_ADDRESS__
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    for (;;) {
        if (!this_allocation_fails())
            if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
        const std::new_handler handler = std::get_new_handler();
        if (!handler) throw std::bad_alloc();
        handler();
    }
}

void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
#endif

int main(int argc, char** argv) {
    const char* chosen = std::getenv("E2E_SCENARIO");
    const std::string scenario = chosen ? chosen : "";
    platform::desktop::run_desktop(argc, argv, [scenario](platform::Runtime& rt) { routine(rt, scenario); });
}
