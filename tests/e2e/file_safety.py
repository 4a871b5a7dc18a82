"""The settings file is never lost, never silently replaced, never silently
misread, checked through the real program on its own terminal:

- a file that cannot be read (no read permission, as an unprivileged user) is
  named at start-up and EXIT/Save asks before replacing it;
- a FIFO in its place neither hangs the program nor stops Ctrl-C;
- a file-size limit (ulimit -f 0) makes the save fail with its reason, the
  terminal given back, no temporary file left;
- a folder the user cannot write in is named in the reason, and the file is
  not written in place instead;
- two copies saving one after the other, and at the same instant: exactly one
  replaces the file, keeping what it replaced as the backup; the other is told
  and leaves the file as the first left it;
- any other signal whose default action ends a program gives the terminal back.

usage: file_safety.py CONFIGRW
"""

import functools
import os
import pwd
import resource
import shutil
import signal
import stat
import sys
import tempfile

# The helpers beside this file are imported without leaving compiled copies
# in the source tree, however the test is started.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from editor_places import CFG, CTRL_C, ENTER, ESC, SAMPLE, at_menu, check_file_kept, in_screen, place_file  # noqa: E402
from ptyjob import Job, editor_env, run_cases  # noqa: E402

# A line of SAMPLE that in_screen turns over, and the same for the other copy.
LOGOFF_NO = SAMPLE.replace(b"\r\nYes\r\nNo \r\nUSERS.BBS", b"\r\nNo \r\nNo \r\nUSERS.BBS")
DUPES_YES = SAMPLE.replace(b"\r\nYes\r\nNo \r\nUSERS.BBS", b"\r\nYes\r\nYes\r\nUSERS.BBS")
assert LOGOFF_NO != SAMPLE and DUPES_YES != SAMPLE


def env():
    return editor_env("xterm-256color", "C.UTF-8")


def read(path):
    with open(path, "rb") as f:
        return f.read()


def restored(job, problems):
    """The terminal as the program found it."""
    if job.stty() != job.stty_before:
        problems.append("the terminal settings were not restored")
    if job.screen.on_alt:
        problems.append("the alternate screen is still up")
    if not job.screen.cursor_visible:
        problems.append("the cursor is still hidden")


def only_the_file(folder, problems, backup=None):
    """Nothing but the settings file in the folder, and its backup holding
    `backup` when a save replaced it: no temporary file left."""
    expected = [CFG] if backup is None else [CFG, CFG + ".bak"]
    if sorted(os.listdir(folder)) != expected:
        problems.append("the folder holds %s" % sorted(os.listdir(folder)))
    elif backup is not None and read(os.path.join(folder, CFG + ".bak")) != backup:
        problems.append("the backup does not hold the file the save replaced")


def said(job, text, problems):
    if text.encode() not in bytes(job.output):
        problems.append("never said %r" % text)


def leave_unsaved(job, box_title, shown, reason, problems):
    """EXIT/Save, the box that says why the file was not saved (its title
    and the start of the reason), then Esc: status 1, the whole reason on
    standard error, the terminal given back."""
    job.send("e")
    job.wait_text(box_title)
    job.wait_text(shown)
    job.send(ESC)
    status = job.wait_exit()
    if status != 1:
        problems.append("Esc gave status %d, expected 1" % status)
    said(job, "configrw: RINGWARD.CFG was not saved: " + reason, problems)
    restored(job, problems)


# -- running as an unprivileged user, where permissions must count ------------

UNPRIVILEGED = "nobody"


