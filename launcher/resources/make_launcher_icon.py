#!/usr/bin/env python3
"""Draws the launcher's icon and writes ombrel.ico: nine images, 48, 32 and 16 pixels at 4, 8
and 24 bits per pixel (transparency from the AND mask only, so every depth looks alike).

Only the standard library is used, so the output is the same wherever it runs.
Usage: make_launcher_icon.py OUTPUT_FILE
"""
import struct
import sys

FOLDER = (232, 182, 64)
FOLDER_EDGE = (150, 104, 28)
TAB = (214, 160, 48)
ARROW = (40, 92, 200)


def sample(u, v):
    """Colour at (u, v) in [0, 1): a folder with a play arrow on its front, or None outside."""
    if 0.08 <= u <= 0.46 and 0.16 <= v <= 0.28:
        return TAB
    if 0.06 <= u <= 0.94 and 0.26 <= v <= 0.86:
        # Arrow pointing right, in the middle of the folder's front.
        ax, px, top, bottom = 0.38, 0.70, 0.38, 0.76
        if ax <= u <= px:
            half = (bottom - top) / 2 * (px - u) / (px - ax)
            if abs(v - (top + bottom) / 2) <= half:
                return ARROW
        edge = min(u - 0.06, 0.94 - u, v - 0.26, 0.86 - v)
        return FOLDER_EDGE if edge < 0.045 else FOLDER
    return None


def pixels(size):
    """size x size RGB values (None for transparent), from the centre of each pixel."""
    return [sample((x + 0.5) / size, (y + 0.5) / size) for y in range(size) for x in range(size)]


VGA16 = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
         (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0),
         (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255)]


def nearest(palette, rgb):
    return min(range(len(palette)), key=lambda i: sum((a - b) ** 2 for a, b in zip(palette[i], rgb)))


def dib(size, bits):
    """One icon image: BITMAPINFOHEADER of double height, palette, colour rows, AND mask."""
    image = pixels(size)
    if bits == 4:
        palette = VGA16
    elif bits == 8:
        palette = [(0, 0, 0), FOLDER, FOLDER_EDGE, TAB, ARROW] + [(0, 0, 0)] * 251
    else:
        palette = []
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, bits, 0, 0, 0, 0, len(palette), 0)
    body = bytearray(b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette))
    stride = ((size * bits + 31) // 32) * 4
    for y in reversed(range(size)):
        row = bytearray(stride)
        for x in range(size):
            rgb = image[y * size + x] or (0, 0, 0)
            if bits == 24:
                row[x * 3:x * 3 + 3] = bytes((rgb[2], rgb[1], rgb[0]))
            elif bits == 8:
                row[x] = nearest(palette[:5], rgb)
            else:
                row[x // 2] |= nearest(palette, rgb) << (4 if x % 2 == 0 else 0)
        body += row
    mask_stride = ((size + 31) // 32) * 4
    for y in reversed(range(size)):
        row = bytearray(mask_stride)
        for x in range(size):
            if image[y * size + x] is None:
                row[x // 8] |= 0x80 >> (x % 8)
        body += row
    return header + bytes(body)


IMAGES = [(48, 4), (32, 4), (16, 4), (48, 8), (32, 8), (16, 8), (48, 24), (32, 24), (16, 24)]


def ico_bytes():
    images = [(size, bits, dib(size, bits)) for size, bits in IMAGES]
    out = bytearray(struct.pack("<HHH", 0, 1, len(images)))
    offset = 6 + 16 * len(images)
    for size, bits, data in images:
        out += struct.pack("<BBBBHHII", size, size, 16 if bits == 4 else 0, 0, 1, bits, len(data), offset)
        offset += len(data)
    for _, _, data in images:
        out += data
    return bytes(out)


if __name__ == "__main__":
    with open(sys.argv[1] if len(sys.argv) > 1 else "ombrel.ico", "wb") as f:
        f.write(ico_bytes())
