"""What only a pseudo-terminal the test holds can show: mouse reports
opening an item, selecting a row and acting on it; mouse reporting turned
off on every way out (EXIT/Save, Ctrl-C, an ending signal, Ctrl-Z and back,
a crash); a terminal that reports no size, answered through the cursor
position report or not at all; and the raw code page 437 each board TERM
gets.

usage: terminals_pty.py CONFIGRW
"""

import functools
import os
import re
import signal
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ptyjob import Job, editor_env, run_cases  # noqa: E402

MOUSE_ON = b"\x1b[?1000h\x1b[?1006h"
MOUSE_OFF = b"\x1b[?1006l\x1b[?1000l"


def click(x, y):
    return b"\x1b[<0;%d;%dM" % (x, y)


def start(configrw, folder, term="xterm-256color", args=(), size=(25, 80), answers=True):
    return Job([configrw, *args], folder, editor_env(term, "C.UTF-8"), size=size, answers=answers)


def mouse_left_off(job):
    """Mouse reporting was turned on and the last word on it is off."""
    return job.output.rfind(MOUSE_OFF) > job.output.rfind(MOUSE_ON) >= 0


def settings_line(folder, n):
    with open(os.path.join(folder, "RINGWARD.CFG"), "rb") as f:
        return f.read().split(b"\r\n")[n - 1]


def mouse_road(configrw, folder):
    problems = []
    with start(configrw, folder) as job:
        job.wait_text("EXIT/Save")
        job.send(click(13, 7))  # Long Distance on the bar
        job.wait_text("Verify Only:Yes")
        job.send(click(30, 10))  # selects Verify Only
        job.wait_idle()
        job.send(click(44, 10))  # the selected row: Enter
        job.wait_text("Verify Only:No")
        job.send(b"\x1b[<65;30;9M\x1b[<64;30;9M")  # the wheel: down and up again
        job.wait_idle()
        job.send(click(10, 20))  # outside the box: back to the bar
        job.wait_gone("Verify Only")
        job.send(click(70, 20) + b"\x1b[<0;70;20m")  # nothing there: nothing happens
        job.wait_idle()
        if job.status is not None:
            problems.append("a click off the bar's items ended the editor")
        job.send(b"\x1b")
        status = job.wait_exit()
        if status != 0:
            problems.append("EXIT/Save ended with %s" % status)
        if settings_line(folder, 13) != b"No ":
            problems.append("Verify Only saved as %r" % settings_line(folder, 13))
        if not mouse_left_off(job):
            problems.append("mouse reporting not turned off at the exit")
    return problems


def no_mouse(configrw, folder):
    """No reports are asked for, and a stray one is not acted on."""
    with start(configrw, folder, args=["--no-mouse"]) as job:
        job.wait_text("EXIT/Save")
        job.send(click(13, 7) + b"e")
        if job.wait_exit() != 0:
            return ["the click opened Long Distance, where e does not save"]
        return ["mouse reporting asked for"] if b"\x1b[?1000h" in job.output else []


def way_out(how, configrw, folder):
    problems = []
    with start(configrw, folder) as job:
        job.wait_text("EXIT/Save")
        job.send(b"D")
        job.wait_text("Allow LD")
        how(job, problems)
        if not mouse_left_off(job):
            problems.append("mouse reporting left on")
    return problems


def by_ctrl_c(job, problems):
    job.send(b"\x03")
    job.wait_exit()


def by_signal(sig, job, problems):
    job.kill(sig)
    job.wait_exit()


def by_ctrl_z(job, problems):
    job.send(b"\x1a")
    job.wait_settled("T", "the editor to stop")
    if not mouse_left_off(job):
        problems.append("mouse reporting left on while stopped")
    job.kill(signal.SIGCONT)
    job.wait_until(lambda: job.output.rfind(MOUSE_ON) > job.output.rfind(MOUSE_OFF), "mouse reporting back on")
    job.send(b"\x03")
    job.wait_exit()


def unsized(answer, configrw, folder):
    """A terminal of 0x0; `answer` is what it says to the question, if anything."""
    problems = []
    with start(configrw, folder, size=(0, 0), answers=False) as job:
        # Asked after whether it repeats glyphs, which goes unanswered.
        job.wait_until(lambda: b"\x1b[999;999H\x1b[6n" in job.output, "the size to be asked for")
        if answer:
            job.send(answer)
        job.wait_text("EXIT/Save")
        job.wait_idle()
        if answer and b"\x1b[3;11H" not in job.output:
            problems.append("the picture is not centred at column 11, row 3 of 100x30")
        if not answer and (b"\x1b[25;" in job.output or b"\x1b[25H" in job.output):
            problems.append("row 25 addressed on a terminal taken as 80x24")
        job.send(b"e")
        if job.wait_exit() != 0:
            problems.append("EXIT/Save did not end with 0")
    return problems


def board_term(term, configrw, folder):
    problems = []
    with start(configrw, folder, term=term) as job:
        job.wait_until(lambda: b"XIT/Save" in job.output, "the menu bar")
        job.wait_idle()
        # A frame line is its first byte and REP for the rest, or the bytes themselves.
        if not re.search(rb"\xcd(\xcd|\x1b\[[0-9]*b)", job.output) or b"\xfe" not in job.output:
            problems.append("no raw code page 437 frames or square")
        if b"\xe2\x95\x90" in job.output:
            problems.append("UTF-8 glyphs sent")
        job.send(b"e")
        job.wait_exit()
    return problems


def main():
    configrw = os.path.abspath(sys.argv[1])
    checks = [
        ("mouse: a click opens Long Distance, selects a row, acts on it, leaves the box", mouse_road),
        ("--no-mouse asks for no mouse reports", no_mouse),
        ("mouse reporting off after Ctrl-C", functools.partial(way_out, by_ctrl_c)),
        ("mouse reporting off after SIGTERM", functools.partial(way_out, functools.partial(by_signal, signal.SIGTERM))),
        ("mouse reporting off after SIGHUP", functools.partial(way_out, functools.partial(by_signal, signal.SIGHUP))),
        ("mouse reporting off after a crash (SIGSEGV)",
         functools.partial(way_out, functools.partial(by_signal, signal.SIGSEGV))),
        ("mouse reporting off during Ctrl-Z and on again after", functools.partial(way_out, by_ctrl_z)),
        ("a 0x0 terminal answering 100x30 gets the picture centred", functools.partial(unsized, b"\x1b[30;100R")),
        ("a 0x0 terminal that never answers is taken as 80x24", functools.partial(unsized, None)),
    ] + [("TERM=%s gets raw code page 437" % t, functools.partial(board_term, t))
         for t in ("pc3", "cons25", "ansi-bbs", "syncterm", "ansi")]
    sys.exit(run_cases([(what, functools.partial(check, configrw)) for what, check in checks]))


if __name__ == "__main__":
    main()
