#include "frame_builder.h"

#include <atomic>

namespace platform {

void convert_to_bgra(const std::vector<std::uint8_t>& indexes, const std::array<std::uint32_t, 16>& palette,
                     std::vector<std::uint32_t>& pixels) {
    pixels.resize(indexes.size());
    for (std::size_t i = 0; i < indexes.size(); ++i) pixels[i] = palette[indexes[i] & 15u];
}

bool FrameBuilder::take_snapshot(const ScreenPage& page) {
    bool changed = page.width != width_ || page.height != height_ || page.screen_palette != palette_;
    width_ = page.width;
    height_ = page.height;
    palette_ = page.screen_palette;
    const std::size_t size = page.pixels.size();
    if (snapshot_.size() != size) {
        snapshot_.assign(size, 0);
        changed = true;
    }
    // The program thread draws meanwhile: every pixel is read once, as the
    // atomic byte it is, and compared with the last frame's.
    auto* source = const_cast<std::uint8_t*>(page.pixels.data());
    std::uint8_t differs = 0;
    for (std::size_t i = 0; i < size; ++i) {
        const std::uint8_t value = std::atomic_ref<std::uint8_t>(source[i]).load(std::memory_order_relaxed);
        differs |= static_cast<std::uint8_t>(value ^ snapshot_[i]);
        snapshot_[i] = value;
    }
    return changed || differs != 0;
}

bool FrameBuilder::pass(Runtime& rt) {
    FrameFence& fence = rt.fence;
    if (fence.hold.load(std::memory_order_seq_cst)) {
        fence.acknowledged.store(true, std::memory_order_release);
        return false;
    }
    if (!fence.auto_display.load(std::memory_order_relaxed)) return false;
    if (!take_snapshot(rt.screen) && !undelivered_ && rt.frames.last_number() != 0) return false;
    Frame* frame = rt.frames.begin_write();
    undelivered_ = frame == nullptr;
    if (!frame) return false;
    frame->width = width_;
    frame->height = height_;
    convert_to_bgra(snapshot_, palette_, frame->pixels);
    rt.frames.finish_write(frame);
    return true;
}

}  // namespace platform
