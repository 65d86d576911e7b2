#include "out_of_memory.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "errors.h"

namespace platform {

namespace {

// The allocator's handler takes no argument, like a signal handler: what it
// needs is kept here.
std::atomic<Runtime*> memory_runtime{nullptr};
// Memory kept back from the start and given up when memory runs out, so that
// the box that says so can still be made.
std::atomic<char*> memory_reserve{nullptr};
constexpr std::size_t reserve_bytes = 4u << 20;

thread_local std::int32_t allocation_place = error_out_of_memory;
thread_local bool reporting = false;

void out_of_memory() {
    Runtime* rt = memory_runtime.load();
    if (!rt) {
        // Nothing can show a box yet: start-up fails, as without a display.
        std::fprintf(stderr, "%s: out of memory while starting\n", program_invocation_name);
        std::_Exit(1);
    }
    if (reporting) {
        // Not even the box could be made: it counts as answered, and the text
        // goes where it can without memory.
        const int number = allocation_place == error_out_of_memory ? 1 : allocation_place - 500;
        std::fprintf(stderr, "Critical Error #%d\nOut of memory\n", number);
        rt->host.exit_process(0);
    }
    reporting = true;
    delete[] memory_reserve.exchange(nullptr);
    raise_error(*rt, allocation_place);  // shows the box and ends the process
}

}  // namespace

void install_out_of_memory_handler() {
    memory_runtime.store(nullptr);
    std::set_new_handler(out_of_memory);
    // Taken with the handler in place: if even this fails, start-up ends.
    if (!memory_reserve.load()) memory_reserve.store(new char[reserve_bytes]);
}

void report_out_of_memory_in_boxes(Runtime& rt) {
    if (!std::get_new_handler()) install_out_of_memory_handler();
    memory_runtime.store(&rt);
}

AllocationPlace::AllocationPlace(std::int32_t fatal_error) : previous_(allocation_place) {
    allocation_place = fatal_error;
}

AllocationPlace::~AllocationPlace() { allocation_place = previous_; }

}  // namespace platform
