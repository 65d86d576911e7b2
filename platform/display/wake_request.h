// Whether a wake-up of the window thread is on its way. The threads that hand
// the window something (a frame, a box, a key, a title) ask after they have
// handed it over; the window thread marks the request served before it looks
// at what it was handed.
#pragma once

#include <atomic>

namespace platform {

class WakeRequest {
public:
    // After handing something over: true when the caller must send the
    // wake-up, since none is on its way.
    bool ask() { return !pending_.exchange(true, std::memory_order_seq_cst); }

    // Window thread, before it looks at what it was handed: the next ask
    // sends a wake-up again.
    //
    // Both sides read-modify-write the one flag, so one of them always reads
    // the other's write: either the asking thread finds the flag cleared and
    // sends a wake-up, or this exchange reads the asking thread's set and,
    // with it, everything that thread handed over before asking. A plain
    // store here could be passed by the window thread's reads that follow it
    // (store-to-load reordering, which x86 does too), and both sides could
    // miss each other: nothing sent, and nothing seen.
    void served() { pending_.exchange(false, std::memory_order_seq_cst); }

private:
    std::atomic<bool> pending_{false};
};

}  // namespace platform
