#!/usr/bin/env python3
"""Writes examples/SCREENS.SCR and examples/ART.ANS, the tour's stored screens and ANSI art.

Both are drawn here, by this script, for the tour. The screen file is written in the
compressed form (the plain form is one 4000-byte record per screen after a directory record;
docs/file-formats.md describes both).

Usage: tools/make_example_screens.py EXAMPLES_FOLDER
"""
import os
import sys

COLUMNS, ROWS = 80, 25


def attr(fore, back):
    return (fore & 15) | ((back & 7) << 4)


class Screen:
    def __init__(self, fore, back):
        self.cells = [[(ord(" "), attr(fore, back)) for _ in range(COLUMNS)] for _ in range(ROWS)]

    def write(self, x, y, text, fore, back):
        # Python's code page 437 has no glyphs below 32; "\x10" stands for the right triangle.
        for i, ch in enumerate(text.encode("cp437")):
            if 1 <= x + i <= COLUMNS:
                self.cells[y - 1][x + i - 1] = (ch, attr(fore, back))

    def centred(self, y, text, fore, back):
        self.write(1 + (COLUMNS - len(text)) // 2, y, text, fore, back)

    def box(self, x1, y1, x2, y2, fore, back):
        self.write(x1, y1, "╔" + "═" * (x2 - x1 - 1) + "╗", fore, back)
        for y in range(y1 + 1, y2):
            self.write(x1, y, "║" + " " * (x2 - x1 - 1) + "║", fore, back)
        self.write(x1, y2, "╚" + "═" * (x2 - x1 - 1) + "╝", fore, back)


def runs(values):
    out = bytearray()
    i = 0
    while i < len(values):
        n = 1
        while i + n < len(values) and values[i + n] == values[i] and n < 255:
            n += 1
        if n >= 4 or values[i] == 255:
            out += bytes([255, n, values[i]])
        else:
            out += bytes(values[i : i + n])
        i += n
    return out


def compressed_file(screens):
    out = bytearray([3, 156, 3, 83, 0, 0, 0, 0])
    entries = []
    for name, screen in screens:
        cells = [cell for row in screen.cells for cell in row]
        attributes = runs([a for _, a in cells])
        characters = runs([c for c, _ in cells])
        entries.append((name, len(out), len(attributes) + len(characters)))
        out += len(attributes).to_bytes(2, "little") + attributes + characters
    out[4:8] = len(out).to_bytes(4, "little")
    out.append(len(entries))
    for name, offset, length in entries:
        out += bytes([len(name)]) + name.encode() + bytes(20 - len(name))
        out += offset.to_bytes(4, "little") + length.to_bytes(2, "little")
    return bytes(out)


def title_screen():
    s = Screen(15, 1)
    s.box(8, 4, 73, 20, 14, 1)
    s.centred(7, "A STORED SCREEN", 15, 1)
    s.centred(9, "This whole page came out of SCREENS.SCR", 11, 1)
    s.centred(10, "in one command: #GT,TITLE", 11, 1)
    for i, colour in enumerate([4, 6, 2, 3, 5]):
        s.write(24 + 7 * i, 13, "▓▓▓▓▓", colour + 8, 1)
    s.centred(16, "Cells are copied straight to the screen,", 7, 1)
    s.centred(17, "characters and colours together.", 7, 1)
    return s


def diagram_screen():
    s = Screen(0, 7)
    s.centred(2, "How a course is put together", 1, 7)
    for x, label in [(6, "configuration"), (31, "chapters"), (56, "screens, menus")]:
        s.box(x, 8, x + 19, 12, 1, 7)
        s.write(x + 2 + (16 - len(label)) // 2, 10, label, 4, 7)
    s.write(26, 10, "────\x10", 0, 7)
    s.write(51, 10, "────\x10", 0, 7)
    s.centred(16, "A second screen of the same file: #GT,DIAGRAM", 0, 7)
    return s


def ansi_art():
    esc = "\x1b["
    lines = [esc + "0;1;37;44m" + esc + "2J"]
    lines.append(esc + "3;22H" + esc + "1;33;44m" + "╔" + "═" * 34 + "╗")
    lines.append(esc + "4;22H║" + esc + "1;37m  ANSI art, typed to the screen   " + esc + "1;33m║")
    lines.append(esc + "5;22H╚" + "═" * 34 + "╝")
    colours = [31, 33, 32, 36, 34, 35]
    for row in range(6):
        lines.append(esc + f"{8 + row};10H")
        for k, colour in enumerate(colours):
            bright = "1;" if (row + k) % 2 else "0;"
            lines.append(esc + bright + f"{colour};44m" + "█▓▒░" * 2 + " ")
    lines.append(esc + "0;37;44m" + esc + "16;12H" + "Colours, cursor moves and block characters, as a DOS")
    lines.append(esc + "17;12H" + "console driver would draw them.")
    lines.append(esc + "19;12H" + esc + "1;32m" + "The chapter goes on where the file left the cursor: ")
    lines.append(esc + "0m")
    text = "".join(lines).encode("cp437")
    # Everything after the end-of-text mark is never shown, as with the SAUCE record of art.
    return text + b"\x1aSAUCE00 tour art drawn by tools/make_example_screens.py"


def main():
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    folder = sys.argv[1]
    screens = [("TITLE", title_screen()), ("DIAGRAM", diagram_screen())]
    open(os.path.join(folder, "SCREENS.SCR"), "wb").write(compressed_file(screens))
    open(os.path.join(folder, "ART.ANS"), "wb").write(ansi_art())


if __name__ == "__main__":
    main()
