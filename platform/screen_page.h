// A screen page: its pixels (one palette index a byte) and its text state.
#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

#ifdef WINDING_CHECK_PIXEL_ACCESS
#include <cstdio>
#include <cstdlib>
#endif

namespace platform {

inline constexpr int graphics_width = 640;
inline constexpr int graphics_height = 480;
inline constexpr int cell_width = 8;
inline constexpr int cell_height = 16;

// Counts the writes to a page's pixels, so that the frame builder on another
// thread can tell whether the page changed since its last frame without
// comparing the pixels. Only the drawing thread changes it.
class WriteCount {
public:
    WriteCount() = default;
    WriteCount(const WriteCount& other) : count_(other.value()) {}
    // A page assigned from another has had all its pixels written.
    WriteCount& operator=(const WriteCount&) {
        bump();
        return *this;
    }
    void bump() { count_.store(count_.load(std::memory_order_relaxed) + 1, std::memory_order_release); }
    std::uint64_t value() const { return count_.load(std::memory_order_acquire); }

private:
    std::atomic<std::uint64_t> count_{0};
};

struct ClipRectangle {
    int left = 0, top = 0, right = graphics_width - 1, bottom = graphics_height - 1;
};

struct ScreenPage {
    int mode = 0;  // 0: the start-up 80 x 25 text screen; 12: 640 x 480, 16 colours
    int width = 640;
    int height = 400;
    // Written by the program thread and read by the frame builder without a
    // lock, so every access goes through relaxed atomic references, and every
    // write is counted after it is made.
    std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(640 * 400, 0);
    WriteCount writes;
    std::array<std::uint32_t, 16> screen_palette{};
    std::uint32_t foreground_colour = 15;
    std::uint32_t background_colour = 0;
    std::int16_t cursor_row = 1;
    std::int16_t cursor_column = 1;
    bool line_end_pending = false;
    int view_top_row = 1;
    int view_bottom_row = 24;
    ClipRectangle clip_rectangle;

    std::uint8_t pixel(int x, int y) const {
        auto& cell = const_cast<std::uint8_t&>(pixels[index(x, y)]);
        return std::atomic_ref<std::uint8_t>(cell).load(std::memory_order_relaxed);
    }
    // Every pixel write keeps the low 4 bits of the colour.
    void set_pixel(int x, int y, std::uint32_t colour) {
        std::atomic_ref<std::uint8_t>(pixels[index(x, y)])
            .store(static_cast<std::uint8_t>(colour & 15u), std::memory_order_relaxed);
        writes.bump();
    }
    // All pixels of the other page (of the same size) in one piece.
    void copy_pixels_from(const ScreenPage& other) {
        const std::size_t count = std::min(pixels.size(), other.pixels.size());
        for (std::size_t i = 0; i < count; ++i)
            std::atomic_ref<std::uint8_t>(pixels[i]).store(other.pixels[i], std::memory_order_relaxed);
        writes.bump();
    }
    // A new page of the size, every pixel 0.
    void make_blank(int new_width, int new_height) {
        width = new_width;
        height = new_height;
        pixels.assign(static_cast<std::size_t>(new_width) * static_cast<std::size_t>(new_height), 0);
        writes.bump();
    }
    std::size_t index(int x, int y) const {
#ifdef WINDING_CHECK_PIXEL_ACCESS
        if (x < 0 || x >= width || y < 0 || y >= height) {
            std::fprintf(stderr, "pixel (%d, %d) outside the %d x %d page\n", x, y, width, height);
            std::abort();
        }
#endif
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
    }
};

}  // namespace platform
