/*
 * Computes the panels' positions, the scroll bounds, the mirror line and the scroll indicator for
 * a column between the header and the soft-key bar.
 */
#include "ui/dialogs/column_layout.h"

#include "ui/dialogs/dialog_math.h"

ColumnLayout LayoutColumn(const std::vector<int>& heights, int headerY, int headerHeight, int barY,
                          int screenWidth, float scale) {
    ColumnLayout layout;
    layout.indicator.cap = Scaled(1, scale);
    // With no panels, only the indicator's cap is set; everything else stays zero.
    if (heights.empty()) return layout;
    int sum = 0;
    for (int h : heights) {
        // Running sums give each panel's offset. Heights 40 and 60 give offsets 0 and 40, with a
        // total of 100.
        layout.ys.push_back(sum);
        sum += h;
    }
    layout.total = sum;
    layout.available = barY - headerHeight - headerY;
    const bool shorter = layout.total < layout.available;
    // The odd pixel of the centring gap goes above the column.
    layout.padding = shorter ? static_cast<int>((layout.available - layout.total) * 0.5 + 0.5) : 0;
    for (int& y : layout.ys) y += headerY + headerHeight + layout.padding;
    layout.contentTop = layout.ys.front();
    // When the column overflows, the last panel's lowest allowed y puts its bottom on the bar.
    layout.contentBottom = shorter ? layout.ys.back() : barY - heights.back();
    layout.rest = layout.ys;
    for (int& y : layout.ys) y += layout.contentTop;
    layout.mirrorLine = layout.rest.back() + heights.back();

    ScrollIndicator& in = layout.indicator;
    in.shown = layout.total > layout.available;
    if (in.shown) {
        const int inset = Scaled(3, scale);
        in.track.x = screenWidth - Scaled(6, scale);
        in.track.y = layout.contentTop;
        in.track.width = inset;
        in.track.height = layout.available - inset;
        // Thumb length: available 200, inset 3 and total 400 give 200 × 197 / 400 = 98.5 before
        // rounding.
        in.thumbLength = RoundHalf(static_cast<double>(layout.available) *
                                   (layout.available - inset) / layout.total);
        in.origin = layout.contentTop;
        in.contentLength = layout.total;
        in.visibleLength = layout.available;
        in.Update(layout.ys.front());
    }
    return layout;
}
