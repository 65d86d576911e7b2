/*
 * Passes frames between one builder thread and one window thread with atomic slot states and no
 * lock. The builder claims a free slot, or else the oldest ready one, writes it and publishes it
 * under the next number. The window claims the newest ready slot numbered above the shown one and
 * frees the slot it showed before, so one slot stays shown while the others cycle.
 */
#include "frame_slots.h"

#include "screen_page.h"

namespace platform {

FrameSlots::FrameSlots() {
    // Reserving the largest size up front lets the later resize in convert_to_bgra stay within
    // capacity without reallocating.
    for (Slot& slot : slots_) slot.frame.pixels.reserve(static_cast<std::size_t>(graphics_width) * graphics_height);
}

int FrameSlots::slot_of(const Frame* frame) const {
    for (int i = 0; i < count; ++i)
        if (&slots_[i].frame == frame) return i;
    return -1;
}

bool FrameSlots::claim(int index, SlotState from, SlotState to) {
    return slots_[index].state.compare_exchange_strong(from, to, std::memory_order_acq_rel);
}

Frame* FrameSlots::begin_write() {
    // The window may take a ready slot at the same moment: every claim is a
    // compare-and-swap, and a lost race just means looking again.
    for (int attempt = 0; attempt < 8; ++attempt) {
        for (int i = 0; i < count; ++i)
            if (claim(i, SlotState::free, SlotState::being_written)) return &slots_[i].frame;
        // With no free slot, the oldest ready frame is overwritten, since the window always takes
        // a newer one first.
        int oldest = -1;
        std::uint64_t oldest_number = 0;
        for (int i = 0; i < count; ++i) {
            if (slots_[i].state.load(std::memory_order_acquire) != SlotState::ready) continue;
            const std::uint64_t n = slots_[i].number.load(std::memory_order_relaxed);
            if (oldest < 0 || n < oldest_number) oldest = i, oldest_number = n;
        }
        if (oldest >= 0 && claim(oldest, SlotState::ready, SlotState::being_written)) return &slots_[oldest].frame;
    }
    return nullptr;
}

void FrameSlots::finish_write(Frame* frame) {
    Slot& slot = slots_[slot_of(frame)];
    const std::uint64_t n = last_number_.load(std::memory_order_relaxed) + 1;
    // The number is stored before the ready state is released, so a reader that sees the slot
    // ready also sees its number and pixels.
    slot.number.store(n, std::memory_order_relaxed);
    slot.state.store(SlotState::ready, std::memory_order_release);
    last_number_.store(n, std::memory_order_release);
}

bool FrameSlots::newer_ready() const {
    const std::uint64_t shown = shown_number();
    for (const Slot& slot : slots_)
        if (slot.state.load(std::memory_order_acquire) == SlotState::ready &&
            slot.number.load(std::memory_order_relaxed) > shown)
            return true;
    return false;
}

const Frame* FrameSlots::take_newest() {
    for (;;) {
        const std::uint64_t shown = shown_number();
        int newest = -1;
        // Starting at the shown number skips ready slots that are not newer. With frame 5 shown
        // and frames 6 and 7 ready, 7 is taken, and 6 stays ready until the builder reuses it as
        // the oldest.
        std::uint64_t newest_number = shown;
        for (int i = 0; i < count; ++i) {
            if (slots_[i].state.load(std::memory_order_acquire) != SlotState::ready) continue;
            const std::uint64_t n = slots_[i].number.load(std::memory_order_relaxed);
            if (n > newest_number) newest = i, newest_number = n;
        }
        if (newest < 0) return nullptr;
        if (!claim(newest, SlotState::ready, SlotState::shown)) continue;  // the builder took it back
        // The builder may have rewritten the slot between the look and the
        // claim; the number read now belongs to the frame taken.
        const std::uint64_t taken = slots_[newest].number.load(std::memory_order_relaxed);
        if (shown_ >= 0) slots_[shown_].state.store(SlotState::free, std::memory_order_release);
        shown_ = newest;
        shown_number_.store(taken, std::memory_order_release);
        return &slots_[newest].frame;
    }
}

}  // namespace platform
