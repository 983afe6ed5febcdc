"""Six procedural landscape panoramas, 1440 x 800 (three screens wide at twice the size)."""

import math

import numpy as np
from PIL import Image, ImageDraw

import noise
import pano3d
from noise import blur, fbm, fbm1d, mix, smoothstep

W, H = 1440, 800
Y, X = np.mgrid[0:H, 0:W].astype(np.float32)


def c(*rgb):
    return np.asarray(rgb, np.float32)


def sky(rng, top, horizon, hy, glow=(255, 236, 200), glow_x=0.35, cirrus=0.25):
    t = np.clip(Y / hy, 0, 1) ** 1.25
    img = mix(np.broadcast_to(top, (H, W, 3)), np.broadcast_to(horizon, (H, W, 3)), t)
    # a warm brightening towards the sun's side and near the horizon
    g = np.exp(-((X - W * glow_x) / (W * 0.45)) ** 2) * np.clip(Y / hy, 0, 1) ** 2.5
    img = mix(img, np.broadcast_to(c(*glow), (H, W, 3)), g * 0.35)
    if cirrus:
        n = fbm(rng, W, H, 6, octaves=6, gain=0.55, cells_y=14)
        streak = fbm(rng, W, H, 3, octaves=5, cells_y=30)
        cl = smoothstep(0.5, 0.85, n * 0.7 + streak * 0.3) * smoothstep(hy * 0.05, hy * 0.35, Y) \
            * smoothstep(hy * 1.02, hy * 0.6, Y)
        img = mix(img, np.broadcast_to(c(250, 251, 255), (H, W, 3)), cl * cirrus)
    return img


def profile(rng, base, amp, cells, octaves=7, ridged=True, gain=0.5, sharp=1.0):
    p = fbm1d(rng, W, cells, octaves, gain, ridged=ridged)
    if sharp != 1.0:
        p = p ** sharp
    return base - amp * p


def layer_mask(ridge):
    return np.clip(Y - ridge[None, :] + 0.5, 0, 1)


def mountains(img, rng, ridge, color, haze_col, haze, amp, snow=0.0, rock=1.0, fog=0.0,
              light=(1.0, 0.3), cells=30):
    """A range of rock with lit and shaded faces, optional snow, veiled by aerial haze."""
    m = layer_mask(ridge)
    d = Y - ridge[None, :]
    slope = np.gradient(blur(ridge[None, :].repeat(3, 0), 0)[1])
    face = np.tanh(-slope * 0.9) * np.exp(-np.clip(d, 0, None) / (amp * 0.9 + 1))
    gully = fbm(rng, W, H, cells, octaves=6, gain=0.6, cells_y=cells * 0.5, ridged=True)
    gx = np.gradient(gully, axis=1) * 60 + np.gradient(gully, axis=0) * 20
    lit = np.clip(0.8 + face[None, :] * 0.35 * light[0] + gx * 0.35 * rock, 0.35, 1.45)
    if face.ndim == 2:
        lit = np.clip(0.8 + face * 0.35 * light[0] + gx * 0.35 * rock, 0.35, 1.45)
    base = color[None, None, :] * lit[..., None]
    detail = fbm(rng, W, H, cells * 3, octaves=4)
    base *= (0.9 + 0.2 * detail)[..., None]
    if snow:
        line = snow * amp * (0.35 + 0.9 * fbm1d(rng, W, 12, 5))[None, :] * \
            (0.4 + 0.6 * fbm(rng, W, H, cells * 0.5, octaves=4))
        sn = smoothstep(line, line * 0.7, d) * smoothstep(0.35, 0.6, gully * 0.6 + lit * 0.4)
        snow_col = c(236, 240, 248) * np.clip(lit * 0.95 + 0.1, 0.55, 1.1)[..., None]
        snow_col = mix(snow_col, c(150, 170, 205), np.clip(0.9 - lit, 0, 1) * 0.8)
        base = mix(base, snow_col, sn)
    base = mix(base, np.broadcast_to(haze_col, (H, W, 3)), haze)
    if fog:
        f = smoothstep(amp * 0.15, amp * 0.9, d) * fog
        base = mix(base, np.broadcast_to(haze_col, (H, W, 3)), f)
    return mix(img, base, m)


