/*
 * Decides how the window and the drawn frame relate. pass compares each window and frame size with
 * those of its previous call and returns a size to give the window, or nothing. place_frame
 * computes where the frame sits in the client area and whether it is smoothed.
 */
#include "window_sizing.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace platform {

namespace {

float aspect_of(Size s) { return static_cast<float>(s.width) / static_cast<float>(s.height); }

// Keeps the screen's aspect, following the dimension the user changed more.
Size keep_aspect(Size window, Size previous, float aspect) {
    // Ties go to the height branch. Example: previous window 640x480, window 700x600, frame
    // 640x480: width changes 60 and height 120, so width becomes trunc(600 × 1.333…) = 800, giving
    // 800x600.
    const int width_change = std::abs(window.width - previous.width);
    const int height_change = std::abs(window.height - previous.height);
    if (width_change > height_change)
        return {window.width, static_cast<int>(std::trunc(static_cast<double>(window.width) / aspect))};
    return {static_cast<int>(std::trunc(static_cast<double>(window.height) * aspect)), window.height};
}

}  // namespace

std::optional<Size> WindowSizing::pass(Size window, Size frame, int scaling_mode, bool resize_allowed) {
    // The sizes are recorded before the size check, so a call with a zero size still becomes the
    // baseline for the next call.
    const Size previous_window = previous_window_;
    const Size previous_frame = previous_frame_;
    previous_window_ = window;
    previous_frame_ = frame;
    if (window.width <= 0 || window.height <= 0 || frame.width <= 0 || frame.height <= 0) return std::nullopt;

    const float screen_aspect = aspect_of(frame);
    const float window_aspect = aspect_of(window);
    // Comparing with the last reshape's aspect stops a truncated result, whose aspect can differ
    // slightly from the screen's, from being reshaped again on the next pass.
    if (scaling_mode != 0 && window_aspect != last_reshape_aspect_ && window_aspect != screen_aspect) {
        const Size kept = keep_aspect(window, previous_window, screen_aspect);
        last_reshape_aspect_ = aspect_of(kept);
        return kept;
    }
    // Snaps the window back to the frame's size when the frame has just changed or resizing is not
    // allowed.
    if (window != frame && (frame != previous_frame || !resize_allowed)) return frame;
    return std::nullopt;
}

DisplayMode next_display_mode(DisplayMode mode) {
    switch (mode) {
        case DisplayMode::window: return DisplayMode::full_stretched;
        case DisplayMode::full_stretched: return DisplayMode::full_stretched_smooth;
        case DisplayMode::full_stretched_smooth: return DisplayMode::full_aspect;
        case DisplayMode::full_aspect: return DisplayMode::full_aspect_smooth;
        case DisplayMode::full_aspect_smooth: return DisplayMode::window;
    }
    return DisplayMode::window;
}

bool is_full_screen(DisplayMode mode) { return mode != DisplayMode::window; }

Placement place_frame(Size client, Size frame, int scaling_mode, DisplayMode mode) {
    switch (mode) {
        case DisplayMode::full_stretched:
        case DisplayMode::full_stretched_smooth:
            return {0, 0, client.width, client.height, mode == DisplayMode::full_stretched_smooth};
        case DisplayMode::full_aspect:
        case DisplayMode::full_aspect_smooth: {
            // Example: client 1920x1080, frame 640x480: scale is min(3, 2.25) = 2.25, size
            // 1440x1080, centred at offset (240, 0).
            const double scale = std::min(static_cast<double>(client.width) / frame.width,
                                          static_cast<double>(client.height) / frame.height);
            const int width = static_cast<int>(std::lround(frame.width * scale));
            const int height = static_cast<int>(std::lround(frame.height * scale));
            return {(client.width - width) / 2, (client.height - height) / 2, width, height,
                    mode == DisplayMode::full_aspect_smooth};
        }
        case DisplayMode::window: break;
    }
    if (scaling_mode == 0) return {0, 0, frame.width, frame.height, false};
    return {0, 0, client.width, client.height, client != frame};
}

}  // namespace platform
