// The window's close button only asks the program to exit; the window stays.
// freeglut would destroy the window when the window manager's close message
// arrives, so the message is taken out of freeglut's connection before it is
// queued.
#pragma once

#include <atomic>

namespace platform::desktop {

// Installs the filter on the display connection of the current OpenGL context
// (freeglut's): a close message sets exit_requested instead of reaching freeglut.
void intercept_close_button(std::atomic<bool>& exit_requested);

}  // namespace platform::desktop
