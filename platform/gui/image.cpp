/*
 * Keeps a QImage behind a pointer so callers need no Qt headers. Load and RoundedRect produce
 * 32-bit ARGB images that MakeColourTransparent, ScaleHalf and Pixel then edit or read, and qimage
 * hands the result to the window layer.
 */
#include "platform/gui/image.h"

#include <QImage>
#include <QPainter>

namespace platform {

Image::Image() : image_(std::make_unique<QImage>()) {}
Image::~Image() = default;
// Each Image owns its own QImage, so editing a copy leaves the original as it was.
Image::Image(const Image& other) : image_(std::make_unique<QImage>(*other.image_)) {}
Image& Image::operator=(const Image& other) {
    if (this != &other) *image_ = *other.image_;
    return *this;
}

Image Image::RoundedRect(int width, int height, int radius, uint32_t fill, uint32_t background) {
    Image result;
    // A zero or negative size returns the null image without painting.
    if (width <= 0 || height <= 0) return result;
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(QColor::fromRgba(background));
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(fill));
    painter.drawRoundedRect(QRectF(0, 0, width, height), radius, radius);
    painter.end();
    *result.image_ = image;
    return result;
}

bool Image::Load(const std::string& path) {
    QImage loaded;
    if (path.empty() || !loaded.load(QString::fromStdString(path))) {
        *image_ = QImage();
        return false;
    }
    *image_ = loaded.convertToFormat(QImage::Format_ARGB32);
    return true;
}

bool Image::IsNull() const {
    return image_->isNull();
}
int Image::width() const {
    return image_->width();
}
int Image::height() const {
    return image_->height();
}

void Image::MakeColourTransparent(uint32_t rgb) {
    if (image_->isNull()) return;
    for (int y = 0; y < image_->height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image_->scanLine(y));
        for (int x = 0; x < image_->width(); ++x)
            if ((line[x] & 0x00FFFFFFu) == (rgb & 0x00FFFFFFu)) line[x] = 0;
    }
}

void Image::ScaleHalf() {
    if (image_->isNull()) return;
    // Each side is halved with a floor of one pixel: 33 by 1 becomes 16 by 1.
    const int w = image_->width() / 2 > 0 ? image_->width() / 2 : 1;
    const int h = image_->height() / 2 > 0 ? image_->height() / 2 : 1;
    *image_ = image_->scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

uint32_t Image::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= image_->width() || y >= image_->height()) return 0;
    return image_->pixel(x, y);
}

const QImage& Image::qimage() const {
    return *image_;
}

bool SavePixelsAsPng(const uint32_t* pixels, int width, int height, int strideBytes,
                     const std::string& path) {
    // Each row needs four bytes per pixel: width 10 needs a stride of at least 40.
    if (!pixels || width <= 0 || height <= 0 || strideBytes < width * 4) return false;
    const QImage view(reinterpret_cast<const uchar*>(pixels), width, height, strideBytes,
                      QImage::Format_RGB32);
    // The view only borrows the caller's buffer; copy gives it its own pixels before saving.
    return view.copy().save(QString::fromStdString(path), "PNG");
}

}  // namespace platform
