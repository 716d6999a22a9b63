#!/usr/bin/env python3
"""Checks the player's ANSI interpreter against ansilove on real ANSI art.

For each .ans file: ansilove renders it to PNG; docplay shows it headless with #GA and its
dump is turned into a binary screen (character, attribute pairs) that ansilove renders with
the same glyphs. The two pictures are compared cell by cell, after aligning our 25 rows with
the rows of the file that are left on the screen once it has scrolled (a file taller than the
screen, or one that ends with a line break on row 25, scrolls as it does under DOS).

Usage: tools/compare_ansi_with_ansilove.py DOCPLAY FILE.ans...
(For example the files in /usr/share/doc/ansilove/examples.)
"""
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

CELL_W, CELL_H = 8, 16
EXAMPLES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "examples")


def png_pixels(path):
    data = open(path, "rb").read()
    at, idat, palette = 8, b"", None
    while at < len(data):
        (n,) = struct.unpack(">I", data[at : at + 4])
        kind, chunk = data[at + 4 : at + 8], data[at + 8 : at + 8 + n]
        at += 12 + n
        if kind == b"IHDR":
            width, height, depth = struct.unpack(">IIB", chunk[:9])
        elif kind == b"PLTE":
            palette = [tuple(chunk[i : i + 3]) for i in range(0, len(chunk), 3)]
        elif kind == b"IDAT":
            idat += chunk
    raw = zlib.decompress(idat)
    stride = (width * depth + 7) // 8
    rows, previous, i = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[i], bytearray(raw[i + 1 : i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = line[x - 1] if x else 0
            b = previous[x]
            c = previous[x - 1] if x else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        previous = line
        if depth == 4:
            values = [(line[x // 2] >> (0 if x % 2 else 4)) & 15 for x in range(width)]
        else:
            values = list(line[:width])
        rows.append([palette[v] if palette else v for v in values])
    return height // CELL_H, rows


def cells(rows, count):
    return [
        [
            tuple(rows[y * CELL_H + py][x * CELL_W + px] for py in range(CELL_H) for px in range(CELL_W))
            for x in range(80)
        ]
        for y in range(count)
    ]


def our_screen(docplay, ans, work):
    shutil.copy(ans, os.path.join(work, "ART.ANS"))
    # The tour's configuration names TOUR as the first chapter.
    shutil.copy(os.path.join(EXAMPLES, "tour.cnf"), os.path.join(work, "tour.cnf"))
    open(os.path.join(work, "TOUR.chp"), "wb").write(b"#EF,7,0\r\n#GAART.ANS\r\n#D9\r\n")
    dump = os.path.join(work, "dump.json")
    subprocess.run([docplay, "--headless", "--keys", "stop", "--dump", dump, "tour"], cwd=work)
    j = json.load(open(dump))
    screen = bytearray()
    for chars, attrs in zip(j["chars"], j["attrs"]):
        for ch, attr in zip(bytes.fromhex(chars), bytes.fromhex(attrs)):
            screen += bytes([ch, attr])
    binary = os.path.join(work, "our.bin")
    open(binary, "wb").write(bytes(screen))
    subprocess.run(["ansilove", "-q", "-t", "bin", "-c", "80", "-o", binary + ".png", binary], check=True)
    return png_pixels(binary + ".png")


def main():
    if len(sys.argv) < 3:
        raise SystemExit(__doc__)
    docplay = os.path.abspath(sys.argv[1])
    for ans in sys.argv[2:]:
        with tempfile.TemporaryDirectory() as work:
            subprocess.run(["ansilove", "-q", "-o", os.path.join(work, "ref.png"), ans], check=True)
            ref_rows, ref = png_pixels(os.path.join(work, "ref.png"))
            _, ours = our_screen(docplay, ans, work)
        ref_cells, our_cells = cells(ref, ref_rows), cells(ours, 25)
        best = None
        # At most one row more than the file's own overflow, so that the rows compared are
        # never fewer than 24.
        for scrolled in range(0, max(0, ref_rows - 25) + 2):
            differing = [
                (x + 1, y + 1)
                for y in range(25)
                for x in range(80)
                if 0 <= y + scrolled < ref_rows and ref_cells[y + scrolled][x] != our_cells[y][x]
            ]
            if best is None or len(differing) < len(best[1]):
                best = (scrolled, differing)
        scrolled, differing = best
        print(f"{os.path.basename(ans)}: {ref_rows} rows, scrolled by {scrolled}, "
              f"{len(differing)} differing cells {differing[:10]}")


if __name__ == "__main__":
    main()
