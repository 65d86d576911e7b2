#include "palette.h"

namespace platform {

namespace {

struct Dac {
    int r, g, b;
};

std::uint32_t scaled(Dac d) {
    auto level = [](int k) { return static_cast<std::uint32_t>((k * 255 + 31) / 63); };
    return level(d.r) << 16 | level(d.g) << 8 | level(d.b);
}

std::array<std::uint32_t, 256> build_palette() {
    std::array<std::uint32_t, 256> p{};
    // The 16 colours of the text and 16-colour modes.
    const Dac base[16] = {{0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},
                          {42, 0, 0},   {42, 0, 42},  {42, 21, 0},  {42, 42, 42},
                          {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
                          {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};
    int i = 0;
    for (const Dac& d : base) p[i++] = scaled(d);
    // A grey ramp.
    const int grey[16] = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};
    for (int g : grey) p[i++] = scaled({g, g, g});
    // Nine rings of 24 hues: three intensities, each at three saturations.
    const int levels[9][5] = {{0, 16, 31, 47, 63},  {31, 39, 47, 55, 63}, {45, 49, 54, 58, 63},
                              {0, 7, 14, 21, 28},   {14, 17, 21, 24, 28}, {20, 22, 24, 26, 28},
                              {0, 4, 8, 12, 16},    {8, 10, 12, 14, 16},  {11, 12, 13, 15, 16}};
    for (const auto& l : levels) {
        const int lo = l[0], hi = l[4];
        for (int k = 0; k < 4; ++k) p[i++] = scaled({l[k], lo, hi});      // blue to magenta
        for (int k = 4; k > 0; --k) p[i++] = scaled({hi, lo, l[k]});      // magenta to red
        for (int k = 0; k < 4; ++k) p[i++] = scaled({hi, l[k], lo});      // red to yellow
        for (int k = 4; k > 0; --k) p[i++] = scaled({l[k], hi, lo});      // yellow to green
        for (int k = 0; k < 4; ++k) p[i++] = scaled({lo, hi, l[k]});      // green to cyan
        for (int k = 4; k > 0; --k) p[i++] = scaled({lo, l[k], hi});      // cyan to blue
    }
    // The last eight entries stay black.
    return p;
}

}  // namespace

const std::array<std::uint32_t, 256>& vga_palette() {
    static const std::array<std::uint32_t, 256> palette = build_palette();
    return palette;
}

}  // namespace platform
