"""The command line's commands against real settings files.

Outputs are compared with small golden files in tests/fixtures/commands; the
JSON is read back with Python's json module and each value compared with the
bytes of its line in the file (decoded as code page 437, the encoding the
JSON's characters stand for); set is followed by get for every setting and
every kind of value; a refused value must leave the file exactly as it was;
the JSON of one node, piped into import on another, makes the same file.
"""
import json
import os
import signal
import subprocess
import sys
import tempfile

# The helpers beside this file are imported without leaving compiled copies
# in the source tree, however the test is started.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ptyjob import Job, Timeout, editor_env  # noqa: E402

CONFIGRW = os.path.abspath(sys.argv[1])
HERE = os.path.dirname(os.path.abspath(__file__))
FIXTURES = os.path.join(HERE, "..", "fixtures")
failures = []


def check(what, ok, detail=""):
    print(("ok: " if ok else "FAILED: ") + what + ("" if ok else "\n  " + detail))
    if not ok:
        failures.append(what)


def fixture(path):
    with open(os.path.join(FIXTURES, path), "rb") as f:
        return f.read()


def run_bytes(folder, *args, locale="C.UTF-8", stdout=subprocess.PIPE, env=None, stdin=b""):
    """Status, standard output and standard error as bytes; `env` adds to the
    environment, `stdin` is what standard input holds."""
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), **({"LANG": locale} if locale else {}), **(env or {})}
    r = subprocess.run([CONFIGRW, *args], cwd=folder, env=env, input=stdin,
                       stdout=stdout, stderr=subprocess.PIPE, timeout=60)
    return r.returncode, (r.stdout or b""), r.stderr


def run(folder, *args, **options):
    status, out, err = run_bytes(folder, *args, **options)
    return status, out, err.decode("utf-8", "replace")


def lines_of(data):
    return data.split(b"\r\n")[:22]


def write(folder, data, name="RINGWARD.CFG"):
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def read(folder, name="RINGWARD.CFG"):
    with open(os.path.join(folder, name), "rb") as f:
        return f.read()


def with_line(data, line, value):
    lines = data.split(b"\r\n")
    lines[line - 1] = value
    return b"\r\n".join(lines)


DEFAULTS = fixture("settings/defaults.cfg")
TOUR = fixture("screens/tour.cfg")


def golden_outputs(folder):
    write(folder, TOUR)
    for args, locale, golden in [
        (["show"], "C.UTF-8", "show_tour.txt"),
        (["show", "--changed"], "C", "show_tour_changed_ascii.txt"),
        (["names"], "C.UTF-8", "names.txt"),
        (["names", "--commands"], "C.UTF-8", "names_commands.txt"),
        (["--help"], "C.UTF-8", "help.txt"),
    ]:
        status, out, err = run(folder, *args, locale=locale)
        check(f"{' '.join(args)} ({locale}) is {golden}", status == 0 and out == fixture("commands/" + golden),
              f"status {status}, stderr {err!r}, output:\n{out.decode('utf-8', 'replace')}")
    write(folder, fixture("settings/distinct.cfg"))
    status, out, err = run(folder, "check")
    check("check names every finding of distinct.cfg, one line each, status 1",
          status == 1 and out == fixture("commands/check_distinct.txt"),
          f"status {status}, output:\n{out.decode('utf-8', 'replace')}")
    write(folder, with_line(DEFAULTS, 6, b"123456789") + b"extra\r\nmore\r\n")
    status, out, _ = run(folder, "check")
    check("check names the line count and a value cut to its capacity",
          status == 1 and out == b"RINGWARD.CFG: 24 lines instead of 22; the lines after line 22 are not kept\n"
                                 b"RINGWARD.CFG:6: max-sec: has 9 characters; the first 6 are kept\n", out.decode())
    write(folder, DEFAULTS)
    status, out, _ = run(folder, "check")
    check("check of the editor's own file is clean, status 0",
          status == 0 and out == b"RINGWARD.CFG: no findings\n", f"status {status}, {out!r}")
    status, out, _ = run(folder, "show", "--changed")
    check("show --changed of the defaults prints nothing", status == 0 and out == b"", f"{status} {out!r}")
    os.remove(os.path.join(folder, "RINGWARD.CFG"))
    status, out, err = run(folder, "show")
    check("show of a missing file shows the defaults, says so and exits 0",
          status == 0 and out == fixture("commands/show_defaults.txt") and "does not exist" in err,
          f"status {status}, stderr {err!r}, output:\n{out.decode()}")
    status, out, _ = run(folder, "check")
    check("check of a missing file says so, status 1", status == 1 and b"does not exist" in out, f"{status} {out!r}")
    check("no command wrote a file", not os.path.exists(os.path.join(folder, "RINGWARD.CFG")))


