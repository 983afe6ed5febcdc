"""Rendered landscapes (height fields through terrain.py) for the panoramas."""

import math

import numpy as np

import terrain as T
from terrain import Noise, fbm, ridged, smoothstep, srgb_to_lin as lin


class AlpineLake:
    """A lake in a glacial valley: spruce shores, forested slopes, rock and snow peaks."""
    wl = 0.0

    def __init__(self, seed, f_px):
        self.n1, self.n2, self.n3, self.n4 = (Noise(seed + i) for i in range(4))
        self.f = f_px

    def base(self, x, z, d):
        o = T.octaves_for(d, 6000.0, 9, self.f)
        r = T.ridged(self.n1, x, z + 3000, octaves=o, scale=1 / 6000.0, sharp=2.2)
        rise = smoothstep(2200, 7500, z + 600 * fbm(self.n2, x, z, 2, scale=1 / 3000.0))
        mount = 3000 * r ** 1.5 * rise
        o2 = T.octaves_for(d, 1200.0, 7, self.f)
        hills = 110 * (fbm(self.n2, x, z, o2, scale=1 / 1200.0) + 0.4) * smoothstep(300, 1800, z + 300 * fbm(self.n3, x, z, 2, scale=1 / 900.0))
        slope_up = 260 * smoothstep(1800, 6000, z)
        # the lake basin: a bowl filling the middle distance, shallow meadow in front
        side = np.abs(x - 0.25 * z) / (60 + z * 0.75)
        bank = smoothstep(0.6, 1.4, side + 0.25 * fbm(self.n3, x, z, 3, scale=1 / 500.0))
        h = mount + hills * np.maximum(bank, smoothstep(1800, 2800, z)) + slope_up * bank
        near = smoothstep(16, 7, z + 4 * fbm(self.n4, x, z, 3, scale=1 / 30.0))
        h = h + (1 - bank) * (-6 + 9.5 * near) - 2
        o3 = T.octaves_for(d, 40.0, 5, self.f)
        h = h + 0.9 * fbm(self.n4, x, z, o3, scale=1 / 25.0) * smoothstep(150, 20, d)
        return h

    def forest(self, x, z, b):
        f = smoothstep(1500, 900, b + 300 * fbm(self.n3, x, z, 4, scale=1 / 700.0)) * smoothstep(1.5, 6, b)
        f *= smoothstep(-0.55, -0.2, fbm(self.n4, x, z, 5, scale=1 / 900.0))
        return f

    def canopy(self, x, z, d, b):
        fd = self.forest(x, z, b)
        tex = fbm(self.n1, x, z, T.octaves_for(d, 60.0, 4, self.f), scale=1 / 60.0)
        return fd * (18 + 6 * tex) * smoothstep(0.3, 0.6, fd) * smoothstep(40, 160, d)

    def height(self, x, z, d):
        b = self.base(x, z, d)
        return np.maximum(b + self.canopy(x, z, d, b), self.wl)

    def coarse(self, x, z):
        d = np.full(np.shape(x), 3000.0, np.float32)
        return self.base(x, z, d)