def hills(img, rng, ridge, top_col, bottom_col, haze_col, haze, depth, texture=0.15, cells=40,
          fog=0.0, canopy=0.0):
    """Rounded vegetated hills: colour darkens down the slope, with woodland texture."""
    r = ridge.copy()
    if canopy:
        bumps = fbm1d(rng, W, W / 7, 3, 0.5)
        r = r - bumps * canopy
    m = layer_mask(r)
    d = np.clip(Y - r[None, :], 0, None)
    t = np.clip(d / depth, 0, 1)
    base = mix(np.broadcast_to(top_col, (H, W, 3)), np.broadcast_to(bottom_col, (H, W, 3)), t)
    tex = fbm(rng, W, H, cells, octaves=6, gain=0.6)
    blobs = fbm(rng, W, H, cells * 3, octaves=3, gain=0.5)
    base = base * (1 - texture + 2 * texture * (tex * 0.6 + blobs * 0.4))[..., None]
    slope = np.gradient(ridge)
    shade = np.tanh(-slope * 1.5) * np.exp(-d / (depth * 0.7))
    base = base * (1 + 0.18 * shade)[..., None]
    base = mix(base, np.broadcast_to(haze_col, (H, W, 3)), haze)
    if fog:
        f = smoothstep(depth * 0.2, depth, d) * fog
        base = mix(base, np.broadcast_to(haze_col, (H, W, 3)), f)
    return mix(img, base, m)


def conifers(rng, base_y, count, hmin, hmax, x0=0, x1=W, jitter=0.0):
    """Mask of spruce silhouettes standing on base_y(x)."""
    ss = 2
    im = Image.new("L", (W * ss, H * ss), 0)
    d = ImageDraw.Draw(im)
    xs = np.sort(rng.uniform(x0, x1, count))
    for x in xs:
        xi = int(np.clip(x, 0, W - 1))
        by = base_y[xi] + rng.uniform(-jitter, jitter) + 2
        h = rng.uniform(hmin, hmax)
        w = h * rng.uniform(0.26, 0.36)
        tiers = max(3, int(h / 6))
        pts_l, pts_r = [], []
        for k in range(tiers + 1):
            f = k / tiers
            yy = by - h + f * h
            ww = w * 0.5 * (0.15 + 0.85 * f) * (1.0 if k % 2 == 0 else 0.72)
            ww *= rng.uniform(0.85, 1.15)
            pts_l.append((x - ww, yy))
            pts_r.append((x + ww, yy))
        poly = [(x, by - h - h * 0.04)] + pts_r + [(x + w * 0.06, by), (x - w * 0.06, by)] + pts_l[::-1]
        d.polygon([(px * ss, py * ss) for px, py in poly], fill=255)
    return np.asarray(im.reduce(ss), np.float32) / 255.0


def broadleaf(rng, base_y, count, rmin, rmax, x0=0, x1=W):
    """Mask of rounded tree crowns on base_y(x)."""
    ss = 2
    im = Image.new("L", (W * ss, H * ss), 0)
    d = ImageDraw.Draw(im)
    for x in rng.uniform(x0, x1, count):
        xi = int(np.clip(x, 0, W - 1))
        by = base_y[xi]
        r = rng.uniform(rmin, rmax)
        for _ in range(14):
            px = x + rng.uniform(-0.8, 0.8) * r
            py = by - r * rng.uniform(0.8, 1.9)
            pr = r * rng.uniform(0.35, 0.6)
            d.ellipse([(px - pr) * ss, (py - pr) * ss, (px + pr) * ss, (py + pr) * ss], fill=255)
        d.rectangle([(x - r * 0.08) * ss, (by - r) * ss, (x + r * 0.08) * ss, by * ss], fill=255)
    return np.asarray(im.reduce(ss), np.float32) / 255.0


