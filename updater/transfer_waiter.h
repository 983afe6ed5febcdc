#pragma once
// The updater has no window: a provider's transfer posts its status messages here, and the
// updater waits for the final one.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>

#include "platform/core/notify_target.h"

struct HttpTransfer;

class TransferWaiter {
  public:
    TransferWaiter();
    const NotifyTarget* target() const { return &target_; }
    // The final status (anything but progress) of transfer; nothing when none came in time.
    std::optional<uint32_t> WaitFinal(const HttpTransfer* transfer,
                                      std::chrono::milliseconds timeout);

  private:
    static void Post(void* context, uint32_t message, uintptr_t wParam, intptr_t lParam);

    NotifyTarget target_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<uint32_t> final_;
    intptr_t finalTransfer_ = 0;
};
