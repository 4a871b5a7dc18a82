"""What stands at the settings file's place, and what a save leaves there,
checked through the real program (the commands, and the editor on its own
terminal):

- only a regular file is ever replaced: a device, FIFO, socket or folder, or
  a link to one, is refused by the editor (leaving is all it offers) and by
  every writing command; a link to a regular file has its target replaced;
- a link another user planted in a folder others may write in is not
  followed, for reading or writing;
- a file the user may not write is refused, naming its mode and owner; root
  saving another user's file keeps its owner and mode;
- a file with several names is written in place: every name shows the save;
- twenty sets started at once queue and all succeed; a lock held by a stuck
  process makes set give up after the time allowed;
- every save that replaces a file keeps its bytes in FILE.bak, restore puts
  them back (twice undoes once), --no-backup keeps none;
- a NUL byte in a line is a finding;
- a file removed since it was read is said to be removed.

usage: file_edges.py CONFIGRW
"""

import fcntl
import functools
import os
import pwd
import shutil
import socket
import stat
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from editor_places import CFG, ENTER, ESC, SAMPLE, in_screen, place_file  # noqa: E402
from ptyjob import Job, editor_env, run_cases  # noqa: E402

BAK = CFG + ".bak"
ROOT = os.geteuid() == 0
NOBODY = pwd.getpwnam("nobody")

# SAMPLE with Logoff Fail turned to No, as in_screen and Esc leave it.
LOGOFF_NO = SAMPLE.replace(b"\r\nYes\r\nNo \r\nUSERS.BBS", b"\r\nNo \r\nNo \r\nUSERS.BBS")
assert LOGOFF_NO != SAMPLE

# One value for every setting, each different from SAMPLE's.
EVERY_SETTING = ["max-sec=11", "ver-sec=61", "flag-a=1111TTTT", "flag-b=0000TTTT", "flag-c=T0T0T0T0",
                 "flag-d=10101010", "allow-ld=Yes", "verify-only=No", "ld-start=22:00", "ld-end=06:00",
                 "modem-init=ATZ1", "dial-prefix=ATDT", "dial-suffix=W", "modem-delay=100", "dial-attempts=5",
                 "logoff-fail=No", "allow-dupes=Yes", "language=Francais", "message-brd=150",
                 "dupe-checks=Internal"]


def read(path):
    """The file's bytes; None when there is no file."""
    if not os.path.exists(path):
        return None
    with open(path, "rb") as f:
        return f.read()


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


def run(configrw, folder, *args, user=None, env=None, timeout=30):
    """Runs a command; as `user` (by uid) when given. Returns status, stdout, stderr."""
    argv = [configrw, *args]
    if user is not None:
        argv = [shutil.which("setpriv"), "--reuid=%d" % user.pw_uid, "--regid=%d" % user.pw_gid,
                "--clear-groups", *argv]
    full_env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LANG": "C.UTF-8", **(env or {})}
    r = subprocess.run(argv, cwd=folder, env=full_env, stdin=subprocess.DEVNULL, capture_output=True,
                       timeout=timeout)
    return r.returncode, r.stdout.decode("utf-8", "replace"), r.stderr.decode("utf-8", "replace")


def runnable_copy(configrw):
    """The binary where an unprivileged user may run it."""
    binary = os.path.join(tempfile.mkdtemp(prefix="configrw-bin-"), "configrw")
    shutil.copy(configrw, binary)
    os.chmod(os.path.dirname(binary), 0o755)
    return binary


def expect(problems, what, ok):
    if not ok:
        problems.append(what)


def get(configrw, folder, name, **kw):
    return run(configrw, folder, "get", name, **kw)[1].strip()


# -- only a regular file is replaced ------------------------------------------

def make_node(kind, path):
    """A node of `kind` at `path`; a device is a null device of the test's
    own (root only), never the system's."""
    if kind == "device":
        os.mknod(path, stat.S_IFCHR | 0o666, os.makedev(1, 3))
    elif kind == "FIFO":
        os.mkfifo(path)
    elif kind == "socket":
        s = socket.socket(socket.AF_UNIX)
        s.bind(path)
        s.close()
    elif kind == "folder":
        os.mkdir(path)


