// Client messages on freeglut's display connection, seen as they are read and
// before they are queued. The window manager's close message only asks the
// program to exit: freeglut would destroy the window, so it never sees it. A
// wake-up message from another thread of the program (see window_waker.h)
// calls on_wake and is queued: a queued event keeps freeglut's loop from going
// to sleep before it has run what on_wake arranged. The window destroyed by
// another client ends the process (see window_gone).
#pragma once

#include "runtime.h"

namespace platform::desktop {

// Installs the filter on the display connection of the current OpenGL context
// (freeglut's). on_wake runs on the window thread, inside Xlib's reading of
// the event: it may arm a freeglut timer but must not call Xlib.
void intercept_window_messages(Runtime& rt, void (*on_wake)(void* data), void* data);

// Window thread: sleeps until freeglut's connection has an event to read, or
// for at most timeout_ms (-1: no limit).
void sleep_until_window_event(int timeout_ms);

}  // namespace platform::desktop
