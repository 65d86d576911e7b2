#include "numeric_input.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <optional>
#include <string>
#include <string_view>

#include "errors.h"
#include "keys.h"
#include "number_entry.h"
#include "out_of_memory.h"
#include "rest.h"
#include "text_output.h"

namespace platform {

namespace {

constexpr std::int32_t error_start_copy_memory = 516;  // "Critical Error #16"
constexpr std::int32_t error_work_copy_memory = 517;   // "Critical Error #17"
constexpr int key_poll_ms = 10;
constexpr int tab_width = 8;

std::unique_ptr<ScreenPage> copy_of_page(const ScreenPage& page) { return std::make_unique<ScreenPage>(page); }

// A copy of the screen page, or the fatal out-of-memory error.
std::unique_ptr<ScreenPage> copy_screen(Runtime& rt, const PageCopier& copy_page, std::int32_t fatal_error) {
    AllocationPlace place(fatal_error);
    try {
        return copy_page(rt.screen);
    } catch (const std::bad_alloc&) {
        raise_error(rt, fatal_error);  // ends the process
    }
    std::abort();
}

// The input's cursor: the cell at the text cursor XOR the foreground colour.
void toggle_cursor_block(ScreenPage& page) {
    const int x0 = (page.cursor_column - 1) * cell_width;
    const int y0 = (page.cursor_row - 1) * cell_height;
    for (int y = y0; y < y0 + cell_height; ++y)
        for (int x = x0; x < x0 + cell_width; ++x) page.set_pixel(x, y, page.pixel(x, y) ^ page.foreground_colour);
}

class NumberInput {
public:
    NumberInput(Runtime& rt, float& target, std::unique_ptr<ScreenPage> start, std::unique_ptr<ScreenPage> work)
        : rt_(rt), target_(target), start_(std::move(start)), work_(std::move(work)) {
        target_ = entry_.value();
    }

    // Acts on keys until Enter (true) or a stop request (false).
    bool run() {
        for (;;) {
            const std::optional<std::uint8_t> key = wait_for_key();
            if (!key) return false;
            switch (*key) {
                case 13: return true;
                case 8:
                    if (entry_.erase_last()) {
                        rebuild_screen();
                        target_ = entry_.value();
                    }
                    break;
                case 7: print_string(rt_, "\a", false); break;
                case 9: blanks_owed_ = tab_width - static_cast<int>(entry_.text().size() % tab_width); break;
                case 10: case 11: case 12: case 28: case 29: case 30: case 31: break;
                default: type(static_cast<char>(*key)); break;
            }
        }
    }

private:
    // The next one-character key, or nothing when a stop is requested.
    std::optional<std::uint8_t> wait_for_key() {
        for (;;) {
            if (!block_shown_) {
                toggle_cursor_block(rt_.screen);
                block_shown_ = true;
            }
            const std::string key = next_key();
            if (rt_.flags.stop_requested.load(std::memory_order_acquire) != 0) return std::nullopt;
            if (key.size() != 1) continue;  // none, or an arrow or function key
            toggle_cursor_block(rt_.screen);
            block_shown_ = false;
            return static_cast<std::uint8_t>(key[0]);
        }
    }

    // A blank a Tab still owes, with no pause; otherwise the key read after
    // the poll's sleep, if any.
    std::string next_key() {
        if (blanks_owed_ > 0) {
            --blanks_owed_;
            return std::string(1, ' ');
        }
        key_poll_.sleep();
        std::string key = inkey_string(rt_);
        if (!key.empty()) key_poll_.found();
        return key;
    }

    // Echoes the character and keeps it when the entry stays valid.
    void type(char c) {
        if (entry_.is_full()) return;
        print_string(rt_, std::string_view(&c, 1), false);
        if (entry_.append(c)) target_ = entry_.value();
        else rebuild_screen();
    }

    // The screen as it was before the first key, with the entry printed after the prompt.
    void rebuild_screen() {
        ScreenPage& work = *work_;
        work = *start_;  // pixels, start position and the colours in force at the start
        rt_.text_page = &work;
        for (const char& c : entry_.text()) print_string(rt_, std::string_view(&c, 1), false);
        rt_.text_page = &rt_.screen;
        ScreenPage& screen = rt_.screen;
        screen.copy_pixels_from(work);
        screen.cursor_row = work.cursor_row;
        screen.cursor_column = work.cursor_column;
        // The owed line end goes with the cursor, so the next character starts the next row.
        screen.line_end_pending = work.line_end_pending;
    }

    Runtime& rt_;
    float& target_;
    std::unique_ptr<ScreenPage> start_;
    std::unique_ptr<ScreenPage> work_;
    NumberEntry entry_;
    PollingSleep key_poll_{rt_, key_poll_ms};
    int blanks_owed_ = 0;
    bool block_shown_ = false;
};

// Waits, within a few frame passes, for the builder to hand over one more frame.
void let_one_frame_be_built(Runtime& rt) {
    if (!rt.fence.builder_running.load(std::memory_order_acquire)) return;
    const std::uint64_t before = rt.frames.last_number();
    for (int waited = 0; waited < 100 && rt.frames.last_number() == before; ++waited) rt.host.sleep_ms(1);
}

}  // namespace

void input_values(Runtime& rt, float& target, bool line_end) { input_values(rt, target, line_end, copy_of_page); }

void input_values(Runtime& rt, float& target, bool line_end, const PageCopier& copy_page) {
    if (rt.error_is_pending()) return;
    const bool auto_display_was_on = rt.fence.auto_display.exchange(true);
    std::unique_ptr<ScreenPage> start = copy_screen(rt, copy_page, error_start_copy_memory);
    std::unique_ptr<ScreenPage> work = copy_screen(rt, copy_page, error_work_copy_memory);
    NumberInput input(rt, target, std::move(start), std::move(work));
    if (!input.run()) return;  // stopping: no line end; the caller parks
    if (line_end) print_string(rt, "", true);
    if (!auto_display_was_on) {
        let_one_frame_be_built(rt);
        rt.fence.auto_display.store(false);
    }
}

}  // namespace platform
