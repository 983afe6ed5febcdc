"""Scene sprites: sun, moon, lens flare, clouds, rain and snow."""

import math

import numpy as np
from PIL import Image

import noise
from raster import Layer, mask


def _radius(w, h, cx=None, cy=None):
    cx = (w - 1) / 2 if cx is None else cx
    cy = (h - 1) / 2 if cy is None else cy
    y, x = np.mgrid[0:h, 0:w].astype(np.float32)
    return np.hypot(x - cx, y - cy), np.arctan2(y - cy, x - cx)


def sun():
    n = 256
    r, ang = _radius(n, n)
    core = np.clip(23.0 - r + 0.5, 0, 1)
    glow = np.exp(-np.maximum(r - 20, 0) / 16.0) * 0.85 + np.exp(-np.maximum(r - 20, 0) / 45.0) * 0.35
    rays = (0.5 + 0.5 * np.cos(ang * 12)) ** 6 * np.exp(-r / 70.0) * 0.25
    rays += (0.5 + 0.5 * np.cos(ang * 5 + 0.7)) ** 10 * np.exp(-r / 95.0) * 0.15
    a = np.clip(core + glow + rays, 0, 1)
    edge = noise.smoothstep(127, 112, r)  # nothing reaches the file's border
    a *= edge
    t = np.clip((r - 20) / 90.0, 0, 1)[..., None]
    col = (1 - t) * np.array([255, 252, 238]) + t * np.array([255, 214, 150])
    col = np.where(core[..., None] > 0, np.array([255, 255, 250]), col)
    lay = Layer(n, n)
    lay.paint(a, col)
    return lay.image()


def moon():
    n = 144
    rad = 66.0
    r, _ = _radius(n, n)
    rng = np.random.default_rng(77)
    disc = np.clip(rad - r + 0.5, 0, 1)
    y, x = np.mgrid[0:n, 0:n].astype(np.float32)
    # maria: large dark smooth patches
    maria = noise.fbm(rng, n, n, 3, octaves=4, gain=0.55)
    maria = noise.smoothstep(0.52, 0.68, maria)
    blobs = np.zeros((n, n), np.float32)
    for cx, cy, s in ((52, 50, 22), (84, 44, 17), (62, 78, 20), (90, 74, 13), (40, 86, 12)):
        blobs += np.exp(-((x - cx) ** 2 + (y - cy) ** 2) / (2 * s * s))
    maria = np.clip(maria * 0.6 + blobs * 0.75, 0, 1)
    fine = noise.fbm(rng, n, n, 24, octaves=3)
    base = 232 - 70 * maria + (fine - 0.5) * 22
    # craters: a darker floor with a lit rim on the lower right (light from the left-top)
    shade = np.zeros((n, n), np.float32)
    for _ in range(70):
        cx, cy = rng.uniform(12, n - 12, 2)
        cr = rng.choice([1.6, 2.2, 3.0, 4.2, 6.0], p=[0.35, 0.3, 0.2, 0.1, 0.05])
        d = np.hypot(x - cx, y - cy)
        floor = np.clip(cr - d, 0, 1)
        rim = np.exp(-((d - cr) ** 2) / (0.5 * cr))
        dirn = ((x - cx) * 0.7 + (y - cy) * 0.7) / np.maximum(d, 1e-3)
        shade += -floor * 16 + rim * dirn * 16
    # a rayed crater in the south, as on the real full moon
    d = np.hypot(x - 66, y - 112)
    shade += np.exp(-d / 5.0) * 40
    base = base + shade
    limb = np.sqrt(np.clip(1 - (r / rad) ** 2, 0, 1))
    base = base * (0.78 + 0.22 * limb)
    col = np.dstack([base * 1.0, base * 1.0, base * 0.96])
    col = np.clip(col, 0, 255)
    lay = Layer(n, n)
    lay.paint(disc, col)
    return lay.image()


