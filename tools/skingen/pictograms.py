"""Coloured weather pictograms of the report tiles."""

import math

import numpy as np

import noise
from raster import Layer, mask, shadow_of

TW, TH = 112, 104  # report thumbnails: layers share one canvas, all centred on the tile


def _vgrad(h, w, top, bottom, y0=0, y1=None):
    y1 = h if y1 is None else y1
    yy = np.mgrid[0:h, 0:w][0].astype(np.float32)
    t = np.clip((yy - y0) / max(1, (y1 - y0)), 0, 1)[..., None]
    return np.asarray(top, np.float32) * (1 - t) + np.asarray(bottom, np.float32) * t


def _cloud_shape(p, cx, cy, s):
    """A cumulus pictogram with a flat base, centred near (cx, cy), s = width / 2."""
    p.circle(cx - 0.52 * s, cy + 0.12 * s, 0.38 * s)
    p.circle(cx - 0.08 * s, cy - 0.22 * s, 0.55 * s)
    p.circle(cx + 0.48 * s, cy + 0.02 * s, 0.44 * s)
    p.rrect(cx - 0.9 * s, cy + 0.05 * s, cx + 0.92 * s, cy + 0.5 * s, 0.22 * s)


def _cloud_layer(lay, cx, cy, s, top, bottom, shade=0.35):
    w, h = lay.size
    m = mask(w, h, lambda p: _cloud_shape(p, cx, cy, s))
    lay.paint(shadow_of(m, 2.5, shade, 0, 2), (20, 30, 50))
    lay.paint(m, _vgrad(h, w, top, bottom, cy - 0.8 * s, cy + 0.5 * s))
    return m


def _sun_rays(p, cx, cy, r):
    """Eight pointed rays around a sun disc of radius r."""
    for a in [math.radians(i * 45 + 22.5) for i in range(8)]:
        p.poly([(cx + (r + 3) * math.cos(a - 0.16), cy + (r + 3) * math.sin(a - 0.16)),
                (cx + (r * 1.75) * math.cos(a), cy + (r * 1.75) * math.sin(a)),
                (cx + (r + 3) * math.cos(a + 0.16), cy + (r + 3) * math.sin(a + 0.16))])


def _sun(lay, cx, cy, r):
    w, h = lay.size
    rays = mask(w, h, lambda p: _sun_rays(p, cx, cy, r))
    disc = mask(w, h, lambda p: p.circle(cx, cy, r))
    lay.paint(shadow_of(np.maximum(rays, disc), 3, 0.25, 0, 1), (60, 40, 0))
    lay.paint(rays, (255, 196, 58))
    lay.paint(disc, _vgrad(h, w, (255, 232, 110), (255, 160, 30), cy - r, cy + r))
    hl = mask(w, h, lambda p: p.circle(cx - r * 0.3, cy - r * 0.35, r * 0.45))
    lay.paint(noise.blur(hl, 2.5) * disc, (255, 255, 230), 0.5)


def _drop(p, x, y, s):
    pts = [(x, y - 1.6 * s)]
    for a in range(-20, 201, 10):
        t = math.radians(a)
        pts.append((x + s * math.cos(t), y + s * math.sin(t)))
    p.poly(pts)


def _slant(p, x, y, l, w):
    p.stroke([(x, y), (x - l * 0.35, y + l)], w)


def _flake(p, x, y, r, w):
    for k in range(3):
        a = math.radians(90 + k * 60)
        p.stroke([(x - r * math.cos(a), y - r * math.sin(a)), (x + r * math.cos(a), y + r * math.sin(a))], w)


CX, CY, CS = 52, 50, 34  # the cloud's place in the thumbnail canvas


def thumbs(out):
    def layer():
        return Layer(TW, TH)

    lay = layer()
    _sun(lay, 64, 40, 17)
    out("Thumbs/thumb_sun.png", lay.image())

    lay = layer()
    _cloud_layer(lay, CX - 4, CY + 8, 28, (255, 255, 255), (214, 224, 238))
    out("Thumbs/thumb_clouds_light.png", lay.image())

    lay = layer()
    _cloud_layer(lay, CX + 14, CY - 8, 24, (226, 232, 242), (176, 188, 206), 0.25)
    _cloud_layer(lay, CX - 4, CY + 6, CS, (252, 253, 255), (200, 210, 226))
    out("Thumbs/thumb_clouds_strong.png", lay.image())

    lay = layer()
    _cloud_layer(lay, CX + 14, CY - 8, 26, (150, 158, 172), (112, 120, 136), 0.25)
    _cloud_layer(lay, CX - 2, CY + 6, CS + 2, (176, 184, 198), (124, 132, 148))
    out("Thumbs/thumb_clouds_dull.png", lay.image())

    blue_top, blue_bot = (130, 200, 255), (40, 120, 230)
    for name, drops in (("thumb_rain_light", [(38, 84), (56, 90), (74, 84)]),
                        ("thumb_rain_strong", [(30, 80), (44, 88), (58, 80), (72, 88), (86, 80)])):
        lay = layer()
        if name == "thumb_rain_light":
            m = mask(TW, TH, lambda p: [_drop(p, x, y, 4.2) for x, y in drops])
        else:
            m = mask(TW, TH, lambda p: [_slant(p, x, y - 6, 14, 3.6) for x, y in drops])
        lay.paint(shadow_of(m, 1.5, 0.35, 0, 1), (10, 30, 60))
        lay.paint(m, _vgrad(TH, TW, blue_top, blue_bot, 70, 100))
        out("Thumbs/%s.png" % name, lay.image())

    for name, flakes in (("thumb_snow_light", [(38, 86, 6), (58, 92, 6), (78, 86, 6)]),
                         ("thumb_snow_strong", [(30, 82, 5.5), (48, 92, 5.5), (66, 82, 5.5),
                                                (84, 92, 5.5), (57, 99, 4), (39, 99, 4)])):
        lay = layer()
        m = mask(TW, TH, lambda p: [_flake(p, x, y, r, 2.4) for x, y, r in flakes])
        lay.paint(shadow_of(m, 1.5, 0.5, 0, 1), (10, 30, 60))
        lay.paint(m, (255, 255, 255))
        out("Thumbs/%s.png" % name, lay.image())

    lay = layer()
    bolt = [(60, 66), (46, 86), (56, 86), (48, 103), (70, 80), (59, 80), (66, 66)]
    m = mask(TW, TH, lambda p: p.poly(bolt))
    lay.paint(shadow_of(m, 3, 0.6, 0, 0), (255, 200, 40))
    lay.paint(m, _vgrad(TH, TW, (255, 246, 150), (255, 178, 20), 66, 103))
    out("Thumbs/thumb_lightning.png", lay.image())

    lay = layer()
    wind = mask(TW, TH, lambda p: [
        p.stroke([(16 + i, 76 + 4 * math.sin(i / 9.0)) for i in range(0, 66, 3)], 3.0),
        p.stroke([(30 + i, 88 + 4 * math.sin(i / 8.0 + 1)) for i in range(0, 62, 3)], 3.0),
        p.arc(84, 70, 6, 200, 450, 3.0)])
    lay.paint(shadow_of(wind, 1.5, 0.45, 0, 1), (10, 30, 60))
    lay.paint(wind, (230, 242, 255), 0.9)
    out("Thumbs/thumb_snowstorm.png", lay.image())


def make_all(out):
    thumbs(out)
