"""SIGKILL at random moments around EXIT/Save, many times over.

Each run loads the settings file, turns four Yes/No values over on the Long
Distance and Behavior screens and presses E to save; the process is killed
after a random delay drawn across the time a save takes. Contents A and B
differ exactly in those four values, so after every run the file must be
A or B byte for byte: the old one when the kill came first, the new one
otherwise. It must never be empty, missing or a mix, and the folder may
hold nothing but the file, its backup (whole: A or B, and after a finished
save the bytes that save replaced) and at most the killed save's temporary
files (named after the file or the backup, the process and a count), which
the next finished save must take away.

With --hard-link the file has a second name, so that each save writes it in
place after its backup: both names must show the same file, A or B, after
every run.

usage: fault_kill_save.py CONFIGRW [ITERATIONS] [SECONDS] [--hard-link]
"""

import os
import random
import shutil
import signal
import statistics
import sys
import tempfile
import time

# The helpers beside this file are imported without leaving compiled copies
# in the source tree, however the test is started.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from editor_places import CFG, DOWN, ENTER, ESC, SAMPLE  # noqa: E402
from ptyjob import Job, Timeout, editor_env  # noqa: E402

TMP = CFG + ".tmp"
BAK = CFG + ".bak"
SECOND_NAME = "NODE2.CFG"  # the file's other name with --hard-link
HARD_LINK = "--hard-link" in sys.argv
if HARD_LINK:
    sys.argv.remove("--hard-link")
KEPT = {CFG, BAK} | ({SECOND_NAME} if HARD_LINK else set())


def is_temporary(name):
    """A save's temporary file, of the file or its backup: the old fixed name
    or a per-save one."""
    return any(name == t or name.startswith(t + "-") for t in (TMP, BAK + ".tmp"))


def temporaries(names):
    return sorted(n for n in names if is_temporary(n))


def with_lines(data, changes):
    """The file `data` with some of its lines (numbered from 1) replaced."""
    lines = data.split(b"\r\n")
    for number, text in changes.items():
        lines[number - 1] = text
    return b"\r\n".join(lines)


# Allow LD, Verify Only, Logoff Fail and Allow Dupes turned over.
A = SAMPLE
B = with_lines(SAMPLE, {12: b"Yes", 13: b"No ", 19: b"No ", 20: b"Yes"})
OTHER = {A: B, B: A}


def read(path):
    with open(path, "rb") as f:
        return f.read()


def flip_two(job, key, first_label, second_label, first_value, second_value):
    """Opens a screen with its hot key, turns its first two rows over, leaves."""
    job.send(key)
    job.wait_text(first_label)
    job.send(ENTER)
    job.wait_text(first_label + first_value)
    job.send(DOWN + ENTER)
    job.wait_text(second_label + second_value)
    job.send(ESC)
    job.wait_gone(first_label)


def yes_no(on):
    return "Yes  " if on else "No   "


def change_and_save(configrw, folder, old, kill_after=None):
    """One run. Returns (how it ended, seconds from E to the end, to the first byte after E)."""
    new = OTHER[old]
    with Job([configrw], folder, editor_env("xterm-256color", "C.UTF-8")) as job:
        job.wait_text("XIT/Save")
        flip_two(job, "d", "Allow LD   :", "Verify Only:",
                 yes_no(new == B), yes_no(new == A))
        flip_two(job, "b", "Logoff Fail:", "Allow Dupes:",
                 yes_no(new == A).ljust(9), yes_no(new == B).ljust(9))
        before = len(job.output)
        job.send("e")
        pressed = time.monotonic()
        if kill_after is not None:
            time.sleep(kill_after)
            job.kill(signal.SIGKILL)
        first_byte = []

        def run_over():
            if not first_byte and len(job.output) > before:
                first_byte.append(time.monotonic() - pressed)
            return job.status is not None

        job.wait_until(run_over, "the run to end after E")
        ended = time.monotonic() - pressed
        status = job.status
    if os.WIFEXITED(status) and os.WEXITSTATUS(status) == 0:
        how = "finished"
    elif os.WIFSIGNALED(status) and os.WTERMSIG(status) == signal.SIGKILL:
        how = "killed"
    else:
        how = "status %d" % status
    return how, ended, first_byte[0] if first_byte else None


class Tally:
    def __init__(self):
        self.failures = []
        self.counts = {}

    def count(self, what):
        self.counts[what] = self.counts.get(what, 0) + 1

    def fail(self, what):
        self.failures.append(what)
        if len(self.failures) <= 10:
            print("FAILED: " + what)


