"""A settings file made to attack the terminal: values that hold escape and
control sequences (CSI with ESC [ and with the single byte 0x9B, OSC title
and clipboard strings, DCS, device queries, charset switches, a full reset),
NUL bytes, and between them every byte value. The program starts on it,
shows every screen and leaves with Ctrl-C. Every byte it wrote to the
terminal is read as a terminal would read it, and only the sequences the
program itself uses may be in there: anything else came from the file. The
values must still show, as glyphs, where their screens put them.

Run on a UTF-8 xterm, an ASCII-only xterm, a UTF-8 Linux console and a BBS
terminal that takes code page 437 bytes as they are.

usage: hostile_input.py CONFIGRW
"""

import functools
import os
import sys

# The helpers beside this file are imported without leaving compiled copies
# in the source tree, however the test is started.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from editor_places import CTRL_C, DOWN, ENTER, ESC, RIGHT, check_file_kept, place_file  # noqa: E402
from ptyjob import Job, Timeout, editor_env, run_cases  # noqa: E402

TERMINALS = [("xterm-256color", "C.UTF-8", "utf8"), ("xterm", "C", "ascii"),
             ("linux", "C.UTF-8", "utf8"), ("ansi-bbs", "C", "cp437")]

# The file's lines that screens show: line number, how many bytes of the
# value a screen shows (the smaller of what the value holds and the width
# it is shown in), the screen, and a label on that screen that a value
# cannot overwrite. Carriage returns and backspaces, which move the cursor
# back over a row's own label, only go into the first row of a screen.
SECURITY, LONG_DISTANCE, MODEM, BEHAVIOR = "Ver Sec:", "Verify Only:", "Dial Prefix:", "Allow Dupes:"
SHOWN = [(3, 25, MODEM), (4, 25, MODEM), (5, 25, MODEM), (6, 6, SECURITY), (7, 6, SECURITY),
         (8, 8, SECURITY), (9, 8, SECURITY), (10, 8, SECURITY), (11, 8, SECURITY),
         (12, 3, LONG_DISTANCE), (13, 3, LONG_DISTANCE), (14, 5, LONG_DISTANCE), (15, 5, LONG_DISTANCE),
         (16, 3, BEHAVIOR), (17, 3, MODEM), (18, 1, MODEM), (19, 3, BEHAVIOR), (20, 3, BEHAVIOR),
         (21, 9, BEHAVIOR), (22, 9, BEHAVIOR)]
LINE_FEED, MOVERS = 0x0A, bytes([0x07, 0x08, 0x0D])

SEQUENCES = [
    b"\x1b]0;CARRIED-TITLE\x07\x1b]52;c;Y2FycmllZA==\x07\x1bP1$r\x1b\\\x9b6n",
    b"\x1b[2J\x1b[?1049l\x9d0;T\x9c\x00\x1b[H",
    b"\x1b]0;PWNED-TITLE\x07",        # Modem Init: window title
    b"\x1b]52;c;SGVsbG8=\x07",        # Dial Prefix: clipboard
    b"\x1b[2J\x1b[31mRED\x9b1mX\x1b[?1049l",
    b"\x1b[H\x9b2J",                  # Max Sec
    b"\x9d0;T\x07",                   # Ver Sec: 8-bit OSC
    b"\x1b[6n\x1b[c",                 # Flag A: device queries that answer as typed keys
    b"\x1b[21t\x05\x1bZ",             # Flag B: title report, answerback, identify
    b"AB\x00\x1b[2J",                 # Flag C: a NUL ends the value
    b"\x0e\x0f\x1b(0\x1b#8",          # Flag D: charset shifts, screen alignment test
    b"\x1bc\x07",                     # Allow LD: full reset
    b"\x9b5n",
    b"\x1b[?7h",
    b"\x1b]8;;",                      # hyperlink
    b"\x9b0c",
    b"\x1b[q",
    b"\x1b",
    b"\x8e\x8f\x9c",                  # single shifts, string terminator
    b"\x90q\x9c",                     # 8-bit DCS
    b"\x1b%G\x1b]2;X\x07",
    b"\x1b[?1049l\x1b",
]