def json_round_trip(folder):
    every_byte = bytes(b for b in range(1, 256) if b not in (10, 13))
    # Every byte but the line ends, spread over the lines in pieces that fit.
    hostile = DEFAULTS
    at = 0
    for line, cap in [(3, 25), (4, 25), (5, 25), (6, 6), (7, 6), (8, 10), (9, 10), (10, 10), (11, 10),
                      (16, 3), (17, 3), (21, 9), (22, 9), (12, 3), (13, 3), (14, 7), (15, 7), (19, 3),
                      (20, 3), (18, 1)]:
        hostile = with_line(hostile, line, every_byte[at:at + cap])
        at += cap
    hostile = with_line(hostile, 3, b'"\\\t\x7f' + every_byte[at:at + 21])
    for name, data in [("tour.cfg", TOUR), ("distinct.cfg", fixture("settings/distinct.cfg")),
                       ("every byte", hostile)]:
        write(folder, data)
        status, out, err = run(folder, "show", "--json", locale="C")
        try:
            doc = json.loads(out.decode("utf-8"))
        except ValueError as e:
            check(f"show --json of {name} is JSON", False, f"{e}: {out!r}")
            continue
        file_lines, default_lines = lines_of(data), lines_of(DEFAULTS)
        wrong = [n for n, s in doc.items()
                 if s["value"].encode("cp437") != file_lines[s["line"] - 1]
                 or s["default"].encode("cp437") != default_lines[s["line"] - 1]]
        check(f"show --json of {name}: 20 settings, every value and default exactly the file's bytes",
              status == 0 and len(doc) == 20 and not wrong, f"status {status}, wrong: {wrong}")
    write(folder, TOUR)
    _, out, _ = run(folder, "show", "--json", "--changed")
    changed = json.loads(out)
    _, plain, _ = run(folder, "show", "--changed")
    check("show --json --changed holds the settings show --changed lists",
          sorted(changed) == sorted(l.split()[0] for l in plain.decode().splitlines()[1:]), f"{sorted(changed)}")


# name, typed value, stored bytes, what get prints (UTF-8 locale)
ROUND_TRIPS = [
    ("max-sec", "25", b"25", "25"),
    ("ver-sec", "99999", b"99999", "99999"),
    ("flag-a", "1-0T----", b"1\xfe0T\xfe\xfe\xfe\xfe  ", "1■0T■■■■"),
    ("flag-b", "■■■■■■■1", b"\xfe" * 7 + b"1  ", "■■■■■■■1"),
    ("flag-c", "tttttttt", b"TTTTTTTT  ", "TTTTTTTT"),
    ("flag-d", "10101010", b"10101010  ", "10101010"),
    ("allow-ld", "yes", b"Yes", "Yes"),
    ("verify-only", "NO", b"No ", "No"),
    ("ld-start", "22:00", b"22:00", "22:00"),
    ("ld-end", "06:30", b"06:30", "06:30"),
    ("modem-init", "ATZ&F1", b"ATZ&F1|", "ATZ&F1|"),
    ("dial-prefix", "ATD|T", b"ATD|T", "ATD|T"),
    ("dial-suffix", "", b"|", "|"),
    ("modem-init", " AT DT ", b" AT DT |", " AT DT |"),
    ("modem-init", "A" * 24, b"A" * 24 + b"|", "A" * 24 + "|"),
    ("modem-delay", "60", b"60", "60"),
    ("dial-attempts", "5", b"5", "5"),
    ("logoff-fail", "No", b"No ", "No"),
    ("allow-dupes", "no", b"No ", "No"),
    ("language", "francais", b"Francais", "Francais"),
    ("language", "ask", b"ASK     ", "ASK"),
    ("language", "English", b"English ", "English"),
    ("message-brd", "12", b"12", "12"),
    ("dupe-checks", "internal", b"Internal ", "Internal"),
    ("dupe-checks", "USERS.BBS", b"USERS.BBS", "USERS.BBS"),
]


