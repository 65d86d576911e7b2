// The supervisor's frame builder: turns the shown screen page into a 32-bit
// BGRA frame and hands it to the window through the frame slots. A screen that
// has not changed since the last frame gives no new frame, so a resting
// program costs neither a conversion nor an upload.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "runtime.h"

namespace platform {

class FrameBuilder {
public:
    // One frame pass. While a mode change holds the builder it only
    // acknowledges the hold. Returns whether a new frame was handed over.
    bool pass(Runtime& rt);

private:
    // Copies the page into the snapshot; whether anything differed.
    bool take_snapshot(const ScreenPage& page);

    std::vector<std::uint8_t> snapshot_;  // palette indexes of the last frame built
    std::array<std::uint32_t, 16> palette_{};
    int width_ = 0;
    int height_ = 0;
    bool undelivered_ = false;  // the snapshot changed but found no slot
};

// Converts palette indexes to BGRA pixels.
void convert_to_bgra(const std::vector<std::uint8_t>& indexes, const std::array<std::uint32_t, 16>& palette,
                     std::vector<std::uint32_t>& pixels);

}  // namespace platform
