"""The program's icon, a sun behind a cloud on a blue rounded tile, drawn from one design three
ways: the skin's picture for the tray and the windows (icon_program.png, 256 px), the desktop's
PNG icons in the hicolor sizes, and a scalable SVG."""

import math
import os

from PIL import Image

import numpy as np
from pictograms import _cloud_layer, _cloud_shape, _sun, _sun_rays, _vgrad
from raster import Layer, mask, shadow_of

N = 256
TILE = (8, 8, N - 9, N - 9, 52)  # x0, y0, x1, y1 (inclusive pixels), corner radius
TILE_TOP, TILE_BOTTOM = (36, 104, 204), (132, 202, 250)
TILE_SHADOW = (5, 0.45, 4, (0, 10, 30))  # blur radius, opacity, drop, colour
SUN = (160, 98, 40)  # centre and disc radius
CLOUD = (116, 158, 78)  # centre and half width
CLOUD_TOP, CLOUD_BOTTOM, CLOUD_SHADE = (255, 255, 255), (210, 222, 240), 0.4
GLOSS = (-60, -190, N + 60, 110)  # the ellipse of the sheen, fading out by its lower edge
GLOSS_ALPHA = 0.22

HICOLOR_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
APP_ID = "com.quorvane.Nimbrelle"


def program_icon():
    n = N
    lay = Layer(n, n)
    x0, y0, x1, y1, radius = TILE
    tile = mask(n, n, lambda p: p.rrect(x0, y0, x1, y1, radius))
    blur, opacity, drop, colour = TILE_SHADOW
    lay.paint(shadow_of(tile, blur, opacity, 0, drop), colour)
    lay.paint(tile, _vgrad(n, n, TILE_TOP, TILE_BOTTOM, y0, n - y0))
    _sun(lay, *SUN)
    _cloud_layer(lay, *CLOUD, CLOUD_TOP, CLOUD_BOTTOM, CLOUD_SHADE)
    yy = np.mgrid[0:n, 0:n][0].astype(np.float32)
    gloss = tile * mask(n, n, lambda p: p.ellipse(*GLOSS))
    lay.paint(gloss * np.clip(1 - yy / GLOSS[3], 0, 1), (255, 255, 255), GLOSS_ALPHA)
    return lay.image()


# --- the same design as SVG ------------------------------------------------------------------

def _rgb(c):
    return "#%02x%02x%02x" % tuple(c)


def _n(v):
    return ("%.2f" % v).rstrip("0").rstrip(".")


class SvgPen:
    """Collects the shapes a drawing function makes, as SVG elements (the Pen's methods)."""

    def __init__(self):
        self.shapes = []

    def circle(self, cx, cy, r):
        self.shapes.append('<circle cx="%s" cy="%s" r="%s"/>' % (_n(cx), _n(cy), _n(r)))

    def ellipse(self, x0, y0, x1, y1):
        self.shapes.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s"/>' % (
            _n((x0 + x1) / 2), _n((y0 + y1) / 2), _n((x1 - x0) / 2), _n((y1 - y0) / 2)))

    def rrect(self, x0, y0, x1, y1, r):
        # Raster rectangles include their last pixel.
        self.shapes.append('<rect x="%s" y="%s" width="%s" height="%s" rx="%s"/>' % (
            _n(x0), _n(y0), _n(x1 - x0 + 1), _n(y1 - y0 + 1), _n(r)))

    def poly(self, pts):
        self.shapes.append('<polygon points="%s"/>' % " ".join("%s,%s" % (_n(x), _n(y)) for x, y in pts))


def _shapes(draw):
    pen = SvgPen()
    draw(pen)
    return "".join(pen.shapes)


def _sigma(radius):
    """The standard deviation of noise.blur's three box passes."""
    r = max(1, int(round(radius * 0.87)))
    return _n(math.sqrt(r * (r + 1)))


