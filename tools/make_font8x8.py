#!/usr/bin/env python3
"""Writes src/screen/font8x8.cpp: the 8x8 character patterns of code page 437 for big letters.

Big letters take the shapes of the PC's ROM 8x8 font. For the printable ASCII codes 0x20..0x7E
those are the shapes of the public-domain "font8x8_basic" table (font8x8_basic.h of Daniel
Hepper's font8x8, https://github.com/dhepper/font8x8, itself taken from Marcel Sondaar's
public-domain transcription of the IBM VGA 8x8 font); it is copied below as published, where
the leftmost pixel is the lowest bit, and mirrored when the table is written.

That table leaves 0x00..0x1F and 0x7F blank, as control codes; the PC draws glyphs there (the
faces, suits, arrows, the house). Those, and the codes 0x80..0xFF above the ROM table, come from
the VGA 8x8 console fonts of Debian's console-setup-linux package
(/usr/share/consolefonts/Uni2-VGA8.psf.gz, then FullGreek-VGA8 and FullCyrSlav-VGA8), whose
copyright file says that all its console fonts are public domain; their low glyphs are the PC's
own. Those fonts are ordered by their own tables, not by code page 437, so each code is looked
up through the font's Unicode map. A font also lists stand-ins there (Uni2 draws the double box
lines as single ones), so a glyph whose own code point comes first in its list wins over a
stand-in from any font. The few glyphs that none of them has, or that they misdraw, are drawn
here by hand.

Usage: tools/make_font8x8.py > src/screen/font8x8.cpp
"""
import sys

from console_fonts import find_glyphs

FONTS = ["Uni2-VGA8.psf.gz", "FullGreek-VGA8.psf.gz", "FullCyrSlav-VGA8.psf.gz"]

# Drawn by hand where no font has the glyph (rows top down, leftmost pixel in the high bit).
BY_HAND = {
    0x00: [0x00] * 8,
    0x9E: [0xF0, 0x88, 0x8A, 0xF7, 0x82, 0x82, 0x83, 0x00],  # peseta sign
    0xEC: [0x00, 0x00, 0x6C, 0x92, 0x92, 0x6C, 0x00, 0x00],  # infinity
    0xEF: [0x00, 0x78, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0x00],  # intersection
    0xF0: [0x00, 0xFE, 0x00, 0xFE, 0x00, 0xFE, 0x00, 0x00],  # identical to
    # The fonts' Greek letters at these code points hold the shapes of other characters (box
    # corners, the division and identity signs, other letters), so they are drawn here.
    0xE0: [0x00, 0x00, 0x76, 0xDC, 0xC8, 0xDC, 0x76, 0x00],  # alpha
    0xE2: [0xFE, 0xC6, 0xC0, 0xC0, 0xC0, 0xC0, 0xC0, 0x00],  # Gamma
    0xE3: [0x00, 0xFE, 0x6C, 0x6C, 0x6C, 0x6C, 0x6C, 0x00],  # pi
    0xE4: [0xFE, 0xC6, 0x60, 0x30, 0x60, 0xC6, 0xFE, 0x00],  # Sigma
    0xE5: [0x00, 0x00, 0x7E, 0xD8, 0xD8, 0xD8, 0x70, 0x00],  # sigma
    0xE7: [0x00, 0x76, 0xDC, 0x18, 0x18, 0x18, 0x18, 0x00],  # tau
    0xE8: [0x7E, 0x18, 0x3C, 0x66, 0x66, 0x3C, 0x18, 0x7E],  # Phi
    0xE9: [0x38, 0x6C, 0xC6, 0xFE, 0xC6, 0x6C, 0x38, 0x00],  # Theta
    0xEA: [0x38, 0x6C, 0xC6, 0xC6, 0x6C, 0x6C, 0xEE, 0x00],  # Omega
    0xEB: [0x1C, 0x30, 0x18, 0x7C, 0xCC, 0xCC, 0x78, 0x00],  # delta
    0xED: [0x06, 0x0C, 0x7E, 0xDB, 0xDB, 0x7E, 0x60, 0xC0],  # phi
    0xEE: [0x38, 0x60, 0xC0, 0xF8, 0xC0, 0x60, 0x38, 0x00],  # epsilon
}
# font8x8_basic, codes 0x20..0x7E: code, then the eight rows from the top, leftmost pixel in
# the lowest bit (public domain; source above).
FONT8X8_BASIC = """
20 0000000000000000
21 183C3C1818001800
22 3636000000000000
23 36367F367F363600
24 0C3E031E301F0C00
25 006333180C666300
26 1C361C6E3B336E00
27 0606030000000000
28 180C0606060C1800
29 060C1818180C0600
2A 00663CFF3C660000
2B 000C0C3F0C0C0000
2C 00000000000C0C06
2D 0000003F00000000
2E 00000000000C0C00
2F 6030180C06030100
30 3E63737B6F673E00
31 0C0E0C0C0C0C3F00
32 1E33301C06333F00
33 1E33301C30331E00
34 383C36337F307800
35 3F031F3030331E00
36 1C06031F33331E00
37 3F3330180C0C0C00
38 1E33331E33331E00
39 1E33333E30180E00
3A 000C0C00000C0C00
3B 000C0C00000C0C06
3C 180C0603060C1800
3D 00003F00003F0000
3E 060C1830180C0600
3F 1E3330180C000C00
40 3E637B7B7B031E00
41 0C1E33333F333300
42 3F66663E66663F00
43 3C66030303663C00
44 1F36666666361F00
45 7F46161E16467F00
46 7F46161E16060F00
47 3C66030373667C00
48 3333333F33333300
49 1E0C0C0C0C0C1E00
4A 7830303033331E00
4B 6766361E36666700
4C 0F06060646667F00
4D 63777F7F6B636300
4E 63676F7B73636300
4F 1C36636363361C00
50 3F66663E06060F00
51 1E3333333B1E3800
52 3F66663E36666700
53 1E33070E38331E00
54 3F2D0C0C0C0C1E00
55 3333333333333F00
56 33333333331E0C00
57 6363636B7F776300
58 6363361C1C366300
59 3333331E0C0C1E00
5A 7F6331184C667F00
5B 1E06060606061E00
5C 03060C1830604000
5D 1E18181818181E00
5E 081C366300000000
5F 00000000000000FF
60 0C0C180000000000
61 00001E303E336E00
62 0706063E66663B00
63 00001E3303331E00
64 3830303E33336E00
65 00001E333F031E00
66 1C36060F06060F00
67 00006E33333E301F
68 0706366E66666700
69 0C000E0C0C0C1E00
6A 300030303033331E
6B 070666361E366700
6C 0E0C0C0C0C0C1E00
6D 0000337F7F6B6300
6E 00001F3333333300
6F 00001E3333331E00
70 00003B66663E060F
71 00006E33333E3078
72 00003B6E66060F00
73 00003E031E301F00
74 080C3E0C0C2C1800
75 0000333333336E00
76 00003333331E0C00
77 0000636B7F7F3600
78 000063361C366300
79 00003333333E301F
7A 00003F190C263F00
7B 380C0C070C0C3800
7C 1818180018181800
7D 070C0C380C0C0700
7E 6E3B000000000000
"""


