#pragma once
// A rectangle with inclusive right and bottom, as the clip rectangle uses them.

struct GfxRect {
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;

    bool IsEmpty() const { return right < left || bottom < top; }
    int Width() const { return right - left + 1; }
    int Height() const { return bottom - top + 1; }
    bool operator==(const GfxRect&) const = default;
};

inline GfxRect Intersect(const GfxRect& a, const GfxRect& b) {
    GfxRect r;
    r.left = a.left > b.left ? a.left : b.left;
    r.top = a.top > b.top ? a.top : b.top;
    r.right = a.right < b.right ? a.right : b.right;
    r.bottom = a.bottom < b.bottom ? a.bottom : b.bottom;
    return r;
}