def _gradient(name, y0, y1, top, bottom, top_opacity=1, bottom_opacity=1):
    return ('<linearGradient id="%s" gradientUnits="userSpaceOnUse" x1="0" y1="%s" x2="0" y2="%s">'
            '<stop offset="0" stop-color="%s" stop-opacity="%s"/>'
            '<stop offset="1" stop-color="%s" stop-opacity="%s"/></linearGradient>' % (
                name, _n(y0), _n(y1), _rgb(top), _n(top_opacity), _rgb(bottom), _n(bottom_opacity)))


def _blur(name, radius):
    return ('<filter id="%s" x="-20%%" y="-20%%" width="140%%" height="140%%">'
            '<feGaussianBlur stdDeviation="%s"/></filter>' % (name, _sigma(radius)))


def program_icon_svg():
    x0, y0, x1, y1, radius = TILE
    blur, opacity, drop, colour = TILE_SHADOW
    scx, scy, sr = SUN
    ccx, ccy, cs = CLOUD
    tile = _shapes(lambda p: p.rrect(x0, y0, x1, y1, radius))
    rays = _shapes(lambda p: _sun_rays(p, scx, scy, sr))
    disc = _shapes(lambda p: p.circle(scx, scy, sr))
    cloud = _shapes(lambda p: _cloud_shape(p, ccx, ccy, cs))
    defs = "".join([
        _gradient("tile", y0, N - y0, TILE_TOP, TILE_BOTTOM),
        _gradient("disc", scy - sr, scy + sr, (255, 232, 110), (255, 160, 30)),
        _gradient("cloud", ccy - 0.8 * cs, ccy + 0.5 * cs, CLOUD_TOP, CLOUD_BOTTOM),
        _gradient("gloss", 0, GLOSS[3], (255, 255, 255), (255, 255, 255), GLOSS_ALPHA, 0),
        _blur("tileShadow", blur), _blur("sunShadow", 3), _blur("cloudShadow", 2.5),
        _blur("highlight", 2.5),
        '<clipPath id="tileClip">%s</clipPath>' % tile,
        '<clipPath id="discClip">%s</clipPath>' % disc,
    ])
    body = "".join([
        '<g fill="%s" opacity="%s" filter="url(#tileShadow)" transform="translate(0 %s)">%s</g>'
        % (_rgb(colour), _n(opacity), _n(drop), tile),
        '<g fill="url(#tile)">%s</g>' % tile,
        '<g fill="#3c2800" opacity="0.25" filter="url(#sunShadow)" transform="translate(0 1)">%s%s</g>'
        % (rays, disc),
        '<g fill="#ffc43a">%s</g>' % rays,
        '<g fill="url(#disc)">%s</g>' % disc,
        '<g clip-path="url(#discClip)"><g fill="#ffffe6" opacity="0.5" filter="url(#highlight)">%s</g></g>'
        % _shapes(lambda p: p.circle(scx - sr * 0.3, scy - sr * 0.35, sr * 0.45)),
        '<g fill="#141e32" opacity="%s" filter="url(#cloudShadow)" transform="translate(0 2)">%s</g>'
        % (_n(CLOUD_SHADE), cloud),
        '<g fill="url(#cloud)">%s</g>' % cloud,
        '<g clip-path="url(#tileClip)" fill="url(#gloss)">%s</g>' % _shapes(lambda p: p.ellipse(*GLOSS)),
    ])
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
            '<title>Nimbrelle</title>\n<defs>%s</defs>\n%s\n</svg>\n' % (N, N, N, N, defs, body))


def make_desktop_icons(folder):
    """The hicolor theme's icons under folder (hicolor/<size>x<size>/apps/, hicolor/scalable/apps/)."""
    big = program_icon()
    for size in HICOLOR_SIZES:
        img = big if size == N else big.resize((size, size), Image.LANCZOS)
        path = os.path.join(folder, "hicolor", "%dx%d" % (size, size), "apps", APP_ID + ".png")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        img.save(path, optimize=True)
        print("wrote", path)
    path = os.path.join(folder, "hicolor", "scalable", "apps", APP_ID + ".svg")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(program_icon_svg())
    print("wrote", path)
