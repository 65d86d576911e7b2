// The one object that owns every piece of runtime state: the screen, the text
// state, the shared flags, the key ring and the window settings. A test makes a
// fresh one; the desktop program makes one at start-up.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "frame_slots.h"
#include "host.h"
#include "screen_page.h"
#include "wake_signal.h"

namespace platform {

// Flags the program, window, timer and supervisor threads share.
struct SharedFlags {
    std::atomic<std::int32_t> event_pending{0};   // service needed after this statement
    std::atomic<std::int32_t> error_pending{0};   // run-time error of the current statement
    std::atomic<std::uint8_t> paused{0};          // Pause / Ctrl+Num Lock
    std::atomic<std::uint8_t> stop_requested{0};  // the process is shutting down
    std::atomic<std::uint8_t> program_ended{0};   // end prompt answered, No, Ctrl+Break
    std::atomic<std::uint32_t> threads_stopped{0};  // bit 1 program parked, bit 2 timer done
    std::atomic<std::uint32_t> current_line{0};   // line shown by the error dialog
    std::atomic<bool> exit_requested{false};      // close button, Ctrl+Break: the supervisor serves it
};

inline constexpr std::uint32_t program_thread_stopped = 1;
inline constexpr std::uint32_t timer_thread_stopped = 2;

// What resting threads wait for. Whoever changes a flag that a resting thread
// looks at advances that thread's signal after the change.
struct Wakes {
    // Keys stored, pause started or ended, stop requested: what the program
    // thread's polls look at.
    WakeSignal program;
    // The program thread stopped resting, a thread stopped, an exit was
    // requested, the frame builder is held or released: what the supervisor
    // looks at while it rests.
    WakeSignal supervisor;
    // The program thread is blocked until something happens (a poll, a held
    // pause, an error box, parked): it writes nothing to the screen meanwhile.
    std::atomic<bool> program_resting{false};
};

// Ring of 16 two-byte entries (character code, scan code) holding at most 15
// keys. One producer (the window thread) and one consumer (the program thread).
struct KeyRing {
    static constexpr int entries = 16;
    std::array<std::uint8_t, 2 * entries> bytes{};
    std::atomic<std::uint8_t> read_position{0};
    std::atomic<std::uint8_t> write_position{0};
};

// What the window thread reads when it shows a frame.
class WindowSettings {
public:
    // The title last set; none before the first. A title is made before the
    // lock is taken and only handed over under it: memory running out raises
    // a box, and the window thread must never wait for this lock meanwhile.
    std::shared_ptr<const std::string> title() const;
    void set_title(std::string_view text);

    std::atomic<bool> resize_allowed{true};
    std::atomic<int> scaling_mode{0};

private:
    mutable std::mutex title_mutex_;
    std::shared_ptr<const std::string> title_;
};

// Keeps the frame builder away from the screen while the mode changes.
struct FrameFence {
    std::atomic<bool> builder_running{false};  // a supervisor thread builds frames
    std::atomic<bool> hold{false};             // raised by the mode change
    std::atomic<bool> acknowledged{false};     // the builder has seen the hold
    std::atomic<bool> auto_display{true};      // frames are built from the shown page

    // Builder side: the hold is seen, and the mode change may go on.
    void acknowledge() {
        acknowledged.store(true, std::memory_order_release);
        acknowledged.notify_all();
    }
};

class Runtime {
public:
    explicit Runtime(Host& host);
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    Host& host;
    SharedFlags flags;
    ScreenPage screen;            // the page that is shown
    ScreenPage* text_page;        // where text output goes (the screen, or an input's work copy)
    std::array<std::uint32_t, 256> palette{};  // start-up copy of the VGA palette, alpha 0xFF
    KeyRing keys;
    WindowSettings window;
    FrameFence fence;
    FrameSlots frames;            // built frames on their way to the window
    Wakes wakes;

    bool error_is_pending() const {
        return flags.error_pending.load(std::memory_order_relaxed) != 0;
    }
};

}  // namespace platform
