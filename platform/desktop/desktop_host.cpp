#include "desktop_host.h"

#include <cstdlib>
#include <thread>

namespace platform::desktop {

DesktopHost::DesktopHost() : start_(std::chrono::steady_clock::now()) {}

std::int64_t DesktopHost::clock_ms() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_).count();
}

void DesktopHost::sleep_ms(int ms) {
    if (ms <= 0)
        std::this_thread::yield();
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

DialogAnswer DesktopHost::error_dialog(const std::string& caption, const std::string& text) {
    return dialogs.ask(DialogKind::yes_no, caption, text);
}

void DesktopHost::ok_dialog(const std::string& caption, const std::string& text) {
    dialogs.ask(DialogKind::ok, caption, text);
}

void DesktopHost::exit_process(int code) {
    // Whatever the other threads are doing: no destructors, no exit handlers.
    std::_Exit(code);
}

void DesktopHost::park_forever() {
    for (;;) sleep_ms(16);
}

void DesktopHost::fix_time_base() {
    const std::time_t first = std::time(nullptr);
    const std::int64_t give_up = clock_ms() + 1000;
    std::time_t now = first;
    while (now == first && clock_ms() < give_up) {
        sleep_ms(1);
        now = std::time(nullptr);
    }
    time_base_second_ = now;
    time_base_ms_ = clock_ms();
}

}  // namespace platform::desktop
