#include "runtime.h"

#include "palette.h"

namespace platform {

Runtime::Runtime(Host& h) : host(h), text_page(&screen) {
    const auto& vga = vga_palette();
    for (std::size_t i = 0; i < palette.size(); ++i) palette[i] = vga[i] | 0xFF000000u;
    for (int i = 0; i < 16; ++i) screen.screen_palette[i] = palette[i];
}

}  // namespace platform