def set_then_get(folder):
    _, names_out, _ = run(folder, "names")
    names = names_out.decode().split()
    check("the round trips cover every setting", sorted(set(n for n, *_ in ROUND_TRIPS)) == sorted(names))
    _, json_out, _ = run(folder, "show", "--json")
    lines = {n: s["line"] for n, s in json.loads(json_out).items()}
    for name, typed, stored, shown in ROUND_TRIPS:
        write(folder, DEFAULTS)
        status, _, err = run(folder, "set", f"{name}={typed}")
        got = read(folder)
        status_get, out, _ = run(folder, "get", name)
        check(f"set {name}={typed!r} stores {stored!r}, get shows {shown!r}",
              status == 0 and got == with_line(DEFAULTS, lines[name], stored)
              and status_get == 0 and out.decode() == shown + "\n",
              f"set status {status} {err!r}, file line {lines_of(got)[lines[name] - 1]!r}, get {out!r}")
    write(folder, DEFAULTS)
    status, _, err = run(folder, "set", "allow-ld=yes", "ld-start=22:00", "flag-a=1-0T----", "--force",
                         "language=francais")
    want = DEFAULTS
    for line, value in [(12, b"Yes"), (14, b"22:00"), (8, b"1\xfe0T\xfe\xfe\xfe\xfe  "), (22, b"Francais")]:
        want = with_line(want, line, value)
    check("several values in one set are all saved", status == 0 and read(folder) == want, f"{status} {err!r}")
    _, out, _ = run(folder, "get", "flag-a", locale="C")
    check("get in an ASCII locale shows stand-ins", out == b"1#0T####\n", repr(out))


# The locale as the environment gives it: LANG, or the variables that
# override it, or none at all.
LOCALES = [{"LANG": "C.UTF-8"}, {"LANG": "C"}, {"LANG": "POSIX"}, {}, {"LANG": "de_DE.ISO-8859-1"},
           {"LANG": "C.UTF-8", "LC_ALL": "C"}, {"LANG": "C", "LC_CTYPE": "en_US.UTF-8"}]
# name, the bytes in the file, and what set stores from what get printed
# where that differs in ASCII: a stand-in that a modem string holds as it is.
GET_SET_GET = [
    ("flag-a", b"1\xfe0T\xfe\xfe\xfe\xfe  ", None),
    ("flag-d", b"\xfe" * 8 + b"  ", None),
    ("flag-b", b"TTTT0000  ", None),
    ("modem-init", b"ATZ&F1|", None),
    ("modem-init", b"AT\x82\xfe|", b"ATe#|"),
    ("dial-suffix", b"|", None),
    ("language", b"Francais", None),
    ("dupe-checks", b"Internal ", None),
    ("ld-start", b"22:00", None),
    ("max-sec", b"25", None),
]


def locale_round_trips(folder):
    """In every locale, set takes back what get prints: the file keeps its
    bytes, and get prints the same again."""
    _, json_out, _ = run(folder, "show", "--json")
    lines = {n: s["line"] for n, s in json.loads(json_out).items()}
    for environment in LOCALES:
        utf8 = "UTF-8" in (environment.get("LC_ALL") or environment.get("LC_CTYPE") or environment.get("LANG") or "")
        for name, stored, from_ascii in GET_SET_GET:
            before = with_line(DEFAULTS, lines[name], stored)
            after = with_line(DEFAULTS, lines[name], from_ascii) if from_ascii and not utf8 else before
            write(folder, before)
            _, printed, _ = run_bytes(folder, "get", name, locale=None, env=environment)
            status, _, err = run_bytes(folder, "set", name.encode() + b"=" + printed.rstrip(b"\n"), locale=None,
                                       env=environment)
            got = read(folder)
            _, again, _ = run_bytes(folder, "get", name, locale=None, env=environment)
            check(f"{environment or 'no locale'}: get {name} prints {printed!r}, set takes it back",
                  status == 0 and got == after and again == printed,
                  f"set status {status} {err!r}, line {lines_of(got)[lines[name] - 1]!r}, get again {again!r}")


