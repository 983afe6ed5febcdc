#pragma once
// Where a worker thread or a plug-in posts its messages: a plain function and its context, so
// that code posting a message (a transfer, a plug-in) needs no window library. The window layer
// hands out one per window; posting from any thread is safe; the target must outlive every
// transfer that names it.
#include <cstdint>

struct NotifyTarget {
    // Posts (message, wParam, lParam) to the window's queue; never blocks on the receiver.
    void (*post)(void* context, uint32_t message, uintptr_t wParam, intptr_t lParam) = nullptr;
    void* context = nullptr;
};

// Posts through a target; a null target or a target without a function drops the message.
inline bool PostNotify(const NotifyTarget* target, uint32_t message, uintptr_t wParam,
                       intptr_t lParam) {
    if (!target || !target->post) return false;
    target->post(target->context, message, wParam, lParam);
    return true;
}

// The number of a registered message ("SM_INTERNET_STATUS", "SM_BACKLIGHT_ON", ...): derived
// from the name alone, so the program, every plug-in and the updater agree on it without a
// shared table. Always in 0xC000..0xFFFF, the range of registered messages.
uint32_t RegisterMessage(const char* name);

// Messages of the window layer.
constexpr uint32_t WM_USER = 0x0400;
