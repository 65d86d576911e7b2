// Screen mode, colours, window title and resize setting.
#pragma once

#include <cstdint>
#include <string_view>

#include "runtime.h"

namespace platform {

inline constexpr std::int32_t given_first = 1;

// Only mode 12 (640 x 480, 16 colours) is served.
void set_screen_mode(Runtime& rt, std::int32_t mode, std::int32_t given);
void set_color(Runtime& rt, std::uint32_t foreground, std::uint32_t background, std::uint32_t border,
               std::int32_t given);
void set_window_title(Runtime& rt, std::string_view title);
void set_resize_mode(Runtime& rt, std::int32_t permission, std::int32_t scaling);

}  // namespace platform
