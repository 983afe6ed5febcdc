#pragma once
// A NotifyTarget for tests: records every posted message and lets the test wait for one.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/core/notify_target.h"

namespace standin {

struct PostedMessage {
    uint32_t message;
    uintptr_t wParam;
    intptr_t lParam;
};

class NotifyRecorder {
  public:
    NotifyRecorder();
    const NotifyTarget* target() const { return &target_; }

    std::vector<PostedMessage> messages() const;
    // Waits for a posted message whose wParam differs from `ignore` (by default 7, a transfer's
    // progress) and returns its wParam; nothing on timeout.
    std::optional<uintptr_t> waitFinal(std::chrono::milliseconds timeout,
                                       uintptr_t ignore = 7) const;
    // Number of messages with this wParam.
    size_t count(uintptr_t wParam) const;

  private:
    static void Post(void* context, uint32_t message, uintptr_t wParam, intptr_t lParam);

    NotifyTarget target_;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<PostedMessage> messages_;
};

}  // namespace standin