def as_user(configrw, folder):
    """The command that runs the program as an unprivileged user (root would
    read and write regardless of the modes). The binary is copied where that
    user may run it; the folder and the settings file become that user's."""
    if os.geteuid() != 0:
        return [configrw]
    user = pwd.getpwnam(UNPRIVILEGED)
    binary = os.path.join(tempfile.mkdtemp(prefix="configrw-bin-"), "configrw")
    shutil.copy(configrw, binary)
    os.chmod(os.path.dirname(binary), 0o755)
    os.chown(folder, user.pw_uid, user.pw_gid)
    os.chown(os.path.join(folder, CFG), user.pw_uid, user.pw_gid)
    return [shutil.which("setpriv"), "--reuid=%d" % user.pw_uid, "--regid=%d" % user.pw_gid,
            "--clear-groups", binary]


def unreadable(configrw, folder):
    place_file(folder, SAMPLE)
    path = os.path.join(folder, CFG)
    argv = as_user(configrw, folder)
    os.chmod(path, 0)
    problems = []
    with Job(argv, folder, env()) as job:
        job.wait_text("RINGWARD.CFG could not be read")
        job.wait_text("Permission denied. The values shown are")
        job.send(" ")
        job.wait_gone("could not be read")
        leave_unsaved(job, "RINGWARD.CFG was not saved", "it could not be read when it was opened",
                      "it could not be read when it was opened (Permission denied)", problems)
    os.chmod(path, 0o600)
    check_file_kept(folder, SAMPLE, problems)
    return problems


def fifo(configrw, folder):
    """Nothing writes to the FIFO, so an ordinary open would wait for ever."""
    path = os.path.join(folder, CFG)
    os.mkfifo(path)
    problems = []
    with Job([configrw], folder, env()) as job:
        job.wait_text("it is a FIFO, not a regular file")
        job.send(CTRL_C)  # while the notice stands
        status = job.wait_exit()
        if status != 130:
            problems.append("Ctrl-C gave status %d, expected 130" % status)
        restored(job, problems)
    if not stat.S_ISFIFO(os.lstat(path).st_mode):
        problems.append("the FIFO was replaced")
    return problems


def file_size_limit(configrw, folder):
    place_file(folder, SAMPLE)
    problems = []
    limits = resource.getrlimit(resource.RLIMIT_FSIZE)
    resource.setrlimit(resource.RLIMIT_FSIZE, (0, limits[1]))
    try:
        job = Job([configrw], folder, env())  # inherits the limit: ulimit -f 0
    finally:
        resource.setrlimit(resource.RLIMIT_FSIZE, limits)
    with job:
        logoff_changed(job)
        leave_unsaved(job, "Cannot save RINGWARD.CFG", "File too large", "File too large", problems)
    check_file_kept(folder, SAMPLE, problems)
    only_the_file(folder, problems)
    return problems


def folder_not_writable(configrw, folder):
    place_file(folder, SAMPLE)
    path = os.path.join(folder, CFG)
    argv = as_user(configrw, folder)
    os.chmod(path, 0o644)
    os.chmod(folder, 0o555)
    problems = []
    try:
        with Job(argv, folder, env()) as job:
            logoff_changed(job)
            leave_unsaved(job, "Cannot save RINGWARD.CFG", "cannot create a file in",
                          "cannot create a file in %s: Permission denied" % os.path.realpath(folder), problems)
    finally:
        os.chmod(folder, 0o755)
    check_file_kept(folder, SAMPLE, problems)
    only_the_file(folder, problems)
    return problems


# -- two copies of the editor in one folder ------------------------------------

def dupes_changed(job):
    """Behavior open, Allow Dupes turned from No to Yes, back at the menu."""
    at_menu(job)
    job.send("b")
    job.wait_text("Allow Dupes:No ")
    job.send("\x1b[B" + ENTER)
    job.wait_text("Allow Dupes:Yes")
    job.send(ESC)
    job.wait_gone("Allow Dupes")


def logoff_changed(job):
    in_screen(job)
    job.send(ESC)
    job.wait_gone("Logoff Fail")


