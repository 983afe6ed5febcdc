/*
 * Records messages posted through a callback target so tests can read or wait for them from
 * another thread. A mutex guards the list, and a condition variable wakes waiters on each post.
 */
#include "tests/standin/notify_recorder.h"

namespace standin {

// target_ carries this as its context, so the recorder must outlive every post through it.
NotifyRecorder::NotifyRecorder() {
    target_.post = &NotifyRecorder::Post;
    target_.context = this;
}

void NotifyRecorder::Post(void* context, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    auto* self = static_cast<NotifyRecorder*>(context);
    std::lock_guard lock(self->mutex_);
    self->messages_.push_back({message, wParam, lParam});
    self->changed_.notify_all();
}

std::vector<PostedMessage> NotifyRecorder::messages() const {
    std::lock_guard lock(mutex_);
    return messages_;
}

// Returns the earliest recorded wParam that differs from ignore, at once if one is already there,
// or nothing after timeout.
std::optional<uintptr_t> NotifyRecorder::waitFinal(std::chrono::milliseconds timeout,
                                                   uintptr_t ignore) const {
    std::unique_lock lock(mutex_);
    std::optional<uintptr_t> found;
    changed_.wait_for(lock, timeout, [&] {
        for (const auto& m : messages_)
            if (m.wParam != ignore) {
                found = m.wParam;
                return true;
            }
        return false;
    });
    return found;
}

size_t NotifyRecorder::count(uintptr_t wParam) const {
    std::lock_guard lock(mutex_);
    size_t n = 0;
    for (const auto& m : messages_) n += m.wParam == wParam;
    return n;
}

}  // namespace standin