def paint_trees(img, rng, m, dark, light, haze_col, haze, cells=260):
    """Fills a tree mask with foliage texture lit from the upper left."""
    tex = fbm(rng, W, H, cells, octaves=4, gain=0.6)
    sh = blur(m, 2.0)
    edge_lit = np.clip(m - np.roll(np.roll(sh, 2, 0), 2, 1), 0, 1)
    col = mix(np.broadcast_to(dark, (H, W, 3)), np.broadcast_to(light, (H, W, 3)),
              np.clip(tex * 0.8 + edge_lit * 0.8 - 0.25, 0, 1))
    col = mix(col, np.broadcast_to(haze_col, (H, W, 3)), haze)
    return mix(img, col, m)


def water(img, rng, wy, tint, depth_col, ripple=3.0, clarity=0.72, glitter_x=None):
    """A still lake below wy reflecting everything above it."""
    rows = np.arange(H, dtype=np.float32)
    below = rows >= wy
    dist = np.clip((Y - wy) / (H - wy), 0, 1)
    wob = (fbm(rng, W, H, 12, octaves=4, cells_y=120) - 0.5) * ripple * (0.5 + 3.0 * dist)
    src_y = np.clip(2 * wy - Y - 1 + wob * 0.6, 0, wy - 1).astype(np.int32)
    src_x = np.clip(X + wob * 2, 0, W - 1).astype(np.int32)
    refl = blur(img, 1.2)[src_y, src_x]
    refl = mix(refl, np.broadcast_to(depth_col, (H, W, 3)), (1 - clarity) + dist * 0.25)
    refl = refl * tint[None, None, :] / 255.0
    # wind ripples: darker and lighter horizontal streaks
    streak = fbm(rng, W, H, 3, octaves=6, gain=0.6, cells_y=140)
    refl = refl * (0.9 + 0.22 * streak)[..., None]
    if glitter_x is not None:
        sp = fbm(rng, W, H, 60, octaves=2, cells_y=400)
        g = smoothstep(0.72, 0.9, sp) * np.exp(-((X - glitter_x) / 160.0) ** 2) * np.exp(-dist * 3)
        refl = mix(refl, np.broadcast_to(c(255, 250, 235), (H, W, 3)), g * 0.8)
    # a bright line where the shore meets the water
    line = np.exp(-((Y - wy) / 1.2) ** 2) * 0.25
    refl = mix(refl, np.broadcast_to(c(235, 240, 245), (H, W, 3)), line)
    return np.where(below[:, None, None], refl, img)


def grain(img, rng, amount=3.0):
    return img + rng.normal(0, amount, img.shape).astype(np.float32)


def finish(img):
    return Image.fromarray(np.clip(img + 0.5, 0, 255).astype(np.uint8), "RGB")


# ---------------------------------------------------------------- scenes

def alpine_lake(rng):
    hz = c(196, 214, 230)
    img = sky(rng, c(52, 108, 186), c(200, 220, 236), 470, glow_x=0.45)
    img = mountains(img, rng, profile(rng, 420, 200, 5, sharp=1.2), c(96, 108, 128), hz, 0.5, 200,
                    snow=0.3, cells=22, fog=0.5)
    img = mountains(img, rng, profile(rng, 470, 210, 4, sharp=1.4), c(78, 80, 88), hz, 0.2, 210,
                    snow=0.24, cells=26, fog=0.55)
    img = hills(img, rng, profile(rng, 500, 50, 9, ridged=False), c(54, 80, 62), c(40, 62, 48), hz, 0.35,
                60, canopy=8)
    shore = profile(rng, 548, 16, 14, ridged=False)
    img = hills(img, rng, shore, c(42, 66, 46), c(30, 48, 34), hz, 0.15, 30, canopy=4)
    trees = conifers(rng, shore, 320, 14, 42, jitter=4)
    img = paint_trees(img, rng, trees, c(18, 36, 26), c(52, 82, 58), hz, 0.18)
    img = water(img, rng, 560, c(205, 225, 235), c(34, 70, 90), ripple=2.5, clarity=0.78,
                glitter_x=W * 0.5)
    # a meadow bank with large spruces in front at the left and right ends
    bank = profile(rng, 745, 30, 5, ridged=False)
    img = hills(img, rng, bank, c(92, 122, 58), c(56, 86, 40), hz, 0.0, 80, texture=0.25, cells=120)
    big = conifers(rng, bank, 10, 180, 320, 0, 140) + conifers(rng, bank, 12, 160, 300, 1290, W)
    img = paint_trees(img, rng, np.clip(big, 0, 1), c(12, 26, 18), c(40, 68, 44), hz, 0.0, 340)
    return img


