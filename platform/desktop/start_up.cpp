#include "start_up.h"

#include <malloc.h>
#include <pthread.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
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

// One malloc arena for every thread: each further arena takes 64 MB of
// address space, which a limit on it (ulimit -v) cannot spare, while the
// threads allocate too seldom to contend for one.
void one_allocation_arena() { mallopt(M_ARENA_MAX, 1); }

struct ThreadStart {
    const char* name;
    std::function<void()> body;
};

void* run_thread(void* start) {
    const std::unique_ptr<ThreadStart> thread(static_cast<ThreadStart*>(start));
    pthread_setname_np(pthread_self(), thread->name);  // as tools such as top show it
    thread->body();
    return nullptr;
}

// Before the window exists, nothing can show a box: start-up fails as it
// does without a display.
void start_before_the_window(const char* name, std::size_t stack_bytes, std::function<void()> body) {
    if (start_named_thread(name, stack_bytes, std::move(body))) return;
    std::fprintf(stderr, "%s: cannot start the %s thread: %s\n", program_invocation_name, name,
                 std::strerror(errno));
    std::_Exit(1);
}

}  // namespace

bool start_named_thread(const char* name, std::size_t stack_bytes, std::function<void()> body) {
    auto start = std::make_unique<ThreadStart>(ThreadStart{name, std::move(body)});
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, stack_bytes);
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    pthread_t thread;
    const int failed = pthread_create(&thread, &attributes, run_thread, start.get());
    pthread_attr_destroy(&attributes);
    if (failed != 0) {
        errno = failed;
        return false;
    }
    start.release();  // the thread's own now
    return true;
}

void run_desktop(int argc, char** argv, ProgramRoutine routine) {
    install_out_of_memory_handler();
    one_allocation_arena();
    prepare_xlib();
    DesktopHost host;  // its clock counts from here: nothing reads the time of day
    enter_program_folder();
    Runtime rt(host);
    host.dialogs.set_window_thread(std::this_thread::get_id());
    // The supervisor builds frames from the first pass on: a mode change made
    // before that pass must already wait for it.
    rt.fence.builder_running.store(true, std::memory_order_release);

    start_before_the_window("program", program_stack_bytes, [&rt, routine = std::move(routine)] { routine(rt); });
    start_before_the_window("timer", small_stack_bytes, [&rt] { timer_thread(rt); });
    start_before_the_window("supervisor", small_stack_bytes, [&rt] { supervisor_thread(rt); });

    DesktopWindow window(rt, host);
    window.open(argc, argv);
    window.run();
}

}  // namespace platform::desktop
