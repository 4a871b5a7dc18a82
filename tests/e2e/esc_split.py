"""An arrow key whose bytes the link hands over apart (ESC, then [C some
milliseconds later) is the arrow unless the gap is longer than the wait in
force: 30 ms on a local terminal, 400 ms with SSH in the environment, and
no gap at all ends it on a terminal that speaks the keyboard protocol,
whose Esc key is a sequence of its own. A tail that comes soon after an
Esc the wait decided is never typed. On the menu bar Esc saves and ends;
in a typed field it puts the old value back.

Under the protocol: Esc, Ctrl-C and Ctrl-Z in the protocol's own form
work, and the pushed level is popped on every way out (EXIT/Save, Ctrl-C,
Ctrl-Z and back, ending signals, a crash).

usage: esc_split.py CONFIGRW
"""

import functools
import os
import signal
import sys
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from editor_places import CTRL_C, SAMPLE, at_menu, check_file_kept, place_file, typing_line  # noqa: E402
from ptyjob import Job, editor_env, run_cases  # noqa: E402

GAPS_MS = (0, 20, 50, 100, 300)
LINKS = {"local": {}, "SSH": {"SSH_CONNECTION": "10.0.0.2 51234 10.0.0.1 22"}}
WAIT_MS = {"local": 30, "SSH": 400}
PUSH, POP = b"\x1b[>1u", b"\x1b[<u"
PROTOCOL_ESC, PROTOCOL_CTRL_C, PROTOCOL_CTRL_Z = "\x1b[27u", "\x1b[99;5u", "\x1b[122;5u"


def start(configrw, folder, link, protocol):
    env = dict(editor_env("xterm-256color", "C.UTF-8"), **LINKS[link])
    return Job([configrw], folder, env, protocol=protocol)


def split_right(job, gap_ms):
    if gap_ms == 0:
        job.send("\x1b[C")
        return
    job.send("\x1b")
    time.sleep(gap_ms / 1000)
    job.send("[C")


def shows_within(job, text, seconds):
    """Waits, at most `seconds`, for `text` on the screen or the end."""
    end = time.monotonic() + seconds
    while text not in job.screen.text() and job.status is None and time.monotonic() < end:
        job.pump(0.05)


# A gap this close to the wait may land on either side of it on a loaded
# machine (the sleep between the writes, the program's wake-up): such a case
# is tried again, up to TRIES times in all, before it counts as failed.
NEAR_MS, TRIES = 20, 3


def retried_near_the_wait(check, link, protocol, gap_ms, **args):
    def run(folder):
        tries = TRIES if not protocol and abs(gap_ms - WAIT_MS[link]) <= NEAR_MS else 1
        for _ in range(tries):
            for name in os.listdir(folder):
                os.unlink(os.path.join(folder, name))
            problems = check(folder=folder, link=link, protocol=protocol, gap_ms=gap_ms, **args)
            if not problems:
                break
        return problems
    return run


def expects_esc(link, protocol, gap_ms):
    return not protocol and gap_ms > WAIT_MS[link]


def protocol_left_popped(job, problems, pushed=True):
    """Whether the protocol was pushed as the terminal allows, and popped."""
    if pushed and PUSH not in job.output:
        problems.append("the keyboard protocol was never pushed")
    if not pushed and PUSH in job.output:
        problems.append("the keyboard protocol was pushed on a terminal that does not speak it")
    if job.screen.protocol_stack:
        problems.append("the terminal is left with the keyboard protocol pushed")


