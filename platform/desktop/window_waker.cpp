#include "window_waker.h"

#include <GL/glx.h>

namespace platform::desktop {

bool WindowWaker::start() {
    Display* display = XOpenDisplay(DisplayString(glXGetCurrentDisplay()));
    if (!display) return false;
    message_type_ = XInternAtom(display, message_name, False);
    window_ = glXGetCurrentDrawable();
    display_ = display;
    started_.store(true, std::memory_order_release);
    return true;
}

void WindowWaker::wake() {
    if (!started_.load(std::memory_order_acquire)) return;
    if (!request_.ask()) return;
    auto* display = static_cast<Display*>(display_);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window_;
    event.xclient.message_type = message_type_;
    event.xclient.format = 32;
    // Sent to the window's creator, freeglut's connection; Xlib locks the
    // connection for the threads that share it.
    XSendEvent(display, window_, False, NoEventMask, &event);
    XFlush(display);
}

}  // namespace platform::desktop
