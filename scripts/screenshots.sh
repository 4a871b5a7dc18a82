#!/usr/bin/env bash
# Regenerates the pictures in docs/screenshots from the real program: builds
# configrw, runs it in an 80x25 tmux pane, walks through the start-up screen,
# the About box and the four settings screens, captures the pane with its
# colours, turns each capture into a code-page-437 ANSI file and has
# ansilove draw it with the VGA font.
#
#   scripts/screenshots.sh [build-dir]
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${1:-$ROOT/build-screenshots}
OUT=$ROOT/docs/screenshots
LIMIT=30  # seconds any one wait may take

"$ROOT/scripts/deps.sh" cmake g++ make tmux ansilove python3
cmake -S "$ROOT" -B "$BUILD" >/dev/null
cmake --build "$BUILD" --target configrw -j2 >/dev/null

WORK=$(mktemp -d /tmp/configrw-shots-XXXXXX)
SOCK=$WORK/tmux.sock
tm() { tmux -S "$SOCK" "$@"; }
cleanup() {
  tm kill-server 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

# Turns what `tmux capture-pane -p -e -N` prints (UTF-8 text and the SGR
# sequences tmux writes: 30-37, 90-97, 38;5;n, 39, 49 and the like) into an
# ANSI file of code-page-437 bytes that sets every colour in the plain 30-37
# and 40-47 forms, bold for the bright foregrounds. Each row is placed with a
# cursor move, so no renderer's idea of wrapping can shift it.
cat >"$WORK/to_ansi.py" <<'PY'
import re
import sys

fg, bg, bold = 7, 0, False  # palette foreground 0-15, background 0-7


def apply(params):
    global fg, bg, bold
    i = 0
    while i < len(params):
        p = params[i]
        if p == 0:
            fg, bg, bold = 7, 0, False
        elif p == 1:
            bold = True
        elif p == 22:
            bold = False
        elif 30 <= p <= 37 or 90 <= p <= 97:
            fg = p % 10 + (8 if p >= 90 else 0)
        elif 40 <= p <= 47 or 100 <= p <= 107:
            bg = p % 10
        elif p == 39:
            fg = 7
        elif p == 49:
            bg = 0
        elif p in (38, 48) and params[i + 1:i + 2] == [5] and i + 2 < len(params):
            n = params[i + 2] if params[i + 2] < 16 else 7
            if p == 38:
                fg = n
            else:
                bg = n % 8
            i += 2
        i += 1


rows = []
for line in sys.stdin.read().split("\n")[:25]:
    cells = []
    for m in re.finditer(r"\x1b\[([0-9;]*)m|([^\x1b]+)", line):
        if m.group(2) is None:
            apply([int(p) if p else 0 for p in m.group(1).split(";")])
            continue
        shown_fg = fg + 8 if bold and fg < 8 else fg
        cells += [(ch, shown_fg, bg) for ch in m.group(2)]
    rows.append(cells[:80] + [(" ", 7, 0)] * (80 - len(cells)))

# The pictures code page 437 has for bytes 1-31, which Python's codec keeps
# as controls. An ANSI file cannot hold 0x1A (it ends the file) or 0x1B (it
# starts a sequence), so the arrows on those bytes are drawn as < and >.
PICTURES = "\u263a\u263b\u2665\u2666\u2663\u2660\u2022\u25d8\u25cb\u25d9\u2642\u2640\u266a\u266b\u263c\u25ba" \
           "\u25c4\u2195\u203c\u00b6\u00a7\u25ac\u21a8\u2191\u2193\u2192\u2190\u221f\u2194\u25b2\u25bc"
STAND_INS = {"\u2192": b">", "\u2190": b"<", "\u2302": b"\x7f"}


def cp437_byte(ch):
    if ch in STAND_INS:
        return STAND_INS[ch]
    if ch in PICTURES:
        return bytes([PICTURES.index(ch) + 1])
    return ch.encode("cp437")


out = bytearray()
for r, cells in enumerate(rows):
    out += b"\x1b[%d;1H" % (r + 1)
    pen = None
    for ch, cell_fg, cell_bg in cells:
        if (cell_fg, cell_bg) != pen:
            pen = (cell_fg, cell_bg)
            out += b"\x1b[0;%s3%d;4%dm" % (b"1;" if cell_fg >= 8 else b"", cell_fg % 8, cell_bg)
        out += cp437_byte(ch)
out += b"\x1b[0m"
sys.stdout.buffer.write(bytes(out))
PY

screen() { tm capture-pane -p -t shots; }
shows() { screen | grep -qF -- "$1"; }
wait_until() {  # wait_until shows|hides TEXT
  local i
  for ((i = 0; i < LIMIT * 20; i++)); do
    if [ "$1" = shows ] && shows "$2"; then return 0; fi
    if [ "$1" = hides ] && ! shows "$2"; then return 0; fi
    sleep 0.05
  done
  echo "screenshots: timed out waiting until the screen $1 '$2'" >&2
  screen >&2
  exit 1
}

# shoot NAME: the pane as it stands, as docs/screenshots/NAME.png.
shoot() {
  tm capture-pane -p -e -N -t shots | python3 "$WORK/to_ansi.py" >"$WORK/$1.ans"
  ansilove -q -c 80 -o "$OUT/$1.png" "$WORK/$1.ans" >/dev/null
  echo "docs/screenshots/$1.png"
}

# open KEY TEXT NAME: opens a screen from the bar, waits for TEXT, takes the
# picture and goes back to the bar.
open() {
  tm send-keys -t shots "$1"
  wait_until shows "$2"
  shoot "$3"
  tm send-keys -t shots Escape
  wait_until hides "$2"
}

mkdir -p "$OUT" "$WORK/board"
cat >"$WORK/tmux.conf" <<'CONF'
set -g status off
set -g default-terminal screen
set -g history-limit 0
CONF
# A colour terminal with UTF-8 glyphs; the environment is built from nothing,
# so the caller's own terminal and locale play no part.
tm -f "$WORK/tmux.conf" new-session -d -x 80 -y 25 -s shots \
  "cd $(printf '%q' "$WORK/board") && env -i PATH=$(printf '%q' "$PATH") TERM=xterm LANG=C.UTF-8 \
   $(printf '%q' "$BUILD/configrw"); sleep 600"
wait_until shows "EXIT/Save"
shoot startup
open s "Max Sec" security
open d "Verify Only" long-distance
open o "Modem Init" modem
open b "Logoff Fail" behavior
# From Behavior on the bar, Right twice wraps round to the About item.
tm send-keys -t shots Right Right Enter
wait_until shows "version"
shoot about