def node_kinds():
    return (["device"] if ROOT else []) + ["FIFO", "socket", "folder"]


def same_kind(path, kind):
    mode = os.lstat(path).st_mode
    return {"device": stat.S_ISCHR, "FIFO": stat.S_ISFIFO, "socket": stat.S_ISSOCK, "folder": stat.S_ISDIR}[kind](mode)


def not_regular_commands(configrw, folder):
    problems = []
    for kind in node_kinds():
        for linked in (False, True):
            case = os.path.join(folder, kind + ("-linked" if linked else ""))
            os.mkdir(case)
            node = os.path.join(case, "node" if linked else CFG)
            make_node(kind, node)
            if linked:
                os.symlink("node", os.path.join(case, CFG))
            write(os.path.join(case, BAK), SAMPLE)
            for args in (["set", "max-sec=12"], ["restore"]):
                what = "%s%s, %s" % (kind, " behind a link" if linked else "", args[0])
                status, _, err = run(configrw, case, *args)
                expect(problems, "%s: status %d, expected 1 (%r)" % (what, status, err), status == 1)
                expect(problems, "%s: the %s was replaced" % (what, kind), same_kind(node, kind))
            if linked:
                expect(problems, "%s: the link was replaced" % kind, os.path.islink(os.path.join(case, CFG)))
    return problems


def not_regular_editor(configrw, folder):
    """A link to a device (a FIFO where a device cannot be made): the notice
    says no save can go there; EXIT/Save offers leaving only."""
    kind = "device" if ROOT else "FIFO"
    os.mkdir(os.path.join(folder, "dev"))
    node = os.path.join(folder, "dev", "null")
    make_node(kind, node)
    os.symlink("dev/null", os.path.join(folder, CFG))
    problems = []
    with Job([configrw], folder, editor_env("xterm-256color", "C.UTF-8")) as job:
        job.wait_text("not a regular file. The values")
        job.wait_text("saved there.")
        job.send(" ")
        job.wait_gone("could not be read")
        job.send("e")
        job.wait_text("Cannot save RINGWARD.CFG")
        job.wait_text("Esc: leave without saving")
        if "Enter" in job.screen.text() or "try again" in job.screen.text():
            problems.append("the box offers more than leaving")
        job.send(ENTER)
        job.wait_idle()
        job.send(ESC)
        status = job.wait_exit()
        expect(problems, "Esc gave status %d, expected 1" % status, status == 1)
        expect(problems, "never said why on standard error",
               b"dev/null is " in bytes(job.output) and b"the settings cannot be saved there" in bytes(job.output))
    expect(problems, "the %s was replaced" % kind, same_kind(node, kind))
    return problems


def link_to_regular(configrw, folder):
    os.mkdir(os.path.join(folder, "real"))
    target = os.path.join(folder, "real", "NODE1.CFG")
    write(target, SAMPLE)
    os.symlink("real/NODE1.CFG", os.path.join(folder, CFG))
    problems = []
    status, _, err = run(configrw, folder, "set", "max-sec=12")
    expect(problems, "set through a link: status %d (%r)" % (status, err), status == 0)
    expect(problems, "the link was not kept", os.path.islink(os.path.join(folder, CFG)))
    expect(problems, "the target does not hold the value", get(configrw, folder, "max-sec") == "12")
    expect(problems, "no backup beside the target holding the old bytes",
           os.path.exists(target + ".bak") and read(target + ".bak") == SAMPLE)
    expect(problems, "a backup beside the link", not os.path.lexists(os.path.join(folder, BAK)))
    return problems


# -- links in a folder others may write in (root only) ------------------------