def render_alpine(w, h, seed=7):
    fov = 105.0
    cam = T.Camera(w, h, fov, horizon_y=h * 0.6, height=5.0, yaw_deg=0)
    world = AlpineLake(seed, cam.f)
    sky = T.Sky(lin((40, 98, 190)), lin((200, 218, 236)), sun_az_deg=-50, sun_alt_deg=38,
                haze=0.07, glow_amount=0.45)
    P = T.cast(world, cam, 6.0, 40000.0, slices=int(h * 1.2))
    n, h0 = T.normals(world, P, cam.f)
    b = world.base(P["x"], P["z"], P["d"])
    hit = P["hit"]
    water = hit & (b < world.wl) & (P["ground"] <= world.wl + 0.01)
    sd = sky.sun_dir
    shadow = T.soft_shadow(world, P, sd, mask=hit & ~water)
    x, z, d = P["x"], P["z"], P["d"]
    # materials
    oc = T.octaves_for(d, 400.0, 6, cam.f)
    v1 = fbm(world.n2, x, z, oc, scale=1 / 400.0)
    v2 = fbm(world.n3, x, z, T.octaves_for(d, 30.0, 4, cam.f), scale=1 / 30.0)
    rock = lin((120, 116, 110)) * (0.75 + 0.3 * v1 + 0.15 * v2)[..., None]
    strata = 0.5 + 0.5 * np.sin(P["y"] / 23.0 + 3 * v1)
    rock = rock * (0.9 + 0.15 * strata)[..., None]
    meadow = lin((92, 104, 56)) * (0.8 + 0.35 * v1 + 0.25 * v2)[..., None]
    meadow = meadow + (lin((128, 116, 78)) - meadow) * smoothstep(-0.2, 0.5, v1)[..., None] * 0.6
    meadow = meadow + (rock - meadow) * smoothstep(600, 2200, P["ground"])[..., None] * 0.5
    # close by: grass tufts and pebbles on the beach line
    near = smoothstep(80, 8, d)[..., None]
    blades = fbm(world.n1, x * 9, z * 2.5, T.octaves_for(d, 1.0, 4, cam.f), scale=1.0)
    tuft = fbm(world.n4, x, z, T.octaves_for(d, 3.0, 4, cam.f), scale=1 / 3.0)
    meadow = meadow * (1 + near * (0.45 * blades + 0.3 * tuft)[..., None])
    beach = smoothstep(1.2, 0.2, b)[..., None] * lin((104, 98, 86)) * (0.8 + 0.4 * v2)[..., None]
    meadow = meadow + (beach - meadow) * smoothstep(0.7, 0.15, b)[..., None]
    canopy_h = P["y"] - b
    fd = world.forest(x, z, b)
    forest_px = smoothstep(0.3, 1.2, canopy_h) * smoothstep(0.15, 0.4, fd)
    forest_px = np.maximum(forest_px, smoothstep(0.3, 0.6, fd) * smoothstep(1500, 4000, d))
    tree = lin((30, 52, 34)) * (0.65 + 0.5 * v2 + 0.25 * v1)[..., None]
    slope = n[..., 1]
    alb = rock + (meadow - rock) * smoothstep(0.72, 0.9, slope + 0.1 * v2)[..., None]
    snowline = 1850 + 350 * v1
    snow = smoothstep(snowline, snowline + 120, P["ground"]) * smoothstep(0.45, 0.7, slope + 0.2 * v2)
    alb = alb + (lin((240, 244, 250)) - alb) * snow[..., None]
    alb = alb + (tree - alb) * forest_px[..., None]
    sun_col = np.asarray([1.0, 0.95, 0.86], np.float32) * 2.3
    amb = sky.radiance(np.float32(0), np.float32(0.6)) * 1.5
    col = T.light(alb, n, shadow, sd, sun_col, amb)
    col = T.aerial(col, d, P["theta"], sky, 30000.0)
    # water: mirror render for the reflection
    R = T.cast(world, cam, 30.0, 40000.0, slices=int(h * 1.2), mirror_level=world.wl)
    skycol = sky.radiance(P["theta"], P["alt"])
    # colour the mirror render the same way (cheaply: no shadows in reflection)
    rn, _ = T.normals(world, R, cam.f)
    rb = world.base(R["x"], R["z"], R["d"])
    rv1 = fbm(world.n2, R["x"], R["z"], 4, scale=1 / 400.0)
    ralb = np.where((rn[..., 1] > 0.8)[..., None], lin((90, 110, 58)), lin((120, 116, 110)))
    rsnow = smoothstep(1850 + 350 * rv1, 1970 + 350 * rv1, R["ground"]) * smoothstep(0.45, 0.7, rn[..., 1])
    ralb = ralb + (lin((240, 244, 250)) - ralb) * rsnow[..., None]
    rf = world.forest(R["x"], R["z"], rb)
    ralb = np.where(((rf > 0.25) & (R["y"] - rb > 0.8))[..., None], lin((30, 52, 32)), ralb)
    rcol = T.light(ralb, rn, np.ones_like(R["d"]), sd, sun_col, amb)
    rcol = T.aerial(rcol, R["d"], R["theta"], sky, 30000.0)
    rsky = sky.radiance(R["theta"], R["alt"])
    rimg = np.where(R["hit"][..., None], rcol, rsky)
    img = np.where(hit[..., None], col, skycol)
    # reflection lookup: row y below the horizon sees the mirror image's row 2*hy - y
    yy = np.arange(h)[:, None]
    ripple_n = fbm(world.n4, x * 0.6, z * 2.5, T.octaves_for(d, 8.0, 4, cam.f), scale=1 / 8.0)
    dy = ripple_n * 3.0 * np.clip(12.0 / np.maximum(d, 1), 0.25, 4) * (h / 400.0)
    src = np.clip(np.round(2 * cam.hy - yy - 1 + dy).astype(int), 0, h - 1)
    xx = np.broadcast_to(np.arange(w), (h, w))
    refl = rimg[src, np.clip(xx + np.round(dy * 0.5).astype(int), 0, w - 1)]
    # Fresnel: grazing water reflects almost everything, steep views see into the dark lake
    ang = np.clip((yy - cam.hy) / cam.f, 1e-3, 1.5)
    fres = 0.02 + 0.98 * (1 - np.sin(ang)) ** 5
    deep = lin((20, 44, 50))
    breeze = smoothstep(0.1, 0.5, fbm(world.n3, x * 0.3, z * 1.5, 4, scale=1 / 300.0))
    fres = np.clip(fres - 0.25 * breeze * (1 - fres) - 0.1 * breeze, 0, 1)
    skyr = sky.radiance(P["theta"], ang) * 0.9
    refl = refl * (1 - 0.5 * breeze[..., None]) + skyr * 0.5 * breeze[..., None]
    wcol = deep * (1 - fres[..., None]) + refl * fres[..., None] * 0.92
    # a faint darker breeze band
    img = np.where(water[..., None], wcol, img)
    return T.finish(img, exposure=1.0, seed=seed)


class Desert:
    """Red mesas and buttes standing over a plain of wind-rippled dunes."""

    def __init__(self, seed, f_px):
        self.n1, self.n2, self.n3, self.n4 = (Noise(seed + i) for i in range(4))
        self.f = f_px

    def mesa(self, x, z, d):
        # plateaus: a thresholded low-frequency field gives flat tops and sheer walls
        o = T.octaves_for(d, 1600.0, 6, self.f)
        m = fbm(self.n1, x, z, o, scale=1 / 1600.0, gain=0.45)
        top = smoothstep(0.18, 0.22, m)
        rim = fbm(self.n2, x, z, T.octaves_for(d, 200.0, 5, self.f), scale=1 / 200.0)
        talus = smoothstep(-0.05, 0.2, m) * 0.45
        tall = 300 + 140 * fbm(self.n3, x, z, 2, scale=1 / 6000.0)
        h = tall * np.maximum(top * (1 + 0.03 * rim), talus * talus * 1.4 + 0.05 * rim * talus)
        return h * smoothstep(500, 1400, z)

    def dunes(self, x, z, d):
        o = T.octaves_for(d, 120.0, 5, self.f)
        # asymmetric crests: a gentle windward side and a steep lee
        n = fbm(self.n4, x * 0.7 + 0.2 * z, z, o, scale=1 / 120.0)
        crest = 1 - np.abs(n)
        dune = 6 * crest ** 3 + 5 * fbm(self.n3, x, z, T.octaves_for(d, 600.0, 4, self.f), scale=1 / 600.0)
        return dune

    def base(self, x, z, d):
        return self.mesa(x, z, d) + self.dunes(x, z, d)

    def height(self, x, z, d):
        return self.base(x, z, d)

    def coarse(self, x, z):
        return self.base(x, z, np.full(np.shape(x), 3000.0, np.float32))


