// A host for tests: a virtual clock (sleeping costs no real time), scripted
// keys that arrive at virtual times, scripted dialog answers, and limits that
// stop a run that would go on for ever.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host.h"
#include "runtime.h"

namespace testing_support {

// Thrown on the program thread when it parks; ends the headless run.
struct ProgramParked {};
// Thrown when the runtime ends the process (a fatal error's OK box).
struct ProcessExited {
    int code;
};

struct RecordedDialog {
    std::string caption;
    std::string text;
    std::int64_t at_ms;
};

struct ScriptedKey {
    std::int64_t at_ms;       // not delivered before this virtual time
    std::uint8_t character;
    std::uint8_t scan;
};

class HeadlessHost : public platform::Host {
public:
    std::int64_t clock_ms() override;
    void sleep_ms(int ms) override;
    platform::DialogAnswer error_dialog(const std::string& caption, const std::string& text) override;
    void ok_dialog(const std::string& caption, const std::string& text) override;
    [[noreturn]] void exit_process(int code) override;
    [[noreturn]] void park_forever() override;
    // With blocking set, the host blocks as a real-time host does, on the
    // virtual clock: time jumps to the next scripted event or the deadline.
    bool can_block() const override { return blocking; }
    bool block(const platform::WakeSignal& signal, std::uint32_t seen, std::int64_t until_ms) override;

    void attach(platform::Runtime& rt) { rt_ = &rt; }

    // Keys arrive one at a time: each when its time has come and the ring is
    // empty, so typed input is taken in order.
    std::deque<ScriptedKey> typed_keys;
    // Keys pressed at a virtual time, whether or not the ring is empty (a full ring drops them).
    std::deque<ScriptedKey> pressed_keys;
    std::deque<platform::DialogAnswer> answers;  // Yes when none is left
    // Things other threads would do (pause, stop, ...) at a virtual time, in order.
    struct Action {
        std::int64_t at_ms;
        std::function<void(platform::Runtime&)> act;
    };
    std::deque<Action> actions;

    std::vector<RecordedDialog> error_dialogs;
    std::vector<RecordedDialog> ok_dialogs;
    std::vector<int> sleeps;  // every sleep asked for, in ms (0 for a yield)
    bool record_sleeps = false;
    bool blocking = false;
    int blocks = 0;  // how often block() waited

    std::int64_t now_ms = 0;
    // Past these the host asks the runtime to stop, as the close button would.
    std::int64_t time_limit_ms = 24LL * 3600 * 1000;
    std::int64_t call_limit = 50'000'000;
    std::size_t dialog_limit = 1000;
    bool stopped_by_limit = false;

private:
    void service();
    // When the next scripted event can happen: an action, a pressed key, a
    // typed key (once the ring is empty), or the time limit.
    std::int64_t next_event_ms() const;
    platform::Runtime* rt_ = nullptr;
    std::int64_t calls_ = 0;
};

}  // namespace testing_support
