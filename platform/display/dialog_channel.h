// Message boxes asked for on any thread and shown by the window thread, one at
// a time, above the screen. The asking thread waits for the answer.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "dialog_box.h"
#include "host.h"

namespace platform {

struct DialogRequest {
    DialogKind kind;
    std::string caption;
    std::string text;
    std::optional<DialogAnswer> answer;
};

class DialogChannel {
public:
    // wake asks the window thread to look for boxes to show.
    explicit DialogChannel(std::function<void()> wake) : wake_(std::move(wake)) {}

    // Shows a box and waits for its answer. On the window thread itself it
    // runs the window's event loop meanwhile, or, before that loop runs, only
    // queues the box and answers OK/Yes. When no window can show a box the
    // answer is the box's first button and the text goes to standard error.
    DialogAnswer ask(DialogKind kind, const std::string& caption, const std::string& text);
    // Queues a box without waiting for it (the window thread's own alerts).
    void post(DialogKind kind, const std::string& caption, const std::string& text);

    // Window thread: the next box to show, if any.
    std::shared_ptr<DialogRequest> next();
    // Window thread: the box is answered.
    void answer(const std::shared_ptr<DialogRequest>& request, DialogAnswer a);

    // The window thread and how to run its event loop once inside it.
    void set_window_thread(std::thread::id id) { window_thread_ = id; }
    void set_event_pump(std::function<void()> pump);
    // No window will show boxes any more: pending and later ones are answered
    // at once and written to standard error.
    void close();

private:
    std::shared_ptr<DialogRequest> queue(DialogKind kind, const std::string& caption, const std::string& text);

    std::mutex mutex_;
    std::condition_variable answered_;
    std::deque<std::shared_ptr<DialogRequest>> waiting_;
    const std::function<void()> wake_;
    std::function<void()> pump_;
    bool closed_ = false;
    std::thread::id window_thread_;
};

}  // namespace platform
