#!/usr/bin/env python3
"""Draws the player's own pictures and writes them as the files its resource script embeds:
loading.png (192 x 64, 8-bit RGB), player.ico and player_small.ico (eight images each: 32 and 16
pixels at 4 bits per pixel; 48, 32 and 16 pixels at 8 and at 32 bits per pixel).

Only the standard library is used, so the output is the same wherever it runs.
Usage: make_player_art.py OUTPUT_FOLDER
"""
import os
import struct
import sys
import zlib

# 5-pixel-wide glyphs, one string per row from the top; rows 7 and 8 are the descender.
GLYPHS = {
    "L": ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "D": ["11110", "10001", "10001", "10001", "10001", "10001", "11110"],
    "I": ["01110", "00100", "00100", "00100", "00100", "00100", "01110"],
    "N": ["10001", "11001", "10101", "10011", "10001", "10001", "10001"],
    "G": ["01110", "10001", "10000", "10111", "10001", "10001", "01111"],
    "T": ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    "h": ["10000", "10000", "10110", "11001", "10001", "10001", "10001"],
    "i": ["00100", "00000", "01100", "00100", "00100", "00100", "01110"],
    "s": ["00000", "00000", "01111", "10000", "01110", "00001", "11110"],
    "m": ["00000", "00000", "11010", "10101", "10101", "10101", "10101"],
    "a": ["00000", "00000", "01110", "00001", "01111", "10001", "01111"],
    "y": ["00000", "00000", "10001", "10001", "10001", "01111", "00001", "01110"],
    "t": ["01000", "01000", "11100", "01000", "01000", "01001", "00110"],
    "k": ["10000", "10000", "10010", "10100", "11000", "10100", "10010"],
    "e": ["00000", "00000", "01110", "10001", "11111", "10000", "01110"],
    "o": ["00000", "00000", "01110", "10001", "10001", "10001", "01110"],
    " ": ["00000"] * 7,
}

GROUND = (18, 22, 34)
TITLE = (236, 238, 244)
TITLE_SHADE = (150, 164, 196)
SUBTITLE = (168, 178, 200)


def text_width(text, scale):
    return (len(text) * 6 - 1) * scale


def draw_text(pixels, width, text, x0, y0, scale, colour_of_row):
    for n, ch in enumerate(text):
        glyph = GLYPHS[ch]
        for gy, row in enumerate(glyph):
            for gx, bit in enumerate(row):
                if bit != "1":
                    continue
                for sy in range(scale):
                    for sx in range(scale):
                        x = x0 + (n * 6 + gx) * scale + sx
                        y = y0 + gy * scale + sy
                        pixels[y * width + x] = colour_of_row(gy * scale + sy)