def on_menu_bar(configrw, folder, link, protocol, gap_ms):
    problems = []
    with start(configrw, folder, link, protocol) as job:
        at_menu(job)
        split_right(job, gap_ms)
        if expects_esc(link, protocol, gap_ms):
            status = job.wait_exit()
            if status != 0:
                problems.append("Esc ended with status %s, not 0 (EXIT/Save)" % status)
        else:
            job.send("\r")  # the arrow moved the bar from About to Security, which Enter opens
            shows_within(job, "Max Sec:", 3)
            if job.status is not None:
                problems.append("taken for Esc: the program ended with %s" % job.status)
            elif "Max Sec:" not in job.screen.text():
                problems.append("the arrow was lost:\n" + job.screen_dump())
            job.send(PROTOCOL_CTRL_C if protocol else CTRL_C)
            if job.wait_exit() != 130:
                problems.append("Ctrl-C did not end the program with 130")
        protocol_left_popped(job, problems, pushed=protocol)
        problems += job.screen.violations
    return problems


def in_typed_field(configrw, folder, link, protocol, gap_ms):
    place_file(folder, SAMPLE)
    problems = []
    with start(configrw, folder, link, protocol) as job:
        typing_line(job)
        split_right(job, gap_ms)
        job.send("Q")  # typed after the key, it shows where typing goes on
        shown = "Modem Init :ATZ&F1|" if expects_esc(link, protocol, gap_ms) else "Modem Init :ATXQ"
        shows_within(job, shown, 3)
        text = job.screen.text()
        if "[C" in text:
            problems.append("the tail of the key was typed:\n" + job.screen_dump())
        if shown not in text:
            problems.append("%r is not shown:\n%s" % (shown, job.screen_dump()))
        job.send(PROTOCOL_CTRL_C if protocol else CTRL_C)
        if job.wait_exit() != 130:
            problems.append("Ctrl-C did not end the program with 130")
        protocol_left_popped(job, problems, pushed=protocol)
        problems += job.screen.violations
    check_file_kept(folder, SAMPLE, problems)
    return problems


def suspended_and_resumed(configrw, folder):
    """Ctrl-Z in the protocol's form stops the program with the level
    popped; continued, it pushes it again and takes the protocol's Esc."""
    problems = []
    with start(configrw, folder, "local", True) as job:
        at_menu(job)
        job.send(PROTOCOL_CTRL_Z)
        job.wait_settled("T", "the program to stop")
        if job.screen.protocol_stack:
            problems.append("stopped with the keyboard protocol pushed")
        job.kill(signal.SIGCONT)
        job.wait_until(lambda: job.screen.protocol_stack == [1], "the protocol pushed again")
        job.wait_idle()
        job.send(PROTOCOL_ESC)
        status = job.wait_exit()
        if status != 0:
            problems.append("Esc after continuing ended with %s" % status)
        protocol_left_popped(job, problems)
        problems += job.screen.violations
    return problems


def ended_by(configrw, folder, sig):
    problems = []
    with start(configrw, folder, "SSH", True) as job:
        at_menu(job)
        job.wait_idle()
        job.kill(sig)
        status = job.wait_exit()
        if status != 128 + sig:
            problems.append("status %s, not %d" % (status, 128 + sig))
        protocol_left_popped(job, problems)
        problems += job.screen.violations
    return problems


def main():
    configrw = os.path.abspath(sys.argv[1])
    cases = []
    for check, where in ((on_menu_bar, "on the menu bar"), (in_typed_field, "in a typed field")):
        for link in LINKS:
            for protocol in (False, True):
                for gap in GAPS_MS:
                    what = "ESC, %d ms, [C %s, %s, %s" % (
                        gap, where, link, "speaks the keyboard protocol" if protocol else "no keyboard protocol")
                    cases.append((what, retried_near_the_wait(functools.partial(check, configrw), link,
                                                              protocol, gap)))
    cases.append(("the protocol's Ctrl-Z, then SIGCONT and the protocol's Esc",
                  functools.partial(suspended_and_resumed, configrw)))
    for sig in (signal.SIGTERM, signal.SIGHUP, signal.SIGSEGV, signal.SIGABRT):
        cases.append(("under the protocol, ended by %s" % signal.Signals(sig).name,
                      functools.partial(ended_by, configrw, sig=sig)))
    return run_cases(cases)


if __name__ == "__main__":
    sys.exit(main())
