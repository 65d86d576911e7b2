/*
 * Carries out the screen statements. A change to mode 12 holds the supervisor's frame builder off
 * the shown page, makes that page a blank 640 x 480 graphics page and then releases the builder,
 * while colours, title and resize setting are stored. All but the resize setting do nothing while
 * an error is pending.
 */
#include "screen.h"

#include "errors.h"

namespace platform {

namespace {

// Keeps the supervisor's frame builder off the screen while it is replaced:
// the supervisor acknowledges the hold at once.
void hold_frame_builder(Runtime& rt) {
    auto& fence = rt.fence;
    // Cleared before the hold rises, so an acknowledgement left from an earlier change cannot end
    // the wait below.
    fence.acknowledged.store(false, std::memory_order_relaxed);
    fence.hold.store(true, std::memory_order_seq_cst);
    // Wakes a resting or sleeping supervisor so it sees the hold now rather than at its next pass.
    rt.wakes.supervisor.advance();
    // With no builder running nothing would acknowledge, so nothing is waited for.
    if (!fence.builder_running.load(std::memory_order_acquire)) return;
    while (!fence.acknowledged.load(std::memory_order_acquire)) fence.acknowledged.wait(false, std::memory_order_acquire);
}

// The supervisor builds the new screen's first frame at once.
void release_frame_builder(Runtime& rt) {
    rt.fence.hold.store(false, std::memory_order_release);
    rt.wakes.supervisor.advance();
}

void make_graphics_page(Runtime& rt, ScreenPage& page) {
    page.mode = 12;
    page.make_blank(graphics_width, graphics_height);
    for (int i = 0; i < 16; ++i) page.screen_palette[i] = rt.palette[i];
    page.foreground_colour = 15;
    page.background_colour = 0;
    page.cursor_row = 1;
    page.cursor_column = 1;
    page.line_end_pending = false;
    page.view_top_row = 1;
    // 480 / 16 gives 30 rows; the print view stops at row 29, so row 30 never scrolls.
    page.view_bottom_row = graphics_height / cell_height - 1;
    page.clip_rectangle = ClipRectangle{};
}

}  // namespace

void set_screen_mode(Runtime& rt, std::int32_t mode, std::int32_t given) {
    if (rt.error_is_pending() || (given & given_first) == 0) return;
    if (mode == rt.screen.mode) return;
    if (mode != 12) {
        raise_error(rt, error_illegal_function_call);
        return;
    }
    hold_frame_builder(rt);
    make_graphics_page(rt, rt.screen);
    rt.text_page = &rt.screen;
    release_frame_builder(rt);
}

void set_color(Runtime& rt, std::uint32_t foreground, std::uint32_t background, std::uint32_t,
               std::int32_t given) {
    if (rt.error_is_pending()) return;
    // Any given border (mask 4) is refused; a given foreground or background must be 0 to 15.
    if ((given & 4) != 0 || ((given & 1) != 0 && foreground > 15) || ((given & 2) != 0 && background > 15)) {
        raise_error(rt, error_illegal_function_call);
        return;
    }
    if (given & 1) rt.text_page->foreground_colour = foreground;
    if (given & 2) rt.text_page->background_colour = background;
}

void set_window_title(Runtime& rt, std::string_view title) {
    if (rt.error_is_pending()) return;
    rt.window.set_title(title);
    rt.host.title_changed();
}

void set_resize_mode(Runtime& rt, std::int32_t permission, std::int32_t scaling) {
    if (permission == 1) rt.window.resize_allowed.store(true, std::memory_order_relaxed);
    if (permission == 2) rt.window.resize_allowed.store(false, std::memory_order_relaxed);
    rt.window.scaling_mode.store(scaling, std::memory_order_relaxed);
}

}  // namespace platform
