// A small program on the desktop runtime for the end-to-end tests: what it
// does is chosen by E2E_SCENARIO, and it reports its progress on standard output.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "errors.h"
#include "keys.h"
#include "screen.h"
#include "start_up.h"
#include "waits.h"

namespace {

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

int main(int argc, char** argv) {
    const char* chosen = std::getenv("E2E_SCENARIO");
    const std::string scenario = chosen ? chosen : "";
    platform::desktop::run_desktop(argc, argv, [scenario](platform::Runtime& rt) { routine(rt, scenario); });
}