def one_after_the_other(configrw, folder):
    place_file(folder, SAMPLE)
    problems = []
    with Job([configrw], folder, env()) as a, Job([configrw], folder, env()) as b:
        logoff_changed(a)
        dupes_changed(b)
        a.send("e")
        if a.wait_exit() != 0:
            problems.append("the first copy's save failed")
        b.send("e")
        b.wait_text("it was changed by another program since it was")
        if read(os.path.join(folder, CFG)) != LOGOFF_NO:
            problems.append("the second copy wrote before it was asked")
        b.send(ESC)
        if b.wait_exit() != 1:
            problems.append("the second copy did not end with status 1")
        said(b, "was not saved: it was changed by another program since it was read", problems)
    if read(os.path.join(folder, CFG)) != LOGOFF_NO:
        problems.append("the file does not hold the first copy's change")
    only_the_file(folder, problems, backup=SAMPLE)
    return problems


def at_the_same_instant(configrw, folder):
    place_file(folder, SAMPLE)
    problems = []
    with Job([configrw], folder, env()) as a, Job([configrw], folder, env()) as b:
        logoff_changed(a)
        dupes_changed(b)
        a.wait_idle()
        b.wait_idle()
        a.send("e")
        b.send("e")
        saved, held = [], []
        for job, values in ((a, LOGOFF_NO), (b, DUPES_YES)):
            job.wait_until(lambda: job.status is not None or "another program" in job.screen.text(),
                           "the save to end or be held back")
            (saved if job.status is not None else held).append((job, values))
        if len(saved) != 1 or len(held) != 1:
            return ["%d copies saved, %d were held back" % (len(saved), len(held))]
        (winner, theirs), (loser, _) = saved[0], held[0]
        if winner.wait_exit() != 0:
            problems.append("the copy that saved did not end with status 0")
        said(winner, "Configuration complete", problems)
        if read(os.path.join(folder, CFG)) != theirs:
            problems.append("the file does not hold the values of the copy that said it saved")
        loser.send(ESC)
        if loser.wait_exit() != 1:
            problems.append("the copy held back did not end with status 1")
    only_the_file(folder, problems, backup=SAMPLE)
    return problems


# -- every other signal whose default action ends the program ------------------

FATAL = [signal.SIGPIPE, signal.SIGALRM, signal.SIGUSR1, signal.SIGUSR2, signal.SIGXFSZ, signal.SIGXCPU,
         signal.SIGPROF, signal.SIGVTALRM, signal.SIGPOLL, signal.SIGSYS, signal.SIGTRAP, signal.SIGPWR,
         signal.SIGSTKFLT, signal.SIGABRT, signal.SIGRTMIN, signal.SIGRTMAX]


def fatal_signal(configrw, folder, sig):
    place_file(folder, SAMPLE)
    problems = []
    with Job([configrw], folder, env()) as job:
        logoff_changed(job)
        job.wait_idle()
        job.kill(sig)
        job.wait_exit()
        if not os.WIFSIGNALED(job.status) or os.WTERMSIG(job.status) != sig:
            problems.append("did not die of the signal: wait status %#x" % job.status)
        restored(job, problems)
    check_file_kept(folder, SAMPLE, problems)
    return problems


def main():
    configrw = os.path.abspath(sys.argv[1])
    resource.setrlimit(resource.RLIMIT_CORE, (0, 0))  # no core files from the signals
    cases = [
        ("a file that cannot be read", unreadable),
        ("a FIFO in the file's place", fifo),
        ("a file-size limit of 0", file_size_limit),
        ("a folder the user cannot write in", folder_not_writable),
        ("two copies saving one after the other", one_after_the_other),
    ]
    cases += [("two copies saving at the same instant, round %d" % (i + 1), at_the_same_instant)
              for i in range(10)]
    cases += [("%s at the menu" % signal.Signals(sig).name if sig in signal.Signals.__members__.values()
               else "signal %d at the menu" % sig, functools.partial(fatal_signal, sig=sig)) for sig in FATAL]
    return run_cases([(what, functools.partial(check, configrw)) for what, check in cases])


if __name__ == "__main__":
    sys.exit(main())