def render_desert(w, h, seed=31):
    cam = T.Camera(w, h, 100.0, horizon_y=h * 0.62, height=14.0, yaw_deg=8)
    world = Desert(seed, cam.f)
    sky = T.Sky(lin((46, 104, 196)), lin((226, 214, 198)), sun_az_deg=-140, sun_alt_deg=34,
                haze=0.08, glow_amount=0.5, glow=(1.0, 0.88, 0.7))
    P = T.cast(world, cam, 3.0, 60000.0, slices=int(h * 1.4))
    n, _ = T.normals(world, P, cam.f)
    hit = P["hit"]
    sd = sky.sun_dir
    shadow = T.soft_shadow(world, P, sd, mask=hit)
    x, z, d, y = P["x"], P["z"], P["d"], P["y"]
    mh = world.mesa(x, z, d)
    v1 = fbm(world.n2, x, z, T.octaves_for(d, 500.0, 6, cam.f), scale=1 / 500.0)
    v2 = fbm(world.n3, x, z, T.octaves_for(d, 20.0, 4, cam.f), scale=1 / 20.0)
    # rock: horizontal strata bands of red, buff and brown, weathered streaks down the walls
    warp = 6 * fbm(world.n1, x, z, 3, scale=1 / 400.0)
    band = np.sin((y + warp) / 9.0) * 0.5 + np.sin((y + warp) / 3.7 + 1.0) * 0.25 + \
        np.sin((y + warp) / 31.0 + 2.0) * 0.6
    red = lin((166, 82, 48))
    buff = lin((184, 128, 90))
    dark = lin((118, 60, 38))
    rock = red + (buff - red) * smoothstep(0.3, 0.9, band)[..., None]
    rock = rock + (dark - rock) * smoothstep(-0.3, -0.9, band)[..., None]
    streak = fbm(world.n4, x * 4, y * 0.15 + z * 4, T.octaves_for(d, 30.0, 4, cam.f), scale=1 / 30.0)
    rock = rock * (0.85 + 0.3 * streak + 0.15 * v1)[..., None]
    # cap rock lighter on the flat tops
    rock = rock + (lin((186, 136, 98)) - rock) * smoothstep(0.85, 0.97, n[..., 1])[..., None] * 0.6
    sand = lin((206, 142, 92)) * (0.88 + 0.2 * v1 + 0.06 * v2)[..., None]
    # wind ripples across the sand, fading out where they would be smaller than a pixel
    ang = 0.35
    u = x * math.cos(ang) + z * math.sin(ang) + 1.2 * fbm(world.n1, x, z, 3, scale=1 / 6.0)
    rip = np.sin(u * 2 * math.pi / 0.45)
    vis = smoothstep(0.25, 0.06, d / cam.f * 2)
    sand = sand * (1 + 0.12 * rip * vis)[..., None]
    on_rock = smoothstep(3, 12, mh) * smoothstep(0.95, 0.6, n[..., 1]) + smoothstep(30, 60, mh)
    on_rock = np.clip(on_rock, 0, 1)
    talus = lin((170, 104, 70)) * (0.85 + 0.3 * v2)[..., None]
    alb = sand + (talus - sand) * smoothstep(2, 10, mh)[..., None]
    alb = alb + (rock - alb) * on_rock[..., None]
    # sparse scrub on the plain
    scrub = smoothstep(0.55, 0.7, fbm(world.n2, x, z, T.octaves_for(d, 4.0, 3, cam.f), scale=1 / 4.0))
    scrub *= (1 - on_rock) * smoothstep(0.0, 0.4, v1 + 0.2)
    alb = alb + (lin((88, 84, 52)) - alb) * (scrub * 0.8)[..., None]
    sun_col = np.asarray([1.0, 0.92, 0.8], np.float32) * 2.4
    amb = sky.radiance(np.float32(0), np.float32(0.6)) * 1.3
    bounce = lin((200, 150, 110)) * 0.35
    col = T.light(alb, n, shadow, sd, sun_col, amb, bounce=bounce)
    col = T.aerial(col, d, P["theta"], sky, 45000.0)
    img = np.where(hit[..., None], col, sky.radiance(P["theta"], P["alt"]))
    return T.finish(img, exposure=0.88, seed=seed)


class Hills:
    """Rolling farmland: soft green hills, fields in patches, hedgerows and woods, a meadow in front."""

    def __init__(self, seed, f_px):
        self.n1, self.n2, self.n3, self.n4 = (Noise(seed + i) for i in range(4))
        self.f = f_px

    def base(self, x, z, d):
        o = T.octaves_for(d, 2500.0, 7, self.f)
        h = 330 * fbm(self.n1, x, z, o, scale=1 / 2200.0, gain=0.4)
        h += 260 * smoothstep(3000, 12000, z) * (0.6 + fbm(self.n2, x, z, 4, scale=1 / 5000.0))
        h += 4 * fbm(self.n3, x, z, T.octaves_for(d, 60.0, 4, self.f), scale=1 / 60.0)
        return h

    def woods(self, x, z):
        return smoothstep(0.28, 0.4, fbm(self.n3, x, z, 5, scale=1 / 700.0))

    def hedges(self, x, z):
        # hedgerows along the edges of a warped grid of fields
        wx = x + 60 * fbm(self.n4, x, z, 3, scale=1 / 500.0)
        wz = z + 60 * fbm(self.n2, x, z, 3, scale=1 / 500.0)
        fx = np.abs((wx / 230.0) % 1.0 - 0.5) * 230.0
        fz = np.abs((wz / 160.0) % 1.0 - 0.5) * 160.0
        edge = np.maximum(smoothstep(107, 114, fx), smoothstep(72, 79, fz))
        gaps = smoothstep(-0.1, 0.2, fbm(self.n1, x, z, 3, scale=1 / 90.0))
        return edge * gaps

    def canopy(self, x, z, d):
        tex = fbm(self.n4, x, z, T.octaves_for(d, 14.0, 4, self.f), scale=1 / 14.0)
        c = np.maximum(self.woods(x, z) * 16, self.hedges(x, z) * 7) * (1 + 0.35 * tex)
        return c * smoothstep(30, 90, d)

    def height(self, x, z, d):
        return self.base(x, z, d) + self.canopy(x, z, d)

    def coarse(self, x, z):
        return self.base(x, z, np.full(np.shape(x), 3000.0, np.float32))


