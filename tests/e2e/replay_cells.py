"""Prints the cells that the bytes a pane received draw, replayed through
vtstream's screen, one a line as lib.sh's CELLS_AWK prints tmux's capture:
"row col fg/bg glyph", from 1, colours as palette indices, "d" for the
terminal's default colour.

Usage: replay_cells.py OUTPUT COLS ROWS
"""

import sys

import vtstream


def vga(n):
    """An ANSI colour number as the palette index (red and blue swapped)."""
    return n % 2 * 4 + n // 2 % 2 * 2 + n // 4 % 2 + n // 8 * 8


def paint(pen):
    fg, bg, bold = pen
    if fg is None:
        f = "d"
    else:
        n = fg - 90 + 8 if fg >= 90 else fg - 30
        f = str(vga(n + 8 if bold and n < 8 else n))
    b = "d" if bg is None else str(vga(bg - 40))
    return f + "/" + b


def main():
    path, cols, rows = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    vtstream.COLS, vtstream.ROWS = cols, rows
    screen = vtstream.Screen("utf8")
    with open(path, "rb") as f:
        screen.feed(f.read())
    for r, row in enumerate(screen.cells, 1):
        for c, (glyph, pen) in enumerate(row, 1):
            print(r, c, paint(pen), glyph)


if __name__ == "__main__":
    main()
