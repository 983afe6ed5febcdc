/*
 * Draws text through the surface's mask: each pass clears the mask, has the platform rasteriser
 * write the text into it at the opacity level, and blends the mask's coverage onto the surface in
 * one colour. DrawTextShadowed makes two passes, the shadow moved by the engine's textShadowOffset
 * and blended in black, then the text. WrapLines cuts the text into words and packs them greedily
 * by measured width; DrawTextWrapped centres those lines vertically, clips the mask to the block
 * and draws each line with DrawTextShadowed.
 */
#include "graphics/text.h"

#include <algorithm>

#include "graphics/blur.h"
#include "graphics/gfx_engine.h"

namespace {

// Out-of-range opacity is clamped: -5 gives 0, 300 gives 255.
uint8_t Opacity(int v) {
    return uint8_t(std::clamp(v, 0, 255));
}

// Intersects the box with the surface's inclusive bounds; a box outside gives left > right or top
// > bottom.
GfxRect ClippedBox(const CSurface& surface, const GdiRect& box) {
    return {std::max(box.left, 0), std::max(box.top, 0), std::min(box.right, surface.Width() - 1),
            std::min(box.bottom, surface.Height() - 1)};
}

// Length of the UTF-8 sequence starting with byte b.
size_t SequenceLength(unsigned char b) {
    // Lead bytes 110xxxxx, 1110xxxx and 11110xxx start sequences of 2, 3 and 4 bytes; continuation
    // or invalid bytes count as one, so the split always advances.
    if (b < 0x80) return 1;
    if ((b >> 5) == 0x6) return 2;
    if ((b >> 4) == 0xE) return 3;
    if ((b >> 3) == 0x1E) return 4;
    return 1;
}

std::vector<std::string> SplitWords(const std::string& text, bool eachCharacter) {
    std::vector<std::string> words;
    if (eachCharacter) {
        for (size_t i = 0; i < text.size();) {
            // A sequence cut short at the end of the text keeps only the bytes present.
            const size_t n = std::min(SequenceLength(uint8_t(text[i])), text.size() - i);
            words.push_back(text.substr(i, n));
            i += n;
        }
        return words;
    }
    size_t start = 0;
    while (start < text.size()) {
        // Each word after the first starts with its space: "a  b" gives "a", " " and " b".
        size_t next = text.find(' ', start + 1);
        if (start == 0 && text[0] != ' ') next = text.find(' ');
        if (next == std::string::npos) next = text.size();
        words.push_back(text.substr(start, next - start));
        start = next;
    }
    return words;
}

}  // namespace

void DrawTextShadowed(CSurface& surface, const std::string& text, const GdiRect& box,
                      const FontDesc& font, uint32_t colour, unsigned format, int opacity,
                      bool blur) {
    CSurfaceMeta* mask = surface.Mask();
    // Without a mask plane or a colour plane, or with empty text, nothing is drawn.
    if (!mask || !mask->HasPlane() || surface.IsIncomplete() || text.empty()) return;
    if (box.left >= surface.Width() || box.top >= surface.Height() || box.right < 1 ||
        box.bottom < 1) {
        return;
    }
    const uint8_t level = Opacity(opacity);
    const int offset = Gfx().textShadowOffset;
    // The mask is cleared before each pass so the shadow's coverage does not add to the text's.
    mask->Clear();
    const GdiRect shadow{box.left + offset, box.top + offset, box.right + offset,
                         box.bottom + offset};
    platform::RasteriseText(MaskPlaneOf(*mask), text, shadow, font, format, level);
    // Only the shadow is blurred.
    if (blur) BlurMask(*mask);
    // Colour 0 blends the shadow in black.
    BlendMasked(surface, ClippedBox(surface, shadow), 0, true);
    mask->Clear();
    platform::RasteriseText(MaskPlaneOf(*mask), text, box, font, format, level);
    BlendMasked(surface, ClippedBox(surface, box), PixelFromColorRef(colour), true);
}

std::vector<std::string> WrapLines(const std::string& text, int boxWidth, const FontDesc& font,
                                   int* lineHeight) {
    std::vector<std::string> lines;
    int height = 0;
    int sum = 0;
    bool open = false;
    // In East Asian mode every UTF-8 character is its own word.
    for (const std::string& word : SplitWords(text, IsEastAsianText())) {
        const platform::TextSize size = platform::MeasureText(word, font);
        // The tallest word of the whole text sets one height for every line.
        height = std::max(height, size.height);
        // A word joins the line only when the sum stays strictly below the box width: with a box
        // of 100 and 60 used, a word of 40 starts a new line. The first word always opens a line,
        // however wide.
        if (open && sum + size.width < boxWidth) {
            lines.back() += word;
            sum += size.width;
        } else if (!open) {
            lines.push_back(word);
            sum = size.width;
            open = true;
        } else {
            lines.push_back(word);  // keeps its leading space
            sum = size.width;
        }
    }
    if (lineHeight) *lineHeight = height;
    return lines;
}

void DrawTextWrapped(CSurface& surface, const std::string& text, const GdiRect& box,
                     const FontDesc& font, uint32_t colour, unsigned format, int opacity,
                     bool blur) {
    CSurfaceMeta* mask = surface.Mask();
    if (!mask || !mask->HasPlane() || text.empty()) return;
    int h = 0;
    // The box is inclusive, so its width is right - left + 1.
    const std::vector<std::string> lines = WrapLines(text, box.right - box.left + 1, font, &h);
    const int n = int(lines.size());
    const int boxHeight = box.bottom - box.top + 1;
    // Rounded half up: a box 50 tall with 3 lines of 12 gives (50 - 36) * 0.5 + 0.5 = 7.5, so the
    // block starts 7 rows down; a block taller than the box starts above it.
    const int blockTop = box.top + int(double(boxHeight - n * h) * 0.5 + 0.5);
    // The clip spans exactly the n lines of height h.
    mask->SetClipRegion({box.left, blockTop, box.right, blockTop + n * h - 1});
    int y = blockTop;
    for (const std::string& line : lines) {
        DrawTextShadowed(surface, line, {box.left, y, box.right, y + h}, font, colour, format,
                         opacity, blur);
        y += h;
    }
    // Later drawing into the mask is no longer limited to the block.
    mask->RemoveClipRegion();
}
