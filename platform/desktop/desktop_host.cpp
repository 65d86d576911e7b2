#include "desktop_host.h"

#include <cstdlib>

namespace platform::desktop {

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
    const WakeSignal never;  // nothing ever moves it
    for (;;) block(never, never.value(), no_deadline);
}

void DesktopHost::title_changed() {
    title_changed_.store(true, std::memory_order_release);
    window_waker.wake();
}

}  // namespace platform::desktop
