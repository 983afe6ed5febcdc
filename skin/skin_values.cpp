/*
 * Parses a "Skin.ini" text into SkinValues by plain text search rather than a real INI reader:
 * each key is found by its first occurrence, its value is the text between the next "=" and the
 * next ";", and it is converted as an integer, a halved size, a real, a colour or a ":"-separated
 * rectangle or point. Every reader writes its field only when the key is found and the value
 * passes its range check, so a missing, malformed or out-of-range entry leaves the default from
 * SkinValues in place. The number converters are locale-independent and never overflow.
 */
#include "skin/skin_values.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <optional>
#include <vector>

namespace {

// Sizes and positions beyond this are taken as a broken file rather than allocated.
constexpr long kMaxExtent = 16384;

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The value of the first occurrence of key: the text between the next "=" and the next ";".
std::optional<std::string> FindValue(const std::string& text, const char* key) {
    // The search is on the raw text, so the same characters anywhere earlier, even inside another
    // key or a value, are taken as the key.
    const size_t at = text.find(key);
    if (at == std::string::npos) return std::nullopt;
    const size_t eq = text.find('=', at);
    if (eq == std::string::npos) return std::nullopt;
    const size_t semi = text.find(';', eq);
    if (semi == std::string::npos) return std::nullopt;
    return text.substr(eq + 1, semi - eq - 1);
}

// Decimal conversion as the C run-time's atoi reads: leading blanks and a sign, digits up to the
// first other character, 0 when there are none. Saturates instead of overflowing.
long ToInteger(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    bool negative = false;
    // The sign is consumed only when it is the first character after the blanks; "+-5" stops at
    // the "-" and gives 0.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        // Once the value reaches LONG_MAX / 100, further digits are skipped but still consumed, so
        // the result stays far below LONG_MAX and the callers' range checks reject it.
        if (value < LONG_MAX / 100) value = value * 10 + (text[i] - '0');
    }
    return negative ? -value : value;
}

// Decimal floating-point conversion like atof, but independent of the process locale (a German
// locale would otherwise stop at the "." of 0.0625).
double ToReal(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    // std::from_chars accepts "-" but not "+", and it does not skip blanks, which is why both are
    // handled here.
    if (i < text.size() && text[i] == '+') ++i;
    double value = 0.0;
    const char* begin = text.data() + i;
    // On a parse failure or an out-of-range number from_chars leaves value untouched, so the
    // result is 0.0; text after the number, such as trailing blanks, is ignored.
    std::from_chars(begin, text.data() + text.size(), value, std::chars_format::general);
    return value;
}

// The ":"-separated fields of a compound value; empty when it has fewer than count fields. The
// last field runs to the end of the value.
std::vector<long> ToFields(const std::string& text, size_t count) {
    std::vector<long> fields;
    size_t start = 0;
    for (size_t k = 0; k + 1 < count; ++k) {
        const size_t colon = text.find(':', start);
        if (colon == std::string::npos) return {};
        fields.push_back(ToInteger(text.substr(start, colon - start)));
        start = colon + 1;
    }
    fields.push_back(ToInteger(text.substr(start)));
    return fields;
}

bool InRange(long v, long low, long high) {
    return v >= low && v <= high;
}

void ReadInteger(const std::string& text, const char* key, long low, long high, int* out) {
    if (auto value = FindValue(text, key)) {
        const long v = ToInteger(*value);
        if (InRange(v, low, high)) *out = static_cast<int>(v);
    }
}

// A size drawn at twice the display resolution: halved and rounded, trunc(v * 0.5 + 0.5).
void ReadScaled(const std::string& text, const char* key, int* out) {
    if (auto value = FindValue(text, key)) {
        const long v = ToInteger(*value);
        // The bound is twice kMaxExtent because the file holds doubled sizes; for example 81
        // becomes trunc(40.5 + 0.5) = 41 and 80 becomes 40.
        if (!InRange(v, 0, 2 * kMaxExtent)) return;
        *out = static_cast<int>(std::trunc(static_cast<double>(v) * 0.5 + 0.5));
    }
}

void ReadReal(const std::string& text, const char* key, double* out) {
    if (auto value = FindValue(text, key)) {
        const double v = ToReal(*value);
        // Infinite and NaN results are rejected, so only a finite number replaces the default
        // coefficient.
        if (std::isfinite(v)) *out = v;
    }
}

void ReadColour(const std::string& text, const char* key, uint32_t* out) {
    auto value = FindValue(text, key);
    if (!value) return;
    const std::vector<long> f = ToFields(*value, 3);
    if (f.empty()) return;
    // Each component is wrapped into 0..255 rather than range-checked: 256 becomes 0 and -1
    // becomes 255. "255:128:0" packs red in the low byte, giving 0x000080FF.
    auto byte = [](long v) { return static_cast<uint32_t>(((v % 256) + 256) % 256); };
    *out = byte(f[0]) | byte(f[1]) << 8 | byte(f[2]) << 16;
}

