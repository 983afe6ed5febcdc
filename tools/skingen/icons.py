"""White line icons of the panels, bars and dialogs (64 x 64 files, 32 x 32 on screen)."""

import math

import numpy as np

from raster import mask, white_icon

LW = 3.6  # line width in file pixels (1.8 on screen)


def _sun_rays(p, cx, cy, r0, r1, n=8, w=LW, phase=0.0):
    for i in range(n):
        a = math.radians(phase + i * 360.0 / n)
        p.stroke([(cx + r0 * math.cos(a), cy + r0 * math.sin(a)),
                  (cx + r1 * math.cos(a), cy + r1 * math.sin(a))], w)


def watertemp(p):
    # thermometer above two waves
    p.rrect_outline(27, 6, 37, 36, 5, LW)
    p.ring(32, 40, 7.5, LW)
    p.circle(32, 40, 4.2)
    p.stroke([(32, 40), (32, 20)], 3.2)
    for x in (41, 41):
        p.stroke([(x, 14), (45, 14)], 2.4)
        p.stroke([(x, 21), (45, 21)], 2.4)
    for y in (53, 60):
        pts = [(8 + i, y + 2.2 * math.sin((i) / 48 * 4 * math.pi)) for i in range(0, 49, 2)]
        p.stroke(pts, 3.0)


def sunriseset(p):
    p.stroke([(6, 46), (58, 46)], LW)
    p.arc(32, 46, 13, 180, 360, LW)
    for ang in (200, 235, 270, 305, 340):
        a = math.radians(ang)
        p.stroke([(32 + 19 * math.cos(a), 46 + 19 * math.sin(a)),
                  (32 + 24 * math.cos(a), 46 + 24 * math.sin(a))], LW)
    p.stroke([(20, 56), (44, 56)], 3.0)
    p.stroke([(28, 56), (32, 60), (36, 56)], 3.0)
    p.stroke([(32, 4), (32, 12)], 3.0)
    p.stroke([(28, 8), (32, 4), (36, 8)], 3.0)


def moonphase_mask():
    def disc(cx, cy, r):
        return mask(64, 64, lambda p: p.circle(cx, cy, r))
    outer = disc(30, 34, 21) * (1.0 - disc(41, 26, 17))
    inner = disc(30, 34, 21 - LW) * (1.0 - disc(41, 26, 17 + LW))
    stars = mask(64, 64, lambda p: (_star(p, 48, 45, 5.5), _star(p, 55, 31, 3.5)))
    return np.maximum(np.clip(outer - inner, 0, 1), stars)


def _star(p, cx, cy, r):
    pts = []
    for i in range(8):
        a = math.radians(-90 + i * 45)
        rr = r if i % 2 == 0 else r * 0.32
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    p.poly(pts)


def humidity(p):
    pts = []
    for i in range(41):
        t = math.radians(-30 + 240 * i / 40)
        pts.append((32 + 17 * math.cos(t + math.pi / 2 + math.pi), 0))
    # a drop: circle bottom + pointed top
    outline = []
    for i in range(61):
        a = math.radians(-40 + 260 * i / 60)  # from upper right around the bottom to upper left
        outline.append((32 + 17 * math.cos(a), 38 + 17 * math.sin(a)))
    outline = [(32, 5)] + outline[::-1][::-1]
    p.stroke([(32, 5)] + [(32 + 17 * math.cos(math.radians(a)), 38 + 17 * math.sin(math.radians(a)))
                           for a in range(-38, 219, 4)] + [(32, 5)], LW)
    p.arc(32, 38, 10.5, 95, 165, 3.0)


def windrose(p):
    p.ring(32, 32, 25, 2.6)
    for i in range(8):
        a = math.radians(i * 45)
        r0, r1 = (22.5, 27.5) if i % 2 == 0 else (23.5, 26.5)
        p.stroke([(32 + r0 * math.cos(a), 32 + r0 * math.sin(a)),
                  (32 + r1 * math.cos(a), 32 + r1 * math.sin(a))], 2.2)
    # four-pointed star, the north point filled
    n = [(32, 9), (36.5, 27.5), (32, 32), (27.5, 27.5)]
    p.poly(n)
    others = [[(55, 32), (36.5, 36.5), (32, 32), (36.5, 27.5)],
              [(32, 55), (27.5, 36.5), (32, 32), (36.5, 36.5)],
              [(9, 32), (27.5, 27.5), (32, 32), (27.5, 36.5)]]
    for q in others:
        p.stroke(q, 2.2, closed=True)
    p.stroke([(32, 9), (36.5, 27.5), (55, 32), (36.5, 36.5), (32, 55), (27.5, 36.5), (9, 32),
              (27.5, 27.5)], 2.2, closed=True)


def barometer(p):
    p.ring(32, 34, 25, LW)
    for i in range(9):
        a = math.radians(150 + i * 30)
        if 150 + i * 30 > 390:
            break
        p.stroke([(32 + 16 * math.cos(a), 34 + 16 * math.sin(a)),
                  (32 + 20 * math.cos(a), 34 + 20 * math.sin(a))], 2.4)
    a = math.radians(-60)
    p.stroke([(32, 34), (32 + 17 * math.cos(a), 34 + 17 * math.sin(a))], 3.2)
    p.circle(32, 34, 4.5)
    p.stroke([(24, 50), (40, 50)], 2.6)


def uv(p):
    p.ring(32, 24, 10, LW)
    _sun_rays(p, 32, 24, 15, 20, 8, 3.0, 22.5)
    p.text(32, 52, "UV", 17)


