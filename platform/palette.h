// The default VGA palette and the 8 x 16 glyph font the runtime starts with.
#pragma once

#include <array>
#include <cstdint>

namespace platform {

// 256 entries 0x00RRGGBB: 6-bit DAC levels scaled by 255/63 and rounded.
const std::array<std::uint32_t, 256>& vga_palette();

// 256 glyphs in code-page-437 order, 16 rows of 8 pixels, one byte a pixel
// (0 not set, 255 set). Generated at build time from the console font.
extern const std::array<std::uint8_t, 256 * 128> font_8x16;

}  // namespace platform
