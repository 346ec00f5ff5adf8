#!/usr/bin/env python3
"""Draws the message window's artwork: erro_fundo.png (479 x 208 background)
and erro_icone.png (53 x 57 icon). Pure standard library, so the pictures can
be redrawn anywhere: python3 make_artwork.py"""
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def write_png(path, width, height, pixels):
    """pixels: rows of (r, g, b, a) tuples."""
    raw = bytearray()
    for row in pixels:
        raw.append(0)
        for r, g, b, a in row:
            raw += bytes((r, g, b, a))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def mix(c1, c2, t):
    return tuple(int(round(a + (b - a) * t)) for a, b in zip(c1, c2))


NAVY = (0, 0, 128)
STEEL = (70, 110, 170)
WHITE = (255, 255, 255)
RULE = (200, 208, 224)


def background():
    w, h = 479, 208
    rows = []
    for y in range(h):
        row = []
        for x in range(w):
            if x == 0 or y == 0 or x == w - 1 or y == h - 1:
                c = NAVY
            elif x < 148:
                # A vertical band fading from navy to steel blue, with a soft edge.
                c = mix(NAVY, STEEL, y / (h - 1))
                if x > 140:
                    c = mix(c, WHITE, (x - 140) / 8)
            elif y == 164 and 159 <= x <= 464:
                c = RULE
            else:
                c = WHITE
            row.append(c + (255,))
        rows.append(row)
    write_png(os.path.join(HERE, "erro_fundo.png"), w, h, rows)


def icon():
    w, h = 53, 57
    cx, cy, radius = 26.5, 28.5, 24.0
    rows = []
    for y in range(h):
        row = []
        for x in range(w):
            px, py = x + 0.5, y + 0.5
            d = math.hypot(px - cx, py - cy)
            coverage = max(0.0, min(1.0, radius - d + 0.5))
            if coverage == 0.0:
                row.append((0, 0, 0, 0))
                continue
            # Exclamation mark: a bar and a dot in white.
            in_bar = abs(px - cx) <= 3.0 and 12.0 <= py <= 34.0
            in_dot = math.hypot(px - cx, py - 41.0) <= 3.4
            c = WHITE if (in_bar or in_dot) else mix(NAVY, STEEL, y / (h - 1))
            row.append(c + (int(round(255 * coverage)),))
        rows.append(row)
    write_png(os.path.join(HERE, "erro_icone.png"), w, h, rows)


if __name__ == "__main__":
    background()
    icon()