def render_hills(w, h, seed=53):
    cam = T.Camera(w, h, 100.0, horizon_y=h * 0.56, height=210.0, yaw_deg=0)
    world = Hills(seed, cam.f)
    cam.height += float(world.base(np.float32(0), np.float32(0), np.float32(10)))
    sky = T.Sky(lin((52, 112, 200)), lin((206, 222, 236)), sun_az_deg=40, sun_alt_deg=40,
                haze=0.08, glow_amount=0.4)
    P = T.cast(world, cam, 4.0, 40000.0, slices=int(h * 1.5))
    n, _ = T.normals(world, P, cam.f)
    hit = P["hit"]
    sd = sky.sun_dir
    shadow = T.soft_shadow(world, P, sd, mask=hit)
    x, z, d, y = P["x"], P["z"], P["d"], P["y"]
    b = world.base(x, z, d)
    v1 = fbm(world.n2, x, z, T.octaves_for(d, 400.0, 6, cam.f), scale=1 / 400.0)
    v2 = fbm(world.n3, x, z, T.octaves_for(d, 12.0, 4, cam.f), scale=1 / 12.0)
    # fields: each cell of the warped grid gets its own crop colour
    wx = x + 60 * fbm(world.n4, x, z, 3, scale=1 / 500.0)
    wz = z + 60 * fbm(world.n2, x, z, 3, scale=1 / 500.0)
    cid = np.floor(wx / 230.0) * 7.13 + np.floor(wz / 160.0) * 3.71
    r = (np.sin(cid * 12.9898) * 43758.5453) % 1.0
    greens = [lin((104, 128, 62)), lin((122, 140, 70)), lin((88, 112, 54)), lin((150, 148, 90)),
              lin((176, 158, 104)), lin((112, 132, 66))]
    field = np.zeros(x.shape + (3,), np.float32)
    for i, g in enumerate(greens):
        field += g * ((r >= i / 6) & (r < (i + 1) / 6))[..., None]
    # furrows / mowing stripes on the crop fields, lost where too fine to show
    stripe = np.sin((wx * 0.8 + wz * 0.6) * 2 * math.pi / 3.0)
    vis = smoothstep(0.3, 0.08, d / cam.f * 2)
    field = field * (1 + 0.06 * stripe * vis * (r > 0.5))[..., None]
    field = field * (0.88 + 0.18 * v1 + 0.1 * v2)[..., None]
    # the meadow in front: long grass, clover and a few flowers
    near = smoothstep(420, 260, d + 60 * v1)[..., None]
    blades = fbm(world.n1, x * 14, z * 3, T.octaves_for(d, 0.8, 4, cam.f), scale=1 / 0.8)
    meadow = lin((100, 124, 58)) * (0.75 + 0.35 * v2 + 0.25 * blades + 0.15 * v1)[..., None]
    flowers = smoothstep(0.62, 0.72, fbm(world.n4, x, z, T.octaves_for(d, 0.5, 3, cam.f), scale=2.0))
    meadow = meadow + (lin((236, 214, 120)) - meadow) * (flowers * smoothstep(40, 10, d) * 0.8)[..., None]
    alb = field + (meadow - field) * near
    cz = y - b
    tree = lin((38, 62, 30)) * (0.6 + 0.6 * v2 + 0.2 * v1)[..., None]
    tree_px = smoothstep(0.5, 2.0, cz) * smoothstep(30, 90, d)
    alb = alb + (tree - alb) * tree_px[..., None]
    sun_col = np.asarray([1.0, 0.95, 0.86], np.float32) * 2.3
    amb = sky.radiance(np.float32(0), np.float32(0.6)) * 1.4
    col = T.light(alb, n, shadow, sd, sun_col, amb)
    col = T.aerial(col, d, P["theta"], sky, 22000.0)
    img = np.where(hit[..., None], col, sky.radiance(P["theta"], P["alt"]))
    return T.finish(img, exposure=1.0, seed=seed)


