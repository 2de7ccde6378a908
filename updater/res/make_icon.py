#!/usr/bin/env python3
"""Draws the icon of Tessmar Update and writes it as TessmarUpdate.ico.

A blue tile with a silver chip on it and a green arrow pointing up: a device
receiving new configuration. 16, 32 and 48 pixels, 32-bit colour with alpha.
Run it again after changing the drawing: python3 make_icon.py
"""
import os
import struct

SIZES = (16, 32, 48)
SUBSAMPLES = 8  # per axis, for smooth edges

BLUE_TOP = (0x1E, 0x6F, 0xD0)
BLUE_BOTTOM = (0x0B, 0x3D, 0x91)
OUTLINE = (0x08, 0x2A, 0x66)
SILVER = (0xE8, 0xEC, 0xF0)
PIN = (0xB0, 0xBE, 0xC5)
GREEN = (0x2E, 0x9D, 0x3A)


def in_round_rect(x, y, left, top, right, bottom, radius):
    if not (left <= x <= right and top <= y <= bottom):
        return False
    cx = min(max(x, left + radius), right - radius)
    cy = min(max(y, top + radius), bottom - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2


def in_triangle(x, y, a, b, c):
    def side(p, q):
        return (q[0] - p[0]) * (y - p[1]) - (q[1] - p[1]) * (x - p[0])
    s1, s2, s3 = side(a, b), side(b, c), side(c, a)
    return (s1 >= 0 and s2 >= 0 and s3 >= 0) or (s1 <= 0 and s2 <= 0 and s3 <= 0)


def colour_at(x, y):
    """Colour (r, g, b) of the point (x, y) of the unit square, or None."""
    colour = None
    if in_round_rect(x, y, 0.04, 0.04, 0.96, 0.96, 0.2):
        colour = OUTLINE
    if in_round_rect(x, y, 0.09, 0.09, 0.91, 0.91, 0.16):
        t = y
        colour = tuple(round(a + (b - a) * t) for a, b in zip(BLUE_TOP, BLUE_BOTTOM))
    for k in range(3):
        centre = 0.38 + k * 0.12
        if abs(y - centre) <= 0.035 and (0.17 <= x <= 0.30 or 0.70 <= x <= 0.83):
            colour = PIN
    if in_round_rect(x, y, 0.27, 0.24, 0.73, 0.76, 0.06):
        colour = SILVER
    if in_triangle(x, y, (0.5, 0.30), (0.345, 0.50), (0.655, 0.50)):
        colour = GREEN
    if 0.445 <= x <= 0.555 and 0.48 <= y <= 0.70:
        colour = GREEN
    return colour


def render(size):
    """Rows of (b, g, r, a) tuples, top row first."""
    rows = []
    n = SUBSAMPLES
    for py in range(size):
        row = []
        for px in range(size):
            sums = [0, 0, 0]
            covered = 0
            for sy in range(n):
                for sx in range(n):
                    c = colour_at((px + (sx + 0.5) / n) / size, (py + (sy + 0.5) / n) / size)
                    if c is not None:
                        covered += 1
                        for i in range(3):
                            sums[i] += c[i]
            if covered:
                r, g, b = (round(s / covered) for s in sums)
                row.append((b, g, r, round(255 * covered / (n * n))))
            else:
                row.append((0, 0, 0, 0))
        rows.append(row)
    return rows


def icon_image(size):
    """One icon image: BITMAPINFOHEADER, colour rows bottom-up, AND mask."""
    rows = render(size)
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    colour = b''.join(bytes(p) for row in reversed(rows) for p in row)
    mask_stride = ((size + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(rows):
        bits = bytearray(mask_stride)
        for x, p in enumerate(row):
            if p[3] < 128:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    return header + colour + bytes(mask)


def main():
    images = [icon_image(size) for size in SIZES]
    out = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, data in zip(SIZES, images):
        out += struct.pack('<BBBBHHII', size % 256, size % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    out += b''.join(images)
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'TessmarUpdate.ico')
    with open(path, 'wb') as f:
        f.write(out)


if __name__ == '__main__':
    main()
