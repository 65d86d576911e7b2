/*
 * Hands message boxes from any thread to the window thread through a locked queue of shared
 * requests, and brings the answers back. ask and post build the entry, then under the lock either
 * queue it or answer it at once, and call wake_ after releasing the lock. The window thread takes
 * entries with next and fills them in with answer, which wakes the waiters on answered_. close
 * answers everything still queued and turns later requests away.
 */
#include "dialog_channel.h"

#include <cstdio>

namespace platform {

namespace {

// A box that is not shown counts as answered with its first button, Yes or OK.
constexpr DialogAnswer first_button = DialogAnswer::yes;

void write_unshown(const DialogRequest& r) {
    std::fprintf(stderr, "%s\n%s\n", r.caption.c_str(), r.text.c_str());
}

}  // namespace

DialogChannel::Requests DialogChannel::request_entry(DialogKind kind, const std::string& caption,
                                                     const std::string& text) {
    Requests entry;
    entry.push_back(std::make_shared<DialogRequest>(DialogRequest{kind, caption, text, std::nullopt}));
    return entry;
}

void DialogChannel::queue(Requests& entry, bool shown_later) {
    DialogRequest& request = *entry.front();
    // Once the channel is closed, or when the window thread asks before its pump is set, no window
    // will show the box, so it gets the first button's answer now.
    if (closed_ || !shown_later) {
        write_unshown(request);
        request.answer = first_button;
    } else {
        waiting_.splice(waiting_.end(), entry);
    }
}

DialogAnswer DialogChannel::ask(DialogKind kind, const std::string& caption, const std::string& text) {
    Requests entry = request_entry(kind, caption, text);
    const std::shared_ptr<DialogRequest> request = entry.front();
    const bool on_window_thread = std::this_thread::get_id() == window_thread_;
    std::unique_lock lock(mutex_);
    // On the window thread the box is shown by running the event loop, which
    // cannot run before the window has its callbacks.
    queue(entry, !on_window_thread || pump_);
    // queue answered it at once, so no wake-up is sent.
    if (request->answer) return *request->answer;
    lock.unlock();
    wake_();
    lock.lock();
    if (on_window_thread) {
        const auto& pump = pump_;
        // The pump may show this box, or boxes queued before it, and answer them. The lock is
        // dropped while it runs so that answer can take it.
        while (!request->answer) {
            lock.unlock();
            pump();
            lock.lock();
        }
        return *request->answer;
    }
    // Other threads sleep until answer or close fills this request in; the predicate guards
    // against spurious wake-ups.
    answered_.wait(lock, [&] { return request->answer.has_value(); });
    return *request->answer;
}

void DialogChannel::post(DialogKind kind, const std::string& caption, const std::string& text) {
    Requests entry = request_entry(kind, caption, text);
    {
        std::lock_guard lock(mutex_);
        queue(entry, true);
    }
    wake_();
}

std::shared_ptr<DialogRequest> DialogChannel::next() {
    std::lock_guard lock(mutex_);
    if (waiting_.empty()) return nullptr;
    auto request = waiting_.front();
    waiting_.pop_front();
    return request;
}

void DialogChannel::answer(const std::shared_ptr<DialogRequest>& request, DialogAnswer a) {
    {
        std::lock_guard lock(mutex_);
        request->answer = a;
    }
    answered_.notify_all();
}

void DialogChannel::set_event_pump(std::function<void()> pump) {
    std::lock_guard lock(mutex_);
    pump_ = std::move(pump);
}

void DialogChannel::close() {
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
        for (auto& request : waiting_) {
            write_unshown(*request);
            request->answer = first_button;
        }
        waiting_.clear();
    }
    answered_.notify_all();
}

}  // namespace platform
