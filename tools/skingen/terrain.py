"""A small height-field landscape renderer for the panoramas.

Terrain is a function height(x, z, d) of world metres (d is the viewing distance, so far terrain can
drop detail it could not show anyway). Each screen column casts a ray in a cylindrical projection;
the ray is sampled at geometrically spaced distances, the nearest sample whose projection reaches a
pixel row is the surface seen there, and a linear step between samples places it exactly. Lighting
is done in linear light: sun with soft shadows, sky ambient, aerial perspective that fades distant
terrain into the horizon sky, then a filmic curve and sRGB encoding.
"""

import math

import numpy as np


# ------------------------------------------------------------------ point-evaluable noise

class Noise:
    """2-D gradient noise in about -1..1 that can be evaluated at any point."""

    def __init__(self, seed):
        r = np.random.default_rng(seed)
        p = r.permutation(256)
        self.perm = np.concatenate([p, p]).astype(np.int64)
        a = r.uniform(0, 2 * math.pi, 256)
        self.gx = np.cos(a).astype(np.float32)
        self.gy = np.sin(a).astype(np.float32)

    def __call__(self, x, y):
        x = np.asarray(x, np.float32)
        y = np.asarray(y, np.float32)
        xf = np.floor(x)
        yf = np.floor(y)
        fx = x - xf
        fy = y - yf
        xi = xf.astype(np.int64) & 255
        yi = yf.astype(np.int64) & 255
        xj = (xi + 1) & 255
        yj = (yi + 1) & 255
        perm, gx, gy = self.perm, self.gx, self.gy

        def g(ix, iy, dx, dy):
            h = perm[perm[ix] + iy]
            return gx[h] * dx + gy[h] * dy

        u = fx * fx * fx * (fx * (fx * 6 - 15) + 10)
        v = fy * fy * fy * (fy * (fy * 6 - 15) + 10)
        a = g(xi, yi, fx, fy)
        b = g(xj, yi, fx - 1, fy)
        c = g(xi, yj, fx, fy - 1)
        d = g(xj, yj, fx - 1, fy - 1)
        ab = a + (b - a) * u
        cd = c + (d - c) * u
        return (ab + (cd - ab) * v) * 1.41


_ROT = [(math.cos(a), math.sin(a)) for a in np.linspace(0.0, 11.0, 16)]


def fbm(n, x, z, octaves=5, lac=2.03, gain=0.5, scale=1.0):
    """Fractal sum in about -1..1; each octave is rotated so no lattice axis shows."""
    x = np.asarray(x, np.float32) * scale
    z = np.asarray(z, np.float32) * scale
    total = np.zeros(np.broadcast(x, z).shape, np.float32)
    amp, norm, f = 1.0, 0.0, 1.0
    for i in range(int(math.ceil(np.max(octaves)))):
        w = np.clip(octaves - i, 0.0, 1.0)
        cs, sn = _ROT[i % len(_ROT)]
        xx = (x * cs - z * sn) * f + 17.3 * i
        zz = (x * sn + z * cs) * f - 9.1 * i
        total += n(xx, zz) * amp * w
        norm += amp
        amp *= gain
        f *= lac
    return total / norm


def ridged(n, x, z, octaves=6, lac=2.05, gain=0.5, scale=1.0, sharp=2.0):
    """Ridged multifractal in 0..1: sharp crests, smoother valleys, detail gathered on crests."""
    x = np.asarray(x, np.float32) * scale
    z = np.asarray(z, np.float32) * scale
    total = np.zeros(np.broadcast(x, z).shape, np.float32)
    weight = np.ones_like(total)
    amp, norm, f = 1.0, 0.0, 1.0
    for i in range(int(math.ceil(np.max(octaves)))):
        w = np.clip(octaves - i, 0.0, 1.0)
        cs, sn = _ROT[i % len(_ROT)]
        xx = (x * cs - z * sn) * f + 31.7 * i
        zz = (x * sn + z * cs) * f + 5.3 * i
        s = (1.0 - np.abs(n(xx, zz))) ** sharp
        s *= weight
        weight = np.clip(s * 1.6, 0, 1)
        total += s * amp * w
        norm += amp
        amp *= gain
        f *= lac
    return total / norm


def octaves_for(d, base_len, finest, f_px):
    """How many octaves of a noise whose first wavelength is base_len metres are worth adding at
    distance d: stop where a wavelength would be smaller than two pixels."""
    foot = np.maximum(d / f_px, 1e-4) * 2.0
    return np.clip(np.log2(base_len / foot), 1.0, finest)


def smoothstep(e0, e1, x):
    t = np.clip((x - e0) / (e1 - e0), 0.0, 1.0)
    return t * t * (3.0 - 2.0 * t)