def rolling_hills(rng):
    hz = c(206, 222, 232)
    img = sky(rng, c(66, 126, 200), c(214, 228, 238), 500, glow_x=0.6, cirrus=0.35)
    img = hills(img, rng, profile(rng, 470, 60, 4, ridged=False), c(120, 146, 140), c(110, 136, 126),
                hz, 0.55, 60)
    img = hills(img, rng, profile(rng, 520, 70, 5, ridged=False), c(96, 140, 82), c(78, 118, 64), hz,
                0.32, 90, fog=0.2)
    r3 = profile(rng, 590, 90, 3, ridged=False)
    img = hills(img, rng, r3, c(118, 160, 70), c(86, 130, 52), hz, 0.14, 140, texture=0.12)
    warp = fbm(rng, W, H, 8, octaves=3) * 60
    cells = np.floor((X + warp) / 170) * 7 + np.floor((Y - r3[None, :] + warp * 0.3) / 38) * 13
    tint = (np.sin(cells * 12.9898) * 43758.5453) % 1.0
    patch = mix(np.broadcast_to(c(1.0, 1.0, 1.0), (H, W, 3)), np.broadcast_to(c(1.18, 1.1, 0.72), (H, W, 3)),
                (tint > 0.7) * 0.8)
    patch = patch * (0.92 + 0.14 * tint)[..., None]
    img = mix(img, img * patch, layer_mask(r3) * (1 - layer_mask(r3 + 150)))
    # hedgerows and copses along the middle hills
    hedge = broadleaf(rng, r3 + 40, 90, 6, 14)
    img = paint_trees(img, rng, hedge, c(36, 62, 30), c(84, 116, 52), hz, 0.12)
    copse = broadleaf(rng, r3 + 6, 40, 12, 24, 200, 700) + broadleaf(rng, r3 + 10, 30, 12, 22, 950, 1300)
    img = paint_trees(img, rng, np.clip(copse, 0, 1), c(30, 54, 28), c(88, 122, 56), hz, 0.1)
    front = profile(rng, 690, 70, 2, ridged=False)
    img = hills(img, rng, front, c(140, 176, 74), c(100, 146, 52), hz, 0.0, 160, texture=0.2, cells=200)
    # grass blades and wild flowers in the foreground
    blades = fbm(rng, W, H, 400, octaves=3, cells_y=40)
    m = layer_mask(front)
    img = img * (1 + (blades - 0.5)[..., None] * 0.35 * m[..., None])
    dots = rng.random((H, W)) < 0.004 * smoothstep(700, 800, Y)
    flowers = blur(dots.astype(np.float32), 0.8) * 3
    img = mix(img, np.broadcast_to(c(250, 230, 120), (H, W, 3)), np.clip(flowers, 0, 1) * m * 0.9)
    dots2 = rng.random((H, W)) < 0.002 * smoothstep(720, 800, Y)
    img = mix(img, np.broadcast_to(c(245, 245, 250), (H, W, 3)),
              np.clip(blur(dots2.astype(np.float32), 0.8) * 3, 0, 1) * m * 0.9)
    return img


