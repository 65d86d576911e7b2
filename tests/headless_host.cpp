/*
 * Implements the test host on a virtual clock. Every clock read, sleep and blocking wait calls
 * service(). service() moves due scripted actions, pressed keys and at most one typed key into the
 * runtime, and asks the runtime to stop once the time or call limit is passed. Dialogs are
 * recorded and answered from the script. Parking and exiting throw, so they end the run on the
 * program thread.
 */
#include "headless_host.h"

#include <algorithm>

#include "errors.h"
#include "keys.h"

namespace testing_support {

void HeadlessHost::service() {
    // Without an attached runtime nothing can be delivered, and the call is not counted.
    if (!rt_) return;
    ++calls_;
    while (!actions.empty() && actions.front().at_ms <= now_ms) {
        auto act = std::move(actions.front().act);
        actions.pop_front();
        act(*rt_);
    }
    while (!pressed_keys.empty() && pressed_keys.front().at_ms <= now_ms) {
        platform::push_key_entry(*rt_, pressed_keys.front().character, pressed_keys.front().scan);
        pressed_keys.pop_front();
    }
    // Only one typed key per call, and only into an empty ring, so typed text is read key by key
    // in order.
    if (!typed_keys.empty() && typed_keys.front().at_ms <= now_ms && platform::keys_waiting(*rt_) == 0) {
        platform::push_key_entry(*rt_, typed_keys.front().character, typed_keys.front().scan);
        typed_keys.pop_front();
    }
    // stopped_by_limit makes sure the stop is requested only once.
    if (!stopped_by_limit && (now_ms > time_limit_ms || calls_ > call_limit)) {
        stopped_by_limit = true;
        platform::request_stop(*rt_);
    }
}

std::int64_t HeadlessHost::next_event_ms() const {
    // Until the limit has stopped the run, limit + 1 counts as an event. A blocked wait can
    // therefore jump past the limit, and the service() that follows then requests the stop.
    std::int64_t next = stopped_by_limit ? platform::no_deadline : time_limit_ms + 1;
    if (!actions.empty()) next = std::min(next, actions.front().at_ms);
    if (!pressed_keys.empty()) next = std::min(next, pressed_keys.front().at_ms);
    // A typed key waiting behind a non-empty ring cannot arrive yet, so it is not counted as an
    // event.
    if (!typed_keys.empty() && rt_ && platform::keys_waiting(*rt_) == 0) next = std::min(next, typed_keys.front().at_ms);
    return next;
}

bool HeadlessHost::block(const platform::WakeSignal& signal, std::uint32_t seen, std::int64_t until_ms) {
    ++blocks;
    while (signal.value() == seen) {
        const std::int64_t next = next_event_ms();
        // Nothing left that could wake it: a real host would block for good.
        if (next == platform::no_deadline && until_ms == platform::no_deadline) return true;
        // Time jumps to the earlier of the next event and the deadline, and never goes back. For
        // example, with now 100, the next key at 500 and the deadline at 300, now becomes 300 and
        // the loop ends.
        now_ms = std::max(now_ms, std::min(next, until_ms));
        service();
        if (now_ms >= until_ms) break;
    }
    // False means the deadline passed without the signal changing.
    return signal.value() != seen;
}

std::int64_t HeadlessHost::clock_ms() {
    service();
    return now_ms;
}

void HeadlessHost::sleep_ms(int ms) {
    if (record_sleeps) sleeps.push_back(ms);
    if (ms > 0) now_ms += ms;
    service();
}

platform::DialogAnswer HeadlessHost::error_dialog(const std::string& caption, const std::string& text) {
    error_dialogs.push_back({caption, text, now_ms});
    // Reaching dialog_limit recorded dialogs stops the run in the same way as the time limit.
    if (rt_ && error_dialogs.size() >= dialog_limit && !stopped_by_limit) {
        stopped_by_limit = true;
        platform::request_stop(*rt_);
    }
    if (answers.empty()) return platform::DialogAnswer::yes;
    const auto answer = answers.front();
    answers.pop_front();
    return answer;
}

void HeadlessHost::ok_dialog(const std::string& caption, const std::string& text) {
    ok_dialogs.push_back({caption, text, now_ms});
}

void HeadlessHost::exit_process(int code) { throw ProcessExited{code}; }

void HeadlessHost::park_forever() { throw ProgramParked{}; }

}  // namespace testing_support
