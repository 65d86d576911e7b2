/*
 * Draws text on the text page as opaque 8 x 16 glyph cells and keeps its cursor, its deferred line
 * end and the print view's scroll. The print-statement helpers run the wrap check before each item
 * and end with a line end or a zone.
 */
#include "text_output.h"

#include <algorithm>
#include <initializer_list>

#include "errors.h"
#include "palette.h"

namespace platform {

namespace {

constexpr int last_column = 80;
constexpr int zone_width = 14;
constexpr int last_zone_start = last_column - zone_width + 1;  // 67

void scroll_print_view(ScreenPage& page) {
    const int top = (page.view_top_row - 1) * cell_height;
    const int bottom = page.view_bottom_row * cell_height;  // one past the view's last pixel row
    // Each pixel row takes the one a cell below it; with view rows 1 to 29 (pixels 0 to 463), rows
    // 0 to 447 are copied and 448 to 463 blanked.
    for (int y = top; y + cell_height < bottom; ++y)
        for (int x = 0; x < page.width; ++x) page.set_pixel(x, y, page.pixel(x, y + cell_height));
    for (int y = std::max(top, bottom - cell_height); y < bottom; ++y)
        for (int x = 0; x < page.width; ++x) page.set_pixel(x, y, page.background_colour);
}

// Each item of a print statement: the fit check, then the item itself.
void print_items(Runtime& rt, std::initializer_list<std::string_view> items) {
    for (std::string_view item : items) {
        print_wrap_check(rt, item);
        print_string(rt, item, false);
    }
}

}  // namespace

void print_wrap_check(Runtime& rt, std::string_view item) {
    const ScreenPage& page = *rt.text_page;
    if (page.line_end_pending || page.cursor_column == 1) return;
    // At column 75 a 7-byte item would end at pixel 592 + 56 = 648, past 640, so a line end comes
    // first; a 6-byte item ends at 640 and fits.
    if ((page.cursor_column - 1) * 8 + 8 * static_cast<long long>(item.size()) > 640) print_newline(rt);
}

void print_string(Runtime& rt, std::string_view text, bool line_end) {
    if (rt.error_is_pending()) return;
    ScreenPage& page = *rt.text_page;
    // Text turns a pending line end into a real one before drawing; an empty string asking for a
    // line end only drops it, so a line filled to column 80 gets one line end, not two.
    if (page.line_end_pending) {
        if (!text.empty()) {
            page.line_end_pending = false;
            print_newline(rt);
        } else if (line_end) {
            page.line_end_pending = false;
        }
    }
    bool ended_with_line_end = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto code = static_cast<std::uint8_t>(text[i]);
        ended_with_line_end = false;
        // Code 7 draws nothing and leaves the cursor where it is; it pauses 250 ms.
        if (code == 7) {
            rt.host.sleep_ms(250);
            continue;
        }
        draw_glyph(rt, code);
        ++page.cursor_column;
        if (page.cursor_column == last_column + 1) {
            // Past column 80, more text or a requested line end wraps at once; the last byte of
            // text without one leaves the cursor on column 80 with the line end pending.
            if (line_end || i + 1 < text.size()) {
                print_newline(rt);
                ended_with_line_end = true;
            } else {
                page.cursor_column = last_column;
                page.line_end_pending = true;
            }
        }
    }
    if (line_end && !ended_with_line_end) print_newline(rt);
}

void draw_glyph(Runtime& rt, std::uint8_t code) {
    ScreenPage& page = *rt.text_page;
    const int x0 = (page.cursor_column - 1) * cell_width;
    const int y0 = (page.cursor_row - 1) * cell_height;
    const std::uint8_t* glyph = &font_8x16[static_cast<std::size_t>(code) * 128];
    for (int r = 0; r < cell_height; ++r)
        for (int c = 0; c < cell_width; ++c)
            page.set_pixel(x0 + c, y0 + r, glyph[r * 8 + c] ? page.foreground_colour : page.background_colour);
}

void print_newline(Runtime& rt) {
    ScreenPage& page = *rt.text_page;
    ++page.cursor_row;
    page.cursor_column = 1;
    if (page.cursor_row > page.view_bottom_row) {
        scroll_print_view(page);
        page.cursor_row = static_cast<std::int16_t>(page.view_bottom_row);
    }
}

void print_next_zone(Runtime& rt) {
    ScreenPage& page = *rt.text_page;
    if (page.line_end_pending) {
        page.line_end_pending = false;
        print_newline(rt);
        return;
    }
    // At least one blank, then blanks until the cursor starts a zone (columns 1, 15, 29, 43 or 57)
    // or reaches column 80, so from column 60 they run to 80. A pending error ends the loop, since
    // blanks then print nothing.
    do {
        print_string(rt, " ", false);
    } while (!(((page.cursor_column - 1) % zone_width == 0 && page.cursor_column <= last_zone_start) ||
               page.cursor_column >= last_column) && !rt.error_is_pending());
}

void locate_cursor(Runtime& rt, std::int32_t row, std::int32_t column, std::int32_t given) {
    if (rt.error_is_pending()) return;
    ScreenPage& page = *rt.text_page;
    const int screen_rows = page.height / cell_height;
    // The page's last row (height / 16: 30 on the graphics page, 25 on the start-up page) is
    // accepted even below the print view.
    if ((given & 1) != 0 && (row < page.view_top_row || (row > page.view_bottom_row && row != screen_rows))) {
        raise_error(rt, error_illegal_function_call);
        return;
    }
    if ((given & 2) != 0 && (column < 1 || column > last_column)) {
        raise_error(rt, error_illegal_function_call);
        return;
    }
    if (given & 1) page.cursor_row = static_cast<std::int16_t>(row);
    if (given & 2) page.cursor_column = static_cast<std::int16_t>(column);
    page.line_end_pending = false;
}

void print_item_line(Runtime& rt, std::string_view item) {
    if (rt.error_is_pending()) return;
    print_items(rt, {item});
    print_string(rt, "", true);
}

void print_items_zone(Runtime& rt, std::string_view a, std::string_view b) {
    if (rt.error_is_pending()) return;
    print_items(rt, {a, b});
    print_next_zone(rt);
}

void print_items_line(Runtime& rt, std::string_view a, std::string_view b) {
    if (rt.error_is_pending()) return;
    print_items(rt, {a, b});
    print_string(rt, "", true);
}

}  // namespace platform
