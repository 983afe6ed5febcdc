/*
 * Owns the single drawing state and the calls that set it up and show it. GfxInit sizes the back
 * buffer from the window and resets clip, target, fade table and ramp. Present, PresentTo and
 * PresentRect copy back-buffer rectangles to a PresentTarget at unchanged coordinates, and Capture
 * fills a surface from a window, the screen or the back buffer. The remaining setters write fields
 * of the one GfxState that Gfx() returns, which drawing code reads on its next call.
 */
#include "graphics/gfx_engine.h"

#include <cstring>
#include <string>

#include "graphics/blend_tables.h"
#include "graphics/fade.h"
#include "graphics/present_target.h"
#include "platform/core/locale_facts.h"

namespace {

// A substring match, so any language name containing one of the four words counts.
bool LocaleIsEastAsian() {
    const std::string language = platform::LocaleLanguageName();
    for (const char* name : {"Japanese", "Chinese", "Thai", "Korean"}) {
        if (language.find(name) != std::string::npos) return true;
    }
    return false;
}

}  // namespace

GfxState& Gfx() {
    // Function-local static: built on the first call, then shared by every caller.
    static GfxState state;
    return state;
}

bool GfxInit(PresentTarget* window) {
    if (!window || !window->IsWindow()) return false;
    GfxState& g = Gfx();
    // A negative client size counts as 0; window memory is requested only for positive sizes, so a
    // zero size goes to the engine's own allocation.
    const int width = window->ClientWidth() > 0 ? window->ClientWidth() : 0;
    const int height = window->ClientHeight() > 0 ? window->ClientHeight() : 0;
    // initialised is set only at the end of a successful call, so until one succeeds each call
    // builds the blend tables and reads the locale again. After that, a value set through
    // SetEastAsianText survives later calls.
    if (!g.initialised) {
        Tables();
        g.eastAsian = LocaleIsEastAsian();
    }
    const PixelStorage shown =
        width > 0 && height > 0 ? window->BackBufferStorage(width, height) : PixelStorage{};
    const bool made = shown.pixels ? g.backBuffer.CreateOn(width, height, shown)
                                   : g.backBuffer.Create(width, height, false);
    // On failure nothing else is touched, so the previous window, sizes and clip remain.
    if (!made) return false;
    g.window = window;
    g.windowRect = window->WindowRect();
    g.clientWidth = width;
    g.clientHeight = height;
    g.clientArea = int64_t(width) * height;
    // Each successful call resets the clip to the whole client area and the target to the back
    // buffer, dropping any clip or target set before.
    g.full = {0, 0, width - 1, height - 1};
    g.clip = g.full;
    g.target = &g.backBuffer;
    // The table is rebuilt with factor 0.2 on every call, whatever factor FillFadeTable was last
    // given.
    FillFadeTable(0.2f);
    g.ramp.assign(size_t(width), 0);
    g.initialised = true;
    return true;
}

CSurface& BackBuffer() {
    return Gfx().backBuffer;
}

void PresentRect(PresentTarget* dc, int x, int y, int w, int h) {
    CSurface& bb = Gfx().backBuffer;
    if (!dc || bb.IsIncomplete()) return;
    // The rectangle is cut to the back buffer and shown at the same position in the target, so
    // buffer and client coordinates coincide.
    const GfxRect r = Intersect({x, y, x + w - 1, y + h - 1}, bb.Bounds());
    if (r.IsEmpty()) return;
    dc->PresentPixels(bb.Pixels(), bb.Width(), bb.Height(), bb.Stride(), r.left, r.top, r.Width(),
                      r.Height(), r.left, r.top);
}

void PresentTo(PresentTarget* dc) {
    PresentRect(dc, 0, 0, Gfx().backBuffer.Width(), Gfx().backBuffer.Height());
}

void Present() {
    PresentTo(Gfx().window);
}

void ClearBackBuffer() {
    Gfx().backBuffer.Clear();
}

bool Capture(CSurface& surface, bool fromScreen, PresentTarget* window) {
    GfxState& g = Gfx();
    if (window) {
        // The surface is recreated at the client size, without alpha plane, before the window
        // paints into it.
        if (!surface.Create(window->ClientWidth(), window->ClientHeight(), false)) return false;
        if (surface.IsIncomplete()) return false;
        return window->CaptureClient(surface.Pixels(), surface.Width(), surface.Height(),
                                     surface.Stride());
    }
    if (fromScreen) {
        if (!surface.Create(g.backBuffer.Width(), g.backBuffer.Height(), false)) return false;
        if (surface.IsIncomplete() || !g.window) return false;
        // The grab starts at the window rectangle's top-left corner and has the back buffer's
        // size.
        return g.window->GrabScreen(g.windowRect.left, g.windowRect.top, surface.Pixels(),
                                    surface.Width(), surface.Height(), surface.Stride());
    }
    return g.backBuffer.CopyTo(surface);
}

GfxRect SetClip(const GfxRect& rect) {
    GfxState& g = Gfx();
    const GfxRect old = g.clip;
    // A rectangle wholly outside the client area gives an empty clip, and every drawing cut to the
    // clip then draws nothing.
    g.clip = Intersect(rect, g.full);
    return old;
}

GfxRect GetClip() {
    return Gfx().clip;
}

int SetBlendMode(int mode) {
    const int old = Gfx().blendMode;
    // Any int is stored; it is not checked against BlendMode.
    Gfx().blendMode = mode;
    return old;
}

void BlitToDC(const CSurface& surface, int x, int y, PresentTarget* dc, int alpha) {
    if (!dc || alpha == 0 || surface.IsIncomplete()) return;
    // Parts left of or above the client area are cut; the target cuts the rest.
    const int cutX = x < 0 ? -x : 0, cutY = y < 0 ? -y : 0;
    const int w = surface.Width() - cutX, h = surface.Height() - cutY;
    if (w <= 0 || h <= 0) return;
    dc->PresentPixels(surface.Pixels(), surface.Width(), surface.Height(), surface.Stride(), cutX,
                      cutY, w, h, x + cutX, y + cutY);
}

void SetMirrorLine(int row) {
    Gfx().mirrorLine = row;
}
int MirrorLine() {
    return Gfx().mirrorLine;
}
void SetEastAsianText(bool on) {
    Gfx().eastAsian = on;
}
bool IsEastAsianText() {
    return Gfx().eastAsian;
}

CSurface& ResolveTarget(CSurface* dst) {
    GfxState& g = Gfx();
    // Besides returning the surface, this records it as the current target, which DrawFaded draws
    // onto.
    g.target = dst ? dst : &g.backBuffer;
    return *g.target;
}
