"""The device frame bitmap and its caption buttons.

The frame is shown at its file size (it is not halved), with pure green 0,255,0 as the colour
key outside its rounded outline. Every pixel is either exactly the key or fully frame: edge pixels
take the colour of the frame's own sub-samples only, so no green bleeds into the outline.
"""

import math

import numpy as np
from PIL import Image

from raster import Layer, mask

FRAME_W, FRAME_H = 252, 437
DISPLAY = (6, 25, 240, 400)
BTN_PIN = (164, 4)
BTN_CLOSE = (205, 4)
BTN_W, BTN_H = 36, 17  # on screen; the button files are twice this size
KEY = (0, 255, 0)
FS = 4  # frame supersampling


def _pin_glyph(p, ox, oy, s, pinned):
    """A push pin in a box of 17*s; tilted when loose, upright when pinned."""
    cx, cy = ox + 18 * s, oy + 8.5 * s
    ang = 0.0 if pinned else math.radians(40)
    ca, sa = math.cos(ang), math.sin(ang)

    def rot(x, y):
        return (cx + (x * ca - y * sa) * s, cy + (x * sa + y * ca) * s)

    p.poly([rot(-3.2, -6.5), rot(3.2, -6.5), rot(2.2, -1.5), rot(4.6, 1.2), rot(-4.6, 1.2),
            rot(-2.2, -1.5)])
    p.stroke([rot(0, 1.2), rot(0, 6.8)], 1.3 * s)


def _close_glyph(p, ox, oy, s):
    cx, cy = ox + 18 * s, oy + 8.5 * s
    d = 3.6 * s
    p.stroke([(cx - d, cy - d), (cx + d, cy + d)], 1.6 * s)
    p.stroke([(cx + d, cy - d), (cx - d, cy + d)], 1.6 * s)


BTN_STYLES = {
    # name: (fill top, fill bottom, fill alpha, glyph colour)
    "normal": ((58, 63, 73), (40, 44, 52), 1.0, (170, 176, 188)),
    "hover": ((96, 104, 120), (66, 72, 86), 1.0, (255, 255, 255)),
    "close_hover": ((226, 78, 66), (178, 40, 34), 1.0, (255, 255, 255)),
    "pin_on": ((60, 132, 214), (34, 94, 176), 1.0, (255, 255, 255)),
    "pin_on_hover": ((98, 166, 240), (52, 120, 204), 1.0, (255, 255, 255)),
}


def _button(lay, ox, oy, s, style, glyph):
    """Paints one caption button into lay at (ox, oy) with s pixels per screen pixel."""
    w, h = lay.size
    top, bot, a, gcol = BTN_STYLES[style]
    body = mask(w, h, lambda p: p.rrect(ox + 0.5 * s, oy + 0.5 * s, ox + (BTN_W - 0.5) * s,
                                        oy + (BTN_H - 0.5) * s, 4.5 * s), ss=2)
    inner = mask(w, h, lambda p: p.rrect(ox + 1.5 * s, oy + 1.5 * s, ox + (BTN_W - 1.5) * s,
                                         oy + (BTN_H - 1.5) * s, 3.5 * s), ss=2)
    yy = np.mgrid[0:h, 0:w][0].astype(np.float32)
    t = np.clip((yy - oy) / (BTN_H * s), 0, 1)[..., None]
    col = np.asarray(top, np.float32) * (1 - t) + np.asarray(bot, np.float32) * t
    lay.paint(body, (16, 17, 20), a)
    lay.paint(inner, col, a)
    hl = np.clip(inner - np.roll(inner, int(s), axis=0), 0, 1)
    lay.paint(hl, (255, 255, 255), 0.35)
    g = mask(w, h, lambda p: glyph(p, ox, oy, s), ss=4)
    lay.paint(g, gcol)


def caption_buttons(out):
    s = 2
    for name, style, glyph in (
            ("caption_btn_close", "close_hover", lambda p, x, y, s: _close_glyph(p, x, y, s)),
            ("caption_btn_pin", "hover", lambda p, x, y, s: _pin_glyph(p, x, y, s, False)),
            ("caption_btn_pin_on", "pin_on", lambda p, x, y, s: _pin_glyph(p, x, y, s, True)),
            ("caption_btn_pin_on_hover", "pin_on_hover",
             lambda p, x, y, s: _pin_glyph(p, x, y, s, True))):
        lay = Layer(BTN_W * s, BTN_H * s)
        _button(lay, 0, 0, s, style, glyph)
        out(name + ".png", lay.image())


def _logo(p, x, y, s):
    """The small sun-behind-cloud mark before the product name."""
    p.circle(x + 9 * s, y + 5.5 * s, 3.6 * s)