class Coast:
    """A sandy beach in front, open sea with islands far out, a cliff headland on the right."""

    def __init__(self, seed, f_px):
        self.n1, self.n2, self.n3, self.n4 = (Noise(seed + i) for i in range(4))
        self.f = f_px

    def inland(self, x, z):
        # metres from the headland's shore line (positive on land), which runs off to the right
        edge = 120 + 0.38 * z + 60 * fbm(self.n2, x, z, 4, scale=1 / 700.0) + \
            25 * fbm(self.n3, x, z, 3, scale=1 / 90.0)
        return x - edge

    def headland(self, x, z, d):
        s = self.inland(x, z)
        o = T.octaves_for(d, 900.0, 7, self.f)
        # a cliff of about 30 m, then grassy downs rising inland
        top = 26 + 8 * fbm(self.n2, x, z, 3, scale=1 / 150.0)
        top += 120 * (fbm(self.n1, x, z, o, scale=1 / 900.0) + 0.6) * smoothstep(0, 500, s)
        top += 80 * smoothstep(800, 3000, z)
        # sheer cliff: the land jumps from the sea floor to its top within a few metres
        cliff = smoothstep(-4, 14, s + 6 * fbm(self.n4, x, z, 3, scale=1 / 25.0))
        ledges = 3 * fbm(self.n3, x, z, T.octaves_for(d, 12.0, 4, self.f), scale=1 / 12.0)
        return top * cliff ** 0.6 + ledges * cliff - 18 * (1 - cliff)

    def islands(self, x, z, d):
        r = np.hypot((x + 5200) / 1.6, z - 9000)
        a = 220 * np.clip(1 - r / 2600, 0, 1) ** 1.5
        r2 = np.hypot((x + 9500) / 2.2, z - 14000)
        a2 = 160 * np.clip(1 - r2 / 3200, 0, 1) ** 1.3
        bump = fbm(self.n2, x, z, T.octaves_for(d, 600.0, 5, self.f), scale=1 / 600.0)
        return (np.maximum(a, a2) * (1 + 0.35 * bump)) - 4

    def beach(self, x, z, d):
        # shore line about 42 m out, sand rising gently behind it, sea floor shelving away
        sz = 30 + 4 * fbm(self.n1, x, z, 3, scale=1 / 120.0) - 0.05 * x
        t = sz - z
        sand = 0.035 * t + 0.25 * fbm(self.n3, x, z, T.octaves_for(d, 8.0, 4, self.f), scale=1 / 8.0) \
            * smoothstep(-2, 4, t)
        return np.where(t > 0, sand, np.maximum(0.03 * t + 0.1 * np.minimum(t + 6, 0), -25 + 0 * t))

    def base(self, x, z, d):
        return np.maximum(np.maximum(self.beach(x, z, d), self.headland(x, z, d)),
                          self.islands(x, z, d))

    def height(self, x, z, d):
        return np.maximum(self.base(x, z, d), 0.0)

    def coarse(self, x, z):
        return self.base(x, z, np.full(np.shape(x), 3000.0, np.float32))

    def waves(self, x, z, d):
        """Sea surface height: long swell parallel to the shore, wind chop on top, fading with
        distance where the waves would be finer than a pixel."""
        sw = 0.18 * np.sin(z * 2 * math.pi / 22.0 + 2.0 * fbm(self.n1, x, z, 2, scale=1 / 80.0))
        sw *= smoothstep(1500, 300, d)
        ch = fbm(self.n4, x * 0.45, z, T.octaves_for(d, 9.0, 6, self.f), scale=1 / 9.0)
        return sw + 0.5 * ch


def _terrain_colour_coast(world, P, n, cam, sky, shadow, sun_col, amb):
    x, z, d, y = P["x"], P["z"], P["d"], P["y"]
    v1 = fbm(world.n2, x, z, T.octaves_for(d, 300.0, 6, cam.f), scale=1 / 300.0)
    v2 = fbm(world.n3, x, z, T.octaves_for(d, 10.0, 4, cam.f), scale=1 / 10.0)
    slope = n[..., 1]
    # cliff rock: pale limestone in horizontal beds, darker streaks down the wall
    band = np.sin(y / 4.0 + 2 * v1) * 0.5 + np.sin(y / 11.0) * 0.5
    rock = lin((138, 128, 110)) * (0.8 + 0.12 * band + 0.25 * v2 + 0.15 * v1)[..., None]
    streak = fbm(world.n1, x * 3, y * 0.2 + z * 3, T.octaves_for(d, 20.0, 3, cam.f), scale=1 / 20.0)
    rock = rock * (0.85 + 0.25 * streak)[..., None]
    grass = lin((92, 116, 52)) * (0.75 + 0.35 * v1 + 0.2 * v2)[..., None]
    grass = grass + (lin((132, 126, 76)) - grass) * smoothstep(0.1, 0.5, v1)[..., None] * 0.5
    alb = rock + (grass - rock) * smoothstep(0.62, 0.82, slope + 0.1 * v2)[..., None]
    sand = lin((184, 164, 128)) * (0.9 + 0.12 * v1 + 0.08 * v2)[..., None]
    rip = np.sin((z + 0.3 * x + 0.8 * fbm(world.n4, x, z, 2, scale=1 / 3.0)) * 2 * math.pi / 0.7)
    vis = smoothstep(0.12, 0.03, d / cam.f * 2)
    sand = sand * (1 + 0.1 * rip * vis + 0.12 * fbm(world.n2, x, z, T.octaves_for(d, 1.5, 4, cam.f), scale=1 / 1.5))[..., None]
    wrack = smoothstep(0.55, 0.7, fbm(world.n1, x * 0.3, z * 4, T.octaves_for(d, 2.0, 3, cam.f), scale=1 / 2.0)) \
        * np.exp(-((y - 0.75) / 0.18) ** 2)
    sand = sand + (lin((70, 60, 44)) - sand) * (wrack * 0.7)[..., None]
    wet = smoothstep(0.7, 0.1, y)[..., None]
    sand = sand * (1 - 0.35 * wet)
    is_beach = smoothstep(6, 2, y) * smoothstep(60, 20, world.inland(x, z))
    alb = alb + (sand - alb) * is_beach[..., None]
    # boulders at the foot of the cliff
    foot = smoothstep(8, 1, y) * smoothstep(-30, 0, world.inland(x, z))
    alb = alb + (lin((96, 92, 84)) * (0.7 + 0.5 * v2)[..., None] - alb) * (foot * (1 - is_beach))[..., None]
    col = T.light(alb, n, shadow, sky.sun_dir, sun_col, amb, bounce=lin((120, 140, 150)) * 0.3)
    return col


