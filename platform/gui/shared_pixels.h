#pragma once
// Pixels in memory shared with the X server, which can put them into a window without a copy
// through the socket. Only where the display is X11 on this machine.
#include <cstdint>
#include <memory>

namespace platform {

class SharedPixels {
  public:
    // Zero-filled 0x00RRGGBB words, width x height; null where the display cannot share memory
    // (not X11, a server on another machine).
    static std::unique_ptr<SharedPixels> Create(int width, int height);
    ~SharedPixels();
    SharedPixels(const SharedPixels&) = delete;
    SharedPixels& operator=(const SharedPixels&) = delete;

    uint32_t* Pixels() const { return pixels_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // The server's name for the memory.
    uint32_t Segment() const { return segment_; }

  private:
    SharedPixels() = default;
    uint32_t* pixels_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    uint32_t segment_ = 0;
};

}  // namespace platform
