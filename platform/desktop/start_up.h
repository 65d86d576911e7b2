// Start-up of the desktop program on the process's first thread, which then
// becomes the window thread for good.
#pragma once

#include <functional>

#include "runtime.h"

namespace platform::desktop {

// Starts a thread of the program that runs on its own for good, with a name.
void start_named_thread(const char* name, std::function<void()> body);

// The routine that the program thread runs; it never returns.
using ProgramRoutine = std::function<void(Runtime&)>;

// Makes the program's folder current, makes the runtime
// (palette, font, the 80 x 25 start-up screen, the key ring), starts the
// program, timer and supervisor threads, then opens the window and runs its
// event loop. Never returns: the process ends through the supervisor, a
// critical error or freeglut's fatal errors.
[[noreturn]] void run_desktop(int argc, char** argv, ProgramRoutine routine);

}  // namespace platform::desktop
