#include "close_button.h"

#include <GL/glx.h>
#include <X11/Xlibint.h>

namespace platform::desktop {

namespace {

// Xlib's event converters take no user data: what the filter needs is kept
// here, set once before the filter is installed.
struct CloseFilter {
    Bool (*previous)(Display*, XEvent*, xEvent*) = nullptr;
    Atom protocols = None;
    Atom delete_window = None;
    std::atomic<bool>* exit_requested = nullptr;
};
CloseFilter close_filter;

Bool filter_client_message(Display* display, XEvent* event, xEvent* wire) {
    const Bool keep = close_filter.previous(display, event, wire);
    if (keep && event->type == ClientMessage && event->xclient.message_type == close_filter.protocols &&
        event->xclient.format == 32 && static_cast<Atom>(event->xclient.data.l[0]) == close_filter.delete_window) {
        close_filter.exit_requested->store(true, std::memory_order_release);
        return False;  // never queued, so freeglut never sees it
    }
    return keep;
}

}  // namespace

void intercept_close_button(std::atomic<bool>& exit_requested) {
    Display* display = glXGetCurrentDisplay();
    close_filter.protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    close_filter.delete_window = XInternAtom(display, "WM_DELETE_WINDOW", False);
    close_filter.exit_requested = &exit_requested;
    close_filter.previous = XESetWireToEvent(display, ClientMessage, filter_client_message);
}

}  // namespace platform::desktop