def render_coast(w, h, seed=71):
    cam = T.Camera(w, h, 105.0, horizon_y=h * 0.55, height=9.0, yaw_deg=0)
    world = Coast(seed, cam.f)
    sky = T.Sky(lin((30, 88, 186)), lin((190, 210, 232)), sun_az_deg=-22, sun_alt_deg=22,
                haze=0.07, glow_amount=0.45, glow=(1.0, 0.92, 0.78))
    P = T.cast(world, cam, 3.0, 60000.0, slices=int(h * 1.4))
    n, _ = T.normals(world, P, cam.f)
    hit = P["hit"]
    x, z, d = P["x"], P["z"], P["d"]
    b = world.base(x, z, d)
    water = hit & (b < 0) & (P["ground"] <= 0.01)
    land = hit & ~water
    sd = sky.sun_dir
    shadow = T.soft_shadow(world, P, sd, mask=land, reach=2500.0)
    sun_col = np.asarray([1.0, 0.93, 0.82], np.float32) * 2.0
    amb = sky.radiance(np.float32(0), np.float32(0.6)) * 1.0
    col = _terrain_colour_coast(world, P, n, cam, sky, shadow, sun_col, amb)
    col = T.aerial(col, d, P["theta"], sky, 40000.0)
    img = np.where(hit[..., None], col, sky.radiance(P["theta"], P["alt"]))

    # ---- the sea
    eps = np.maximum(0.08, d / cam.f * 1.2)
    w0 = world.waves(x, z, d)
    nx = -(world.waves(x + eps, z, d) - w0) / eps
    nz = -(world.waves(x, z + eps, d) - w0) / eps
    ln = np.sqrt(nx * nx + nz * nz + 1)
    wn = np.stack([nx / ln, 1 / ln, nz / ln], -1)
    yy = np.arange(h, dtype=np.float32)[:, None] + 0.5
    alt = (cam.hy - yy) / cam.f + np.zeros((1, w), np.float32)
    th = P["theta"]
    v = np.stack([np.cos(alt) * np.sin(th), np.sin(alt), np.cos(alt) * np.cos(th)], -1)
    vn = np.sum(v * wn, -1, keepdims=True)
    r = v - 2 * vn * wn
    r[..., 1] = np.abs(r[..., 1])
    # unresolved far waves tilt their facets towards higher, bluer sky: a crisp darker horizon
    far = smoothstep(80, 1500, d)
    r_alt = np.arcsin(np.clip(r[..., 1], 0, 1)) + 0.16 * far
    r_az = np.arctan2(r[..., 0], r[..., 2])
    cosi = np.clip(-vn[..., 0] + 0.14 * far, 0, 1)
    fres = 0.02 + 0.98 * (1 - cosi) ** 5
    refl = sky.radiance(r_az, r_alt)
    # what the sea mirrors of the headland and the islands
    R = T.cast(world, cam, 30.0, 60000.0, slices=int(h * 1.2), mirror_level=0.0)
    rn, _ = T.normals(world, R, cam.f)
    rsh = np.ones_like(R["d"])
    rcol = _terrain_colour_coast(world, R, rn, cam, sky, rsh, sun_col, amb)
    rcol = T.aerial(rcol, R["d"], R["theta"], sky, 40000.0)
    dy = (wn[..., 2] * 60.0 + wn[..., 0] * 10) * np.clip(40.0 / np.maximum(d, 1), 0.3, 3) * (h / 800.0)
    src = np.clip(np.round(2 * cam.hy - yy - 1 + dy).astype(int), 0, h - 1)
    xx = np.clip(np.broadcast_to(np.arange(w), (h, w)) + np.round(wn[..., 0] * 30).astype(int), 0, w - 1)
    # only what stands beyond the water point can be mirrored in it (not the beach in front)
    mh = R["hit"][src, xx] & (R["d"][src, xx] > d * 1.05)
    refl = np.where(mh[..., None], rcol[src, xx], refl)
    # sun glitter: the sun's mirror image spread by the wave slopes; wider where waves are unresolved
    rough = 0.0006 + 0.004 * smoothstep(200, 20000, d)
    rs = np.clip(np.sum(r * sd, -1), -1, 1)
    glint = np.exp((rs - 1) / rough) * 24.0 * (1 - mh)
    glint += np.exp((rs - 1) / (rough * 12)) * 0.04
    # far out the waves are unresolved: their many facets spread the glitter into a sheen
    glint += np.exp((rs - 1) / 0.035) * 0.5 * smoothstep(200, 4000, d)
    # water body: turquoise over the sand in the shallows, deep blue-green further out
    depth = np.maximum(-b, 0)
    deep = lin((10, 54, 78))
    shallow = lin((30, 170, 160))
    body = shallow + (deep - shallow) * (1 - np.exp(-depth / 2.5))[..., None]
    lit = sun_col * 0.16 + amb * 0.5
    body = body * lit
    sand_under = lin((200, 184, 150)) * (sun_col * 0.45 + amb * 0.5) * np.exp(-depth / 0.6)[..., None]
    body = body + sand_under
    wcol = body * (1 - fres[..., None]) + refl * fres[..., None] + (sun_col * glint[..., None]) * fres[..., None] * 4
    # foam: the swash on the sand, lines of broken waves, a ring round the cliff foot
    fo = fbm(world.n3, x * 0.8, z * 3, T.octaves_for(d, 3.0, 5, cam.f), scale=1 / 3.0)
    swash = smoothstep(0.25, 0.0, depth + 0.1 * fo) * smoothstep(-0.3, 0.4, fo + 0.3)
    zs = z - (30 + 4 * fbm(world.n1, x, z, 3, scale=1 / 120.0) - 0.05 * x)
    breaker = np.exp(-((zs - 7) / 1.0) ** 2) * smoothstep(-0.2, 0.5, fo + 0.2) * 0.8
    breaker += np.exp(-((zs - 19) / 1.8) ** 2) * smoothstep(0.0, 0.6, fo) * 0.45
    rocks = smoothstep(14, 0, np.abs(world.inland(x, z) + 2)) * smoothstep(0.1, 0.7, fo + 0.3) * 0.8
    caps = smoothstep(0.55, 0.75, fbm(world.n2, x * 0.5, z * 1.5, T.octaves_for(d, 6.0, 4, cam.f), scale=1 / 6.0)) \
        * smoothstep(30, 200, d) * smoothstep(2500, 600, d) * 0.5
    foam = np.clip(swash + breaker + rocks + caps, 0, 1)
    foam_col = lin((240, 244, 246)) * (sun_col * 0.4 + amb * 0.7)
    wcol = wcol + (foam_col - wcol) * foam[..., None]
    # water keeps its colour further than land: a crisp sea horizon
    wcol = T.aerial(wcol, d, th, sky, 90000.0)
    img = np.where(water[..., None], wcol, img)
    return T.finish(img, exposure=0.95, seed=seed)


