#include "start_up.h"

#include <pthread.h>

#include <filesystem>
#include <system_error>
#include <thread>

#include "desktop_host.h"
#include "desktop_window.h"
#include "out_of_memory.h"
#include "runtime_threads.h"
#include "xlib_setup.h"

namespace platform::desktop {

namespace {

void enter_program_folder() {
    std::error_code failed;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", failed);
    if (!failed) std::filesystem::current_path(program.parent_path(), failed);
}

}  // namespace

void start_named_thread(const char* name, std::function<void()> body) {
    std::thread thread(std::move(body));
    pthread_setname_np(thread.native_handle(), name);  // as tools such as top show it
    thread.detach();
}

void run_desktop(int argc, char** argv, ProgramRoutine routine) {
    prepare_xlib();
    DesktopHost host;  // its clock counts from here: nothing reads the time of day
    enter_program_folder();
    Runtime rt(host);
    install_out_of_memory_handler(rt);
    host.dialogs.set_window_thread(std::this_thread::get_id());
    // The supervisor builds frames from the first pass on: a mode change made
    // before that pass must already wait for it.
    rt.fence.builder_running.store(true, std::memory_order_release);

    start_named_thread("program", [&rt, routine = std::move(routine)] { routine(rt); });
    start_named_thread("timer", [&rt] { timer_thread(rt); });
    start_named_thread("supervisor", [&rt] { supervisor_thread(rt); });

    DesktopWindow window(rt, host);
    window.open(argc, argv);
    window.run();
}

}  // namespace platform::desktop
