"""Runs configrw on its own pseudo-terminal, as a shell with job control
runs a foreground job: a session leader owns the terminal, the program runs
in a process group of its own that holds the terminal, so stopping it with
SIGTSTP works as it does under a login shell. Every byte the program writes
is kept and fed to a vtstream.Screen.
"""

import fcntl
import os
import select
import shutil
import signal
import struct
import subprocess
import tempfile
import termios
import time

from vtstream import COLS, ROWS, Screen

# Signals a test sends or a test runner may have left ignored: the program
# must meet them with their default actions, as under a fresh shell.
RESET_SIGNALS = (signal.SIGINT, signal.SIGTERM, signal.SIGHUP, signal.SIGQUIT,
                 signal.SIGTSTP, signal.SIGCONT, signal.SIGPIPE, signal.SIGTTOU,
                 signal.SIGTTIN, signal.SIGXFSZ)


def editor_env(term, lang):
    """A clean environment: only the terminal type and the locale count."""
    return {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "TERM": term, "LANG": lang}


# Seconds any one wait may take on a loaded machine; the same setting and
# default as the tmux tests' (lib.sh). Every wait polls for its condition, so
# the ceiling only bounds how long a failing test takes to say so.
LIMIT = float(os.environ.get("E2E_LIMIT", 60))


class Timeout(Exception):
    pass


def describe(status):
    """A wait status as the shell would report it: code, or 128 + signal."""
    if os.WIFEXITED(status):
        return os.WEXITSTATUS(status)
    return 128 + os.WTERMSIG(status)


def _exec_job(argv, env, cwd, tty):
    os.setpgid(0, 0)
    signal.signal(signal.SIGTTOU, signal.SIG_IGN)  # taking the terminal from the background
    os.tcsetpgrp(tty, os.getpid())
    for sig in RESET_SIGNALS:
        signal.signal(sig, signal.SIG_DFL)
    signal.pthread_sigmask(signal.SIG_SETMASK, [])
    for fd in (0, 1, 2):
        os.dup2(tty, fd)
    os.closerange(3, 1024)
    os.chdir(cwd)
    os.execve(argv[0], argv, env)


def _lead_session(argv, env, cwd, tty, report):
    """The session leader: starts the job, then reports its pid and status."""
    os.setsid()
    fcntl.ioctl(tty, termios.TIOCSCTTY, 0)
    pid = os.fork()
    if pid == 0:
        try:
            _exec_job(argv, env, cwd, tty)
        finally:
            os._exit(127)
    try:
        os.setpgid(pid, pid)
    except OSError:
        pass  # the job got there first
    os.write(report, b"%d\n" % pid)
    while True:
        try:
            _, status = os.waitpid(pid, 0)
            break
        except InterruptedError:
            continue
    os.write(report, b"%d\n" % status)