def every_byte_files():
    """Files whose shown values hold, between them, every byte value but the
    line feed (and NUL, which ends a value and so is never shown)."""
    pool = [b for b in range(1, 256) if b != LINE_FEED and b not in MOVERS]
    files = []
    while pool:
        lines = [b"\x1b]0;carried\x07" + bytes(range(0x80, 0xA0)), b"\x00\x1b[2J\x9b2J"] + [b""] * 20
        for number, width, _ in SHOWN:
            if number == 3 and not files:
                take = pool[:width - len(MOVERS) - 1]
                lines[2] = bytes(take[:10]) + MOVERS + bytes(take[10:]) + b"|"
            else:
                take = pool[:width]
                lines[number - 1] = bytes(take)
            pool = pool[len(take):]
        files.append(lines)
    return files


def file_bytes(lines):
    assert len(lines) == 22 and all(b"\n" not in line and len(line) < 80 for line in lines)
    return b"".join(line + b"\r\n" for line in lines)


def shown_part(lines, number, width):
    return lines[number - 1].split(b"\x00")[0][:width]


def markers(lines, anchor):
    """Runs of three or more printable ASCII bytes that a screen must show."""
    found = []
    for number, width, screen in SHOWN:
        if screen != anchor:
            continue
        run = b""
        for b in shown_part(lines, number, width) + b"\x00":
            if 0x20 <= b < 0x7F:
                run += bytes([b])
                continue
            if len(run) >= 3:
                found.append(run.decode("ascii"))
            run = b""
    return found


def visit(job, key, anchor, lines):
    """Opens a screen, checks its values show, closes it."""
    job.send(key)
    job.wait_text(anchor)
    for text in markers(lines, anchor):
        job.wait_text(text)
    job.send(ESC)
    job.wait_gone(anchor)


NOTICE = "is not as the editor writes it"


def tour(job, lines):
    job.wait_text("XIT/Save")
    # Such a file is reported at start-up, its odd values quoted as glyphs.
    job.wait_text(NOTICE)
    job.send(" ")
    job.wait_gone(NOTICE)
    job.send("s")
    job.wait_text(SECURITY)
    job.send(DOWN + DOWN + ENTER)  # the Flag A mask editor
    job.wait_until(lambda: job.screen.cursor_visible, "the mask editor")
    job.send(ENTER)
    job.wait_until(lambda: not job.screen.cursor_visible, "the mask editor to close")
    job.send(ESC)
    job.wait_gone(SECURITY)
    visit(job, "s", SECURITY, lines)
    visit(job, "d", LONG_DISTANCE, lines)
    visit(job, "o", MODEM, lines)
    visit(job, "b", BEHAVIOR, lines)
    job.send(RIGHT + RIGHT + ENTER)  # from Behavior over EXIT/Save to the About box
    job.wait_text("RING-WARD version")
    job.send(ESC)
    job.wait_gone("RING-WARD version")
    job.send(CTRL_C)
    return job.wait_exit()


def glyphs_missing(lines, screen):
    """Bytes 0x80 and above that were shown nowhere as their code page 437 glyph."""
    if screen.glyphs == "ascii":
        return []
    missing = set()
    for number, width, _ in SHOWN:
        for b in shown_part(lines, number, width):
            if b >= 0x80 and bytes([b]).decode("cp437") not in screen.seen:
                missing.add(b)
    return sorted(missing)


def one_case(configrw, folder, terminal, lines):
    data = file_bytes(lines)
    place_file(folder, data)
    term, lang, glyphs = terminal
    problems = []
    with Job([configrw], folder, editor_env(term, lang), glyphs) as job:
        try:
            status = tour(job, lines)
            if status != 130:
                problems.append("Ctrl-C gave status %d" % status)
        except Timeout as e:
            problems.append(str(e))
        problems += job.screen.violations[:20]
        missing = glyphs_missing(lines, job.screen)
        if missing:
            problems.append("bytes never shown as glyphs: %s" % " ".join("%02X" % b for b in missing))
        if job.stty() != job.stty_before:
            problems.append("the terminal settings were not restored")
    check_file_kept(folder, data, problems)
    return problems


def main():
    configrw = os.path.abspath(sys.argv[1])
    files = [("sequences", SEQUENCES)]
    files += [("every byte, part %d" % (i + 1), lines) for i, lines in enumerate(every_byte_files())]
    return run_cases([("%s file, TERM=%s LANG=%s" % (name, t[0], t[1]),
                       functools.partial(one_case, configrw, terminal=t, lines=lines))
                      for t in TERMINALS for name, lines in files])


if __name__ == "__main__":
    sys.exit(main())