REFUSED = [
    (["allow-ld=maybe"], 'allow-ld: "maybe" is not one of Yes, No'),
    (["language=Deutsch"], 'language: "Deutsch" is not one of English, Francais, ASK'),
    (["dupe-checks=users"], 'dupe-checks: "users" is not one of USERS.BBS, Internal'),
    (["flag-a=1-0T"], 'flag-a: "1-0T" is not eight of ■ 1 0 T'),
    (["flag-a=1-0T----x"], 'flag-a: "1-0T----x" is not eight of'),
    (["ld-start=25:00"], 'ld-start: "25:00" is not a time from 00:00 to 23:59 (--force writes it anyway)'),
    (["ld-end=6:30"], 'ld-end: "6:30" is not a time'),
    (["max-sec=abc"], 'max-sec: "abc" is not a number (--force writes it anyway)'),
    (["max-sec=123456", "--force"], 'max-sec: "123456" is longer than 5 characters'),
    (["message-brd=1 2", "--force"], 'message-brd: "1 2" holds a blank'),
    (["verify-only="], 'verify-only: "" is not one of Yes, No'),
    (["dial-attempts=", "--force"], 'dial-attempts: "" is empty'),
    (["modem-init=" + "A" * 25], "is longer than 24 characters"),
    (["modem-init=AT\x07Z"], "holds a control character"),
    (["modem-init=AT€"], "code page 437 does not have"),
    (["allow-ld=yes", "max-sec=12x"], 'max-sec: "12x" is not a number'),
]


def refused_values(folder):
    for args, message in REFUSED:
        write(folder, TOUR)
        before = os.stat(os.path.join(folder, "RINGWARD.CFG"))
        status, _, err = run(folder, "set", *args)
        after = os.stat(os.path.join(folder, "RINGWARD.CFG"))
        check(f"set {' '.join(args)!r} is refused with status 1, naming what is allowed; the file is untouched",
              status == 1 and message in err and "nothing was set" in err and read(folder) == TOUR
              and after.st_mtime_ns == before.st_mtime_ns and after.st_ino == before.st_ino,
              f"status {status}, stderr {err!r}")
    for args, stored_line, stored in [(["ld-start=25:00", "--force"], 14, b"25:00"),
                                      (["--force", "max-sec=abc"], 6, b"abc")]:
        write(folder, DEFAULTS)
        status, _, err = run(folder, "set", *args)
        check(f"set {' '.join(args)} takes the value", status == 0 and read(folder) == with_line(DEFAULTS, stored_line, stored),
              f"{status} {err!r}")


def get_several(folder):
    """get with several names prints what get prints for each, one a line, in
    the order given; a wrong name among them prints no value at all."""
    write(folder, TOUR)
    names = ["ld-end", "flag-a", "allow-ld", "modem-init", "ld-end"]
    for locale in ("C.UTF-8", "C"):
        one_by_one = b"".join(run(folder, "get", name, locale=locale)[1] for name in names)
        status, out, err = run(folder, "get", *names, locale=locale)
        check(f"get {' '.join(names)} ({locale}) prints each value on its line, in order",
              status == 0 and out == one_by_one and len(out.splitlines()) == len(names) and err == "",
              f"status {status}, {out!r}, {err!r}, one by one {one_by_one!r}")
    status, out, err = run(folder, "get", "ld-end", "nosuch", "allow-ld", "carried-1")
    check("get with a wrong name among them: status 2, no value, one line naming the first wrong one",
          status == 2 and out == b"" and len(err.splitlines()) == 1 and "'nosuch'" in err, f"{status} {out!r} {err!r}")
    os.remove(os.path.join(folder, "RINGWARD.CFG"))
    status, out, err = run(folder, "get", "allow-ld", "verify-only")
    check("get of a missing file prints the defaults and says so once",
          status == 0 and out == b"No\nYes\n" and err.count("does not exist") == 1, f"{status} {out!r} {err!r}")


