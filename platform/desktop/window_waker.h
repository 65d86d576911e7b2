// Wakes the window thread from the program's other threads. freeglut's event
// loop sleeps until its display connection has something to read, so a
// message is sent to the window through the X server, on a connection of the
// waker's own; the filter on freeglut's connection that sees it arms the
// window thread's tick (see window_messages.h).
#pragma once

#include <atomic>

#include "wake_request.h"

namespace platform::desktop {

class WindowWaker {
public:
    // Opens the waker's connection to the display of the current OpenGL
    // context (freeglut's) and aims it at its window; false when no
    // connection could be made. Wake-ups before it are dropped: the window
    // thread serves what is waiting once its window exists.
    bool start();
    // Asks the window thread for a tick, unless one is already asked for.
    void wake();
    // The window thread's tick begins: the next request wakes it again.
    void served() { request_.served(); }

    // The type of the wake-up message.
    static constexpr const char* message_name = "_WINDOW_THREAD_WAKE_UP";

private:
    void* display_ = nullptr;  // the waker's own Xlib connection
    unsigned long window_ = 0;
    unsigned long message_type_ = 0;
    std::atomic<bool> started_{false};
    WakeRequest request_;
};

}  // namespace platform::desktop
