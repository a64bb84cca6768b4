#!/usr/bin/env python3
"""Draws the game's small procedural pictures into content/resources as PNG files.

  Sprites/Gift          the gift on the heads-up stage row
  Textures/WallTiles    tiles repeated over walls and props (opaque, light, multiplied by the shading)
  Textures/Backdrop     the soft pattern repeated behind the stage

Run from the repository root: python3 tools/make_textures.py
"""
import math
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "resources")


def write_png(path, width, height, pixel):
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            r, g, b, a = pixel(x, y)
            rows.extend(max(0, min(255, int(round(c * 255)))) for c in (r, g, b, a))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    full = os.path.join(ROOT, path + ".png")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "wb") as f:
        f.write(png)


def smooth(edge0, edge1, x):
    t = max(0.0, min(1.0, (x - edge0) / (edge1 - edge0)))
    return t * t * (3 - 2 * t)


def gift(x, y, size=64):
    # A red box with a gold ribbon and bow, soft edges.
    u, v = (x + 0.5) / size, (y + 0.5) / size
    inside = smooth(0.0, 0.02, min(u - 0.12, 0.88 - u, v - 0.36, 0.92 - v))
    lid = smooth(0.0, 0.02, min(u - 0.06, 0.94 - u, v - 0.30, 0.44 - v))
    bow = max(smooth(0.0, 0.03, 0.13 - math.hypot(u - 0.38, v - 0.2)),
              smooth(0.0, 0.03, 0.13 - math.hypot(u - 0.62, v - 0.2)))
    ribbon = abs(u - 0.5) < 0.07 and v > 0.28
    alpha = max(inside, lid, bow)
    if alpha <= 0:
        return (0, 0, 0, 0)
    if ribbon or (bow > 0 and v < 0.32):
        return (1.0, 0.82, 0.25, alpha)
    shade = 0.88 + 0.12 * (1 - v)
    return (0.93 * shade, 0.27 * shade, 0.32 * shade, alpha)


def wall_tiles(x, y, size=64):
    # Soft diagonal bands, seamless across tiles; near white so the material's colour shows.
    t = ((x + y) % 32) / 32.0
    band = smooth(0.0, 0.12, t) * smooth(0.62, 0.5, t)
    c = 0.90 + 0.10 * band
    return (c, c, min(1.0, c + 0.02), 1)


def backdrop(x, y, size=64):
    # Faint dots on a light field (multiplied by the backdrop's colour).
    d = math.hypot((x % 32) - 16, (y % 32) - 16)
    c = 1.0 - 0.10 * smooth(6.0, 4.0, d)
    return (c, c, c, 1)


if __name__ == "__main__":
    write_png("Sprites/Gift", 64, 64, gift)
    write_png("Textures/WallTiles", 64, 64, wall_tiles)
    write_png("Textures/Backdrop", 64, 64, backdrop)
