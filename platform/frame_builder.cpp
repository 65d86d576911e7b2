/*
 * Builds the window's BGRA frames from the program's screen page. pass checks the fence, then
 * take_snapshot copies the page's palette indexes. A frame slot is filled, through the 16-colour
 * palette, only when something changed, an earlier change found no slot, or the slots report no
 * frame yet. The snapshot, size and palette kept between passes are what the next pass compares
 * against.
 */
#include "frame_builder.h"

#include <atomic>

namespace platform {

void convert_to_bgra(const std::vector<std::uint8_t>& indexes, const std::array<std::uint32_t, 16>& palette,
                     std::vector<std::uint32_t>& pixels) {
    pixels.resize(indexes.size());
    // Only the low four bits of an index pick the colour, so any byte stays inside the 16-entry
    // palette.
    for (std::size_t i = 0; i < indexes.size(); ++i) pixels[i] = palette[indexes[i] & 15u];
}

bool FrameBuilder::take_snapshot(const ScreenPage& page) {
    bool changed = page.width != width_ || page.height != height_ || page.screen_palette != palette_;
    width_ = page.width;
    height_ = page.height;
    palette_ = page.screen_palette;
    const std::size_t size = page.pixels.size();
    if (snapshot_.size() != size) {
        // A snapshot of a new size is zeroed and counted as changed, since the word comparison
        // below could miss pages that happen to match zeros.
        snapshot_.assign(size, 0);
        changed = true;
    }
    // The program thread draws meanwhile: the page is read with relaxed atomic
    // loads, eight pixels a word (page sizes are multiples of 8), compared with
    // the last frame's while nothing differs and copied from the first difference on.
    using Word = std::uint64_t __attribute__((may_alias));
    const auto* source = reinterpret_cast<const Word*>(page.pixels.data());
    auto* kept = reinterpret_cast<Word*>(snapshot_.data());
    const std::size_t words = size / sizeof(Word);
    std::size_t i = 0;
    while (i < words && __atomic_load_n(source + i, __ATOMIC_RELAXED) == kept[i]) ++i;
    const bool differs = i < words;
    for (; i < words; ++i) kept[i] = __atomic_load_n(source + i, __ATOMIC_RELAXED);
    return changed || differs;
}

bool FrameBuilder::pass(Runtime& rt) {
    FrameFence& fence = rt.fence;
    if (fence.hold.load(std::memory_order_seq_cst)) {
        // Tells whoever set the hold that a pass saw it and built nothing.
        fence.acknowledged.store(true, std::memory_order_release);
        return false;
    }
    if (!fence.auto_display.load(std::memory_order_relaxed)) return false;
    // Skips only when the page matched, no earlier change is waiting for a slot, and a frame has
    // already been numbered.
    if (!take_snapshot(rt.screen) && !undelivered_ && rt.frames.last_number() != 0) return false;
    Frame* frame = rt.frames.begin_write();
    // Remembering the failure makes the next pass retry even if the page stays the same.
    undelivered_ = frame == nullptr;
    if (!frame) return false;
    frame->width = width_;
    frame->height = height_;
    convert_to_bgra(snapshot_, palette_, frame->pixels);
    rt.frames.finish_write(frame);
    return true;
}

}  // namespace platform
