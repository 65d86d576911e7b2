// The services the runtime needs from the machine it runs on: time, sleeping,
// resting until something happens, dialogs and ending the process. The real
// program uses the desktop host; tests use a headless host with a virtual
// clock and scripted dialog answers.
#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "wake_signal.h"

namespace platform {

enum class DialogAnswer { yes, no };

// A block() without a time limit.
inline constexpr std::int64_t no_deadline = std::numeric_limits<std::int64_t>::max();

class Host {
public:
    virtual ~Host() = default;

    // Milliseconds since the process started.
    virtual std::int64_t clock_ms() = 0;
    // Sleeps the calling thread; 0 gives up the rest of its time slice.
    virtual void sleep_ms(int ms) = 0;

    // Whether block() can wait for a signal. A host whose clock is not real
    // time cannot: its threads sleep slice by slice instead, as a poll does.
    virtual bool can_block() const { return false; }
    // Blocks until the signal moves away from seen or the clock reaches
    // until_ms (no_deadline: no limit); returns whether the signal moved. A
    // host that cannot block returns false at once.
    virtual bool block(const WakeSignal&, std::uint32_t /*seen*/, std::int64_t /*until_ms*/) { return false; }

    // The Yes/No box of a run-time error; blocks until answered.
    virtual DialogAnswer error_dialog(const std::string& caption, const std::string& text) = 0;
    // An OK box ("Critical Error ...", "Alert"); blocks until answered or not shown.
    virtual void ok_dialog(const std::string& caption, const std::string& text) = 0;

    // Ends the whole process with the exit code; never returns.
    [[noreturn]] virtual void exit_process(int code) = 0;
    // Called by the parked program thread instead of sleeping for good, once it
    // has marked itself stopped; never returns.
    [[noreturn]] virtual void park_forever() = 0;

    // The window title changed (the host applies it when a window exists).
    virtual void title_changed() {}
    // A new frame is ready for the window.
    virtual void frame_handed_over() {}
};

}  // namespace platform
