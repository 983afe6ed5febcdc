"""Glass panels, bars, arrows, progress bars and check boxes (files at twice the screen size)."""

import math

import numpy as np

import noise
from raster import Layer, mask, shadow_of, white_icon

GLASS = (22, 32, 50)
ACCENT = (56, 132, 222)


def _glass_panel(w, h, shadow, radius, fill, fill_alpha, rim_alpha, tint_top=0.10):
    """A rounded glass plate with a soft drop shadow offset down-right by `shadow`."""
    bx1, by1 = w - shadow - 1, h - shadow - 1
    body = mask(w, h, lambda p: p.rrect(0, 0, bx1, by1, radius))
    inner = mask(w, h, lambda p: p.rrect(1.4, 1.4, bx1 - 1.4, by1 - 1.4, max(0.5, radius - 1.4)))
    lay = Layer(w, h)
    sh = mask(w, h, lambda p: p.rrect(shadow, shadow, w - 1, h - 1, radius))
    lay.paint(noise.blur(sh, 1.2) * (1 - body), (0, 0, 0), 0.38)
    lay.paint(body, fill, fill_alpha)
    y = np.mgrid[0:h, 0:w][0].astype(np.float32)
    # light rim: bright along the top, fading down the sides, dark at the bottom
    rim = np.clip(body - inner, 0, 1)
    top = np.clip(1.0 - y / (by1 * 0.9 + 1), 0.25, 1.0)
    lay.paint(rim * top, (255, 255, 255), rim_alpha)
    lay.paint(rim * (y > by1 - 3), (0, 0, 0), 0.25)
    # a faint sheen inside the top edge band only, so the stretched centre stays flat
    sheen = inner * np.clip(1.0 - y / 9.0, 0, 1)
    lay.paint(sheen, (255, 255, 255), tint_top)
    return lay.image()


def panels(out):
    out("bkgnd_panel.png", _glass_panel(48, 48, 6, 6, GLASS, 0.46, 0.55))
    out("bkgnd_panel_light.png", _glass_panel(48, 48, 6, 6, ACCENT, 0.55, 0.8, 0.16))
    out("bkgnd_thumb.png", _glass_panel(48, 48, 6, 6, (30, 42, 62), 0.6, 0.7))

    # menu bar: full width, square ends, a bright top edge
    w, h = 32, 48
    y = np.mgrid[0:h, 0:w][0].astype(np.float32)
    lay = Layer(w, h)
    lay.paint(np.ones((h, w)), (12, 18, 30), 0.62)
    lay.paint(np.clip(1 - y / 12.0, 0, 1), (255, 255, 255), 0.10)
    lay.paint((y < 1.5).astype(np.float32), (255, 255, 255), 0.45)
    lay.paint(((y >= 1.5) & (y < 2.5)).astype(np.float32), (0, 0, 0), 0.3)
    out("bkgnd_bar.png", lay.image())

    # temperature backdrop: dark at the left, clear at the right, soft top and bottom
    w, h = 160, 116
    yy, xx = np.mgrid[0:h, 0:w].astype(np.float32)
    a = (1 - xx / (w - 1)) ** 1.6 * noise.smoothstep(0, 24, yy) * noise.smoothstep(h, h - 24, yy)
    lay = Layer(w, h)
    lay.paint(a, (10, 18, 32), 0.6)
    out("gradient.png", lay.image())

    lay = Layer(8, 8)
    lay.paint(np.ones((8, 8)), (6, 10, 18), 0.8)
    out("dark.png", lay.image())

    yy = np.mgrid[0:16, 0:16][0].astype(np.float32)
    lay = Layer(16, 16)
    lay.paint(np.ones((16, 16)), (255, 255, 255), 0.3)
    out("light.png", lay.image())


