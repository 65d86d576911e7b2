// Start-up of the desktop program on the process's first thread, which then
// becomes the window thread for good.
#pragma once

#include <cstddef>
#include <functional>

#include "runtime.h"

namespace platform::desktop {

// Stack sizes of the program's own threads: what each needs, many times over,
// rather than the system's 8 MB of address space a thread.
inline constexpr std::size_t program_stack_bytes = 1u << 20;
inline constexpr std::size_t small_stack_bytes = 256u << 10;

// Starts a thread of the program that runs on its own for good, with a name
// and a stack of the given size; false when the system cannot start it.
[[nodiscard]] bool start_named_thread(const char* name, std::size_t stack_bytes, std::function<void()> body);

// The routine that the program thread runs; it never returns.
using ProgramRoutine = std::function<void(Runtime&)>;

// Makes the program's folder current, makes the runtime
// (palette, font, the 80 x 25 start-up screen, the key ring), starts the
// program, timer and supervisor threads, then opens the window and runs its
// event loop. Never returns: the process ends through the supervisor, a
// critical error or freeglut's fatal errors. What keeps it from starting
// before the window exists (memory, a thread) ends it with one line on
// standard error and exit code 1.
[[noreturn]] void run_desktop(int argc, char** argv, ProgramRoutine routine);

}  // namespace platform::desktop