def check_folder(folder, old, how, stale_before, run, tally):
    """The file and what lies beside it after one run. Returns the file's bytes."""
    names = set(os.listdir(folder))
    extra = {n for n in names if n not in KEPT and not is_temporary(n)}
    if extra:
        tally.fail("run %d: unexpected files %s" % (run, sorted(extra)))
    path = os.path.join(folder, CFG)
    if CFG not in names or not os.path.isfile(path) or os.path.islink(path):
        tally.fail("run %d: %s is missing or not a plain file" % (run, CFG))
        if os.path.lexists(path):
            os.remove(path)
        with open(path, "wb") as f:
            f.write(old)
        return old
    now = read(path)
    if HARD_LINK and (os.stat(path).st_ino != os.stat(os.path.join(folder, SECOND_NAME)).st_ino):
        tally.fail("run %d (%s): %s is no longer a name of %s" % (run, how, SECOND_NAME, CFG))
    backup = read(os.path.join(folder, BAK)) if BAK in names else None
    if backup is not None and backup not in OTHER:
        tally.fail("run %d (%s): the backup is neither old nor new: %d bytes" % (run, how, len(backup)))
    if now not in OTHER:
        tally.fail("run %d (%s): %s is neither old nor new: %d bytes %r"
                   % (run, how, CFG, len(now), now[:120]))
        with open(path, "wb") as f:  # the next run starts sound
            f.write(old)
        return old
    if how == "finished":
        if now != OTHER[old]:
            tally.fail("run %d: a finished save left the old contents" % run)
        if backup != old:
            tally.fail("run %d: a finished save did not keep the bytes it replaced as the backup" % run)
        if temporaries(names):
            tally.fail("run %d: a finished save left %s" % (run, temporaries(names)))
        if stale_before:
            tally.count("stale temporary replaced by the next save")
    elif how == "killed":
        tally.count("killed, file old" if now == old else "killed, file new")
        if len(temporaries(names)) > 1:
            tally.fail("run %d: more than one temporary file: %s" % (run, temporaries(names)))
        if temporaries(names):
            tally.count("killed, temporary file left")
    else:
        tally.fail("run %d: ended with %s" % (run, how))
    return now


def plant_stale(folder, kind):
    """Leftovers a killed save could leave, or worse: each must be replaced."""
    tmp = os.path.join(folder, TMP)
    victim = os.path.join(folder, "victim", "target")
    if os.path.lexists(tmp):
        os.remove(tmp)
    if kind == "garbage":
        with open(tmp, "wb") as f:
            f.write(b"half a file\r\nATZ")
        with open(tmp + "-1-0", "wb") as f:
            f.write(b"half another\r\n")
    elif kind == "link":
        os.makedirs(os.path.dirname(victim), exist_ok=True)
        with open(victim, "wb") as f:
            f.write(b"not to be touched\n")
        os.symlink(victim, tmp)
    return victim


def calibrate(configrw, folder, tally):
    """Runs without kills, first over planted leftovers. Gives the time from
    E to the program's first byte after it, which comes once the save is done."""
    old = read(os.path.join(folder, CFG))
    times = []
    for run, stale in enumerate(["garbage", "link", None, None, None, None]):
        victim = plant_stale(folder, stale)
        how, ended, first_byte = change_and_save(configrw, folder, old, None)
        if stale == "link":
            if read(victim) != b"not to be touched\n":
                tally.fail("a save wrote through a planted %s link" % TMP)
            os.remove(victim)
            os.rmdir(os.path.dirname(victim))
        if how != "finished":
            tally.fail("calibration run %d ended: %s" % (run, how))
        old = check_folder(folder, old, how, stale is not None, -run, tally)
        times.append(first_byte if first_byte is not None else ended)
    return statistics.median(times)


def kill_many(configrw, folder, iterations, budget, rng, tally):
    started = time.monotonic()
    save_time = calibrate(configrw, folder, tally)
    # Kills spread from the key press to well past the end of a save.
    window = 1.5 * save_time
    print("E to the end of the save takes %.2f ms (median); kills within %.2f ms of E"
          % (save_time * 1000, window * 1000))

    old = read(os.path.join(folder, CFG))
    runs = 0
    while runs < iterations and time.monotonic() - started < budget:
        stale = bool(temporaries(os.listdir(folder)))
        how, _, _ = change_and_save(configrw, folder, old, rng.uniform(0, window))
        old = check_folder(folder, old, how, stale, runs, tally)
        tally.count(how)
        runs += 1

    # One last save with no kill: whatever the kills left, it ends clean.
    how, _, _ = change_and_save(configrw, folder, old, None)
    final = check_folder(folder, old, how, False, runs, tally)
    if set(os.listdir(folder)) != KEPT or final != OTHER[old]:
        tally.fail("the last save did not leave exactly the new %s: %s" % (CFG, sorted(os.listdir(folder))))

    c = tally.counts.get
    print("%d runs in %.1f s: %d killed (file old %d, new %d; temporary file left %d), %d finished "
          "(%d of them over a stale temporary file)"
          % (runs, time.monotonic() - started, c("killed", 0), c("killed, file old", 0),
             c("killed, file new", 0), c("killed, temporary file left", 0), c("finished", 0),
             c("stale temporary replaced by the next save", 0)))
    if runs < min(iterations, 50):
        tally.fail("only %d runs within the time allowed" % runs)
    for outcome in ("killed, file old", "killed, file new"):
        if c("killed", 0) >= 20 and outcome not in tally.counts:
            tally.fail("no run ended '%s': the kills missed the save" % outcome)


def main():
    configrw = os.path.abspath(sys.argv[1])
    iterations = int(sys.argv[2]) if len(sys.argv) > 2 else 300
    budget = float(sys.argv[3]) if len(sys.argv) > 3 else 150.0
    seed = int(os.environ.get("FAULT_SEED", time.time_ns() % 1000000))
    print("seed %d (FAULT_SEED repeats a run)" % seed)
    tally = Tally()
    folder = tempfile.mkdtemp(prefix="configrw-kill-")
    try:
        with open(os.path.join(folder, CFG), "wb") as f:
            f.write(A)
        if HARD_LINK:
            os.link(os.path.join(folder, CFG), os.path.join(folder, SECOND_NAME))
        kill_many(configrw, folder, iterations, budget, random.Random(seed), tally)
    except Timeout as e:
        tally.fail(str(e))
    finally:
        shutil.rmtree(folder)
    if tally.failures:
        print("%d check(s) failed" % len(tally.failures))
        return 1
    print("all checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
