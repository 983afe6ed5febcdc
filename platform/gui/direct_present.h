#pragma once
// Frames put straight into the window on an X11 display from memory shared with the server. The
// toolkit's way copies every frame into its backing store and waits for the server at every
// paint; an animation that presents fifty whole frames a second spends much of its time there.
#include <memory>

class QWidget;

namespace platform {

class SharedPixels;

class DirectPresent {
  public:
    // Null where the display cannot take it: not X11, a scaled screen, or a window whose pixels
    // are not laid out as 0x00RRGGBB words.
    static std::unique_ptr<DirectPresent> Create(QWidget* widget);
    ~DirectPresent();
    DirectPresent(const DirectPresent&) = delete;
    DirectPresent& operator=(const DirectPresent&) = delete;

    // Shows the rectangle (x, y, w, h) of the picture at the same place of the widget. False,
    // showing nothing, when something else must be painted over the widget or it is hidden:
    // the caller then paints the usual way.
    bool Show(const SharedPixels& picture, int x, int y, int w, int h);

  private:
    struct State;
    explicit DirectPresent(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

}  // namespace platform
