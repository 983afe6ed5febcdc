"""Deterministic value-noise helpers shared by every drawing module."""

import numpy as np
from PIL import Image


def _upsample(grid, w, h):
    img = Image.fromarray(grid.astype(np.float32), "F")
    return np.asarray(img.resize((w, h), Image.BICUBIC), dtype=np.float32)


def value_noise(rng, w, h, cells_x, cells_y=None):
    """Smooth noise in 0..1 with about cells_x features across the width."""
    cells_x = max(1, int(cells_x))
    cells_y = max(1, int(cells_y if cells_y is not None else cells_x * h / w))
    grid = rng.random((cells_y + 3, cells_x + 3))
    big = _upsample(grid, (cells_x + 3) * w // cells_x + 1, (cells_y + 3) * h // cells_y + 1)
    ox = w // cells_x
    oy = h // cells_y
    return big[oy:oy + h, ox:ox + w]


def fbm(rng, w, h, cells_x, octaves=5, gain=0.5, lacunarity=2.0, cells_y=None, ridged=False):
    """Fractal sum of value noise, normalised to 0..1."""
    total = np.zeros((h, w), np.float32)
    amp = 1.0
    norm = 0.0
    cx = float(cells_x)
    cy = float(cells_y) if cells_y is not None else None
    for _ in range(octaves):
        n = value_noise(rng, w, h, cx, cy)
        if ridged:
            n = 1.0 - np.abs(n * 2.0 - 1.0)
            n = n * n
        total += amp * n
        norm += amp
        amp *= gain
        cx *= lacunarity
        if cy is not None:
            cy *= lacunarity
    total /= norm
    lo, hi = float(total.min()), float(total.max())
    return (total - lo) / max(hi - lo, 1e-6)


def fbm1d(rng, w, cells, octaves=6, gain=0.5, ridged=False):
    """A 1-D fractal profile in 0..1 of length w."""
    return fbm(rng, w, 1, cells, octaves, gain, cells_y=1, ridged=ridged)[0]


def smoothstep(e0, e1, x):
    t = np.clip((x - e0) / (e1 - e0), 0.0, 1.0)
    return t * t * (3.0 - 2.0 * t)


def _box1d(a, r, axis):
    if r < 1:
        return a
    pad = [(0, 0)] * a.ndim
    pad[axis] = (r + 1, r)
    p = np.pad(a, pad, mode="edge")
    c = np.cumsum(p, axis=axis, dtype=np.float64)
    n = a.shape[axis]
    hi = np.take(c, np.arange(2 * r + 1, 2 * r + 1 + n), axis=axis)
    lo = np.take(c, np.arange(0, n), axis=axis)
    return ((hi - lo) / (2 * r + 1)).astype(np.float32)


def blur(arr, radius):
    """Near-Gaussian blur (three box passes) of a float array (H,W) or (H,W,C)."""
    arr = np.asarray(arr, dtype=np.float32)
    if radius <= 0:
        return arr
    r = max(1, int(round(radius * 0.87)))
    out = arr
    for _ in range(3):
        out = _box1d(out, r, 0)
        out = _box1d(out, r, 1)
    return out


def mix(a, b, t):
    """Linear mix of colour arrays; t broadcasts over the channel axis."""
    t = np.asarray(t, dtype=np.float32)
    if t.ndim == 2:
        t = t[..., None]
    return a * (1.0 - t) + b * t
