#include "xlib_setup.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

namespace platform::desktop {

namespace {

// Whatever the other threads are doing, nothing runs after this.
int display_connection_lost(Display* display) {
    std::fprintf(stderr, "X connection to %s broken\n", DisplayString(display));
    std::_Exit(1);
}

}  // namespace

void prepare_xlib() {
    XInitThreads();
    XSetIOErrorHandler(display_connection_lost);
}

}  // namespace platform::desktop
