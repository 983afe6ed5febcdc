#!/usr/bin/env python3
"""Writes the stand-in maker's gallery content: the panorama and skin lists, a thumbnail for
every item and the panorama pictures. The pictures are plain colour gradients written here as
PNG files (standard library only), so that a test can tell them apart by their colours.

Run from this folder: ./make_content.py
"""

import os
import struct
import zlib


def png(width, height, pixel):
    """An RGB PNG whose pixel (x, y) is pixel(x, y) -> (r, g, b)."""
    rows = b"".join(
        b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def gradient(top, bottom):
    def pixel(x, y, height):
        t = y / max(1, height - 1)
        return tuple(int(a + (b - a) * t) for a, b in zip(top, bottom))
    return pixel


def write(path, data):
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def thumbnail_name(item):
    return item.replace(".", "_resize.")


# name, top colour, bottom colour
PANORAMAS = [
    ("Harbour Dawn.png", (250, 160, 60), (40, 60, 120)),
    ("Dunes.png", (230, 200, 120), (150, 90, 40)),
    ("Fjord.png", (120, 170, 220), (20, 70, 60)),
]
SKINS = [
    ("Aqua.zip", "Blue and calm", (40, 120, 200), (10, 40, 90)),
]


def main():
    lines = []
    for name, top, bottom in PANORAMAS:
        write("panoramas/" + name, png(480, 160, lambda x, y: gradient(top, bottom)(x, y, 160)))
        write("panoramas/" + thumbnail_name(name),
              png(96, 64, lambda x, y: gradient(top, bottom)(x, y, 64)))
        lines.append(name)
    write("panoramas/list.txt", ("\n".join(lines) + "\n").encode())

    lines = []
    for name, description, top, bottom in SKINS:
        write("skins/" + thumbnail_name(name),
              png(96, 64, lambda x, y: gradient(top, bottom)(x, y, 64)))
        lines.append(name + "\t" + description)
    write("skins/list.txt", ("\n".join(lines) + "\n").encode())


if __name__ == "__main__":
    main()
