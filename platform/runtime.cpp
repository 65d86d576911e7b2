/*
 * Sets up the runtime's start-up palette and screen colours, and swaps the window title as a
 * shared string under its mutex, so each reader keeps the string it got.
 */
#include "runtime.h"

#include "palette.h"

namespace platform {

Runtime::Runtime(Host& h) : host(h), text_page(&screen) {
    const auto& vga = vga_palette();
    for (std::size_t i = 0; i < palette.size(); ++i) palette[i] = vga[i] | 0xFF000000u;
    // Only the first 16 entries reach the screen.
    for (int i = 0; i < 16; ++i) screen.screen_palette[i] = palette[i];
}

std::shared_ptr<const std::string> WindowSettings::title() const {
    std::lock_guard lock(title_mutex_);
    return title_;
}

void WindowSettings::set_title(std::string_view text) {
    auto title = std::make_shared<const std::string>(text);
    std::lock_guard lock(title_mutex_);
    title_.swap(title);  // the title it replaces is released after the lock
}

}  // namespace platform
