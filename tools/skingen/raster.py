"""Supersampled vector masks and premultiplied RGBA layers."""

import math

import numpy as np
from PIL import Image, ImageDraw, ImageFont

import noise

SS = 8
FONT_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
FONT_COND_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf"


class Pen:
    """Draws in target-pixel coordinates onto a supersampled 8-bit mask."""

    def __init__(self, draw, s):
        self.d = draw
        self.s = s

    def _p(self, pts):
        return [(x * self.s, y * self.s) for x, y in pts]

    def circle(self, cx, cy, r, fill=255):
        s = self.s
        self.d.ellipse([(cx - r) * s, (cy - r) * s, (cx + r) * s, (cy + r) * s], fill=fill)

    def ellipse(self, x0, y0, x1, y1, fill=255, width=0):
        s = self.s
        if width:
            self.d.ellipse([x0 * s, y0 * s, x1 * s, y1 * s], outline=fill, width=max(1, int(width * s)))
        else:
            self.d.ellipse([x0 * s, y0 * s, x1 * s, y1 * s], fill=fill)

    def ring(self, cx, cy, r, w, fill=255):
        """A circle outline of width w centred on radius r."""
        self.circle(cx, cy, r + w / 2, fill)
        self.circle(cx, cy, r - w / 2, 0 if fill else 255)

    def stroke(self, pts, w, fill=255, closed=False):
        """Polyline with round joins and caps."""
        if closed:
            pts = list(pts) + [pts[0]]
        self.d.line(self._p(pts), fill=fill, width=max(1, int(round(w * self.s))), joint="curve")
        for x, y in pts:
            self.circle(x, y, w / 2, fill)

    def arc(self, cx, cy, r, a0, a1, w, fill=255, steps=64):
        """Arc from angle a0 to a1 (degrees, clockwise from +x with y down)."""
        pts = []
        for i in range(steps + 1):
            a = math.radians(a0 + (a1 - a0) * i / steps)
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
        self.stroke(pts, w, fill)

    def poly(self, pts, fill=255):
        self.d.polygon(self._p(pts), fill=fill)

    def rrect(self, x0, y0, x1, y1, r, fill=255):
        s = self.s
        self.d.rounded_rectangle([x0 * s, y0 * s, x1 * s, y1 * s], radius=r * s, fill=fill)

    def rrect_outline(self, x0, y0, x1, y1, r, w, fill=255):
        h = w / 2
        self.rrect(x0 - h, y0 - h, x1 + h, y1 + h, r + h, fill)
        self.rrect(x0 + h, y0 + h, x1 - h, y1 - h, max(0.0, r - h), 0 if fill else 255)

    def text(self, cx, cy, txt, size, font=FONT_BOLD, fill=255):
        f = ImageFont.truetype(font, int(size * self.s))
        self.d.text((cx * self.s, cy * self.s), txt, font=f, fill=fill, anchor="mm")


def mask(w, h, fn, ss=SS):
    """Coverage mask (float 0..1, h x w) of whatever fn draws with a Pen."""
    img = Image.new("L", (w * ss, h * ss), 0)
    fn(Pen(ImageDraw.Draw(img), ss))
    return np.asarray(img.reduce(ss), dtype=np.float32) / 255.0


class Layer:
    """Premultiplied RGBA in floats 0..1."""

    def __init__(self, w, h):
        self.rgb = np.zeros((h, w, 3), np.float32)
        self.a = np.zeros((h, w), np.float32)

    @property
    def size(self):
        return self.a.shape[1], self.a.shape[0]

    def paint(self, cover, color, alpha=1.0):
        """Source-over a colour (rgb 0..255 or an h x w x 3 array) through a coverage."""
        cover = np.clip(np.asarray(cover, np.float32) * alpha, 0.0, 1.0)
        col = np.asarray(color, np.float32) / 255.0
        if col.ndim == 1:
            col = col[None, None, :]
        self.rgb = self.rgb * (1.0 - cover[..., None]) + col * cover[..., None]
        self.a = self.a * (1.0 - cover) + cover
        return self

    def under(self, cover, color, alpha=1.0):
        """Paint behind what is already there."""
        cover = np.clip(np.asarray(cover, np.float32) * alpha, 0.0, 1.0)
        col = np.asarray(color, np.float32) / 255.0
        if col.ndim == 1:
            col = col[None, None, :]
        keep = 1.0 - self.a
        self.rgb = self.rgb + col * (cover * keep)[..., None]
        self.a = self.a + cover * keep
        return self

    def over(self, other):
        k = 1.0 - other.a
        self.rgb = other.rgb + self.rgb * k[..., None]
        self.a = other.a + self.a * k
        return self

    def image(self):
        a = np.clip(self.a, 0.0, 1.0)
        rgb = np.where(a[..., None] > 1e-6, self.rgb / np.maximum(a[..., None], 1e-6), 0.0)
        out = np.dstack([np.clip(rgb, 0, 1) * 255.0, a * 255.0])
        return Image.fromarray((out + 0.5).astype(np.uint8), "RGBA")


def shadow_of(cover, radius, opacity, dx=0, dy=0):
    """A soft shadow coverage: the blurred mask moved by (dx, dy)."""
    m = np.roll(np.roll(cover, dy, axis=0), dx, axis=1)
    return np.clip(noise.blur(m, radius) * opacity, 0.0, 1.0)


def white_icon(w, h, fn, shadow=0.45):
    """Crisp white line art with a soft dark halo so it reads on bright skies."""
    m = fn if isinstance(fn, np.ndarray) else mask(w, h, fn)
    lay = Layer(w, h)
    lay.paint(shadow_of(m, 2.0, shadow, 0, 1), (10, 20, 35))
    lay.paint(m, (255, 255, 255))
    return lay.image()