def font8x8_basic():
    shapes = {}
    for line in FONT8X8_BASIC.split("\n"):
        if line:
            code, rows = line.split()
            shapes[int(code, 16)] = [int(f"{b:08b}"[::-1], 2) for b in bytes.fromhex(rows)]
    return shapes


MIRRORED = {0xA9: 0xAA}  # the reversed not sign is the not sign mirrored


def main():
    found = find_glyphs(FONTS, 8)
    rom = font8x8_basic()
    table = [
        rom.get(code, BY_HAND.get(code)) or (hit[0] if hit else None)
        for code, hit in enumerate(found)
    ]
    for code, source in MIRRORED.items():
        table[code] = [int(f"{row:08b}"[::-1], 2) for row in table[source]]
    missing = [hex(c) for c, p in enumerate(table) if p is None]
    if missing:
        raise SystemExit("no pattern for " + ", ".join(missing))

    out = sys.stdout
    out.write("// Generated by tools/make_font8x8.py; do not edit.\n")
    out.write("// 0x20..0x7E: the PC ROM shapes of the public-domain font8x8_basic table; the other codes:\n")
    out.write("// the VGA 8x8 patterns of Debian's console-setup-linux fonts (public domain, as the\n")
    out.write("// package's copyright file states), in code page 437 order; the glyphs that those fonts\n")
    out.write("// lack or misdraw are drawn by hand. Sources in tools/make_font8x8.py.\n")
    out.write('#include "screen/font8x8.h"\n\nnamespace docenta::screen {\n\n')
    out.write("// clang-format off\n")
    out.write("const std::array<Glyph8x8, 256> kFont8x8 = {{\n")
    for code, pattern in enumerate(table):
        rows = ", ".join(f"0x{b:02X}" for b in pattern)
        out.write(f"    {{{rows}}},  // {code:02X}\n")
    out.write("}};\n// clang-format on\n\n}  // namespace docenta::screen\n")


if __name__ == "__main__":
    main()