def coast(rng):
    hz = c(206, 224, 236)
    wy = 470
    img = sky(rng, c(48, 112, 196), c(210, 228, 240), wy, glow_x=0.3, cirrus=0.2)
    # far islands on the horizon
    isl = profile(rng, wy + 2, 36, 6, ridged=False, sharp=3.0)
    img = hills(img, rng, isl, c(140, 160, 176), c(140, 160, 176), hz, 0.4, 20)
    # the sea: colour deepens towards the viewer, waves shrink with distance
    dist = np.clip((Y - wy) / (H - wy), 0, 1)
    sea = mix(np.broadcast_to(c(120, 168, 196), (H, W, 3)), np.broadcast_to(c(20, 92, 120), (H, W, 3)),
              dist ** 0.6)
    wav = fbm(rng, W, H, 40, octaves=5, cells_y=260) * (1 - dist) + \
        fbm(rng, W, H, 14, octaves=5, cells_y=60) * dist
    sea = sea * (0.85 + 0.3 * wav)[..., None]
    sp = fbm(rng, W, H, 90, octaves=2, cells_y=500)
    gl = smoothstep(0.75, 0.92, sp) * np.exp(-((X - W * 0.3) / 200.0) ** 2) * (1 - dist * 0.8)
    sea = mix(sea, np.broadcast_to(c(255, 252, 240), (H, W, 3)), gl)
    img = np.where((Y >= wy)[..., None], sea, img)
    # a headland on the right: grassy top sloping down, a sheer cliff into the sea
    xs = np.arange(W, dtype=np.float32)
    reach = smoothstep(940, 1240, xs)
    head = (wy + 30) - reach * (150 + 40 * fbm1d(rng, W, 8, 5)) - smoothstep(1200, W, xs) * 30
    head = np.where(xs > 930, head, 1e4).astype(np.float32)
    foot_y = wy + 60 + 40 * smoothstep(940, W, xs) + 10 * fbm1d(rng, W, 30, 4)
    above_foot = smoothstep(foot_y[None, :] + 2, foot_y[None, :] - 2, Y)
    strata = 0.5 + 0.5 * np.sin(Y / 5.0 + 6 * fbm(rng, W, H, 12, octaves=3))
    cliff = mountains(img.copy(), rng, head, c(164, 146, 118), hz, 0.12, 160, rock=1.0, cells=24)
    cliff = cliff * (0.9 + 0.12 * strata)[..., None]
    depth = Y - head[None, :]
    turf = smoothstep(18 + 20 * fbm(rng, W, H, 40, octaves=3), 8, depth)
    cliff = mix(cliff, cliff * c(0.45, 0.72, 0.36)[None, None, :] + c(30, 50, 10), turf * 0.9)
    cliff = mix(cliff, cliff * 0.55, smoothstep(foot_y[None, :] - 50, foot_y[None, :], Y) * 0.6)
    img = mix(img, cliff, layer_mask(head) * above_foot)
    surf = np.exp(-((Y - foot_y[None, :]) / 6.0) ** 2) * (xs > 935)[None, :] * \
        smoothstep(0.35, 0.7, fbm(rng, W, H, 120, octaves=3, cells_y=40))
    img = mix(img, np.broadcast_to(c(244, 248, 250), (H, W, 3)), surf * 0.85)
    # a sandy beach curving in from the left, with breaking waves
    beach = 690 + 110 * smoothstep(0, W * 0.8, X[0]) - 30 * fbm1d(rng, W, 5, 4)
    for off, strength in ((-6, 0.9), (-26, 0.45), (-52, 0.25)):
        wob = 3 * fbm1d(rng, W, 60, 4)
        band = np.exp(-((Y - (beach + off + wob)[None, :]) / 2.5) ** 2)
        lace = smoothstep(0.3, 0.75, fbm(rng, W, H, 160, octaves=3, cells_y=60))
        img = mix(img, np.broadcast_to(c(240, 246, 248), (H, W, 3)), band * lace * strength)
    wet = layer_mask(beach - 3) * (1 - layer_mask(beach + 10))
    img = mix(img, img * 0.8 + c(30, 30, 20), wet * 0.5)
    sand = mix(np.broadcast_to(c(226, 204, 160), (H, W, 3)), np.broadcast_to(c(196, 170, 126), (H, W, 3)),
               fbm(rng, W, H, 80, octaves=5, cells_y=20))
    sand = sand * (0.92 + 0.1 * fbm(rng, W, H, 400, octaves=2))[..., None]
    img = mix(img, sand, layer_mask(beach))
    return img


