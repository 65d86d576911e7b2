/*
 * Asks for one full-screen change at a time and recognises its arrival by size: entering saves the
 * window's size and awaits the screen's, and leaving awaits that saved size.
 */
#include "full_screen_changes.h"

namespace platform {

FullScreenChanges::Ask FullScreenChanges::next(DisplayMode mode, bool full_screen, Size window, Size screen) {
    if (changing() || is_full_screen(mode) == full_screen) return Ask::nothing;
    if (full_screen) {
        awaited_ = window_size_;
        return Ask::leave;
    }
    window_size_ = window;
    awaited_ = screen;
    return Ask::enter;
}

bool FullScreenChanges::reshaped(Size window) {
    if (!changing()) return false;
    if (window == *awaited_) awaited_.reset();
    return true;
}

}  // namespace platform