def _flare(size, kind, color, alpha, seed=0):
    r, ang = _radius(size, size)
    R = size / 2 - 2
    if kind == "disc":
        a = noise.smoothstep(R, R * 0.2, r) ** 1.3
    elif kind == "ring":
        a = np.exp(-((r - R * 0.8) ** 2) / (2 * (R * 0.08) ** 2)) + 0.25 * noise.smoothstep(R, 0, r)
    elif kind == "hex":
        hexr = R * math.cos(math.pi / 6) / np.cos(((ang + math.pi / 6) % (math.pi / 3)) - math.pi / 6)
        a = np.clip((hexr - r) / 2.0, 0, 1) * (0.65 + 0.35 * r / R)
    elif kind == "halo":
        t = np.clip((r - R * 0.55) / (R * 0.45), 0, 1)
        a = np.sin(t * math.pi) ** 2
        hue = np.dstack([0.5 + 0.5 * np.cos(t * 6.0), 0.5 + 0.5 * np.cos(t * 6.0 - 2.1),
                         0.5 + 0.5 * np.cos(t * 6.0 - 4.2)])
        color = (np.asarray(color, np.float32) * 0.5 + hue * 255 * 0.5)
    lay = Layer(size, size)
    lay.paint(np.clip(a, 0, 1) * noise.smoothstep(R + 1.5, R - 0.5, r), color, alpha)
    return lay.image()


FLARES = [
    (96, "hex", (255, 236, 200), 0.30),
    (56, "ring", (170, 230, 255), 0.45),
    (40, "disc", (255, 200, 130), 0.40),
    (200, "halo", (255, 255, 255), 0.22),
    (120, "hex", (170, 190, 255), 0.22),
    (72, "disc", (190, 255, 200), 0.25),
]


def lens_flares(out):
    for i, (size, kind, col, a) in enumerate(FLARES):
        out("lens_flare_%d.png" % i, _flare(size, kind, col, a, i))


def _cumulus(rng, x, y, w, h, clusters, size, flat=0.6):
    """Density of cauliflower clusters: overlapping puffs over a flat base."""
    dens = np.zeros((h, w), np.float32)
    xs = np.linspace(0.1, 0.9, clusters) * w + rng.uniform(-0.04, 0.04, clusters) * w
    for cx0 in xs:
        cw = size * rng.uniform(0.7, 1.3)
        base = h * rng.uniform(0.6, 0.72)
        for _ in range(rng.integers(6, 11)):
            px = cx0 + rng.uniform(-1, 1) * cw
            pr = cw * rng.uniform(0.35, 0.6) * (1.0 - 0.35 * abs(px - cx0) / cw)
            py = base - pr * rng.uniform(0.3, 0.9)
            g = np.exp(-(((x - px) / (pr * 1.15)) ** 2 + ((y - py) / pr) ** 2) * 1.6)
            dens = np.maximum(dens, g)
        near = noise.smoothstep(cw * 2.2, cw * 1.4, np.abs(x - cx0))
        dens *= 1.0 - flat * noise.smoothstep(base - 4, base + 16, y) * near
    return dens


def _cloud_band(w, h, seed, clusters, size, coverage, lit, dark, max_alpha, stratus=0.0,
                depth_k=1.6):
    """A band of clouds lit from above, fading out at its four edges."""
    rng = np.random.default_rng(seed)
    y, x = np.mgrid[0:h, 0:w].astype(np.float32)
    dens = _cumulus(rng, x, y, w, h, clusters, size) if clusters else np.zeros((h, w), np.float32)
    if stratus:
        top = h * (0.22 + 0.16 * noise.fbm1d(rng, w, 9, 5))[None, :]
        bot = h * (0.78 + 0.12 * noise.fbm1d(rng, w, 7, 5))[None, :]
        band = noise.smoothstep(top - 6, top + h * 0.2, y) * noise.smoothstep(bot + 6, bot - h * 0.2, y)
        rolls = noise.fbm(rng, w, h, w / 160, octaves=5, gain=0.55, cells_y=h / 60)
        dens = np.maximum(dens, band * stratus * (0.55 + 0.6 * rolls))
    detail = noise.fbm(rng, w, h, w / 70, octaves=6, gain=0.55)
    ends = noise.smoothstep(0, w * 0.22, x) * noise.smoothstep(w, w * 0.78, x)
    d = dens * (0.6 + 0.7 * detail) * (0.25 + 0.75 * ends)
    d = noise.smoothstep(1.0 - coverage, 1.0 - coverage + 0.5, d)
    edge = noise.smoothstep(0, w * 0.06, x) * noise.smoothstep(w, w * 0.94, x)
    edge *= noise.smoothstep(0, h * 0.06, y) * noise.smoothstep(h, h * 0.94, y)
    d *= edge
    depth = np.cumsum(d, axis=0) / (h * 0.16)
    tr = noise.blur(np.exp(-depth * depth_k), 2.5)
    rim = np.clip(1 - d * 2.0, 0, 1) * 0.3
    t = np.clip(tr + rim, 0, 1)[..., None]
    col = np.asarray(dark, np.float32) * (1 - t) + np.asarray(lit, np.float32) * t
    col = col * (0.92 + 0.16 * detail[..., None])
    alpha = np.clip(1 - np.exp(-d * 3.5), 0, 1) * max_alpha
    lay = Layer(w, h)
    lay.paint(alpha, col)
    return lay.image()


