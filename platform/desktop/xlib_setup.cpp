#include "xlib_setup.h"

#include <X11/Xlib.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace platform::desktop {

namespace {

// Xlib's handlers take no user data: what they need is kept here.
std::atomic<unsigned long> watched_window{0};
XErrorHandler default_error_handler = nullptr;

// Whatever the other threads are doing, nothing runs after this.
int display_connection_lost(Display* display) {
    std::fprintf(stderr, "X connection to %s broken\n", DisplayString(display));
    std::_Exit(1);
}

// A request on the window that another client has destroyed (a wake-up sent
// to it, a picture put into it) fails, on whichever connection made it,
// before its DestroyNotify may have been read. Any other error is Xlib's
// usual: its message, then exit code 1.
int request_failed(Display* display, XErrorEvent* error) {
    const bool no_such_window = error->error_code == BadWindow || error->error_code == BadDrawable;
    if (no_such_window && is_watched_window(error->resourceid)) window_gone();
    return default_error_handler(display, error);
}

}  // namespace

void prepare_xlib() {
    XInitThreads();
    XSetIOErrorHandler(display_connection_lost);
    default_error_handler = XSetErrorHandler(request_failed);
}

void watch_window(unsigned long window) { watched_window.store(window, std::memory_order_release); }

bool is_watched_window(unsigned long window) {
    return window != 0 && window == watched_window.load(std::memory_order_acquire);
}

void window_gone() { std::_Exit(0); }

}  // namespace platform::desktop