def srgb_to_lin(rgb):
    c = np.asarray(rgb, np.float32) / 255.0
    return np.where(c <= 0.04045, c / 12.92, ((c + 0.055) / 1.055) ** 2.4).astype(np.float32)


def lin_to_srgb(c):
    c = np.clip(c, 0, 1)
    return np.where(c <= 0.0031308, c * 12.92, 1.055 * np.power(c, 1 / 2.4) - 0.055) * 255.0


def tonemap(c, exposure=1.0):
    """A gentle filmic shoulder: keeps mid-tones natural, rolls highlights off instead of clipping."""
    c = np.maximum(c * exposure, 0)
    a, b, cc, d, e = 2.51, 0.03, 2.43, 0.59, 0.14
    return np.clip((c * (a * c + b)) / (c * (cc * c + d) + e), 0, 1)


# ------------------------------------------------------------------ camera and sky

class Camera:
    def __init__(self, w, h, fov_deg, horizon_y, height, x=0.0, yaw_deg=0.0):
        self.w, self.h = w, h
        self.f = w / math.radians(fov_deg)
        self.hy = horizon_y
        self.height = height
        self.x = x
        self.yaw = math.radians(yaw_deg)
        self.theta = self.yaw + (np.arange(w, dtype=np.float32) + 0.5 - w / 2) / self.f
        self.rows = np.arange(h, dtype=np.float32) + 0.5


class Sky:
    """Clear-sky radiance from an altitude/azimuth model: deep blue zenith, pale milky horizon,
    a brighter aureole towards the sun."""

    def __init__(self, zenith, horizon, sun_az_deg, sun_alt_deg, glow=(1.0, 0.93, 0.8),
                 haze=0.12, glow_amount=0.6):
        self.zen = np.asarray(zenith, np.float32)
        self.hor = np.asarray(horizon, np.float32)
        self.sun_az = math.radians(sun_az_deg)
        self.sun_alt = math.radians(sun_alt_deg)
        self.glow = np.asarray(glow, np.float32)
        self.haze = haze
        self.glow_amount = glow_amount
        ca = math.cos(self.sun_alt)
        self.sun_dir = np.asarray([ca * math.sin(self.sun_az), math.sin(self.sun_alt),
                                   ca * math.cos(self.sun_az)], np.float32)

    def radiance(self, theta, alt):
        """theta: azimuth (radians, 0 = straight ahead), alt: elevation above the horizon."""
        alt = np.maximum(alt, 0.0)
        t = np.exp(-alt / self.haze)[..., None]
        t2 = np.exp(-alt / (self.haze * 3.5))[..., None]
        col = self.zen * (1 - t2) + (self.zen * 0.5 + self.hor * 0.5) * (t2 - t) + self.hor * t
        # angle to the sun: aureole and a warmer horizon on the sun's side
        ca = np.cos(alt) * math.cos(self.sun_alt) * np.cos(theta - self.sun_az) + \
            np.sin(alt) * math.sin(self.sun_alt)
        mie = np.exp((ca - 1.0) * 4.0)[..., None]
        col = col + self.glow * mie * self.glow_amount * (0.35 + 0.65 * t)
        return col.astype(np.float32)

    def horizon_colour(self, theta):
        return self.radiance(theta, np.zeros_like(theta))


# ------------------------------------------------------------------ the ray caster

EARTH_R = 6.371e6 / 0.87  # refraction straightens rays a little


