"""SIGINT, SIGTERM, SIGHUP and SIGQUIT at the menu, in a screen and in the
middle of typed input: the program ends at once with 128 + the signal's
number, saves nothing, writes no closing line, and gives the terminal back
as it found it -- the same `stty -g`, the normal screen, the cursor shown,
wrapping on. On xterm, and SIGTERM and SIGHUP in a screen also on screen,
whose family gives the terminal back in its own way.

usage: fault_signals.py CONFIGRW
"""

import functools
import os
import signal
import sys

# The helpers beside this file are imported without leaving compiled copies
# in the source tree, however the test is started.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from editor_places import CFG, PLACES, SAMPLE, check_file_kept, place_file  # noqa: E402
from ptyjob import Job, editor_env, run_cases  # noqa: E402

SIGNALS = [signal.SIGINT, signal.SIGTERM, signal.SIGHUP, signal.SIGQUIT]

# The terminal, the place and the signal of each case.
CASES = ([("xterm-256color", place, sig) for place in PLACES for sig in SIGNALS]
         + [("screen", "screen", sig) for sig in (signal.SIGTERM, signal.SIGHUP)])


def one_case(configrw, folder, term, place, sig):
    """The failed checks of one place and signal."""
    path = os.path.join(folder, CFG)
    place_file(folder, SAMPLE)
    inode = os.stat(path).st_ino
    problems = []
    with Job([configrw], folder, editor_env(term, "C.UTF-8")) as job:
        PLACES[place](job)
        job.wait_idle()
        job.kill(sig)
        status = job.wait_exit()
        if not os.WIFEXITED(job.status):
            problems.append("died of signal %d instead of ending by itself" % os.WTERMSIG(job.status))
        if status != 128 + sig:
            problems.append("exit status %d, expected %d" % (status, 128 + sig))
        if b"Configuration complete" in job.output:
            problems.append("the closing line was written")
        after = job.stty()
        if after != job.stty_before:
            problems.append("stty -g before %s, after %s" % (job.stty_before, after))
        screen = job.screen
        if screen.on_alt:
            problems.append("the alternate screen is still up")
        if not screen.cursor_visible:
            problems.append("the cursor is still hidden")
        if not screen.autowrap:
            problems.append("line wrapping is still off")
        if screen.pen != (None, None, False):
            problems.append("colours not reset: %r" % (screen.pen,))
        problems += screen.violations
    check_file_kept(folder, SAMPLE, problems)
    if os.stat(path).st_ino != inode:
        problems.append("%s was replaced" % CFG)
    if os.listdir(folder) != [CFG]:
        problems.append("the folder holds %s" % sorted(os.listdir(folder)))
    return problems


def main():
    configrw = os.path.abspath(sys.argv[1])
    return run_cases([("%s at %s on %s" % (signal.Signals(sig).name, place, term),
                       functools.partial(one_case, configrw, term=term, place=place, sig=sig))
                      for term, place, sig in CASES])


if __name__ == "__main__":
    sys.exit(main())
