#pragma once
// The window of a full-window dialog: a frameless child of the host's owner window laid exactly
// over the view window, with its own modal loop and a 10 ms timer. It is also the graphics
// engine's present target for the dialog: presented pixels are kept and painted from there.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "graphics/present_target.h"
#include "platform/gui/modal_loop.h"
#include "platform/gui/window.h"

class DialogWindow : public PresentTarget {
  public:
    DialogWindow();
    ~DialogWindow() override;

    // Creates the window (hidden) over the host's view window; its messages go to handler.
    bool Create(platform::MessageHandler handler);
    // Shows the window, gives it the keyboard and runs the modal loop until End.
    int RunModal();
    void End(int code);
    bool IsEnded() const { return ended_; }
    // Hides and destroys the window.
    void Destroy();

    // The 10 ms timer; calls tick on every period.
    void StartTimer(std::function<void()> tick);
    void StopTimer();
    bool TimerRunning() const;

    platform::Window* window() const { return window_.get(); }
    const NotifyTarget* notifyTarget() const;

    // PresentTarget.
    bool IsWindow() const override;
    int ClientWidth() const override;
    int ClientHeight() const override;
    void PresentPixels(const uint32_t* pixels, int width, int height, int stride, int srcX,
                       int srcY, int w, int h, int dstX, int dstY) override;
    // WM_PAINT: the kept picture.
    void Paint(platform::Painter* painter) const;
    // The last presented picture (client size, 0x00RRGGBB) and how many presents there were.
    const std::vector<uint32_t>& picture() const { return picture_; }
    uint32_t presentCount() const { return presents_; }

    static constexpr uint32_t kTimerId = 1;
    static constexpr uint32_t kTimerPeriodMs = 10;

  private:
    std::unique_ptr<platform::Window> window_;
    platform::ModalLoop loop_;
    bool ended_ = false;
    int code_ = 0;
    std::vector<uint32_t> picture_;
    int pictureWidth_ = 0;
    int pictureHeight_ = 0;
    uint32_t presents_ = 0;
};

// The dialog window currently running its modal loop (the innermost one), or null. Tests use it
// to drive a dialog with messages.
DialogWindow* ActiveDialogWindow();

// The program is closing: ends every running dialog's loop with 0, and from now on a dialog's
// loop ends as soon as it starts, so that the dialogs are gone before the windows go.
void QuitAllDialogs();
bool DialogsQuitting();
// The windows have gone: dialogs run again.
void EndDialogsQuitting();
// Modal loops of other kinds (the settings dialog's) join in: QuitAllDialogs calls end for every
// owner registered at the time.
void AddQuitListener(const void* owner, std::function<void()> end);
void RemoveQuitListener(const void* owner);
