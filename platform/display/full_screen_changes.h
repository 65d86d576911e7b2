// Keeps the window's full-screen state in step with the display mode, one
// change at a time. The window library serves a change later, at the end of
// its loop's pass, and on entering full screen keeps the window's size as it
// last heard of it to come back to: a change asked for before the one before
// it has arrived would be merged with it, or would bring back the screen's size.
#pragma once

#include <optional>

#include "window_sizing.h"

namespace platform {

class FullScreenChanges {
public:
    enum class Ask { nothing, enter, leave };

    // What to ask of the window library so that the window follows the mode,
    // given whether it is full screen as far as the library knows, its size
    // and the screen's. Nothing while a change is on its way.
    Ask next(DisplayMode mode, bool full_screen, Size window, Size screen);
    // The window reached a size. True when a change is on its way: the size
    // is the change's doing, not the user's. The change has arrived when the
    // window has the size it brings.
    bool reshaped(Size window);
    // The change on its way brought no size in time (the window had that size
    // already, or a window manager chose another): it counts as arrived.
    void give_up() { awaited_.reset(); }
    bool changing() const { return awaited_.has_value(); }

private:
    std::optional<Size> awaited_;  // the size the change on its way brings
    Size window_size_;             // the window's size before full screen
};

}  // namespace platform
