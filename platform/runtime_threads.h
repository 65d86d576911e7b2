// The timer and supervisor threads of the desktop program.
#pragma once

#include "runtime.h"

namespace platform {

// No timed events are defined: the thread waits until the process shuts
// down, then marks itself finished.
void timer_thread(Runtime& rt);

// Passes of 16 ms: ends the process once the program has ended or has stopped
// for an exit request, and builds a frame every second pass. While the program
// thread rests and the last frame shows the screen, the supervisor rests too,
// until something happens; then it goes on at the next pass of its grid.
[[noreturn]] void supervisor_thread(Runtime& rt);

// One supervisor pass's look at the flags: ends the process when it is time.
void serve_exit(Runtime& rt);

}  // namespace platform
