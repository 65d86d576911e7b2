// The supervisor's frame builder: turns the shown screen page into a 32-bit
// BGRA frame and hands it to the window through the frame slots. A page whose
// write count has not moved since the last frame gives no new frame, so a
// resting program costs neither a conversion nor an upload.
#pragma once

#include <cstdint>

#include "runtime.h"

namespace platform {

class FrameBuilder {
public:
    // One frame pass. While a mode change holds the builder it only
    // acknowledges the hold. Returns whether a new frame was handed over.
    bool pass(Runtime& rt);
    // Whether the last frame handed over shows the page as it is now.
    bool up_to_date(const Runtime& rt) const;

private:
    std::uint64_t writes_built_ = 0;  // the page's write count when the last frame was built
    bool built_any_ = false;
    bool undelivered_ = false;  // the page changed but no slot was free
};

// Converts a page's palette indexes to BGRA pixels, reading them as the
// program thread may be writing them.
void convert_to_bgra(const ScreenPage& page, Frame& frame);

}  // namespace platform
