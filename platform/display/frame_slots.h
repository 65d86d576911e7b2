// Three frame slots that carry 32-bit frames from the frame builder (the
// supervisor thread) to the window thread without a lock. Each slot is free,
// being written, ready or shown; every finished frame gets the next 64-bit
// frame number, and the window always takes the newest ready frame.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

namespace platform {

enum class SlotState : std::uint8_t { free, being_written, ready, shown };

// One frame: BGRA pixels (0xAARRGGBB words), row by row from the top.
struct Frame {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

class FrameSlots {
public:
    static constexpr int count = 3;

    // Each slot's pixels are allocated once, for the largest screen.
    FrameSlots();

    // Builder side (one thread). A free slot, or else the oldest ready one;
    // nullptr only if none is either. The frame is the builder's until finished.
    Frame* begin_write();
    // Hands the frame over with the next frame number.
    void finish_write(Frame* frame);

    // Window side (one thread). The newest ready frame newer than the one shown:
    // it becomes the shown one and the slot shown before is freed. nullptr when
    // nothing newer is ready.
    const Frame* take_newest();
    // Whether take_newest would give a frame.
    bool newer_ready() const;
    // Number of the frame shown (0 before the first).
    std::uint64_t shown_number() const { return shown_number_.load(std::memory_order_acquire); }
    // Number of the last frame handed over (0 before the first).
    std::uint64_t last_number() const { return last_number_.load(std::memory_order_acquire); }

private:
    struct Slot {
        std::atomic<SlotState> state{SlotState::free};
        std::atomic<std::uint64_t> number{0};
        Frame frame;
    };
    int slot_of(const Frame* frame) const;
    bool claim(int index, SlotState from, SlotState to);

    std::array<Slot, count> slots_;
    std::atomic<std::uint64_t> last_number_{0};   // written by the builder
    std::atomic<std::uint64_t> shown_number_{0};  // written by the window
    int shown_ = -1;                              // window thread only
};

}  // namespace platform