def _spruces(n, x, z, d, f_px, cell=7.0, density=1.0, lod=1.0):
    """Canopy height of a spruce stand: one cone per jittered cell, so near ridges show single
    pointed crowns; where a cell is smaller than a few pixels, the stand's mean height instead."""
    gx = np.floor(x / cell)
    gz = np.floor(z / cell)
    best = np.zeros(np.shape(x), np.float32)
    for ox in (-1, 0, 1):
        for oz in (-1, 0, 1):
            cx = gx + ox
            cz = gz + oz
            hsh = np.sin(cx * 127.1 + cz * 311.7) * 43758.5453
            r1 = hsh - np.floor(hsh)
            hsh2 = np.sin(cx * 269.5 + cz * 183.3) * 43758.5453
            r2 = hsh2 - np.floor(hsh2)
            px = (cx + 0.15 + 0.7 * r1) * cell
            pz = (cz + 0.15 + 0.7 * r2) * cell
            tall = 14 + 14 * ((r1 * 7.3 + r2 * 3.1) % 1.0)
            present = ((r1 * 13.7 + r2 * 5.9) % 1.0) < density
            dist = np.hypot(x - px, z - pz)
            rad = tall * 0.24
            # whorls of branches: the crown's edge steps in and out going up the tree
            ang = np.arctan2(z - pz, x - px)
            ragged = 1 + 0.22 * np.sin(ang * 7 + r1 * 40) * np.sin(dist * 3.1 + r2 * 9)
            cone = tall * (1 - dist / (rad * ragged))
            best = np.maximum(best, np.where(present, cone, 0))
    mean = 14.0 * density
    far = smoothstep(4.0, 10.0, d / f_px * 2 / cell * 8 * lod)
    return best * (1 - far) + mean * far


class ForestValley:
    """Spruce-covered ridges receding down a valley, mist lying in the hollows."""

    def __init__(self, seed, f_px, treeline=1150.0, clearings=-0.3, clear_r=0.0, lod=1.0):
        self.n1, self.n2, self.n3, self.n4 = (Noise(seed + i) for i in range(4))
        self.f = f_px
        self.clear_r = clear_r  # an open space round the viewpoint
        self.lod = lod  # above 1, crowns give way to the stand's mean height sooner
        self.treeline = treeline
        self.clearings = clearings

    def base(self, x, z, d):
        o = T.octaves_for(d, 3000.0, 8, self.f)
        r = T.ridged(self.n1, x, z + 1000, octaves=o, scale=1 / 3000.0, sharp=1.6)
        h = 900 * r * smoothstep(200, 4000, z)
        # the valley floor winds away from the viewer; ridges rise on both sides of it
        vx = x - 400 * fbm(self.n2, x, z, 2, scale=1 / 4000.0) - 0.1 * z
        valley = smoothstep(0, 1, np.abs(vx) / (300 + 0.35 * z))
        h = h * (0.35 + 0.65 * valley) + 260 * valley * smoothstep(0, 3000, z)
        # spurs running down into the valley: the layered ridges between here and the far peaks
        o2 = T.octaves_for(d, 900.0, 6, self.f)
        spur = T.ridged(self.n4, x * 0.5, z * 1.4, octaves=o2, scale=1 / 900.0, sharp=1.4)
        h += 330 * spur * smoothstep(350, 1400, z) * (0.4 + 0.6 * valley)
        # the near slope the viewer stands on, falling away in front
        h += 120 * smoothstep(260, 0, z) * smoothstep(-1.5, 0.5, 1 - np.abs(x) / 900)
        h += 4 * fbm(self.n3, x, z, T.octaves_for(d, 40.0, 4, self.f), scale=1 / 40.0)
        return h

    def forest(self, x, z, b):
        f = smoothstep(self.treeline, self.treeline - 200, b + 120 * fbm(self.n3, x, z, 3, scale=1 / 800.0))
        f *= smoothstep(self.clearings - 0.3, self.clearings, fbm(self.n4, x, z, 4, scale=1 / 500.0))
        if self.clear_r:
            f *= smoothstep(self.clear_r, self.clear_r * 1.6, np.hypot(x, z))
        return f

    def height(self, x, z, d):
        b = self.base(x, z, d)
        f = self.forest(x, z, b)
        trees = _spruces(self.n1, x, z, d, self.f, density=np.clip(f * 1.2, 0, 1) * 0.9 + 0.05, lod=self.lod)
        return b + trees * smoothstep(0.2, 0.5, f)

    def coarse(self, x, z):
        return self.base(x, z, np.full(np.shape(x), 3000.0, np.float32))