def loading_picture():
    width, height = 192, 64
    pixels = [GROUND] * (width * height)
    title, scale = "LOADING", 4
    title_height = 7 * scale

    def title_colour(row):  # bright at the top, a little cooler towards the baseline
        t = row / (title_height - 1)
        return tuple(round(a + (b - a) * t) for a, b in zip(TITLE, TITLE_SHADE))

    draw_text(pixels, width, title, (width - text_width(title, scale)) // 2, 6, scale, title_colour)
    line = "This may take some time"
    draw_text(pixels, width, line, (width - text_width(line, 1)) // 2, 38, 1, lambda row: SUBTITLE)
    return width, height, pixels


def png_bytes(width, height, pixels):
    raw = bytearray()
    for y in range(height):
        raw.append(0)  # filter: none
        for x in range(width):
            raw.extend(pixels[y * width + x])

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)  # 8-bit RGB
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


# The icon: a play triangle on a rounded tile; the small variant drops the tile's ring so
# that it stays legible at 16 pixels.
def icon_rgba(size, small):
    samples = 4
    out = []
    for y in range(size):
        for x in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(samples):
                for sx in range(samples):
                    u = (x + (sx + 0.5) / samples) / size
                    v = (y + (sy + 0.5) / samples) / size
                    c = icon_sample(u, v, small)
                    a = c[3] / 255.0
                    for i in range(3):
                        acc[i] += c[i] * a
                    acc[3] += a
            alpha = acc[3] / (samples * samples)
            if acc[3] > 0:
                rgb = [round(acc[i] / acc[3]) for i in range(3)]
            else:
                rgb = [0, 0, 0]
            out.append((rgb[0], rgb[1], rgb[2], round(alpha * 255)))
    return out


def icon_sample(u, v, small):
    margin, radius = 0.06, 0.2
    cx = min(max(u, margin + radius), 1 - margin - radius)
    cy = min(max(v, margin + radius), 1 - margin - radius)
    inside_tile = (u - cx) ** 2 + (v - cy) ** 2 <= radius ** 2 and margin <= u <= 1 - margin and margin <= v <= 1 - margin
    if not inside_tile:
        return (0, 0, 0, 0)
    # Triangle pointing right.
    ax, ay, bx, by, px = 0.36, 0.26, 0.36, 0.74, 0.76
    if ax <= u <= px:
        half = (by - ay) / 2 * (px - u) / (px - ax)
        if abs(v - 0.5) <= half:
            return (250, 176, 40, 255)
    if not small:
        ring = min(u - margin, 1 - margin - u, v - margin, 1 - margin - v)
        if ring < 0.05:
            return (120, 150, 220, 255)
    shade = round(40 + 50 * (1 - v))
    return (shade // 2, shade // 2 + 10, shade + 60, 255)


VGA16 = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
         (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0),
         (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255)]


def nearest(palette, rgb):
    return min(range(len(palette)), key=lambda i: sum((a - b) ** 2 for a, b in zip(palette[i], rgb)))


def palette_of(rgba, limit):
    """Up to `limit` colours: the most frequent opaque colours, rounded to 3 bits per channel."""
    counts = {}
    for r, g, b, a in rgba:
        if a >= 128:
            key = (r & 0xF8, g & 0xF8, b & 0xF8)
            counts[key] = counts.get(key, 0) + 1
    colours = sorted(counts, key=lambda c: -counts[c])[: limit - 1]
    return [(0, 0, 0)] + colours


def mask_rows(size, rgba):
    stride = ((size + 31) // 32) * 4
    rows = bytearray()
    for y in reversed(range(size)):
        row = bytearray(stride)
        for x in range(size):
            if rgba[y * size + x][3] < 128:
                row[x // 8] |= 0x80 >> (x % 8)
        rows.extend(row)
    return bytes(rows)


def dib(size, bits, rgba):
    """One icon image: BITMAPINFOHEADER of double height, palette, colour rows, AND mask."""
    if bits == 32:
        palette = []
    elif bits == 8:
        palette = palette_of(rgba, 256)
    else:
        palette = VGA16
    colours = len(palette)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, bits, 0, 0, 0, 0, colours if bits == 8 else 0, 0)
    pal = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette)
    stride = ((size * bits + 31) // 32) * 4
    body = bytearray()
    for y in reversed(range(size)):
        row = bytearray(stride)
        for x in range(size):
            r, g, b, a = rgba[y * size + x]
            if bits == 32:
                row[x * 4:x * 4 + 4] = bytes((b, g, r, a))
                continue
            index = 0 if a < 128 else nearest(palette, (r, g, b))
            if bits == 8:
                row[x] = index
            else:
                row[x // 2] |= index << (4 if x % 2 == 0 else 0)
        body.extend(row)
    return header + pal + bytes(body) + mask_rows(size, rgba)


ICON_IMAGES = [(32, 4), (16, 4), (48, 8), (32, 8), (16, 8), (48, 32), (32, 32), (16, 32)]


def ico_bytes(small):
    images = [(size, bits, dib(size, bits, icon_rgba(size, small))) for size, bits in ICON_IMAGES]
    out = bytearray(struct.pack("<HHH", 0, 1, len(images)))
    offset = 6 + 16 * len(images)
    for size, bits, data in images:
        out += struct.pack("<BBBBHHII", size, size, 16 if bits == 4 else 0, 0, 1, bits, len(data), offset)
        offset += len(data)
    for _, _, data in images:
        out += data
    return bytes(out)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "."
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "loading.png"), "wb") as f:
        f.write(png_bytes(*loading_picture()))
    with open(os.path.join(folder, "player.ico"), "wb") as f:
        f.write(ico_bytes(small=False))
    with open(os.path.join(folder, "player_small.ico"), "wb") as f:
        f.write(ico_bytes(small=True))


if __name__ == "__main__":
    main()
