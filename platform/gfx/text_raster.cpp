/*
 * Draws text, lines and filled ellipses with QPainter straight into a caller-owned plane, which
 * Wrap exposes as a QImage without copying. Each call wraps the plane, applies its clip and paints
 * with a red pen of the given intensity. Text is first rewritten by its DT_* flags, then laid out
 * by Qt for wrapped or multi-line text, or else placed by a baseline computed here.
 */
#include "platform/gfx/text_raster.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QThread>
#include <algorithm>
#include <cstdlib>

#include "platform/gfx/text_flags.h"

namespace platform {

namespace {

QImage Wrap(const MaskPlane& plane) {
    // QImage takes the stride in bytes, four per pixel.
    return QImage(reinterpret_cast<uchar*>(plane.pixels), plane.width, plane.height,
                  qsizetype(plane.stride) * 4, QImage::Format_RGB32);
}

bool Usable(const MaskPlane& plane) {
    return plane.pixels && plane.width > 0 && plane.height > 0 && plane.stride >= plane.width;
}

void ApplyClip(QPainter& painter, const MaskPlane& plane) {
    if (plane.clipped) {
        // A QRect built from two points includes both corners, as the plane's clip does.
        painter.setClipRect(QRect(QPoint(plane.clipLeft, plane.clipTop),
                                  QPoint(plane.clipRight, plane.clipBottom)));
    }
}

QFont MakeFont(const FontDesc& desc) {
    QFont font(QString::fromStdString(desc.face));
    // Both signs of height become a pixel size by their magnitude, and 0 falls back to 12 pixels.
    const int pixels = desc.height == 0 ? 12 : std::abs(desc.height);
    font.setPixelSize(pixels);
    font.setWeight(QFont::Weight(std::clamp(desc.weight <= 0 ? 400 : desc.weight, 1, 1000)));
    font.setItalic(desc.italic);
    font.setUnderline(desc.underline);
    font.setStyleStrategy(desc.antialiased ? QFont::PreferAntialias : QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

// "&x" shows x (the system underlines it; the mask has no use for that) and "&&" shows "&".
QString StripPrefixes(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // For example, "Save && &Exit" becomes "Save & Exit", and a lone '&' at the end is
        // dropped.
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        else if (text[i] == u'&')
            continue;
        out += text[i];
    }
    return out;
}

// The longest start of the text that fits with "..." behind it.
QString EndEllipsis(const QString& text, const QFontMetrics& metrics, int width) {
    if (metrics.horizontalAdvance(text) <= width) return text;
    const QString dots = QStringLiteral("...");
    qsizetype keep = text.size();
    while (keep > 0 && metrics.horizontalAdvance(text.left(keep) + dots) > width) --keep;
    return text.left(keep) + dots;
}

}  // namespace

bool TextRasterAvailable() {
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    // qobject_cast yields null for a plain QCoreApplication, so text is refused there as well as
    // on any thread other than the application's.
    return app && QThread::currentThread() == app->thread();
}

void RasteriseText(const MaskPlane& plane, const std::string& utf8, const MaskBox& box,
                   const FontDesc& desc, unsigned format, uint8_t intensity) {
    // DT_CALCRECT only asks for a size, so nothing is drawn.
    if (!Usable(plane) || utf8.empty() || (format & DT_CALCRECT) || !TextRasterAvailable()) {
        return;
    }
    QString text = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    if (!(format & DT_NOPREFIX)) text = StripPrefixes(text);
    if (format & DT_EXPANDTABS) text.replace(u'\t', QStringLiteral("        "));
    QImage image = Wrap(plane);
    QPainter painter(&image);
    ApplyClip(painter, plane);
    // The box is exclusive on the right and bottom, hence right - 1 and bottom - 1 for the
    // inclusive QRect.
    const QRect rect(QPoint(box.left, box.top), QPoint(box.right - 1, box.bottom - 1));
    if (!(format & DT_NOCLIP)) {
        // With a plane clip, the box narrows it; without one, the box becomes the only clip.
        painter.setClipRect(rect, plane.clipped ? Qt::IntersectClip : Qt::ReplaceClip);
    }
    const QFont font = MakeFont(desc);
    painter.setFont(font);
    painter.setPen(QColor(intensity, 0, 0));
    const QFontMetrics metrics(font);
    const bool singleLine = (format & DT_SINGLELINE) != 0;
    // Wrapped or multi-line text goes to Qt's layout and is always top-aligned. The vertical flags
    // and DT_END_ELLIPSIS do not apply on this path, and the 1 << 20 height leaves the bottom
    // open.
    if (!singleLine && ((format & DT_WORDBREAK) || text.contains(u'\n'))) {
        int flags = Qt::AlignTop;
        flags |= (format & DT_CENTER)  ? Qt::AlignHCenter
                 : (format & DT_RIGHT) ? Qt::AlignRight
                                       : Qt::AlignLeft;
        if (format & DT_WORDBREAK) flags |= Qt::TextWordWrap;
        painter.drawText(QRect(box.left, box.top, box.right - box.left, 1 << 20), flags, text);
        return;
    }
    if (singleLine) {
        text.replace(u'\r', u' ');
        text.replace(u'\n', u' ');
    }
    if (format & DT_END_ELLIPSIS) text = EndEllipsis(text, metrics, box.right - box.left);
    // Placement as the system computes it: centre and right from the text's advance, vertical
    // centring and bottom alignment only for single lines, centring winning over bottom.
    const int cx = metrics.horizontalAdvance(text);
    const int cy = metrics.height();
    int x = box.left;
    // For example, a box from 10 to 110 and an advance of 40 give x = (10 + 110 - 40) / 2 = 40, so
    // the text spans 40 to 80 around the centre at 60.
    if (format & DT_CENTER)
        x = (box.left + box.right - cx) / 2;
    else if (format & DT_RIGHT)
        x = box.right - cx;
    int y = box.top;
    if (singleLine && (format & DT_VCENTER))
        y = (box.top + box.bottom - cy) / 2;
    else if (singleLine && (format & DT_BOTTOM))
        y = box.bottom - cy;
    // Drawing at a point takes the baseline, so adding the ascent puts the line's top at y.
    painter.drawText(x, y + metrics.ascent(), text);
}

TextSize MeasureText(const std::string& utf8, const FontDesc& desc) {
    if (!TextRasterAvailable()) return {};
    const QFontMetrics metrics(MakeFont(desc));
    const QString text = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    // The height is one line of the font, whatever line breaks the text holds.
    return {metrics.horizontalAdvance(text), metrics.height()};
}

void RasteriseLine(const MaskPlane& plane, int penStyle, int penWidth, int x1, int y1, int x2,
                   int y2, uint8_t intensity) {
    if (!Usable(plane)) return;
    QImage image = Wrap(plane);
    QPainter painter(&image);
    ApplyClip(painter, plane);
    // Any style other than the four dashed ones, PS_SOLID included, stays solid.
    Qt::PenStyle style = Qt::SolidLine;
    switch (penStyle) {
        case PS_DASH:
            style = Qt::DashLine;
            break;
        case PS_DOT:
            style = Qt::DotLine;
            break;
        case PS_DASHDOT:
            style = Qt::DashDotLine;
            break;
        case PS_DASHDOTDOT:
            style = Qt::DashDotDotLine;
            break;
        default:
            break;
    }
    const int width = penWidth < 1 ? 1 : penWidth;
    // A one-pixel pen leaves out the last point, as the system's lines do.
    QPen pen(QColor(intensity, 0, 0), width, style, width == 1 ? Qt::FlatCap : Qt::RoundCap);
    painter.setPen(pen);
    painter.drawLine(x1, y1, x2, y2);
}

void RasteriseEllipse(const MaskPlane& plane, const MaskBox& box, uint8_t intensity) {
    if (!Usable(plane) || box.right - box.left < 1 || box.bottom - box.top < 1) return;
    QImage image = Wrap(plane);
    QPainter painter(&image);
    ApplyClip(painter, plane);
    const QColor colour(intensity, 0, 0);
    painter.setPen(QPen(colour, 1));
    painter.setBrush(colour);
    // A one-pixel outline adds a pixel to the rectangle's size, so a box 10 pixels wide passes
    // width 9 and the shape covers left to right - 1.
    painter.drawEllipse(
        QRect(box.left, box.top, box.right - 1 - box.left, box.bottom - 1 - box.top));
}

}  // namespace platform