def wrong_usage(folder):
    write(folder, TOUR)
    for args in [["set", "nosuch=1"], ["set", "allow-ld"], ["set"], ["get"], ["get", "allow-ld", "nosuch"],
                 ["get", "carried-1"], ["show", "--force"], ["get", "allow-ld", "--json"], ["frobnicate"],
                 ["check", "extra"], ["-f"], ["set", "allow-ld=yes", "allow-ld=no"], ["--file="], ["import"],
                 ["diff"], ["diff", "a", "b"], ["diff", "x", "--force"],
                 ["-f", "RINGWARD.CFG", "show", "--file", "RINGWARD.CFG"], ["--file=a", "-f", "b", "set", "allow-ld=no"],
                 ["-f", "a", "restore", "--file=b"], ["import", "-", "-f", "a", "-f", "b"],
                 ["--charset=foo"], ["--esc-delay=soon"]]:
        status, out, err = run(folder, *args)
        check(f"{' '.join(args)!r} is wrong usage: status 2, one line on stderr, nothing else",
              status == 2 and out == b"" and len(err.splitlines()) == 1 and read(folder) == TOUR,
              f"status {status}, stderr {err!r}")


def other_files(folder):
    node = os.path.join(folder, "node2")
    os.makedirs(node, exist_ok=True)
    write(folder, DEFAULTS)
    write(node, TOUR)
    for option in (["-f", "node2/RINGWARD.CFG"], ["--file", "node2/RINGWARD.CFG"], ["--file=node2/RINGWARD.CFG"]):
        status, out, _ = run(folder, *option, "get", "ld-start")
        check(f"{option[0]} reads the other file", status == 0 and out == b"22:00\n", f"{status} {out!r}")
    status, _, err = run(folder, "set", "ld-end=07:00", "-f", "node2/RINGWARD.CFG")
    check("set -f FILE (the option after the command) saves that file and only that one",
          status == 0 and read(node) == with_line(TOUR, 15, b"07:00") and read(folder) == DEFAULTS, err)
    status, _, err = run(folder, "-f", "node3/RINGWARD.CFG", "set", "ld-end=07:00")
    check("set into a folder that does not exist fails with status 1", status == 1 and "not saved" in err, err)
    os.remove(os.path.join(folder, "RINGWARD.CFG"))
    status, _, err = run(folder, "set", "allow-ld=yes")
    check("set on a missing file creates it from the defaults",
          status == 0 and read(folder) == with_line(DEFAULTS, 12, b"Yes"), err)
    odd = b"only one line\n"
    write(folder, odd)
    status, _, err = run(folder, "set", "allow-ld=yes")
    check("set on a file the editor did not write says so and saves it as the editor writes it",
          status == 0 and "1 line instead of 22" in err and read(folder) == with_line(with_line(DEFAULTS, 1, b"only one line"), 12, b"Yes"),
          err)


def unreadable(folder):
    os.remove(os.path.join(folder, "RINGWARD.CFG"))
    os.mkdir(os.path.join(folder, "RINGWARD.CFG"))
    for args in (["show"], ["get", "allow-ld"], ["set", "allow-ld=yes"], ["check"]):
        status, out, err = run(folder, *args)
        check(f"{args[0]} of a folder in the file's place fails with status 1 and the reason",
              status == 1 and b"folder" in out + err.encode() and os.path.isdir(os.path.join(folder, "RINGWARD.CFG")),
              f"{status} {out!r} {err!r}")
    os.rmdir(os.path.join(folder, "RINGWARD.CFG"))


def full_output(folder):
    write(folder, DEFAULTS)
    with open("/dev/full", "wb") as full:
        for args in (["--help"], ["--version"], ["show"], ["show", "--json"], ["get", "allow-ld"], ["names"],
                     ["check"]):
            status, _, err = run(folder, *args, stdout=full)
            check(f"{' '.join(args)} > /dev/full fails with status 1", status == 1 and "standard output" in err,
                  f"status {status}, {err!r}")


