"""Reading Debian's console-setup fonts (PSF1 with a Unicode table) in code page 437 order.

Shared by the generators of the 8x8 and 8x16 tables. The fonts come from the
console-setup-linux package, whose copyright file says that all its console fonts are public
domain. A font is ordered by its own table, not by code page 437, so a glyph is found through
the font's Unicode map. A font also lists stand-ins there (Uni2 draws the double box lines as
single ones), so a glyph whose own code point comes first in its list wins over a stand-in
from any font.
"""
import gzip
import os
import struct

FONT_DIR = "/usr/share/consolefonts"

# Code page 437 as the PC draws it: 0x00..0x1F and 0x7F are glyphs, not controls.
LOW = "\u0000☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼"
CP437 = [ord(c) for c in LOW] + list(range(0x20, 0x7F)) + [0x2302] + [
    ord(bytes([b]).decode("cp437")) for b in range(0x80, 0x100)
]

# Other code points under which a font keeps the same shape.
SAME_SHAPE = {0x25BA: [0x25B6, 0x25B8], 0x25C4: [0x25C0, 0x25C2], 0x00A0: [0x0020]}


def load_psf1(path, height):
    """The font's glyphs by code point: (own, stand_in), each a dict of bytes per glyph row."""
    data = gzip.open(path).read()
    if data[:2] != b"\x36\x04":
        raise SystemExit(f"{path}: not a PSF1 font")
    mode, rows = data[2], data[3]
    if rows != height:
        raise SystemExit(f"{path}: glyphs are {rows} rows high, not {height}")
    count = 512 if mode & 1 else 256
    glyphs = [data[4 + i * rows : 4 + (i + 1) * rows] for i in range(count)]
    own, stand_in = {}, {}
    if not mode & 2:
        raise SystemExit(f"{path}: no Unicode table")
    at = 4 + count * rows
    for glyph in range(count):
        first = True
        while True:
            (u,) = struct.unpack("<H", data[at : at + 2])
            at += 2
            if u == 0xFFFF:
                break
            if u != 0xFFFE:
                (own if first else stand_in).setdefault(u, glyphs[glyph])
                first = False
    return own, stand_in


def find_glyphs(font_names, height):
    """For each code 0..255 the glyph rows and where they came from ("font U+XXXX"), or None.

    Every font's own glyphs are tried before any font's stand-ins."""
    fonts = [(name, load_psf1(os.path.join(FONT_DIR, name), height)) for name in font_names]
    maps = [(name, own) for name, (own, _) in fonts] + [
        (name + " (stand-in)", stand_in) for name, (_, stand_in) in fonts
    ]
    found = []
    for cp in CP437:
        candidates = [cp] + SAME_SHAPE.get(cp, [])
        hit = None
        for name, glyphs in maps:
            for c in candidates:
                if c in glyphs:
                    hit = (list(glyphs[c]), f"{name} U+{c:04X}")
                    break
            if hit:
                break
        found.append(hit)
    return found
