#pragma once
// Frames put straight into the window on an X11 display, through an image in memory shared with
// the server. The toolkit's way copies every frame into its backing store and waits for the
// server at every paint; an animation that presents fifty whole frames a second spends much of
// its time there.
#include <cstdint>
#include <memory>

class QWidget;

namespace platform {

class DirectPresent {
  public:
    // Null where the display cannot take it: not X11, no shared memory (a remote display), a
    // scaled screen, or pixels not laid out as 0x00RRGGBB words.
    static std::unique_ptr<DirectPresent> Create(QWidget* widget, int width, int height);
    ~DirectPresent();
    DirectPresent(const DirectPresent&) = delete;
    DirectPresent& operator=(const DirectPresent&) = delete;

    int Width() const;
    int Height() const;
    // Shows the rectangle (x, y, w, h) of the pixels (rows of strideBytes) at the same place of
    // the widget. False, showing nothing, when something else must be painted over the widget
    // or it is hidden: the caller then paints the usual way.
    bool Show(const uint32_t* pixels, int strideBytes, int x, int y, int w, int h);

  private:
    struct State;
    explicit DirectPresent(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

}  // namespace platform
