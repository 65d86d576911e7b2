// The host of the desktop program: a steady clock since the process started,
// real sleeping and resting, message boxes shown by the window, and ending the
// process. What the window must serve wakes the window thread.
#pragma once

#include <atomic>
#include <ctime>

#include "dialog_channel.h"
#include "steady_clock_host.h"
#include "window_waker.h"

namespace platform::desktop {

class DesktopHost : public SteadyClockHost {
public:
    DesktopHost() : dialogs([this] { window_waker.wake(); }) {}

    DialogAnswer error_dialog(const std::string& caption, const std::string& text) override;
    void ok_dialog(const std::string& caption, const std::string& text) override;
    [[noreturn]] void exit_process(int code) override;
    [[noreturn]] void park_forever() override;
    void title_changed() override;
    void frame_handed_over() override { window_waker.wake(); }

    // Fixes where the wall-clock second in which the program started began,
    // on the host's clock, from the wall clock's fraction of a second.
    void fix_time_base();

    // Whether the title changed since the last call (window thread).
    bool take_title_change() { return title_changed_.exchange(false, std::memory_order_acq_rel); }

    WindowWaker window_waker;
    DialogChannel dialogs;

private:
    std::time_t time_base_second_ = 0;  // the wall-clock second that began at time_base_ms_
    std::int64_t time_base_ms_ = 0;
    std::atomic<bool> title_changed_{false};
};

}  // namespace platform::desktop
