/*
 * Lets the windowless updater block until a transfer finishes: the constructor routes the notify
 * target to Post, which stores each non-progress status with its transfer handle and wakes
 * waiters, and WaitFinal waits for one matching its transfer.
 */
#include "updater/transfer_waiter.h"

#include "common/http_transfer.h"

TransferWaiter::TransferWaiter() {
    target_.post = &TransferWaiter::Post;
    target_.context = this;
}

void TransferWaiter::Post(void* context, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    auto* self = static_cast<TransferWaiter*>(context);
    // Only the registered status message counts, and progress updates never end a wait.
    if (message != RegisterMessage("SM_INTERNET_STATUS") || wParam == kHttpProgress) return;
    std::lock_guard lock(self->mutex_);
    self->final_ = static_cast<uint32_t>(wParam);
    self->finalTransfer_ = lParam;
    self->changed_.notify_all();
}

std::optional<uint32_t> TransferWaiter::WaitFinal(const HttpTransfer* transfer,
                                                  std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    const intptr_t handle = reinterpret_cast<intptr_t>(transfer);
    // A status for another transfer does not satisfy this wait, and a newer status overwrites an
    // unread one.
    if (!changed_.wait_for(lock, timeout,
                           [&] { return final_.has_value() && finalTransfer_ == handle; }))
        return std::nullopt;
    const uint32_t status = *final_;
    // Cleared so a later wait does not return this status again.
    final_.reset();
    return status;
}
