#!/usr/bin/env python3
"""Compares two screenshots (8-bit RGB or RGBA PNGs of one size, as the game
writes them) and prints how many pixels differ, by how much at most, and the
mean difference per channel.

    python3 bench/pixel_diff.py before.png after.png [--tolerance N]

Exits 1 when any channel differs by more than the tolerance (default 0).
Only the standard library: the PNG is decoded here.
"""
import struct
import sys
import zlib


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(path + ": not a PNG")
    pos, idat, width, height, channels = 8, [], 0, 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                raise ValueError(path + ": only 8-bit RGB/RGBA, not interlaced")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
    raw = zlib.decompress(b"".join(idat))
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        if kind == 1:
            for i in range(channels, stride):
                line[i] = (line[i] + line[i - channels]) & 255
        elif kind == 2:
            line = bytearray((a + b) & 255 for a, b in zip(line, prev))
        elif kind == 3:
            for i in range(stride):
                left = line[i - channels] if i >= channels else 0
                line[i] = (line[i] + ((left + prev[i]) >> 1)) & 255
        elif kind == 4:
            for i in range(stride):
                a = line[i - channels] if i >= channels else 0
                b = prev[i]
                c = prev[i - channels] if i >= channels else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return width, height, channels, rows


def main(argv):
    args = [a for a in argv[1:] if not a.startswith("--")]
    tolerance = 0
    if "--tolerance" in argv:
        tolerance = int(argv[argv.index("--tolerance") + 1])
        args.remove(str(tolerance))
    if len(args) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    wa, ha, ca, a = read_png(args[0])
    wb, hb, cb, b = read_png(args[1])
    if (wa, ha) != (wb, hb):
        print("sizes differ: %dx%d and %dx%d" % (wa, ha, wb, hb))
        return 1
    differing, worst, total = 0, 0, 0
    for y in range(ha):
        ra, rb = a[y], b[y]
        for x in range(wa):
            d = max(abs(ra[x * ca + k] - rb[x * cb + k]) for k in range(3))
            if d:
                differing += 1
                total += d
                worst = max(worst, d)
    pixels = wa * ha
    print("%dx%d: %d of %d pixels differ (%.4f%%), largest channel difference %d, mean over differing %.2f"
          % (wa, ha, differing, pixels, 100.0 * differing / pixels, worst, total / differing if differing else 0.0))
    return 1 if worst > tolerance else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
