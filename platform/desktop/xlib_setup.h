// Xlib set-up before any display connection is opened, and the end of the
// process when the window is gone.
#pragma once

namespace platform::desktop {

// Several threads use Xlib (the window thread and the key listener), and a
// lost display connection ends the process at once with exit code 1.
void prepare_xlib();

// The program's window, once it exists. Another client may destroy it: its
// DestroyNotify, or an X error saying there is no such window, then means it
// is gone (see window_gone).
void watch_window(unsigned long window);
bool is_watched_window(unsigned long window);

// The window was destroyed from outside: nothing is left to show the program
// or to answer a box, so the process ends at once, with exit code 0 as the
// close button's end has, and without a word.
[[noreturn]] void window_gone();

}  // namespace platform::desktop