def clouds(out):
    out("Clouds/clouds_light.png",
        _cloud_band(1024, 256, 21, 5, 120, 0.66, (255, 255, 255), (168, 180, 198), 0.94))
    out("Clouds/clouds_strong.png",
        _cloud_band(1024, 320, 12, 7, 120, 0.72, (248, 250, 253), (120, 130, 148), 0.96, stratus=0.3))
    out("Clouds/clouds_dull.png",
        _cloud_band(1024, 360, 13, 0, 0, 0.75, (214, 218, 226), (128, 134, 146), 0.9, stratus=1.0,
                    depth_k=0.9))


def _drop(w, h):
    def shape(p):
        cx = w / 2
        rr = w / 2 - 1
        pts = [(cx, 1)]
        for a in range(-30, 211, 6):
            t = math.radians(a)
            pts.append((cx + rr * math.cos(t), h - rr - 1 + rr * math.sin(t)))
        p.poly(pts)
    m = mask(w, h, shape)
    y, x = np.mgrid[0:h, 0:w].astype(np.float32)
    # water on glass: a clear body, a dark refracted rim at the bottom, a bright glint at the top
    body = 0.35 + 0.35 * (y / h)
    rim = noise.blur((m > 0.5).astype(np.float32), 1.0)
    rim = np.clip((1 - rim) * 3, 0, 1) * m
    glint = np.exp(-(((x - w * 0.38) / (w * 0.13)) ** 2 + ((y - h * 0.55) / (h * 0.12)) ** 2))
    lay = Layer(w, h)
    lay.paint(m, (205, 222, 240), body)
    lay.paint(rim, (60, 80, 105), 0.55)
    lay.paint(glint * m, (255, 255, 255), 0.95)
    return lay.image()


def rain(out):
    for i, (w, h) in enumerate(((12, 18), (16, 24), (20, 30))):
        out("Precipitation/raindrop_%d.png" % i, _drop(w, h))
    w, h = 6, 360
    y, x = np.mgrid[0:h, 0:w].astype(np.float32)
    t = y / (h - 1)
    width = 0.6 + 1.6 * t
    cover = np.clip(width - np.abs(x - (w - 1) / 2) + 0.5, 0, 1)
    alpha = cover * (t ** 1.6) * 0.75
    lay = Layer(w, h)
    lay.paint(alpha, (225, 235, 248))
    out("Precipitation/rainstripe.png", lay.image())


def _flake(size, crystal, rot=0.0):
    """A snowflake as the eye sees one falling: a soft round puff, brightest in the middle. A faint
    six-fold outline (and on the largest a ghost of the crystal's arms) hints at the crystal
    without turning it into a line star, which at 6 to 14 pixels on screen reads as an asterisk."""
    ss = 8
    n = size * ss
    r, ang = _radius(n, n)
    r = r / ss
    ang = ang + rot
    R = size / 2 - 1.2
    hexa = 1 + (0.07 if crystal else 0.05) * np.cos(6 * ang)
    rr = r / (R * hexa)
    puff = np.clip(1 - rr, 0, 1) ** 1.2
    a = 0.25 * puff + 0.7 * np.exp(-(rr / 0.55) ** 2)
    if crystal:
        # soft arms: a six-fold brightening along the spokes, fading out before the rim
        spokes = np.abs(np.cos(3 * ang)) ** 8
        a += 0.12 * spokes * np.exp(-(rr / 0.75) ** 2) * noise.smoothstep(0.1, 0.3, rr)
    a *= noise.smoothstep(1.0, 0.8, rr)
    a = np.clip(a, 0, 1).reshape(size, ss, size, ss).mean(axis=(1, 3))
    lay = Layer(size, size)
    lay.paint(a, (250, 252, 255))
    return lay.image()


def snow(out):
    out("Precipitation/snowflake_0.png", _flake(12, False))
    out("Precipitation/snowflake_1.png", _flake(18, True, 0.3))
    out("Precipitation/snowflake_2.png", _flake(28, True, 0.1))


def make_all(out):
    out("sun.png", sun())
    out("moon.png", moon())
    lens_flares(out)
    clouds(out)
    rain(out)
    snow(out)