ESC = "\x1b"
A_FILE_WITH_ESC = with_line(DEFAULTS, 12, b"Y\x1bs")
# what, arguments, the settings file written first (name, bytes), locale,
# status, and the message expected on standard error ("err") or output.
MESSAGES = [
    ("a control byte in a value", ["set", "modem-init=AT" + ESC + "[2J"], None, "C.UTF-8", 1,
     "err", 'configrw: modem-init: "AT\\e[2J" holds a control character\n'),
    ("a long value", ["set", "max-sec=" + "9" * 100000], None, "C.UTF-8", 1,
     "err", 'configrw: max-sec: "' + "9" * 80 + '\u2026" is longer than 5 characters\n'),
    ("a long value, ASCII", ["set", "max-sec=" + "9" * 100000], None, "C", 1,
     "err", 'configrw: max-sec: "' + "9" * 80 + '..." is longer than 5 characters\n'),
    ("UTF-8 in an ASCII locale", ["set", "ld-end=\u00e9t\u00e9"], None, "C", 1,
     "err", 'configrw: ld-end: "\\xc3\\xa9t\\xc3\\xa9" is not a time'),
    ("an unknown option", ["--bogus" + ESC + "]0;x\a"], None, "C.UTF-8", 2,
     "err", "configrw: unexpected argument '--bogus\\e]0;x\\a' (try --help)\n"),
    ("a C1 control in a name", ["get", b"no\xc2\x9bname"], None, "C.UTF-8", 2,
     "err", "no setting is named 'no\\xc2\\x9bname'"),
    ("bytes that are not UTF-8 in a name", ["get", b"no\x9b\xffname"], None, "C.UTF-8", 2,
     "err", "no setting is named 'no\\x9b\\xffname'"),
    ("an operand that is not NAME=VALUE", ["set", "\x01\\"], None, "C.UTF-8", 2,
     "err", "'\\x01\\\\' is not NAME=VALUE"),
    ("--charset's value", ["--charset=" + ESC], None, "C.UTF-8", 2,
     "err", "'--charset=\\e': --charset takes utf-8, cp437 or ascii"),
    ("two files", ["-f", "a" + ESC, "--file", "b", "show"], None, "C.UTF-8", 2,
     "err", "the settings file is given twice: 'a\\e' and 'b'"),
    ("a missing file's name", ["-f", "node" + ESC + ".cfg", "show"], None, "C.UTF-8", 0,
     "err", "configrw: node\\e.cfg does not exist; these are the defaults\n"),
    ("check names the file", ["-f", "node" + ESC + ".cfg", "check"], None, "C.UTF-8", 1,
     "out", "node\\e.cfg: does not exist"),
    ("check quotes a value", ["-f", "n\u0153ud" + ESC + ".cfg", "check"], ("n\u0153ud" + ESC + ".cfg", A_FILE_WITH_ESC),
     "C.UTF-8", 1, "out", 'n\u0153ud\\e.cfg:12: allow-ld: "Y\\es" is not one of Yes, No\n'),
    ("check quotes a value, ASCII", ["-f", "n\u0153ud" + ESC + ".cfg", "check"],
     ("n\u0153ud" + ESC + ".cfg", A_FILE_WITH_ESC), "C", 1,
     "out", 'n\\xc5\\x93ud\\e.cfg:12: allow-ld: "Y\\es" is not one of Yes, No\n'),
    ("set tells the findings", ["-f", "n\u0153ud" + ESC + ".cfg", "set", "ld-end=07:00"],
     ("n\u0153ud" + ESC + ".cfg", A_FILE_WITH_ESC), "C.UTF-8", 0,
     "err", 'configrw: n\u0153ud\\e.cfg: Allow LD: "Y\\es" is not one of Yes, No; it is saved as the editor'),
    ("the folder a save cannot create a file in", ["-f", "no" + ESC + "dir/R.CFG", "set", "ld-end=07:00"], None,
     "C.UTF-8", 1, "err", "configrw: no\\edir/R.CFG was not saved: cannot create a file in no\\edir: "),
    ("import's source", ["import", "no" + ESC + ".json"], None, "C.UTF-8", 1,
     "err", "configrw: no\\e.json cannot be read: "),
    ("import quotes a value", ["import", "doc.json"], ("doc.json", b'{"modem-init": "AT\\u001b[2J"}'), "C.UTF-8", 1,
     "err", 'configrw: modem-init: "AT\\e[2J" holds a control character\n'),
    ("import quotes a name", ["import", "doc.json"], ("doc.json", b'{"no\\u001bname\\u009b": "1"}'), "C.UTF-8", 1,
     "err", 'configrw: doc.json: no setting is named "no\\ename\\xc2\\x9b"'),
    ("import quotes what the parser last read", ["import", "doc.json"], ("doc.json", b'{"a": x\x7f\x9b}'), "C", 1,
     "err", "configrw: doc.json: not JSON: "),
    ("diff names the other file", ["diff", "no" + ESC + ".cfg"], ("RINGWARD.CFG", DEFAULTS), "C.UTF-8", 2,
     "err", "configrw: no\\e.cfg does not exist\n"),
    ("restore names the file and its backup", ["-f", "n" + ESC + ".cfg", "restore"], ("n" + ESC + ".cfg", DEFAULTS),
     "C.UTF-8", 1, "err", "configrw: n\\e.cfg was not restored: n\\e.cfg.bak does not exist"),
    ("the terminal's name", ["--no-mouse"], None, "C.UTF-8", 2,
     "err", "configrw: the terminal 'dumb-\\e[2J' cannot move its cursor"),
]