def render_forest(w, h, seed=97, winter=False):
    """The forest valley; with winter, the same kind of valley under fresh snow on a clear
    cold day instead of morning mist."""
    cam = T.Camera(w, h, 100.0, horizon_y=h * 0.5, height=34.0, yaw_deg=0)
    world = ForestValley(seed, cam.f, *((520.0, 0.05, 160.0, 2.0) if winter else (1150.0, -0.3, 150.0)))
    cam.height += float(world.height(np.float32(0), np.float32(0), np.float32(1)))
    if winter:
        sky = T.Sky(lin((40, 96, 190)), lin((200, 216, 234)), sun_az_deg=130, sun_alt_deg=20,
                    haze=0.07, glow_amount=0.5, glow=(1.0, 0.9, 0.78))
    else:
        sky = T.Sky(lin((54, 110, 190)), lin((214, 220, 226)), sun_az_deg=-60, sun_alt_deg=16,
                    haze=0.09, glow_amount=0.7, glow=(1.0, 0.9, 0.74))
    P = T.cast(world, cam, 10.0, 50000.0, slices=int(h * 1.6))
    n, _ = T.normals(world, P, cam.f, base_eps=0.3)
    hit = P["hit"]
    sd = sky.sun_dir
    shadow = T.soft_shadow(world, P, sd, mask=hit)
    x, z, d, y = P["x"], P["z"], P["d"], P["y"]
    b = world.base(x, z, d)
    f = world.forest(x, z, b)
    v1 = fbm(world.n2, x, z, T.octaves_for(d, 300.0, 6, cam.f), scale=1 / 300.0)
    v2 = fbm(world.n3, x, z, T.octaves_for(d, 6.0, 4, cam.f), scale=1 / 6.0)
    meadow = lin((96, 110, 58)) * (0.8 + 0.3 * v1 + 0.2 * v2)[..., None]
    rock = lin((118, 114, 106)) * (0.8 + 0.3 * v1)[..., None]
    alb = rock + (meadow - rock) * smoothstep(0.6, 0.8, n[..., 1])[..., None]
    crown = np.clip((y - b) / 20.0, 0, 1)
    tree = lin((24, 50, 28)) * (0.5 + 0.7 * crown + 0.35 * v2 + 0.2 * v1)[..., None]
    # a few birches and larches among the spruce
    tree = tree + (lin((70, 96, 40)) - tree) * smoothstep(0.45, 0.6, v1)[..., None] * 0.5
    tree_px = smoothstep(0.2, 0.5, f) * smoothstep(0.5, 2.0, y - b + 3 * smoothstep(300, 1200, d))
    if winter:
        drift = fbm(world.n1, x * 0.6, z, T.octaves_for(d, 25.0, 5, cam.f), scale=1 / 25.0)
        snow = lin((236, 240, 246)) * (0.86 + 0.07 * v2 + 0.1 * drift + 0.05 * v1)[..., None]
        alb = alb + (snow - alb) * smoothstep(0.35, 0.6, n[..., 1] + 0.1 * v1)[..., None]
        # snow caught on the upper sides of the branches, more towards the crowns' tops
        tree = lin((22, 46, 28)) * (0.6 + 0.5 * crown + 0.15 * v1)[..., None]
        dust = smoothstep(0.45, 0.95, (y - b) / 28.0 + 0.15 * v2) * 0.5 * smoothstep(1500, 300, d) + 0.12
        tree = tree + (snow * 0.8 - tree) * dust[..., None]
    alb = alb + (tree - alb) * tree_px[..., None]
    # crowns are lit as rough volumes, not as the facets of a cone: no glittering sides
    up = np.asarray([0, 1, 0], np.float32)
    nt = n * 0.35 + up * 0.65
    nt /= np.linalg.norm(nt, axis=-1, keepdims=True)
    n = n + (nt - n) * tree_px[..., None]
    sun_col = np.asarray([1.0, 0.9, 0.76], np.float32) * 2.4
    amb = sky.radiance(np.float32(0), np.float32(0.6)) * 1.2
    col = T.light(alb, n, shadow, sd, sun_col, amb)
    col = T.aerial(col, d, P["theta"], sky, 16000.0 if not winter else 24000.0)
    if not winter:
        # valley mist: dense in the hollows, thinning upwards
        mist_top = 90 + 50 * fbm(world.n4, x, z, 3, scale=1 / 1500.0)
        dens = np.exp(-np.maximum(y - mist_top, 0) / 28.0)
        amount = (1 - np.exp(-d * dens / 2500.0)) * smoothstep(300, 1200, d)
        mist = sky.horizon_colour(P["theta"]) * 1.15
        col = col + (mist - col) * np.clip(amount, 0, 0.95)[..., None]
    img = np.where(hit[..., None], col, sky.radiance(P["theta"], P["alt"]))
    if winter:
        # the snow-dusted stands are detail finer than the screen shows (files load at half
        # size); a slight pre-filter keeps the JPEG within its size without visible loss
        img = _soften(img, 0.75)
    return T.finish(img, exposure=1.2 if not winter else 0.95, seed=seed, grain=1.2 if not winter else 0.5)


def _soften(img, sigma):
    k = np.exp(-0.5 * (np.arange(-3, 4) / sigma) ** 2)
    k = (k / k.sum()).astype(np.float32)
    for axis in (0, 1):
        pad = [(0, 0)] * img.ndim
        pad[axis] = (3, 3)
        p = np.pad(img, pad, mode="edge")
        n = img.shape[axis]
        img = sum(k[i] * np.take(p, np.arange(i, i + n), axis=axis) for i in range(7))
    return img


def render_winter(w, h, seed=113):
    return render_forest(w, h, seed, winter=True)