def city(rng):
    hz = c(212, 222, 232)
    wy = 590
    img = sky(rng, c(58, 116, 190), c(218, 226, 234), wy, glow_x=0.5, cirrus=0.3)
    img = hills(img, rng, profile(rng, 470, 40, 4, ridged=False), c(150, 166, 178), c(150, 166, 178), hz,
                0.45, 40)

    def buildings(base, hmin, hmax, wmin, wmax, col, haze, windows, towers=0):
        nonlocal img
        x = -20.0
        while x < W:
            bw = rng.uniform(wmin, wmax)
            bh = rng.uniform(hmin, hmax) * (1.0 + (rng.random() < 0.12) * 0.7)
            x0, x1 = int(x), int(min(W, x + bw))
            y0 = int(base - bh)
            if x1 > 0:
                xa = max(x0, 0)
                shade = rng.uniform(0.82, 1.15)
                face = col * shade
                block = np.broadcast_to(face, (base - y0, x1 - xa, 3)).copy()
                # sunlit left part, shaded right side
                side = int((x1 - x0) * rng.uniform(0.6, 0.8))
                block[:, max(0, x0 + side - xa):] *= 0.72
                # vertical sky gradient reflected on glass towers
                if windows:
                    yy, xx = np.mgrid[y0:base, xa:x1]
                    fw, fh = rng.integers(5, 9), rng.integers(7, 11)
                    win = ((xx - x0) % fw < fw - 2) & ((yy - y0) % fh < fh - 3) & (yy - y0 > 4)
                    lum = rng.uniform(0.55, 0.8)
                    rnd = rng.random(((base - y0) // fh + 1, (x1 - x0) // fw + 2))
                    cell = rnd[((yy - y0) // fh), ((xx - x0) // fw)]
                    wc = np.where(cell[..., None] > 0.85, c(235, 238, 240), face * lum)
                    block = np.where(win[..., None], wc * np.where((xx - x0 < side)[..., None], 1.0, 0.8),
                                     block)
                roof = np.zeros(block.shape[:2], bool)
                roof[:2, :] = True
                block[roof] = block[roof] * 0.6
                block = mix(block, np.broadcast_to(hz, block.shape), haze)
                img[y0:base, xa:x1] = block
                if rng.random() < 0.15:  # an antenna or a spire
                    ax = (x0 + x1) // 2
                    if 0 <= ax < W:
                        ah = int(rng.uniform(20, 60))
                        img[max(0, y0 - ah):y0, ax:ax + 2] = mix(col * 0.6, hz, haze)
            x += bw + rng.uniform(-4, 6)

    buildings(560, 60, 180, 30, 80, c(150, 160, 174), 0.55, False)
    buildings(575, 50, 260, 26, 70, c(128, 136, 150), 0.32, True)
    buildings(592, 30, 150, 30, 90, c(150, 142, 130), 0.12, True)
    # an embankment with trees, then the river
    emb = np.full(W, 596.0, np.float32)
    img = mix(img, np.broadcast_to(c(120, 118, 112), (H, W, 3)), layer_mask(emb - 8) * (Y < 600))
    trees = broadleaf(rng, emb - 6, 70, 7, 14)
    img = paint_trees(img, rng, trees, c(34, 58, 34), c(86, 120, 60), hz, 0.12)
    img = water(img, rng, 600, c(190, 205, 210), c(50, 70, 80), ripple=4.0, clarity=0.62,
                glitter_x=W * 0.5)
    # the near promenade: stone wall and railing
    wall = np.full(W, 740.0, np.float32)
    stone = mix(np.broadcast_to(c(168, 160, 148), (H, W, 3)), np.broadcast_to(c(130, 122, 112), (H, W, 3)),
                fbm(rng, W, H, 200, octaves=4))
    joints = ((Y.astype(int) - 740) % 20 < 1) | ((X.astype(int) + (Y.astype(int) // 20) * 17) % 46 < 1)
    stone = np.where(joints[..., None], stone * 0.75, stone)
    stone = stone * np.clip(1.15 - (Y - 740) / 200, 0.7, 1.15)[..., None]
    img = mix(img, stone, layer_mask(wall))
    rail = ((Y > 706) & (Y < 711)) | ((Y > 724) & (Y < 727)) | (((X.astype(int) % 90) < 5) & (Y > 706) &
                                                                 (Y < 741))
    img = np.where(rail[..., None], c(40, 44, 50) * (1 + 0.4 * ((Y > 706) & (Y < 708)))[..., None], img)
    return img


def forest_valley(rng):
    hz = c(196, 212, 222)
    img = sky(rng, c(70, 124, 188), c(206, 220, 230), 450, glow_x=0.4, cirrus=0.3)
    img = mountains(img, rng, profile(rng, 430, 120, 3, sharp=1.3), c(84, 98, 116), hz, 0.5, 120,
                    cells=18, snow=0.2, fog=0.4)
    cols = [(c(60, 92, 84), 0.62), (c(44, 78, 58), 0.45), (c(36, 70, 44), 0.3), (c(30, 60, 36), 0.15),
            (c(26, 52, 30), 0.0)]
    bases = [450, 500, 560, 630, 720]
    amps = [70, 80, 90, 100, 80]
    for i, ((col, haze), b, a) in enumerate(zip(cols, bases, amps)):
        ridge = profile(rng, b, a, 2 + i, ridged=False)
        img = hills(img, rng, ridge, col * 1.1, col * 0.8, hz, haze, 120, texture=0.22,
                    cells=80 + 40 * i, fog=0.45 if i < 4 else 0.0, canopy=3 + 2 * i)
        tr = conifers(rng, ridge + 4, 120 + 60 * i, 6 + 5 * i, 16 + 10 * i, jitter=2 + i)
        img = paint_trees(img, rng, tr, col * 0.6, col * 1.3, hz, haze * 0.9, 200 + 40 * i)
    # a river glinting along the valley floor
    return img


def desert(rng):
    hz = c(232, 214, 196)
    img = sky(rng, c(62, 118, 196), c(236, 220, 200), 520, glow=(255, 220, 170), glow_x=0.55,
              cirrus=0.15)

    def mesas(base, height, cells, thr, col, haze, seed_amp=1.0):
        nonlocal img
        n = fbm1d(rng, W, cells, 5, 0.45)
        plate = smoothstep(thr, thr + 0.015, n)
        cliff_top = base - height * plate - 10 * fbm1d(rng, W, 40, 4) * plate
        spread = np.clip(blur(plate[None, :].repeat(3, 0), 38)[1] * 1.6, 0, 1)
        skirt = base - height * 0.5 * spread ** 0.8
        skirt -= 6 * fbm1d(rng, W, 80, 4)
        top = np.minimum(cliff_top, skirt).astype(np.float32)
        m = layer_mask(top)
        d = np.clip(Y - top[None, :], 0, None)
        strata = 0.5 + 0.5 * np.sin((Y + 8 * fbm(rng, W, H, 20, octaves=3)) / 7.0)
        strata2 = 0.5 + 0.5 * np.sin(Y / 23.0 + 1.3)
        rock = col * (0.82 + 0.12 * strata + 0.1 * strata2)[..., None]
        slope = np.gradient(top)
        face = np.tanh(-slope * 0.3)
        rock = rock * (1 + 0.25 * face)[None, :, None]
        gully = fbm(rng, W, H, 90, octaves=5, cells_y=30, ridged=True)
        rock = rock * (0.8 + 0.3 * gully)[..., None]
        # cliff faces turn away from the light towards the right-hand edge of each mesa
        edge_r = np.clip(np.gradient(blur(plate[None, :].repeat(3, 0), 10)[1]) * -40, 0, 1)
        rock = rock * (1 - 0.35 * edge_r)[None, :, None]
        talus = (top < cliff_top - 1)[None, :] | (Y > (cliff_top + height * 0.55)[None, :])
        rock = np.where(talus[..., None], rock * (0.92 + 0.1 * fbm(rng, W, H, 200, octaves=2))[..., None]
                        + c(12, 8, 0), rock)
        rock = mix(rock, rock * 0.8 + c(40, 30, 20), smoothstep(height * 0.6, height, d))
        rock = mix(rock, np.broadcast_to(hz, (H, W, 3)), haze)
        img = mix(img, rock, m)
        return top

    mesas(540, 70, 9, 0.52, c(190, 136, 108), 0.55)
    mesas(580, 130, 7, 0.62, c(192, 110, 70), 0.3)
    mesas(628, 200, 5, 0.72, c(176, 92, 54), 0.08)
    # the desert floor: sand with ripples, scattered shrubs and stones
    floor = profile(rng, 640, 20, 6, ridged=False)
    dist = np.clip((Y - 620) / 180, 0, 1)
    sand = mix(np.broadcast_to(c(222, 176, 128), (H, W, 3)), np.broadcast_to(c(206, 146, 96), (H, W, 3)),
               fbm(rng, W, H, 10, octaves=5, cells_y=4))
    ripples = 0.5 + 0.5 * np.sin(Y * (0.6 - 0.4 * dist) * 1.0 + 10 * fbm(rng, W, H, 8, octaves=3))
    sand = sand * (0.94 + 0.08 * ripples * dist)[..., None]
    sand = sand * (0.95 + 0.1 * fbm(rng, W, H, 300, octaves=2))[..., None]
    sand = mix(sand, np.broadcast_to(hz, (H, W, 3)), (1 - dist) * 0.2)
    img = mix(img, sand, layer_mask(floor))
    shrubs = np.zeros((H, W), np.float32)
    for _ in range(90):
        sx = rng.uniform(0, W)
        sy = rng.uniform(650, 800)
        r = 1.5 + (sy - 640) / 160 * 6 * rng.uniform(0.6, 1.2)
        shrubs = np.maximum(shrubs, np.clip(r - np.hypot((X - sx) * 0.8, (Y - sy) * 1.6), 0, 1))
    tex = fbm(rng, W, H, 200, octaves=3)
    shadow = np.roll(np.roll(shrubs, 3, 0), 5, 1)
    img = mix(img, img * 0.6, shadow * 0.6)
    img = mix(img, c(70, 74, 40) * (0.6 + 0.7 * tex)[..., None], shrubs * 0.95)
    return img


# Scenes with a height field are ray-cast (pano3d); the others are painted in layers here.
RENDERED = {0: pano3d.render_alpine, 1: pano3d.render_hills, 2: pano3d.render_coast,
            3: pano3d.render_winter, 4: pano3d.render_forest, 5: pano3d.render_desert}
SCENES = [alpine_lake, rolling_hills, coast, city, forest_valley, desert]


def make_all(out, only=None):
    for i, fn in enumerate(SCENES):
        if only is not None and i not in only:
            continue
        if i in RENDERED:
            img = RENDERED[i](W, H)
        else:
            rng = np.random.default_rng(1000 + i)
            img = fn(rng)
            img = grain(img, rng, 2.0)
        out("Panoramas/Panorama %d.jpg" % i, finish(img), quality=87, optimize=True,
            progressive=True, subsampling="4:2:0")
