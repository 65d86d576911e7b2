// How the program thread sleeps in its polling loops (the wait slices, the
// held pause, the numeric input, the final key waits) without waking for
// nothing. Each sleep of a poll stands for one slice; when nothing the poll
// looks at (keys, pause, stop) has happened since its last look, the thread
// blocks instead, and when something happens it sleeps out the slice in which
// it came, so the poll after it finds it exactly when the slice-by-slice poll
// would have. A poll that found something sleeps one slice before it looks
// again. On a host that cannot block it sleeps one slice a call.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>

#include "runtime.h"

namespace platform {

// While it lives, the program thread is resting: the supervisor may rest too.
class ProgramRest {
public:
    explicit ProgramRest(Runtime& rt);
    ~ProgramRest();
    ProgramRest(const ProgramRest&) = delete;
    ProgramRest& operator=(const ProgramRest&) = delete;

private:
    Runtime& rt_;
};

class PollingSleep {
public:
    static constexpr long unlimited = std::numeric_limits<long>::max();

    PollingSleep(Runtime& rt, int slice_ms) : rt_(rt), slice_ms_(slice_ms) {}

    // Sleeps at least one slice and at most max_slices; returns how many. The
    // poll looks right after it returns. The first call sleeps one slice, since
    // nothing has been looked at before it.
    long sleep(long max_slices = unlimited);
    // The last look found something (a key): more may be waiting, so the next
    // sleep is one slice.
    void found() { seen_.reset(); }

private:
    Runtime& rt_;
    const int slice_ms_;
    std::optional<std::uint32_t> seen_;  // the program's wake signal when the poll last looked
};

}  // namespace platform