def device_frame():
    W, H = FRAME_W * FS, FRAME_H * FS
    s = FS
    R = 15
    outline = mask(W, H, lambda p: p.rrect(0, 0, W - 1, H - 1, R * s), ss=1)
    outline = (outline >= 0.5).astype(np.float32)
    body_in = mask(W, H, lambda p: p.rrect(1 * s, 1 * s, W - 1 - 1 * s, H - 1 - 1 * s, (R - 1) * s), ss=1)
    yy, xx = np.mgrid[0:H, 0:W].astype(np.float32)
    lay = Layer(W, H)
    lay.paint(outline, (14, 15, 18))
    t = (yy / H)[..., None]
    col = np.asarray((66, 71, 81), np.float32) * (1 - t) + np.asarray((30, 32, 38), np.float32) * t
    lay.paint(body_in, col)
    # brushed texture and a soft diagonal gloss
    rng = np.random.default_rng(5)
    brush = rng.normal(0, 1, (H, 1)).astype(np.float32) * np.ones((1, W), np.float32)
    lay.paint(body_in * np.clip(brush * 0.5 + 0.5, 0, 1), (255, 255, 255), 0.025)
    gloss = np.clip(1 - np.abs((xx + yy * 0.6) - W * 0.55) / (W * 0.5), 0, 1) ** 2
    lay.paint(body_in * gloss * np.clip(1 - yy / (H * 0.5), 0, 1), (255, 255, 255), 0.10)
    # bevel: a light line inside the top and left edges, a dark one inside the bottom
    ring = np.clip(body_in - mask(W, H, lambda p: p.rrect(2 * s, 2 * s, W - 1 - 2 * s, H - 1 - 2 * s,
                                                          (R - 2) * s), ss=1), 0, 1)
    lay.paint(ring * np.clip(1.2 - yy / (H * 0.5), 0, 1), (190, 196, 210), 0.7)
    lay.paint(ring * np.clip((yy - H * 0.6) / (H * 0.4), 0, 1), (0, 0, 0), 0.5)
    # the display recess
    x, y, w, h = DISPLAY
    lay.paint(mask(W, H, lambda p: p.rrect((x - 2) * s, (y - 2) * s, (x + w + 2) * s - 1,
                                           (y + h + 2) * s - 1, 2 * s), ss=1), (12, 13, 16))
    lay.paint(mask(W, H, lambda p: p.rrect((x - 2) * s, (y + h) * s, (x + w + 2) * s - 1,
                                           (y + h + 2) * s - 1, 2 * s), ss=1), (96, 102, 116), 0.6)
    lay.paint(mask(W, H, lambda p: p.d.rectangle([x * s, y * s, (x + w) * s - 1, (y + h) * s - 1],
                                                 fill=255), ss=1), (0, 0, 0))
    # product name with the sun mark
    from PIL import ImageDraw, ImageFont
    txt = Image.new("L", (W, H), 0)
    d = ImageDraw.Draw(txt)
    f = ImageFont.truetype("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 11 * s)
    d.text((26 * s, 12.5 * s), "Nimbrelle", font=f, fill=255, anchor="lm")
    tmask = np.asarray(txt, np.float32) / 255.0
    lay.paint(np.roll(tmask, s, axis=0), (0, 0, 0), 0.6)
    lay.paint(tmask, (214, 220, 232))
    sunm = mask(W, H, lambda p: p.circle(16 * s, 10.5 * s, 4.2 * s), ss=1)
    lay.paint(sunm, (255, 196, 72))
    cloud = mask(W, H, lambda p: (p.circle(13 * s, 15 * s, 3.2 * s), p.circle(17.5 * s, 13.5 * s, 4.2 * s),
                                  p.circle(21.5 * s, 15.5 * s, 2.8 * s),
                                  p.rrect(10 * s, 14.5 * s, 23.5 * s, 18.3 * s, 1.8 * s)), ss=1)
    lay.paint(np.roll(np.roll(cloud, s // 2, 0), 0, 1), (0, 0, 0), 0.4)
    lay.paint(cloud, (236, 242, 250))
    # the caption buttons in their resting state
    _button(lay, BTN_PIN[0] * s, BTN_PIN[1] * s, s, "normal",
            lambda p, x, y, s: _pin_glyph(p, x, y, s, False))
    _button(lay, BTN_CLOSE[0] * s, BTN_CLOSE[1] * s, s, "normal", _close_glyph)

    # down to screen pixels without letting the key colour into any frame pixel
    def reduce(a):
        return a.reshape(FRAME_H, FS, FRAME_W, FS, *a.shape[2:]).sum(axis=(1, 3))
    cov = reduce(outline) / (FS * FS)
    rgb_sum = reduce(lay.rgb * outline[..., None])
    a_sum = reduce(lay.a * outline)
    rgb = rgb_sum / np.maximum(a_sum, 1e-6)[..., None] * 255.0
    rgb = np.clip(rgb + 0.5, 0, 255).astype(np.uint8)
    inside = cov >= 0.5
    outpix = np.empty((FRAME_H, FRAME_W, 3), np.uint8)
    outpix[:] = KEY
    outpix[inside] = rgb[inside]
    # a frame pixel that happened to equal the key would turn transparent
    clash = inside & np.all(outpix == np.array(KEY, np.uint8), axis=-1)
    outpix[clash] = (1, 254, 1)
    return Image.fromarray(outpix, "RGB")


def make_all(out):
    out("DeviceSkin.bmp", device_frame())
    caption_buttons(out)