def settings(p):
    cx, cy = 32, 32
    teeth = 8
    outer, inner = 26, 20.5
    pts = []
    for i in range(teeth * 4):
        a = math.radians(i * 360.0 / (teeth * 4) - 360.0 / (teeth * 8))
        r = outer if (i % 4) in (1, 2) else inner
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    p.poly(pts)
    ins = []
    for i in range(teeth * 4):
        a = math.radians(i * 360.0 / (teeth * 4) - 360.0 / (teeth * 8))
        r = (outer - LW) if (i % 4) in (1, 2) else (inner - LW)
        ins.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    p.poly(ins, 0)
    p.ring(cx, cy, 8, LW)


def report(p):
    p.rrect_outline(9, 12, 55, 55, 5, LW)
    p.stroke([(9, 23), (55, 23)], LW)
    p.stroke([(20, 6), (20, 15)], LW)
    p.stroke([(44, 6), (44, 15)], LW)
    for r in range(3):
        for c in range(4):
            x = 17 + c * 10
            y = 31 + r * 8.5
            p.rrect(x - 2.6, y - 2.2, x + 2.6, y + 2.2, 1.0)


def update(p):
    p.arc(32, 32, 20, 200, 340, LW)
    p.arc(32, 32, 20, 20, 160, LW)
    for ang, d in ((340, 1), (160, 1)):
        a = math.radians(ang)
        tx, ty = 32 + 20 * math.cos(a), 32 + 20 * math.sin(a)
        # arrow head tangent to the arc, pointing clockwise
        t = a + math.pi / 2
        tipx, tipy = tx + 5 * math.cos(t), ty + 5 * math.sin(t)
        l = (tipx - 9 * math.cos(t) + 7 * math.cos(a), tipy - 9 * math.sin(t) + 7 * math.sin(a))
        r = (tipx - 9 * math.cos(t) - 7 * math.cos(a), tipy - 9 * math.sin(t) - 7 * math.sin(a))
        p.poly([(tipx, tipy), l, r])


def locations(p):
    pts = [(32 + 15 * math.cos(math.radians(a)), 24 + 15 * math.sin(math.radians(a)))
           for a in range(150, 391, 5)]
    pts = [(x, y - 2) for x, y in pts]
    p.stroke([(32, 52)] + pts + [(32, 52)], LW)
    p.ring(32, 22, 5.5, LW)
    for a0, a1 in ((292, 608),):
        pts = [(32 + 15 * math.cos(math.radians(a)), 55 + 4.5 * math.sin(math.radians(a)))
               for a in range(a0, a1 + 1, 5)]
        p.stroke(pts, 2.4)


def exit_(p):
    p.arc(32, 34, 20, -55, 235, LW)
    p.stroke([(32, 8), (32, 32)], LW)


def x_icon(p, size=48):
    c = size / 2
    p.ring(c, c, c - 4, LW * 0.9)
    d = c * 0.36
    p.stroke([(c - d, c - d), (c + d, c + d)], LW)
    p.stroke([(c + d, c - d), (c - d, c + d)], LW)


def www(p):
    p.ring(32, 32, 24, LW)
    p.ellipse(20, 8, 44, 56, width=3.0)
    p.stroke([(32, 8), (32, 56)], 3.0)
    p.stroke([(9, 32), (55, 32)], 3.0)
    p.arc(32, 2, 28, 38, 142, 2.6)
    p.arc(32, 62, 28, 218, 322, 2.6)


def device(p):
    p.rrect_outline(6, 10, 58, 44, 4, LW)
    p.rrect(10.5, 14.5, 53.5, 39.5, 1.5, 70)
    p.stroke([(28, 45), (26, 53)], LW)
    p.stroke([(36, 45), (38, 53)], LW)
    p.stroke([(18, 54), (46, 54)], LW)


def sandclock(p):
    p.stroke([(14, 7), (50, 7)], LW)
    p.stroke([(14, 57), (50, 57)], LW)
    left = [(18, 8), (18, 16), (30, 30), (30, 34), (18, 48), (18, 56)]
    right = [(46, 8), (46, 16), (34, 30), (34, 34), (46, 48), (46, 56)]
    p.stroke(left, LW)
    p.stroke(right, LW)
    p.poly([(22, 19), (42, 19), (32, 29)])
    p.poly([(32, 42), (43, 53), (21, 53)])
    p.stroke([(32, 33), (32, 42)], 1.6)


def nodata(p):
    # cloud outline with a question mark
    pts = []
    for a in range(90, 271, 6):
        r = math.radians(a)
        pts.append((17 + 9 * math.cos(r), 40 + 9 * math.sin(r)))
    for a in range(190, 341, 6):
        r = math.radians(a)
        pts.append((28 + 13 * math.cos(r), 33 + 13 * math.sin(r)))
    for a in range(225, 451, 6):
        r = math.radians(a)
        pts.append((45 + 10 * math.cos(r), 39 + 10 * math.sin(r)))
    p.stroke(pts + [(17, 49)], LW)
    p.text(32, 40, "?", 16)


ICONS = {
    "icon_watertemp": watertemp,
    "icon_sunriseset": sunriseset,
    "icon_moonphase": moonphase_mask,
    "icon_humidity": humidity,
    "icon_windrose": windrose,
    "icon_barometer": barometer,
    "icon_uv": uv,
    "icon_settings": settings,
    "icon_report": report,
    "icon_update": update,
    "icon_locations": locations,
    "icon_exit": exit_,
    "icon_www": www,
    "icon_device": device,
    "icon_sandclock": sandclock,
    "icon_nodata": nodata,
}


def make_all(out):
    for name, fn in ICONS.items():
        out(name + ".png", white_icon(64, 64, fn() if fn is moonphase_mask else fn))
    out("icon_x.png", white_icon(48, 48, lambda p: x_icon(p, 48)))