void ReadRect(const std::string& text, const char* key, Area* out) {
    auto value = FindValue(text, key);
    if (!value) return;
    const std::vector<long> f = ToFields(*value, 4);
    if (f.empty()) return;
    // The first two fields may be negative, while the third and fourth must be at least 1, so an
    // empty area keeps the default.
    if (!InRange(f[0], -kMaxExtent, kMaxExtent) || !InRange(f[1], -kMaxExtent, kMaxExtent) ||
        !InRange(f[2], 1, kMaxExtent) || !InRange(f[3], 1, kMaxExtent))
        return;
    *out = MakeArea(static_cast<int32_t>(f[0]), static_cast<int32_t>(f[1]),
                    static_cast<int32_t>(f[2]), static_cast<int32_t>(f[3]));
}

void ReadPoint(const std::string& text, const char* key, Area* out) {
    auto value = FindValue(text, key);
    if (!value) return;
    const std::vector<long> f = ToFields(*value, 2);
    if (f.empty()) return;
    if (!InRange(f[0], -kMaxExtent, kMaxExtent) || !InRange(f[1], -kMaxExtent, kMaxExtent)) return;
    // Only x and y are written; the other members of the Area keep their values from the default
    // point.
    out->x = static_cast<int32_t>(f[0]);
    out->y = static_cast<int32_t>(f[1]);
}

}  // namespace

int PanoramaDefBlur(const SkinValues& values, int index) {
    switch (index) {
        case 0:
            return values.Panorama0DefBlur;
        case 1:
            return values.Panorama1DefBlur;
        case 2:
            return values.Panorama2DefBlur;
        case 3:
            return values.Panorama3DefBlur;
        case 4:
            return values.Panorama4DefBlur;
        case 5:
            return values.Panorama5DefBlur;
        default:
            return 0;
    }
}

// v starts as the default-constructed SkinValues, and each reader changes only its own field, so
// the order of the calls does not matter.
SkinValues ParseSkinValues(const std::string& t) {
    SkinValues v;
    ReadScaled(t, "BkgndPanelShadowDistance", &v.BkgndPanelShadowDistance);
    ReadScaled(t, "BkgndPanelMarginDX", &v.BkgndPanelMarginDX);
    ReadScaled(t, "BkgndPanelMarginDY", &v.BkgndPanelMarginDY);
    ReadScaled(t, "MainMenuBarHeight", &v.MainMenuBarHeight);
    ReadScaled(t, "MainMenuBarMarginDX", &v.MainMenuBarMarginDX);
    ReadScaled(t, "MainMenuBarMarginDY", &v.MainMenuBarMarginDY);
    ReadColour(t, "LabelsColor", &v.LabelsColor);
    ReadInteger(t, "LabelsOpacity", 0, 255, &v.LabelsOpacity);
    ReadScaled(t, "ExtInfoPanelsHeight", &v.ExtInfoPanelsHeight);
    ReadScaled(t, "LastUpdateLineHeight", &v.LastUpdateLineHeight);
    ReadReal(t, "LampOffsetCoeffHorz", &v.LampOffsetCoeffHorz);
    ReadReal(t, "LampOffsetCoeffVert", &v.LampOffsetCoeffVert);
    ReadReal(t, "CloudsVerticalOffsetCoeff", &v.CloudsVerticalOffsetCoeff);
    ReadInteger(t, "Panorama0DefBlur", 0, 4, &v.Panorama0DefBlur);
    ReadInteger(t, "Panorama1DefBlur", 0, 4, &v.Panorama1DefBlur);
    ReadInteger(t, "Panorama2DefBlur", 0, 4, &v.Panorama2DefBlur);
    ReadInteger(t, "Panorama3DefBlur", 0, 4, &v.Panorama3DefBlur);
    ReadInteger(t, "Panorama4DefBlur", 0, 4, &v.Panorama4DefBlur);
    ReadInteger(t, "Panorama5DefBlur", 0, 4, &v.Panorama5DefBlur);
    ReadScaled(t, "ReportPanelsHeight", &v.ReportPanelsHeight);
    ReadScaled(t, "LocationPanelsHeight", &v.LocationPanelsHeight);
    ReadScaled(t, "MainHeaderHeightLite", &v.MainHeaderHeightLite);
    ReadScaled(t, "MainHeaderHeightExt", &v.MainHeaderHeightExt);
    ReadScaled(t, "MainFooterHeightLite", &v.MainFooterHeightLite);
    ReadScaled(t, "MainFooterHeightExt", &v.MainFooterHeightExt);
    ReadScaled(t, "HeadersHeightStd", &v.HeadersHeightStd);
    ReadScaled(t, "HeadersHeightExt", &v.HeadersHeightExt);
    ReadScaled(t, "MenuBarsHeight", &v.MenuBarsHeight);
    ReadInteger(t, "MoonShading", 0, 4, &v.MoonShading);
    ReadInteger(t, "LensFlare", 0, 2, &v.LensFlare);
    ReadRect(t, "DisplayRect", &v.DisplayRect);
    ReadPoint(t, "BtnCloseXY", &v.BtnCloseXY);
    ReadPoint(t, "BtnPinXY", &v.BtnPinXY);
    return v;
}
