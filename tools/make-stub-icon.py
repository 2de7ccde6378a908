#!/usr/bin/env python3
"""Draws the launcher's icon (a parcel with a downward arrow) and writes it
as a Windows .ico with 16x16, 32x32 and 48x48 images.

Every pixel is either opaque or fully transparent and the drawing uses a
few dozen colours, so each image is stored with 8 bits per pixel, a palette
of just the colours it uses and the transparency mask: the same pixels as
32-bit images at a third of the size (every installer carries the icon).

usage: make-stub-icon.py <output.ico>
The committed stub/startup/res/MainIcon.ico was made with this script."""
import struct
import sys


def pixel(x, y, n):
    """Colour (r, g, b, a) of pixel (x, y) in an n-by-n image."""
    u = (x + 0.5) / n
    v = (y + 0.5) / n
    # The parcel: a rounded square with a darker rim and a lighter lid band.
    inset, radius = 0.08, 0.14
    dx = max(inset + radius - u, 0.0, u - (1 - inset - radius))
    dy = max(inset + radius - v, 0.0, v - (1 - inset - radius))
    dist = (dx * dx + dy * dy) ** 0.5
    if dist > radius:
        return (0, 0, 0, 0)
    rim = radius - dist < 0.05
    # The arrow: a shaft and a head pointing down, centred.
    shaft = abs(u - 0.5) < 0.09 and 0.22 < v < 0.58
    head = v >= 0.52 and v < 0.80 and abs(u - 0.5) < (0.80 - v) * 1.05
    if shaft or head:
        return (255, 255, 255, 255)
    if rim:
        return (20, 70, 140, 255)
    lid = 0.08 < v < 0.20
    if lid:
        return (70, 140, 220, 255)
    shade = int(40 * v)
    return (40 + shade // 2, 110 + shade, 200 - shade // 2, 255)


def image(n):
    pixels = [[pixel(x, y, n) for x in range(n)] for y in range(n)]
    # Transparent pixels take palette entry 0, black: the mask keeps the
    # screen there and black leaves it unchanged.
    colours = [(0, 0, 0)]
    colours += sorted({(r, g, b) for row in pixels for (r, g, b, a) in row if a != 0} - {(0, 0, 0)})
    if len(colours) > 256:
        raise SystemExit("make-stub-icon: more than 256 colours in the %dx%d image" % (n, n))
    index = {c: i for i, c in enumerate(colours)}
    stride = (n + 3) // 4 * 4
    xor = b""
    for y in range(n - 1, -1, -1):  # bottom-up rows
        line = bytearray(stride)
        for x in range(n):
            r, g, b, a = pixels[y][x]
            line[x] = index[(r, g, b)] if a != 0 else 0
        xor += bytes(line)
    mask_stride = ((n + 31) // 32) * 4
    mask = b""
    for y in range(n - 1, -1, -1):
        line = bytearray(mask_stride)
        for x in range(n):
            if pixels[y][x][3] == 0:
                line[x // 8] |= 0x80 >> (x % 8)
        mask += bytes(line)
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in colours)
    header = struct.pack("<IiiHHIIiiII", 40, n, 2 * n, 1, 8, 0, len(xor) + len(mask), 0, 0, len(colours), 0)
    return header + palette + xor + mask, len(colours)


def main():
    sizes = [16, 32, 48]
    images = [image(n) for n in sizes]
    out = struct.pack("<HHH", 0, 1, len(sizes))
    offset = 6 + 16 * len(sizes)
    for n, (data, count) in zip(sizes, images):
        out += struct.pack("<BBBBHHII", n % 256, n % 256, count % 256, 0, 1, 8, len(data), offset)
        offset += len(data)
    out += b"".join(data for data, _ in images)
    with open(sys.argv[1], "wb") as f:
        f.write(out)


if __name__ == "__main__":
    main()
