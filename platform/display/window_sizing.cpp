/*
 * Decides which size to ask of the window on each pass, and where to draw the frame in it. pass
 * compares the window and frame with the sizes from the last pass and recognises its own requests
 * through the short asked_ list. It then asks either for the user's size bent to the screen's
 * aspect or for the frame's own size. place_frame maps the mode to a target rectangle and whether
 * to smooth.
 */
#include "window_sizing.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace platform {

namespace {

float aspect_of(Size s) { return static_cast<float>(s.width) / static_cast<float>(s.height); }

// A side of at least one pixel: a window of 0 pixels cannot be asked for.
int side(double length) { return std::max(1, static_cast<int>(std::trunc(length))); }

// X refuses a window side above this many pixels (and the program with it).
constexpr int largest_side = 32767;

// The largest size of the aspect that X accepts, when the size is beyond it.
Size within_largest_side(Size size, float aspect) {
    // Example: a height of 40000 at aspect 4/3 becomes 43689 x 32767, and the width check then
    // brings that to 32767 x 24575.
    if (size.height > largest_side) size = {side(largest_side * static_cast<double>(aspect)), largest_side};
    if (size.width > largest_side) size = {largest_side, side(largest_side / static_cast<double>(aspect))};
    return size;
}

// Keeps the screen's aspect, following the dimension the user changed more.
Size keep_aspect(Size window, Size previous, float aspect) {
    const int width_change = std::abs(window.width - previous.width);
    const int height_change = std::abs(window.height - previous.height);
    // Example: 640 x 480 dragged to 700 x 600 changes the height more, so the width follows the
    // height, giving 800 x 600.
    if (width_change > height_change)
        return within_largest_side({window.width, side(static_cast<double>(window.width) / aspect)}, aspect);
    return within_largest_side({side(static_cast<double>(window.height) * aspect), window.height}, aspect);
}

// Sizes asked for that never arrived (a window manager may refuse them) are
// forgotten after a while.
constexpr std::size_t most_sizes_asked = 4;

}  // namespace

std::optional<Size> WindowSizing::pass(Size window, Size frame, int scaling_mode, bool resize_allowed) {
    const Size previous_window = previous_window_;
    const Size previous_frame = previous_frame_;
    // The previous sizes are updated before the empty-size check, so a pass with an empty size
    // still counts as the last one seen.
    previous_window_ = window;
    previous_frame_ = frame;
    if (window.width <= 0 || window.height <= 0 || frame.width <= 0 || frame.height <= 0) return std::nullopt;

    const bool own_doing = arrived_as_asked(window);
    const float screen_aspect = aspect_of(frame);
    const float window_aspect = aspect_of(window);
    // A user reshape with scaling on is bent back to the screen's aspect. Remembering the aspect
    // that was asked for stops the same reshape from being answered again on every pass while the
    // window keeps it.
    if (!own_doing && scaling_mode != 0 && window_aspect != last_reshape_aspect_ && window_aspect != screen_aspect) {
        const Size kept = keep_aspect(window, previous_window, screen_aspect);
        last_reshape_aspect_ = aspect_of(kept);
        return ask(kept, window);
    }
    // Otherwise the window is pulled to the frame's own size when the frame has changed size, or
    // whenever resizing is not allowed.
    if (window != frame && (frame != previous_frame || !resize_allowed)) return ask(frame, window);
    return std::nullopt;
}

bool WindowSizing::arrived_as_asked(Size window) {
    const auto at = std::find(asked_.begin(), asked_.end(), window);
    if (at == asked_.end()) return false;
    // Sizes asked for before the one that arrived are dropped along with it.
    asked_.erase(asked_.begin(), at + 1);
    return true;
}

std::optional<Size> WindowSizing::ask(Size size, Size window) {
    if (size == window || std::find(asked_.begin(), asked_.end(), size) != asked_.end()) return std::nullopt;
    if (asked_.size() == most_sizes_asked) asked_.erase(asked_.begin());
    asked_.push_back(size);
    return size;
}

DisplayMode next_display_mode(DisplayMode mode) {
    switch (mode) {
        case DisplayMode::window: return DisplayMode::full_stretched;
        case DisplayMode::full_stretched: return DisplayMode::full_stretched_smooth;
        case DisplayMode::full_stretched_smooth: return DisplayMode::full_aspect;
        case DisplayMode::full_aspect: return DisplayMode::full_aspect_smooth;
        case DisplayMode::full_aspect_smooth: return DisplayMode::window;
    }
    // A value outside the five named modes falls back to the windowed mode.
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
            // Example: a 640 x 480 frame in a 1920 x 1080 client scales by min(3, 2.25) = 2.25 to
            // 1440 x 1080, placed at left 240, top 0.
            const double scale = std::min(static_cast<double>(client.width) / frame.width,
                                          static_cast<double>(client.height) / frame.height);
            const int width = static_cast<int>(std::lround(frame.width * scale));
            const int height = static_cast<int>(std::lround(frame.height * scale));
            return {(client.width - width) / 2, (client.height - height) / 2, width, height,
                    mode == DisplayMode::full_aspect_smooth};
        }
        case DisplayMode::window: break;
    }
    // In a window with scaling mode 0, the frame is drawn at its own size at the top-left.
    // Otherwise it fills the client and is smoothed only when the two sizes differ.
    if (scaling_mode == 0) return {0, 0, frame.width, frame.height, false};
    return {0, 0, client.width, client.height, client != frame};
}

}  // namespace platform