def cast(world, cam, dnear, dfar, slices=900, mirror_level=None):
    """Finds the surface under every pixel. Returns a dict of per-pixel arrays, or for the sky
    rows a hit mask of False. With mirror_level, renders what a water surface at that height
    reflects (the camera mirrored below the plane)."""
    w, h = cam.w, cam.h
    cam_h = cam.height if mirror_level is None else 2 * mirror_level - cam.height
    ds = (dnear * (dfar / dnear) ** (np.arange(slices, dtype=np.float32) / (slices - 1)))[:, None]
    st = np.sin(cam.theta)[None, :]
    ct = np.cos(cam.theta)[None, :]
    wx = cam.x + ds * st
    wz = ds * ct
    dd = np.broadcast_to(ds, wx.shape)
    hs = world.height(wx, wz, dd).astype(np.float32)
    if mirror_level is not None:
        # under water nothing is reflected, and nothing there may hide what is
        hs = np.where(hs <= mirror_level + 0.01, -1e5, hs)
    hs_c = hs - ds * ds / (2 * EARTH_R)
    ys = cam.hy - (hs_c - cam_h) * cam.f / ds
    ybuf = np.minimum.accumulate(ys, axis=0)
    rows = cam.rows
    k = np.empty((h, w), np.int64)
    for x in range(w):
        k[:, x] = np.searchsorted(-ybuf[:, x], -rows, side="left")
    hit = k < slices
    kk = np.clip(k, 1, slices - 1)
    cols = np.broadcast_to(np.arange(w), (h, w))
    y_prev = ys[kk - 1, cols]
    y_cur = ys[kk, cols]
    yy = rows[:, None]
    t = np.clip((y_prev - yy) / np.maximum(y_prev - y_cur, 1e-4), 0, 1)
    t = np.where(k == 0, 1.0, t)
    d = ds[kk - 1, 0] + t * (ds[kk, 0] - ds[kk - 1, 0])
    th = cam.theta[None, :]
    px = cam.x + d * np.sin(th)
    pz = d * np.cos(th)
    # the height of the point in the pixel itself (differs from the ground on steep faces)
    py = cam_h + (cam.hy - yy) * d / cam.f + d * d / (2 * EARTH_R)
    ph = hs[kk - 1, cols] + t * (hs[kk, cols] - hs[kk - 1, cols])
    # sky: elevation angle of each row
    alt = (cam.hy - yy) / cam.f + np.zeros((1, w), np.float32)
    return dict(hit=hit, d=d.astype(np.float32), x=px.astype(np.float32), z=pz.astype(np.float32),
                y=py.astype(np.float32), ground=ph.astype(np.float32), alt=alt.astype(np.float32),
                theta=np.broadcast_to(th, (h, w)))


def normals(world, P, f_px, base_eps=0.15):
    """Surface normals by finite differences whose step grows with distance (a filtered normal,
    so far slopes do not sparkle)."""
    d = P["d"]
    eps = np.maximum(base_eps, d / f_px * 0.8)
    x, z = P["x"], P["z"]
    h0 = world.height(x, z, d)
    hx = world.height(x + eps, z, d)
    hz = world.height(x, z + eps, d)
    nx = -(hx - h0) / eps
    nz = -(hz - h0) / eps
    ln = np.sqrt(nx * nx + nz * nz + 1)
    return np.stack([nx / ln, 1 / ln, nz / ln], -1).astype(np.float32), h0


def soft_shadow(world, P, sun_dir, steps=28, reach=4000.0, k=14.0, mask=None):
    """Fraction of sun that reaches each point, marched on the coarse terrain."""
    x, z, h = P["x"], P["z"], P["ground"]
    horiz = math.hypot(sun_dir[0], sun_dir[2])
    tan_alt = sun_dir[1] / max(horiz, 1e-6)
    dx, dz = sun_dir[0] / horiz, sun_dir[2] / horiz
    res = np.ones_like(x)
    sel = mask if mask is not None else np.ones(x.shape, bool)
    xs, zs, hs = x[sel], z[sel], h[sel] + 0.5
    r = np.ones_like(xs)
    ts = 1.5 * (reach / 1.5) ** (np.arange(steps) / (steps - 1))
    for t in ts:
        th = world.coarse(xs + dx * t, zs + dz * t)
        ray = hs + t * tan_alt
        r = np.minimum(r, np.clip(k * (ray - th) / t + 0.5, 0, 1))
    res[sel] = r
    return res


def light(albedo, n, shadow, sun_dir, sun_col, sky_amb, ao=1.0, bounce=None):
    ndl = np.clip(n @ sun_dir, 0, 1)
    ao = np.asarray(ao, np.float32)
    if ao.ndim == 2:
        ao = ao[..., None]
    sky = (0.55 + 0.45 * n[..., 1])[..., None] * sky_amb
    col = albedo * (sun_col * (ndl * shadow)[..., None] + sky * ao)
    if bounce is not None:
        col += albedo * bounce * (1 - n[..., 1])[..., None] * 0.5
    return col


def aerial(col, d, theta, sky, dist, density_h=None):
    """Fades colour towards the horizon sky with distance (extinction stronger in blue, so far
    ridges turn blue-grey, as they do through real air)."""
    hz = sky.horizon_colour(theta)
    ext = np.exp(-d[..., None] / (dist * np.asarray([1.25, 1.05, 0.85], np.float32)))
    if density_h is not None:
        ext = ext ** density_h[..., None]
    return col * ext + hz * 0.92 * (1 - ext)


def finish(lin, exposure=1.0, seed=0, grain=1.2, vignette=0.0):
    c = tonemap(lin, exposure)
    out = lin_to_srgb(c)
    if vignette:
        h, w = out.shape[:2]
        yy = (np.arange(h)[:, None] - h / 2) / (h / 2)
        out = out * (1 - vignette * yy ** 2)[..., None]
    r = np.random.default_rng(seed)
    out = out + r.normal(0, grain, out.shape).astype(np.float32)
    return out