def planted_links(configrw, folder):
    """A victim file of root's, and links to it in folders of each kind,
    owned by root or by another user: which are followed."""
    victim = os.path.join(folder, "victim")
    problems = []
    cases = [  # folder mode, link owned by nobody, followed
        (0o1777, True, False),
        (0o0777, True, False),
        (0o0775, True, False),
        (0o1777, False, True),
        (0o0755, True, True),
    ]
    for number, (mode, planted, followed) in enumerate(cases):
        what = "a link owned by %s in a %04o folder" % ("nobody" if planted else "root", mode)
        write(victim, SAMPLE)
        shared = os.path.join(folder, "shared%d" % number)
        os.mkdir(shared)
        os.chmod(shared, mode)
        link = os.path.join(shared, CFG)
        os.symlink(victim, link)
        if planted:
            os.lchown(link, NOBODY.pw_uid, NOBODY.pw_gid)
        status, _, err = run(configrw, shared, "set", "max-sec=12")
        if followed:
            expect(problems, "%s: set gave %d (%r)" % (what, status, err), status == 0)
            expect(problems, "%s: the victim was not written" % what, read(victim) != SAMPLE)
            continue
        expect(problems, "%s: set gave status %d, expected 1" % (what, status), status == 1)
        expect(problems, "%s: the message does not name the link and its owner: %r" % (what, err),
               "%s is a link owned by nobody" % CFG in err)
        expect(problems, "%s: the victim was written" % what, read(victim) == SAMPLE)
        status, out, err = run(configrw, shared, "get", "max-sec")
        expect(problems, "%s: get read through it (%d, %r)" % (what, status, out), status == 1)
    return problems


# -- permissions (root only: as nobody) -----------------------------------------

def not_writable(configrw, folder):
    binary = runnable_copy(configrw)
    os.chown(folder, NOBODY.pw_uid, NOBODY.pw_gid)  # nobody may write the folder...
    path = os.path.join(folder, CFG)
    write(path, SAMPLE)
    os.chmod(path, 0o444)  # ...but not root's file
    problems = []
    status, _, err = run(binary, folder, "set", "max-sec=12", user=NOBODY)
    expect(problems, "set gave status %d, expected 1" % status, status == 1)
    expect(problems, "set does not name the mode and owner: %r" % err,
           "RINGWARD.CFG is not writable for you (mode 0444, owner root)" in err)
    as_nobody = [shutil.which("setpriv"), "--reuid=%d" % NOBODY.pw_uid, "--regid=%d" % NOBODY.pw_gid,
                 "--clear-groups", binary]
    with Job(as_nobody, folder, editor_env("xterm-256color", "C.UTF-8")) as job:
        in_screen(job)
        job.send(ESC)
        job.wait_gone("Logoff Fail")
        job.send("e")
        job.wait_text("Cannot save RINGWARD.CFG")
        job.wait_text("is not writable for you (mode 0444,")
        job.wait_text("owner root)")
        job.send(ESC)
        status = job.wait_exit()
        expect(problems, "the editor left with status %d, expected 1" % status, status == 1)
    expect(problems, "the file was replaced", read(path) == SAMPLE and os.stat(path).st_uid == 0)
    return problems


def owner_kept(configrw, folder):
    """Root saving a sysop's file: the file and its backup stay the sysop's."""
    path = os.path.join(folder, CFG)
    write(path, SAMPLE)
    os.chown(path, NOBODY.pw_uid, NOBODY.pw_gid)
    os.chmod(path, 0o640)
    problems = []
    status, _, err = run(configrw, folder, "set", "max-sec=12")
    expect(problems, "set gave %d (%r)" % (status, err), status == 0)
    for name in (CFG, BAK):
        if read(os.path.join(folder, name)) is None:
            problems.append("no %s" % name)
            continue
        st = os.stat(os.path.join(folder, name))
        expect(problems, "%s is %d:%d %04o" % (name, st.st_uid, st.st_gid, stat.S_IMODE(st.st_mode)),
               (st.st_uid, st.st_gid, stat.S_IMODE(st.st_mode)) == (NOBODY.pw_uid, NOBODY.pw_gid, 0o640))
    return problems


# -- hard links ----------------------------------------------------------------