def messages(folder):
    """Whatever an argument, the environment or the file holds, a message
    shows its control bytes escaped, and only characters of the locale's
    encoding; a long value is cut."""
    for what, args, settings_file, locale, status_wanted, stream, text in MESSAGES:
        here = tempfile.mkdtemp(dir=folder)
        if settings_file:
            write(here, settings_file[1], settings_file[0])
        status, out, err = run_bytes(here, *args, locale=locale, env={"TERM": "dumb-" + ESC + "[2J"})
        said = out if stream == "out" else err
        allowed = set(range(0x20, 0x7F)) | {0x0A} | (set(range(0x80, 0x100)) if locale.endswith("UTF-8") else set())
        stray = sorted(set(out + err) - allowed)
        check(f"{what}: {text.strip()!r}, status {status_wanted}",
              status == status_wanted and text.encode() in said and not stray and len(said) < 500,
              f"status {status}, stray bytes {stray}, stdout {out[:300]!r}, stderr {err[:300]!r}")


def editor_message(folder):
    """The editor's last line, after leaving a save it could not make, names
    the file as the commands do."""
    name = "RING" + ESC + "WARD.CFG"
    os.mkdir(os.path.join(folder, name))
    status = None
    try:
        with Job([CONFIGRW, "-f", name], folder, editor_env("xterm-256color", "C.UTF-8")) as job:
            job.wait_text("could not be read")
            job.send(" ")
            job.wait_gone("could not be read")
            job.send("e")
            job.wait_text("Cannot save")  # a folder never takes a save
            job.send(ESC)
            status = job.wait_exit()
            output = bytes(job.output)
    except Timeout as e:
        output = str(e).encode()
    check("the editor names the file it could not save with its control bytes escaped",
          status == 1 and b"configrw: RING\\eWARD.CFG was not saved: RING\\eWARD.CFG is a folder" in output
          and b"RING\x1bWARD" not in output, f"status {status}, output {output[-300:]!r}")


