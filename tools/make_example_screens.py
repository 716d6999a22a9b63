#!/usr/bin/env python3
"""Writes examples/ART.ANS, the tour's ANSI art, drawn here by this script.

The tour's stored screens (TITLE and DIAGRAM) are described in examples/course.toml, under
[screens], and built into SCREENS.SCR by `docenta build`; `docenta inspect SCREENS.SCR` prints
that description from a built file.

Usage: tools/make_example_screens.py EXAMPLES_FOLDER
"""
import os
import sys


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
    open(os.path.join(folder, "ART.ANS"), "wb").write(ansi_art())


if __name__ == "__main__":
    main()
