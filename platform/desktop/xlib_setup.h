// Xlib set-up before any display connection is opened.
#pragma once

namespace platform::desktop {

// Several threads use Xlib (the window thread and the key listener), and a
// lost display connection ends the process at once with exit code 1.
void prepare_xlib();

}  // namespace platform::desktop