def hard_links(configrw, folder):
    path = os.path.join(folder, CFG)
    other = os.path.join(folder, "NODE2.CFG")
    write(path, SAMPLE)
    os.link(path, other)
    problems = []
    status, _, err = run(configrw, folder, "set", "max-sec=12")
    expect(problems, "set gave %d (%r)" % (status, err), status == 0)
    expect(problems, "the other name lost the file", os.stat(path).st_ino == os.stat(other).st_ino)
    expect(problems, "the other name holds %r" % read(other)[:12], read(other) == read(path) != SAMPLE)
    expect(problems, "the backup is not the old file", read(os.path.join(folder, BAK)) == SAMPLE)
    status, _, _ = run(configrw, folder, "restore")
    expect(problems, "restore did not reach the other name", status == 0 and read(other) == SAMPLE)
    return problems


# -- several writers -------------------------------------------------------------

def queue(configrw, folder):
    write(os.path.join(folder, CFG), SAMPLE)
    problems = []
    started = time.monotonic()
    jobs = [subprocess.Popen([configrw, "set", a], cwd=folder, stdin=subprocess.DEVNULL,
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE) for a in EVERY_SETTING]
    results = [(j.wait(timeout=60), j.stderr.read().decode()) for j in jobs]
    took = time.monotonic() - started
    for a, (status, err) in zip(EVERY_SETTING, results):
        expect(problems, "set %s gave %d: %r" % (a, status, err), status == 0)
    for a in EVERY_SETTING:
        name, value = a.split("=", 1)
        got = get(configrw, folder, name)
        expect(problems, "%s holds %r, not %r" % (name, got, value), got.startswith(value))
    print("  %d sets started together ended in %.0f ms" % (len(jobs), took * 1000))
    return problems


def stuck_lock(configrw, folder):
    write(os.path.join(folder, CFG), SAMPLE)
    problems = []
    held = os.open(folder, os.O_RDONLY)
    fcntl.flock(held, fcntl.LOCK_EX)
    try:
        started = time.monotonic()
        status, _, err = run(configrw, folder, "set", "max-sec=12", env={"CONFIGRW_LOCK_WAIT": "1"}, timeout=20)
        took = time.monotonic() - started
    except subprocess.TimeoutExpired:
        return ["set waited on past 20 s"]
    finally:
        os.close(held)
    expect(problems, "status %d, expected 1" % status, status == 1)
    expect(problems, "gave up after %.1f s, not about 1 s" % took, 0.9 <= took < 5)
    expect(problems, "never said it waits: %r" % err, "waiting for it (at most 1 s)" in err)
    expect(problems, "never said it gave up: %r" % err, "too long" in err)
    expect(problems, "the file was written", read(os.path.join(folder, CFG)) == SAMPLE)
    return problems


# -- backups and restore -----------------------------------------------------------

def backup_and_restore(configrw, folder):
    path, bak = os.path.join(folder, CFG), os.path.join(folder, BAK)
    write(path, SAMPLE)
    os.chmod(path, 0o604)
    problems = []
    run(configrw, folder, "set", "max-sec=12")
    first = read(path)
    if read(bak) is None:
        return problems + ["a save kept no backup"]
    expect(problems, "the backup is not the replaced file", read(bak) == SAMPLE)
    expect(problems, "the backup's mode is %o" % os.stat(bak).st_mode, stat.S_IMODE(os.stat(bak).st_mode) == 0o604)
    run(configrw, folder, "set", "max-sec=12")  # changes nothing
    expect(problems, "a save that changed nothing wrote a backup", read(bak) == SAMPLE)
    for round_, (now, kept) in enumerate([(SAMPLE, first), (first, SAMPLE)]):
        status, out, err = run(configrw, folder, "restore")
        expect(problems, "restore %d gave %d (%r)" % (round_ + 1, status, err), status == 0)
        expect(problems, "restore %d: file or backup wrong" % (round_ + 1), read(path) == now and read(bak) == kept)
    os.remove(bak)
    status, _, err = run(configrw, folder, "restore")
    expect(problems, "restore with no backup: %d %r" % (status, err), status == 1 and "does not exist" in err)
    os.symlink(os.path.join(folder, "elsewhere"), bak)
    write(os.path.join(folder, "elsewhere"), LOGOFF_NO)
    status, _, err = run(configrw, folder, "restore")
    expect(problems, "restore through a backup that is a link: %d %r" % (status, err),
           status == 1 and read(path) == first)
    os.remove(bak)
    run(configrw, folder, "set", "max-sec=13", "--no-backup")
    expect(problems, "--no-backup kept a backup", not os.path.lexists(bak))
    return problems


