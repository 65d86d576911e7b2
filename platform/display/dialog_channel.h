// Message boxes asked for on any thread and shown by the window thread, one at
// a time, above the screen. The asking thread waits for the answer.
#pragma once

#include <condition_variable>
#include <list>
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
    // runs the window's event loop meanwhile. When no window can show the box
    // (closed, or asked on the window thread before its loop can run) the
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
    using Requests = std::list<std::shared_ptr<DialogRequest>>;

    // A request as an entry of the queue, made before the lock is taken:
    // nothing is allocated under the lock, since memory running out raises a
    // box of its own, which takes the lock.
    static Requests request_entry(DialogKind kind, const std::string& caption, const std::string& text);
    // Under the lock: the entry joins the queue, or, when no window will
    // show it, is answered at once and written to standard error.
    void queue(Requests& entry, bool shown_later);

    std::mutex mutex_;
    std::condition_variable answered_;
    Requests waiting_;
    const std::function<void()> wake_;
    std::function<void()> pump_;
    bool closed_ = false;
    std::thread::id window_thread_;
};

}  // namespace platform
