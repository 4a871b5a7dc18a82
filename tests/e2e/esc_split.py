"""An arrow key whose bytes the link hands over apart (ESC, then [C some
milliseconds later) is the arrow unless the gap is longer than the wait in
force: 30 ms on a local terminal, 400 ms with SSH in the environment, and
no gap at all ends it on a terminal whose Esc key is a sequence of its own:
one that speaks the keyboard protocol, and mintty in its escape-key mode
(known by its answer to the secondary device attributes, or by
TERM_PROGRAM). A tail that comes soon after an Esc the wait decided is
never typed. On the menu bar Esc saves and ends; in a typed field it puts
the old value back.

Where the Esc key has a sequence of its own: that Esc acts at once, Ctrl-C
and Ctrl-Z as the terminal sends them work, and what gave the Esc key its
sequence is undone on every way out (EXIT/Save, Ctrl-C, Ctrl-Z and back,
ending signals, a crash).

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
from vtstream import MINTTY_ATTRIBUTES  # noqa: E402

GAPS_MS = (0, 20, 50, 100, 300)
LINKS = {"local": {}, "SSH": {"SSH_CONNECTION": "10.0.0.2 51234 10.0.0.1 22"}}
WAIT_MS = {"local": 30, "SSH": 400}
CTRL_Z = "\x1a"


class Kind:
    """A kind of terminal, by how its Esc key is told: what its keys send,
    how the fake terminal is made (Job's arguments, the environment), and
    for one whose Esc key is its own sequence, what turns that on and off
    and whether the terminal is left with it on."""

    def __init__(self, name, esc="\x1b", ctrl_c=CTRL_C, ctrl_z=CTRL_Z, on=None, off=None, left_on=None,
                 job=None, env=None):
        self.name, self.esc, self.ctrl_c, self.ctrl_z = name, esc, ctrl_c, ctrl_z
        self.on, self.off, self.left_on = on, off, left_on
        self.job, self.env = job or {}, env or {}

    @property
    def own_esc(self):
        return self.on is not None


PLAIN = Kind("no Esc sequence of its own")
PROTOCOL = Kind("speaks the keyboard protocol", esc="\x1b[27u", ctrl_c="\x1b[99;5u", ctrl_z="\x1b[122;5u",
                on=b"\x1b[>1u", off=b"\x1b[<u", left_on=lambda screen: bool(screen.protocol_stack),
                job={"protocol": True})
MINTTY_ON, MINTTY_OFF = b"\x1b[?7727h", b"\x1b[?7727l"
MINTTY = Kind("mintty by its answer", esc="\x1bO[", on=MINTTY_ON, off=MINTTY_OFF,
              left_on=lambda screen: screen.escape_key_mode,
              job={"mintty": True, "attributes": MINTTY_ATTRIBUTES})
# mintty that does not answer the attributes (none does; the answer may be
# lost): TERM_PROGRAM alone tells.
MINTTY_NAMED = Kind("mintty by TERM_PROGRAM", esc="\x1bO[", on=MINTTY_ON, off=MINTTY_OFF,
                    left_on=lambda screen: screen.escape_key_mode,
                    job={"mintty": True}, env={"TERM_PROGRAM": "mintty"})
OWN_ESC = (PROTOCOL, MINTTY)


def start(configrw, folder, link, kind):
    env = dict(editor_env("xterm-256color", "C.UTF-8"), **LINKS[link], **kind.env)
    return Job([configrw], folder, env, **kind.job)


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


def retried_near_the_wait(check, link, kind, gap_ms, **args):
    def run(folder):
        tries = TRIES if not kind.own_esc and abs(gap_ms - WAIT_MS[link]) <= NEAR_MS else 1
        for _ in range(tries):
            for name in os.listdir(folder):
                os.unlink(os.path.join(folder, name))
            problems = check(folder=folder, link=link, kind=kind, gap_ms=gap_ms, **args)
            if not problems:
                break
        return problems
    return run


def expects_esc(link, kind, gap_ms):
    return not kind.own_esc and gap_ms > WAIT_MS[link]


def turned_off(job, kind):
    """Whether the Esc key's own sequence, turned on, was last turned off."""
    return job.output.rfind(kind.off) > job.output.rfind(kind.on) >= 0 and not kind.left_on(job.screen)


def left_as_found(job, problems, kind):
    """Whether the Esc key was given its own sequence as the terminal allows,
    and the terminal left without it."""
    if kind.own_esc:
        if kind.on not in job.output:
            problems.append("the Esc key's own sequence (%s) was never turned on" % kind.name)
        elif not turned_off(job, kind):
            problems.append("the terminal is left with the Esc key's own sequence (%s) on" % kind.name)
    for other in OWN_ESC:
        if other.on != kind.on and other.on in job.output:
            problems.append("%r sent to a terminal that %s" % (other.on, kind.name))


def esc_ends(job, problems, kind, when):
    """The Esc key as the terminal sends it, on the menu bar, saves and
    ends, leaving the terminal as it was found."""
    job.send(kind.esc)
    status = job.wait_exit()
    if status != 0:
        problems.append("Esc %s ended with %s, not 0 (EXIT/Save)" % (when, status))
    left_as_found(job, problems, kind)
    problems += job.screen.violations


def on_menu_bar(configrw, folder, link, kind, gap_ms):
    problems = []
    with start(configrw, folder, link, kind) as job:
        at_menu(job)
        split_right(job, gap_ms)
        if expects_esc(link, kind, gap_ms):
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
            job.send(kind.ctrl_c)
            if job.wait_exit() != 130:
                problems.append("Ctrl-C did not end the program with 130")
        left_as_found(job, problems, kind)
        problems += job.screen.violations
    return problems


def in_typed_field(configrw, folder, link, kind, gap_ms):
    place_file(folder, SAMPLE)
    problems = []
    with start(configrw, folder, link, kind) as job:
        typing_line(job)
        split_right(job, gap_ms)
        job.send("Q")  # typed after the key, it shows where typing goes on
        shown = "Modem Init :ATZ&F1|" if expects_esc(link, kind, gap_ms) else "Modem Init :ATXQ"
        shows_within(job, shown, 3)
        text = job.screen.text()
        if "[C" in text:
            problems.append("the tail of the key was typed:\n" + job.screen_dump())
        if shown not in text:
            problems.append("%r is not shown:\n%s" % (shown, job.screen_dump()))
        job.send(kind.ctrl_c)
        if job.wait_exit() != 130:
            problems.append("Ctrl-C did not end the program with 130")
        left_as_found(job, problems, kind)
        problems += job.screen.violations
    check_file_kept(folder, SAMPLE, problems)
    return problems


def own_esc_at_once(configrw, folder, link, kind):
    """The Esc key's own sequence puts a typed field's old value back, with
    the key typed after it going where it belongs, and on the menu bar
    saves and ends."""
    place_file(folder, SAMPLE)
    problems = []
    with start(configrw, folder, link, kind) as job:
        typing_line(job)
        job.send(kind.esc + "Q")  # Q on Modem's list: no such hot key
        shows_within(job, "Modem Init :ATZ&F1|", 3)
        if "Modem Init :ATZ&F1|" not in job.screen.text():
            return ["Esc did not put the old value back:\n" + job.screen_dump()]
        job.send(kind.esc)
        job.wait_until(lambda: "Modem Init" not in job.screen.text() or job.status is not None, "the menu bar")
        esc_ends(job, problems, kind, "on the menu bar")
    check_file_kept(folder, SAMPLE, problems)
    return problems


def suspended_and_resumed(configrw, folder, kind):
    """Ctrl-Z as the terminal sends it stops the program with the Esc key's
    own sequence turned off; continued, it turns it on again and takes
    that Esc."""
    problems = []
    with start(configrw, folder, "local", kind) as job:
        at_menu(job)
        job.send(kind.ctrl_z)
        job.wait_settled("T", "the program to stop")
        if not turned_off(job, kind):
            problems.append("stopped with the Esc key's own sequence on")
        job.kill(signal.SIGCONT)
        job.wait_until(lambda: kind.left_on(job.screen), "the Esc key's own sequence on again")
        job.wait_idle()
        esc_ends(job, problems, kind, "after continuing")
    return problems


def ended_by(configrw, folder, kind, sig):
    problems = []
    with start(configrw, folder, "SSH", kind) as job:
        at_menu(job)
        job.wait_idle()
        job.kill(sig)
        status = job.wait_exit()
        if status != 128 + sig:
            problems.append("status %s, not %d" % (status, 128 + sig))
        left_as_found(job, problems, kind)
        problems += job.screen.violations
    return problems


def main():
    configrw = os.path.abspath(sys.argv[1])
    cases = []
    for check, where in ((on_menu_bar, "on the menu bar"), (in_typed_field, "in a typed field")):
        for link in LINKS:
            for kind in (PLAIN,) + OWN_ESC + ((MINTTY_NAMED,) if link == "local" else ()):
                for gap in GAPS_MS:
                    what = "ESC, %d ms, [C %s, %s, %s" % (gap, where, link, kind.name)
                    cases.append((what, retried_near_the_wait(functools.partial(check, configrw), link, kind, gap)))
    for kind in OWN_ESC + (MINTTY_NAMED,):
        for link in LINKS:
            cases.append(("%s, %s: its own Esc acts at once" % (kind.name, link),
                          functools.partial(own_esc_at_once, configrw, link=link, kind=kind)))
    for kind in OWN_ESC:
        cases.append(("%s: its Ctrl-Z, then SIGCONT and its Esc" % kind.name,
                      functools.partial(suspended_and_resumed, configrw, kind=kind)))
        for sig in (signal.SIGTERM, signal.SIGHUP, signal.SIGSEGV, signal.SIGABRT):
            cases.append(("%s, ended by %s" % (kind.name, signal.Signals(sig).name),
                          functools.partial(ended_by, configrw, kind=kind, sig=sig)))
    return run_cases(cases)


if __name__ == "__main__":
    sys.exit(main())