def editor_backup(configrw, folder, no_backup):
    place_file(folder, SAMPLE)
    problems = []
    with Job([configrw] + (["--no-backup"] if no_backup else []), folder,
             editor_env("xterm-256color", "C.UTF-8")) as job:
        in_screen(job)
        job.send(ESC)
        job.wait_gone("Logoff Fail")
        job.send("e")
        status = job.wait_exit()
        expect(problems, "EXIT/Save gave %d" % status, status == 0)
    expect(problems, "the file was not saved", read(os.path.join(folder, CFG)) == LOGOFF_NO)
    bak = os.path.join(folder, BAK)
    if no_backup:
        expect(problems, "--no-backup kept a backup", not os.path.lexists(bak))
    else:
        expect(problems, "no backup of the replaced file", os.path.exists(bak) and read(bak) == SAMPLE)
    return problems


# -- what a file holds, and what became of it ---------------------------------------

def nul_byte(configrw, folder):
    data = SAMPLE.split(b"\r\n")
    data[2] = b"AT\0DP"
    write(os.path.join(folder, CFG), b"\r\n".join(data))
    problems = []
    status, out, _ = run(configrw, folder, "check")
    finding = "RINGWARD.CFG:3: modem-init: holds a NUL byte at column 3; only what precedes it is used"
    expect(problems, "check gave %d: %r" % (status, out), status == 1 and finding in out)
    status, _, err = run(configrw, folder, "set", "max-sec=12")
    expect(problems, "set says nothing of the NUL: %r" % err, status == 0 and "NUL byte" in err)
    return problems


def removed(configrw, folder):
    place_file(folder, SAMPLE)
    problems = []
    with Job([configrw], folder, editor_env("xterm-256color", "C.UTF-8")) as job:
        in_screen(job)
        job.send(ESC)
        job.wait_gone("Logoff Fail")
        os.remove(os.path.join(folder, CFG))
        job.send("e")
        job.wait_text("it was removed since it was read")
        job.send(ESC)
        status = job.wait_exit()
        expect(problems, "Esc gave status %d, expected 1" % status, status == 1)
    expect(problems, "the removed file came back", not os.path.lexists(os.path.join(folder, CFG)))
    return problems


def main():
    configrw = os.path.abspath(sys.argv[1])
    cases = [
        ("a device, FIFO, socket or folder is never replaced by a command", not_regular_commands),
        ("a link to a device: the editor offers leaving only", not_regular_editor),
        ("a link to a regular file: the target replaced, the link kept", link_to_regular),
        ("a file with two names is written in place", hard_links),
        ("twenty sets at once queue and all succeed", queue),
        ("a stuck lock: set gives up after the time allowed", stuck_lock),
        ("every save keeps a backup; restore twice undoes once", backup_and_restore),
        ("the editor keeps a backup", functools.partial(editor_backup, no_backup=False)),
        ("the editor with --no-backup keeps none", functools.partial(editor_backup, no_backup=True)),
        ("a NUL byte in a line is a finding", nul_byte),
        ("a file removed since it was read is said to be removed", removed),
    ]
    if ROOT:
        cases += [
            ("links planted in folders others may write in are not followed", planted_links),
            ("a file the user may not write is refused, naming mode and owner", not_writable),
            ("root saving a sysop's file keeps its owner and mode, and the backup's", owner_kept),
        ]
    return run_cases([(what, functools.partial(check, configrw)) for what, check in cases])


if __name__ == "__main__":
    sys.exit(main())
