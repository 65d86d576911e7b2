/*
 * Builds a frame only when automatic display is on and the page's write count has moved past the
 * one last built, or the last pass found no slot.
 */
#include "frame_builder.h"

namespace platform {

void convert_to_bgra(const ScreenPage& page, Frame& frame) {
    frame.width = page.width;
    frame.height = page.height;
    frame.pixels.resize(page.pixels.size());
    std::uint32_t* out = frame.pixels.data();
    for (int y = 0; y < page.height; ++y)
        for (int x = 0; x < page.width; ++x) *out++ = page.screen_palette[page.pixel(x, y) & 15u];
}

bool FrameBuilder::up_to_date(const Runtime& rt) const {
    // With automatic display off, nothing is built, as if the frame were always current.
    if (!rt.fence.auto_display.load(std::memory_order_relaxed)) return true;
    return built_any_ && !undelivered_ && rt.screen.writes.value() == writes_built_;
}

bool FrameBuilder::pass(Runtime& rt) {
    FrameFence& fence = rt.fence;
    if (fence.hold.load(std::memory_order_seq_cst)) {
        fence.acknowledge();
        return false;
    }
    if (up_to_date(rt)) return false;
    Frame* frame = rt.frames.begin_write();
    // A missing slot is remembered, so up_to_date stays false and the next pass retries even if
    // the page is not written again.
    undelivered_ = frame == nullptr;
    if (!frame) return false;
    // Taken before the pixels are read: a write made meanwhile moves it again.
    const std::uint64_t writes = rt.screen.writes.value();
    convert_to_bgra(rt.screen, *frame);
    rt.frames.finish_write(frame);
    writes_built_ = writes;
    built_any_ = true;
    return true;
}

}  // namespace platform
