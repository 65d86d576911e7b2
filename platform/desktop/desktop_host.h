// The host of the desktop program: a steady clock since the process started,
// real sleeping, message boxes shown by the window, and ending the process.
#pragma once

#include <atomic>
#include <chrono>
#include <ctime>

#include "dialog_channel.h"
#include "host.h"

namespace platform::desktop {

class DesktopHost : public Host {
public:
    DesktopHost();

    std::int64_t clock_ms() override;
    void sleep_ms(int ms) override;
    DialogAnswer error_dialog(const std::string& caption, const std::string& text) override;
    void ok_dialog(const std::string& caption, const std::string& text) override;
    [[noreturn]] void exit_process(int code) override;
    [[noreturn]] void park_forever() override;
    void title_changed() override { title_changed_.store(true, std::memory_order_release); }

    // Waits (at most one second) for the wall-clock second to change, so that
    // the clock and the wall clock start a second together.
    void fix_time_base();

    // Whether the title changed since the last call (window thread).
    bool take_title_change() { return title_changed_.exchange(false, std::memory_order_acq_rel); }

    DialogChannel dialogs;

private:
    std::chrono::steady_clock::time_point start_;
    std::time_t time_base_second_ = 0;  // the wall-clock second that began at time_base_ms_
    std::int64_t time_base_ms_ = 0;
    std::atomic<bool> title_changed_{false};
};

}  // namespace platform::desktop
