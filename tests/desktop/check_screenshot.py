#!/usr/bin/env python3
"""Checks a screenshot of the game scene: it is not one colour, and the money counter's area at
the top holds text (dark letters on the counter's light pill). With --damaged-data first, a
screenshot of the damaged-data screen: text across its middle; with --notice, the game scene
with the saved game's notice on its band under the counter. Reads the PNG with zlib alone."""
import struct
import sys
import zlib


def read_png(path):
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat, width, height = 8, b"", 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour == 6, "expected 8-bit RGBA"
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * 4
    rows, previous = [], bytearray(stride)
    for y in range(height):
        line = raw[y * (stride + 1):(y + 1) * (stride + 1)]
        kind, row = line[0], bytearray(line[1:])
        for x in range(stride):
            a = row[x - 4] if x >= 4 else 0
            b = previous[x]
            c = previous[x - 4] if x >= 4 else 0
            if kind == 1:
                row[x] = (row[x] + a) & 255
            elif kind == 2:
                row[x] = (row[x] + b) & 255
            elif kind == 3:
                row[x] = (row[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                row[x] = (row[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(row)
        previous = row
    return width, height, rows


def luminance(rows, x, y):
    r, g, b = rows[y][x * 4:x * 4 + 3]
    return (0.2126 * r + 0.7152 * g + 0.0722 * b) / 255.0


def main(path):
    width, height, rows = read_png(path)
    colours = {bytes(rows[y][x * 4:x * 4 + 3]) for y in range(0, height, 4) for x in range(0, width, 4)}
    if len(colours) < 50:
        sys.exit(f"{path}: the frame is blank ({len(colours)} colours)")
    # The counter sits centred in the top tenth of the screen: dark letters on a light pill.
    top = range(int(height * 0.02), int(height * 0.10))
    middle = range(int(width * 0.3), int(width * 0.7))
    shades = [luminance(rows, x, y) for y in top for x in middle]
    dark = sum(1 for s in shades if s < 0.45)
    light = sum(1 for s in shades if s > 0.85)
    if dark < len(shades) * 0.02 or light < len(shades) * 0.2:
        sys.exit(f"{path}: no text in the money counter's area ({dark} dark, {light} light pixels)")
    print(f"{path}: {width} x {height}, {len(colours)} colours, counter text drawn "
          f"({100.0 * dark / len(shades):.0f}% dark pixels)")


def damaged_data(path):
    """The damaged-data screen: plain, and dark text across the middle of the screen."""
    width, height, rows = read_png(path)
    band = range(int(height * 0.36), int(height * 0.62))
    shades = [luminance(rows, x, y) for y in band for x in range(width)]
    dark = sum(1 for s in shades if s < 0.45)
    if dark < len(shades) * 0.01:
        sys.exit(f"{path}: no text across the middle of the damaged-data screen ({dark} dark pixels)")
    print(f"{path}: {width} x {height}, the damaged-data screen's text drawn "
          f"({100.0 * dark / len(shades):.1f}% dark pixels)")


def notice(path):
    """The game scene with the saved game's notice: a dark band of light words under the counter."""
    main(path)
    width, height, rows = read_png(path)
    band = range(int(height * 0.145), int(height * 0.2))
    shades = [luminance(rows, x, y) for y in band for x in range(int(width * 0.1), int(width * 0.9))]
    dark = sum(1 for s in shades if s < 0.3)
    light = sum(1 for s in shades if s > 0.85)
    if dark < len(shades) * 0.5 or light < len(shades) * 0.03:
        sys.exit(f"{path}: no notice under the money counter ({dark} dark, {light} light pixels)")
    print(f"{path}: the notice drawn ({100.0 * light / len(shades):.0f}% light pixels on its band)")


if __name__ == "__main__":
    if sys.argv[1] == "--damaged-data":
        damaged_data(sys.argv[2])
    elif sys.argv[1] == "--notice":
        notice(sys.argv[2])
    else:
        main(sys.argv[1])