def closed_pipe(folder):
    """A reader that has gone ends the program quietly with status 1, the
    status of output that could not be written, whether SIGPIPE was left
    ignored or at its default."""
    write(folder, DEFAULTS)
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LANG": "C.UTF-8"}
    many = ["get"] + ["ld-end"] * 50000  # more than a pipe holds
    for action in (signal.SIG_DFL, signal.SIG_IGN):
        for args in (["--help"], ["--version"], ["show"], ["show", "--json"], ["names", "--commands"], ["check"], many):
            read_end, write_end = os.pipe()
            os.close(read_end)
            r = subprocess.run([CONFIGRW, *args], cwd=folder, env=env, stdin=subprocess.DEVNULL, stdout=write_end,
                               stderr=subprocess.PIPE, timeout=60,
                               preexec_fn=lambda action=action: signal.signal(signal.SIGPIPE, action))
            os.close(write_end)
            check(f"{' '.join(args[:2])} into a closed pipe (SIGPIPE {action.name}): status 1, nothing said",
                  r.returncode == 1 and r.stderr == b"", f"status {r.returncode}, {r.stderr!r}")
    # A reader that stops after the first bytes, as head does.
    r = subprocess.run(["sh", "-c", '"$0" "$@" | head -c 10 >/dev/null', CONFIGRW, *many],
                       cwd=folder, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60)
    status, _, err = run(folder, *many)
    check("get ... | head -c 10 says nothing; without head the same prints every value",
          r.stderr == b"" and status == 0 and err == "", f"{r.stderr!r} {status} {err!r}")


def import_and_diff(folder):
    node = os.path.join(folder, "node2")
    os.makedirs(node, exist_ok=True)
    for locale in ("C", "C.UTF-8"):
        write(folder, TOUR)
        write(node, DEFAULTS)
        status, out, _ = run(folder, "diff", "node2/RINGWARD.CFG", locale=locale)
        check(f"diff of two nodes ({locale}) lists the differing settings, status 1",
              status == 1 and out.startswith(b"--- RINGWARD.CFG\n+++ node2/RINGWARD.CFG\n")
              and b"-ld-start=22:00\n+ld-start=00:00\n" in out, f"{status} {out!r}")
        _, doc, _ = run(folder, "show", "--json", locale=locale)
        status, _, err = run(folder, "-f", "node2/RINGWARD.CFG", "import", "-", stdin=doc, locale=locale)
        check(f"show --json piped into import on another node ({locale}) makes the same file",
              status == 0 and read(node) == TOUR, f"{status} {err!r}")
        status, out, _ = run(folder, "diff", "node2/RINGWARD.CFG", locale=locale)
        check(f"diff after the import ({locale}): nothing, status 0", status == 0 and out == b"", f"{status} {out!r}")
    write(folder, fixture("settings/distinct.cfg"))
    with open(os.path.join(folder, "distinct.json"), "wb") as f:
        f.write(run(folder, "show", "--json")[1])
    for source, stdin, message in [
            ("distinct.json", b"", "nothing was set"),
            ("-", b"{\"allow-ld\": \"Yes\",", "standard input: not JSON: parse error"),
            ("-", b"[\"allow-ld\"]", "standard input: an array, not a JSON object"),
            ("-", b"{\"allow-lds\": \"Yes\"}", "no setting is named \"allow-lds\""),
            ("-", b"{\"max-sec\": 25}", "max-sec: a number where a string"),
            ("nosuch.json", b"", "nosuch.json cannot be read")]:
        write(node, DEFAULTS)
        before = os.stat(os.path.join(node, "RINGWARD.CFG"))
        status, out, err = run(folder, "-f", "node2/RINGWARD.CFG", "import", source, stdin=stdin)
        after = os.stat(os.path.join(node, "RINGWARD.CFG"))
        check(f"import {source} {stdin[:20]!r} is refused with status 1 and the file untouched",
              status == 1 and message in err and out == b"" and read(node) == DEFAULTS
              and after.st_mtime_ns == before.st_mtime_ns and after.st_ino == before.st_ino, f"{status} {err!r}")
    status, out, err = run(folder, "diff", "node3/RINGWARD.CFG")
    check("diff with a file that does not exist: status 2, one line", status == 2 and out == b""
          and err == "configrw: node3/RINGWARD.CFG does not exist\n", f"{status} {err!r}")


def main():
    with tempfile.TemporaryDirectory() as folder:
        for test in (golden_outputs, json_round_trip, set_then_get, locale_round_trips, refused_values, get_several,
                     wrong_usage, other_files, unreadable, full_output, import_and_diff, closed_pipe, messages,
                     editor_message):
            test(folder)
    if failures:
        print(f"{len(failures)} check(s) failed")
        sys.exit(1)
    print("all checks passed")


main()
