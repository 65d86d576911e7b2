#include "program_end.h"

#include "errors.h"
#include "keys.h"
#include "rest.h"
#include "text_output.h"

namespace platform {

namespace {

constexpr int prompt_poll_ms = 100;

// The print view becomes the last text row alone, and a line end in it clears
// that row over its full width; the cursor stays at its column 1.
void clear_last_row(Runtime& rt) {
    ScreenPage& page = *rt.text_page;
    const int last_row = page.height / cell_height;
    page.view_top_row = last_row;
    page.view_bottom_row = last_row;
    page.cursor_row = static_cast<std::int16_t>(last_row);
    page.cursor_column = 1;
    page.line_end_pending = false;
    print_newline(rt);
}

void discard_waiting_keys(Runtime& rt) {
    while (!inkey_string(rt).empty()) rt.host.sleep_ms(0);
}

}  // namespace

void program_end(Runtime& rt) {
    clear_last_row(rt);
    print_string(rt, "Press any key to continue", false);
    discard_waiting_keys(rt);
    PollingSleep prompt_poll(rt, prompt_poll_ms);
    for (;;) {
        prompt_poll.sleep();
        if (rt.flags.stop_requested.load(std::memory_order_acquire) != 0) park_program_thread(rt);
        if (!inkey_string(rt).empty()) break;
    }
    rt.flags.program_ended.store(1, std::memory_order_release);
    park_program_thread(rt);
}

}  // namespace platform