class Job:
    """answers: the terminal answers a cursor position question as a real
    one does, from the picture it keeps; otherwise it never answers.
    protocol: it also answers the keyboard protocol's question, as a
    terminal that speaks the protocol does. mintty, attributes: it has
    mintty's escape-key mode, and answers the secondary device attributes
    so (vtstream.Screen)."""

    def __init__(self, argv, cwd, env, glyphs="utf8", size=(ROWS, COLS), answers=True, protocol=False,
                 mintty=False, attributes=None):
        self.answers = answers
        self.awaiting = False  # an answer went out and nothing was drawn since
        self.master, self.slave = os.openpty()
        fcntl.ioctl(self.slave, termios.TIOCSWINSZ, struct.pack("HHHH", size[0], size[1], 0, 0))
        os.set_blocking(self.master, False)
        self.stty_before = self.stty()
        self.screen = Screen(glyphs, protocol, mintty, attributes)
        self.output = bytearray()
        self.status = None
        report_r, report_w = os.pipe()
        self.leader = os.fork()
        if self.leader == 0:
            try:
                os.close(report_r)
                os.close(self.master)
                _lead_session(argv, env, cwd, self.slave, report_w)
            finally:
                os._exit(0)
        os.close(report_w)
        self.report = report_r
        self.report_text = b""
        self.report_open = True
        self.pid = None
        self.wait_until(lambda: self.pid is not None, "the job's pid")

    # -- the terminal side ----------------------------------------------------

    def stty(self):
        """The terminal's settings as `stty -g` prints them."""
        return subprocess.run(["stty", "-g"], stdin=self.slave, capture_output=True,
                              text=True, check=True).stdout.strip()

    def send(self, data):
        if isinstance(data, str):
            data = data.encode("latin-1")
        os.write(self.master, data)

    def pump(self, timeout):
        """Reads what the program wrote and whether it ended, waiting at most `timeout`."""
        watched = [self.master] + ([self.report] if self.report_open else [])
        ready, _, _ = select.select(watched, [], [], max(0.0, timeout))
        if self.master in ready:
            try:
                chunk = os.read(self.master, 65536)
            except (BlockingIOError, OSError):
                chunk = b""
            self.output += chunk
            self.screen.feed(chunk)
            self.answer(chunk)
        if self.report in ready:
            got = os.read(self.report, 64)
            self.report_text += got
            lines = self.report_text.split(b"\n")
            if len(lines) > 1 and self.pid is None:
                self.pid = int(lines[0])
            if len(lines) > 2 and self.status is None:
                self.status = int(lines[1])
            self.report_open = bool(got)

    def answer(self, chunk):
        """Answers the questions in `chunk`, which the program then awaits."""
        replies, self.screen.replies = self.screen.replies, []
        if replies and self.answers:
            self.send(b"".join(replies))
            self.awaiting = True
        elif chunk:
            self.awaiting = False

    def unread(self):
        """Whether the terminal holds output not read yet. Polling the
        terminal first moves on whatever the kernel still holds on its way
        to it, so a no is exact for every write the program has finished."""
        ready, _, _ = select.select([self.master], [], [], 0)
        return bool(ready)

    def screen_dump(self):
        """The screen's text as the user sees it, for failure messages."""
        return "\n".join(self.screen.row_text(r).rstrip() for r in range(ROWS))

    def timed_out(self, what):
        return Timeout("timed out after %gs waiting for %s; the screen:\n%s"
                       % (LIMIT, what, self.screen_dump()))

    def wait_until(self, done, what):
        end = time.monotonic() + LIMIT
        while not done():
            left = end - time.monotonic()
            if left <= 0:
                raise self.timed_out(what)
            self.pump(min(left, 0.05))

    def wait_text(self, text):
        self.wait_until(lambda: text in self.screen.text(), repr(text))

    def wait_gone(self, text):
        self.wait_until(lambda: text not in self.screen.text(), "%r to go" % text)

    def wait_settled(self, state, what):
        """Waits until the job is in `state` (a letter as process_state
        gives it) and every byte it wrote has been read. "S": asleep,
        waiting for a key, with its picture complete; "T": stopped."""
        self.wait_until(lambda: self.process_state() == state and not self.unread() and not self.awaiting, what)

    def wait_idle(self):
        self.wait_settled("S", "the program to finish drawing and wait for a key")

    def wait_exit(self):
        """The exit status, shell style, once everything the program wrote is read."""
        self.wait_until(lambda: self.status is not None and not self.unread(), "the program to end")
        return describe(self.status)

    def process_state(self):
        """The job's state letter from /proc (R, S, T, ...), or None once reaped."""
        try:
            with open("/proc/%d/stat" % self.pid) as f:
                return f.read().rsplit(")", 1)[1].split()[0]
        except (FileNotFoundError, ProcessLookupError):
            return None

    def kill(self, sig):
        if self.status is None:
            try:
                os.kill(self.pid, sig)
            except ProcessLookupError:
                pass

    def close(self):
        if self.status is None and self.pid:
            self.kill(signal.SIGKILL)
            self.kill(signal.SIGCONT)
            try:
                self.wait_until(lambda: self.status is not None, "the killed job")
            except Timeout:
                pass
        try:
            os.waitpid(self.leader, 0)
        except ChildProcessError:
            pass
        for fd in (self.master, self.slave, self.report):
            os.close(fd)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


def run_cases(cases):
    """Runs (description, check) pairs, each check given a folder of its own
    and returning the problems it found; prints the outcome of each. Returns
    the exit status for the whole test."""
    failures = 0
    for what, check in cases:
        folder = tempfile.mkdtemp(prefix="configrw-fault-")
        try:
            problems = check(folder)
        except Timeout as e:
            problems = [str(e)]
        finally:
            shutil.rmtree(folder)
        if problems:
            failures += 1
            print("FAILED: %s:\n  %s" % (what, "\n  ".join(problems)))
        else:
            print("ok: %s" % what)
    if failures:
        print("%d of %d case(s) failed" % (failures, len(cases)))
        return 1
    print("all %d cases passed" % len(cases))
    return 0
