// How the window follows the screen: the aspect rule after a resize, the fit
// to a new frame size, and where the frame is drawn in the client area.
#pragma once

#include <optional>
#include <vector>

namespace platform {

struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size&) const = default;
};

// The window's sizing state, kept by the window thread.
class WindowSizing {
public:
    // One sizing pass, at a display pass that shows a new frame or follows a
    // resize (windowed mode only). Returns the size to reshape the window to:
    // never the size it has, nor one asked for and not yet reached. A size
    // that was asked for is the window's own doing when it arrives, not the
    // user's: the aspect rule leaves it be. So resizes that overlap settle.
    std::optional<Size> pass(Size window, Size frame, int scaling_mode, bool resize_allowed);

    float last_reshape_aspect() const { return last_reshape_aspect_; }

private:
    // Whether the size was asked for; it and those asked before it are done.
    bool arrived_as_asked(Size window);
    std::optional<Size> ask(Size size, Size window);

    float last_reshape_aspect_ = 1.6f;  // 640 / 400, the size at creation
    Size previous_window_{640, 400};
    Size previous_frame_{640, 400};
    std::vector<Size> asked_;  // sizes asked for, oldest first, not yet reached
};

// The display modes that Alt+Enter cycles through, in order.
enum class DisplayMode { window, full_stretched, full_stretched_smooth, full_aspect, full_aspect_smooth };

DisplayMode next_display_mode(DisplayMode mode);
bool is_full_screen(DisplayMode mode);

struct Placement {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool smooth = false;  // linear interpolation instead of nearest pixels
};

// Where the frame goes in a client area of the given size.
Placement place_frame(Size client, Size frame, int scaling_mode, DisplayMode mode);

}  // namespace platform
