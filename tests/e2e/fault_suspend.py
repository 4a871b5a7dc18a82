"""SIGTSTP from outside, then SIGCONT: while stopped the terminal is as it
was before the program started; once continued the program paints the very
picture it showed before -- every glyph and colour, the cursor where it was,
shown or hidden as it was -- and goes on taking keys. Also a SIGCONT that no
stop preceded, and a SIGTERM sent to the stopped program. With a terminal that has an alternate screen and with one
that has none (where the program clears the screen on stopping).

usage: fault_suspend.py CONFIGRW
"""

import functools
import os
import signal
import sys

# The helpers beside this file are imported without leaving compiled copies
# in the source tree, however the test is started.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from editor_places import CTRL_C, PLACES, SAMPLE, check_file_kept, place_file  # noqa: E402
from ptyjob import Job, Timeout, editor_env, run_cases  # noqa: E402
from vtstream import ROWS  # noqa: E402

TERMINALS = [("xterm-256color", "C.UTF-8"), ("linux", "C.UTF-8")]


def differences(before, after):
    """What differs between two pictures, briefly."""
    cells_b, cursor_b, visible_b, alt_b = before
    cells_a, cursor_a, visible_a, alt_a = after
    out = ["row %d: %r -> %r" % (r + 1, "".join(c[0] for c in cells_b[r]), "".join(c[0] for c in cells_a[r]))
           for r in range(ROWS) if cells_b[r] != cells_a[r]][:4]
    if cursor_b != cursor_a or visible_b != visible_a:
        out.append("cursor %r/%s -> %r/%s" % (cursor_b, visible_b, cursor_a, visible_a))
    if alt_b != alt_a:
        out.append("alternate screen %s -> %s" % (alt_b, alt_a))
    return out


def stop(job, problems):
    job.kill(signal.SIGTSTP)
    job.wait_settled("T", "the program to stop")
    # The program gives the terminal back before it stops: its picture goes
    # (the normal screen, or a cleared one), the cursor shows.
    try:
        job.wait_until(lambda: "XIT/Save" not in job.screen.text(), "the picture to go")
    except Timeout as e:
        problems.append("while stopped: %s" % e)
    if job.screen.on_alt or not job.screen.cursor_visible:
        problems.append("while stopped, the alternate screen is up or the cursor hidden")
    if job.stty() != job.stty_before:
        problems.append("while stopped, stty -g is %s, not %s" % (job.stty(), job.stty_before))


def one_case(configrw, folder, terminal, place, stopped):
    place_file(folder, SAMPLE)
    problems = []
    with Job([configrw], folder, editor_env(*terminal)) as job:
        PLACES[place](job)
        job.wait_idle()
        picture = job.screen.picture()
        if stopped:
            stop(job, problems)
        job.kill(signal.SIGCONT)
        try:
            job.wait_until(lambda: job.screen.picture() == picture, "the same picture")
        except Timeout:
            problems.append("the picture after differs: " + "; ".join(differences(picture, job.screen.picture())))
        if job.stty() == job.stty_before:
            problems.append("the terminal is not in raw mode again")
        job.send(CTRL_C)  # keys are read again
        status = job.wait_exit()
        if status != 130:
            problems.append("Ctrl-C after continuing gave status %d" % status)
        problems += job.screen.violations
    check_file_kept(folder, SAMPLE, problems)
    return problems


def ended_while_stopped(configrw, folder, terminal):
    """A shell's `kill %1` on a stopped job: SIGTERM, then SIGCONT so that
    the job can take it. The program ends as on SIGTERM anywhere else."""
    place_file(folder, SAMPLE)
    problems = []
    with Job([configrw], folder, editor_env(*terminal)) as job:
        PLACES["token input"](job)
        stop(job, problems)
        job.kill(signal.SIGTERM)
        job.kill(signal.SIGCONT)
        status = job.wait_exit()
        if status != 128 + signal.SIGTERM:
            problems.append("status %d" % status)
        if job.stty() != job.stty_before:
            problems.append("stty -g is %s, not %s" % (job.stty(), job.stty_before))
        if job.screen.on_alt or not job.screen.cursor_visible:
            problems.append("the alternate screen is up or the cursor hidden")
        problems += job.screen.violations
    check_file_kept(folder, SAMPLE, problems)
    return problems


def main():
    configrw = os.path.abspath(sys.argv[1])
    cases = [(t, p, True) for t in TERMINALS for p in PLACES]
    cases += [(t, "screen", False) for t in TERMINALS]
    return run_cases([("%s at %s, TERM=%s" % ("SIGTSTP, SIGCONT" if stopped else "SIGCONT alone", place, t[0]),
                       functools.partial(one_case, configrw, terminal=t, place=place, stopped=stopped))
                      for t, place, stopped in cases]
                     + [("SIGTERM while stopped, then SIGCONT, TERM=%s" % t[0],
                         functools.partial(ended_while_stopped, configrw, terminal=t)) for t in TERMINALS])


if __name__ == "__main__":
    sys.exit(main())
