#include "window_messages.h"

#include <GL/glx.h>
#include <X11/Xlibint.h>
#include <poll.h>

#include "errors.h"
#include "window_waker.h"
#include "xlib_setup.h"

namespace platform::desktop {

namespace {

// Xlib's event converters take no user data: what the filter needs is kept
// here, set once before the filter is installed.
struct MessageFilter {
    Bool (*previous)(Display*, XEvent*, xEvent*) = nullptr;
    Bool (*previous_destroy)(Display*, XEvent*, xEvent*) = nullptr;
    Atom protocols = None;
    Atom delete_window = None;
    Atom wake_up = None;
    Runtime* rt = nullptr;
    void (*on_wake)(void*) = nullptr;
    void* wake_data = nullptr;
};
MessageFilter message_filter;

Bool filter_client_message(Display* display, XEvent* event, xEvent* wire) {
    const MessageFilter& f = message_filter;
    const Bool keep = f.previous(display, event, wire);
    if (!keep || event->type != ClientMessage) return keep;
    const XClientMessageEvent& message = event->xclient;
    if (message.message_type == f.protocols && message.format == 32 &&
        static_cast<Atom>(message.data.l[0]) == f.delete_window) {
        request_exit(*f.rt);
        return False;  // never queued, so freeglut never sees it
    }
    if (message.message_type == f.wake_up) f.on_wake(f.wake_data);
    return keep;
}

// freeglut ignores its window's destruction and would go on drawing into a
// window that is no more.
Bool filter_destroy_notify(Display* display, XEvent* event, xEvent* wire) {
    const MessageFilter& f = message_filter;
    const Bool keep = f.previous_destroy(display, event, wire);
    if (keep && event->type == DestroyNotify && is_watched_window(event->xdestroywindow.window)) window_gone();
    return keep;
}

}  // namespace

void intercept_window_messages(Runtime& rt, void (*on_wake)(void* data), void* data) {
    Display* display = glXGetCurrentDisplay();
    MessageFilter& f = message_filter;
    f.protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    f.delete_window = XInternAtom(display, "WM_DELETE_WINDOW", False);
    f.wake_up = XInternAtom(display, WindowWaker::message_name, False);
    f.rt = &rt;
    f.on_wake = on_wake;
    f.wake_data = data;
    watch_window(glXGetCurrentDrawable());
    f.previous = XESetWireToEvent(display, ClientMessage, filter_client_message);
    f.previous_destroy = XESetWireToEvent(display, DestroyNotify, filter_destroy_notify);
}

void sleep_until_window_event(int timeout_ms) {
    Display* display = glXGetCurrentDisplay();
    if (XPending(display) != 0) return;
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    poll(&connection, 1, timeout_ms);
}

}  // namespace platform::desktop
