/*
 * Decodes an image file through Qt into unpremultiplied 0xAARRGGBB words. Images are checked
 * against the limits twice: by the header size before decoding, and by the decoded size after, for
 * readers that report no size.
 */
#include "platform/gfx/image_decoder.h"

#include <QColorSpace>
#include <QImage>
#include <QImageReader>
#include <cstring>

namespace platform {

bool DecodeImageFile(const std::string& path, DecodedImage& out) {
    out = DecodedImage{};
    if (path.empty()) return false;
    QImageReader reader(QString::fromStdString(path));
    // Colour management would change the pixel values; the engine wants the file's own.
    reader.setAutoTransform(false);
    const QSize size = reader.size();
    // Either limit refuses: 8192 x 8192 has both sides under 16384 but 67108864 pixels, twice
    // kMaxImagePixels.
    if (size.isValid() && (size.width() > kMaxImageSide || size.height() > kMaxImageSide ||
                           int64_t(size.width()) * size.height() > kMaxImagePixels)) {
        return false;
    }
    QImage image;
    if (!reader.read(&image) || image.isNull()) return false;
    if (image.width() > kMaxImageSide || image.height() > kMaxImageSide ||
        int64_t(image.width()) * image.height() > kMaxImagePixels) {
        return false;
    }
    image.setColorSpace(QColorSpace());
    const bool alpha = image.hasAlphaChannel();
    // ARGB32 keeps alpha unpremultiplied, and RGB32 writes 0xFF into the alpha byte of every
    // pixel.
    image = image.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (image.isNull()) return false;
    out.width = image.width();
    out.height = image.height();
    out.hasAlpha = alpha;
    out.pixels.resize(size_t(out.width) * size_t(out.height));
    // Copying row by row does not rely on the image's bytes per line equalling width * 4.
    for (int y = 0; y < out.height; ++y) {
        std::memcpy(out.pixels.data() + size_t(y) * out.width, image.constScanLine(y),
                    size_t(out.width) * 4);
    }
    return true;
}

}  // namespace platform
