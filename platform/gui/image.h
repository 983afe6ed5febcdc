#pragma once
// A decoded picture for the window layer (frame backgrounds, caption buttons, the tray icon) and
// PNG writing of a 32-bit pixel buffer.
#include <cstdint>
#include <memory>
#include <string>

class QImage;

namespace platform {

class Image {
  public:
    Image();
    ~Image();
    Image(const Image&);
    Image& operator=(const Image&);

    // A rounded rectangle of one colour on a background colour (0xAARRGGBB each).
    static Image RoundedRect(int width, int height, int radius, uint32_t fill, uint32_t background);

    // Decodes a PNG, BMP, JPEG or GIF file. False (and an empty image) when it cannot.
    bool Load(const std::string& path);
    bool IsNull() const;
    int width() const;
    int height() const;
    // Makes every pixel of exactly this colour (0xRRGGBB) fully transparent.
    void MakeColourTransparent(uint32_t rgb);
    // Halves the size (artwork drawn at twice the display resolution).
    void ScaleHalf();
    // 0xAARRGGBB of one pixel; 0 outside.
    uint32_t Pixel(int x, int y) const;

    const QImage& qimage() const;

  private:
    std::unique_ptr<QImage> image_;
};

// Writes 32-bit pixels (0xAARRGGBB words, alpha ignored) as an opaque PNG file.
bool SavePixelsAsPng(const uint32_t* pixels, int width, int height, int strideBytes,
                     const std::string& path);

}  // namespace platform