def _chevron(w, h, direction):
    def draw(p):
        if direction in ("left", "right"):
            xa, xb = (w * 0.66, w * 0.34) if direction == "left" else (w * 0.34, w * 0.66)
            p.stroke([(xa, h * 0.2), (xb, h * 0.5), (xa, h * 0.8)], 5.0)
        else:
            ya, yb = (h * 0.66, h * 0.34) if direction == "up" else (h * 0.34, h * 0.66)
            p.stroke([(w * 0.2, ya), (w * 0.5, yb), (w * 0.8, ya)], 5.0)
    return white_icon(w, h, draw, shadow=0.55)


def arrows(out):
    out("arrow_left.png", _chevron(32, 56, "left"))
    out("arrow_right.png", _chevron(32, 56, "right"))
    out("arrow_up.png", _chevron(56, 32, "up"))
    out("arrow_down.png", _chevron(56, 32, "down"))


def progress(out):
    w, h = 280, 24
    yy, xx = np.mgrid[0:h, 0:w].astype(np.float32)
    groove = mask(w, h, lambda p: p.rrect(0.5, 0.5, w - 1.5, h - 1.5, 11))
    inner = mask(w, h, lambda p: p.rrect(2, 2, w - 3, h - 3, 9.5))
    lay = Layer(w, h)
    lay.paint(groove, (0, 0, 0), 0.42)
    lay.paint(np.clip(groove - inner, 0, 1) * (yy > h / 2), (255, 255, 255), 0.35)
    lay.paint(inner * np.clip(1 - (yy - 2) / 6, 0, 1), (0, 0, 0), 0.3)
    out("progress_bar.png", lay.image())

    t = (yy / (h - 1))[..., None]
    col = np.asarray((120, 205, 255), np.float32) * (1 - t) + np.asarray((36, 118, 230), np.float32) * t
    lay = Layer(w, h)
    lay.paint(inner, col)
    gloss = inner * np.clip(1 - (yy - 2) / 8.0, 0, 1)
    lay.paint(gloss, (255, 255, 255), 0.45)
    out("progress_bar_filled.png", lay.image())

    bw = 56
    yy, xx = np.mgrid[0:h, 0:bw].astype(np.float32)
    pill = mask(bw, h, lambda p: p.rrect(2, 2, bw - 3, h - 3, 9.5))
    glow = np.exp(-(((xx - bw / 2) / (bw * 0.36)) ** 2)) * pill
    t = (yy / (h - 1))[..., None]
    col = np.asarray((200, 240, 255), np.float32) * (1 - t) + np.asarray((70, 160, 250), np.float32) * t
    lay = Layer(bw, h)
    lay.paint(glow, col)
    lay.paint(glow * np.clip(1 - (yy - 2) / 8.0, 0, 1), (255, 255, 255), 0.5)
    out("progress_bar_datablock.png", lay.image())


def checkboxes(out):
    n = 32
    box = mask(n, n, lambda p: p.rrect(2, 2, n - 3, n - 3, 5))
    inner = mask(n, n, lambda p: p.rrect(4.2, 4.2, n - 5.2, n - 5.2, 3))
    yy = np.mgrid[0:n, 0:n][0].astype(np.float32)
    lay = Layer(n, n)
    lay.paint(box, (128, 138, 152))
    t = (yy / n)[..., None]
    lay.paint(inner, np.asarray((255, 255, 255), np.float32) * (1 - t) + np.asarray((232, 236, 242), np.float32) * t)
    out("checkbox_unchecked.png", lay.image())

    lay = Layer(n, n)
    col = np.asarray((84, 160, 240), np.float32) * (1 - t) + np.asarray((34, 108, 208), np.float32) * t
    lay.paint(box, (26, 88, 180))
    lay.paint(inner, col)
    tick = mask(n, n, lambda p: p.stroke([(9, 16.5), (14, 21.5), (23.5, 10.5)], 3.6))
    lay.paint(tick, (255, 255, 255))
    out("checkbox_checked.png", lay.image())


def make_all(out):
    panels(out)
    arrows(out)
    progress(out)
    checkboxes(out)
