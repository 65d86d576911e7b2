// The host of the desktop program: a steady clock since the process started,
// real sleeping and resting, message boxes shown by the window, and ending the
// process. What the window must serve wakes the window thread.
#pragma once

#include <atomic>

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

    // Whether the title changed since the last call (window thread).
    bool take_title_change() { return title_changed_.exchange(false, std::memory_order_acq_rel); }

    WindowWaker window_waker;
    DialogChannel dialogs;

private:
    std::atomic<bool> title_changed_{false};
};

}  // namespace platform::desktop
