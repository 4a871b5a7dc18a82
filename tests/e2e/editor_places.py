"""Keys and the places in the editor the fault tests stop at, each reached
with a wait on what the screen shows after every step, and the settings
file the tests place before a run."""

import os

CFG = "RINGWARD.CFG"

ESC, ENTER, SPACE, CTRL_C = "\x1b", "\r", " ", "\x03"
DOWN, RIGHT = "\x1b[B", "\x1b[C"

# A settings file with values of its own, 22 lines.
SAMPLE = b"".join(line + b"\r\n" for line in [
    b"Carried line one - kept as it stands", b"carried two", b"ATZ&F1|", b"ATDT|", b",,|",
    b"25", b"70", b"10T\xfe\xfe\xfe01  ", b"\xfe" * 8 + b"  ", b"11110000  ",
    b"TTTT\xfe\xfe\xfe\xfe  ", b"No ", b"Yes", b"23:00  ", b"06:30  ", b"201", b"90", b"5",
    b"Yes", b"No ", b"USERS.BBS", b"English  "])


def place_file(folder, data):
    """Puts the settings file the program is to load into `folder`."""
    with open(os.path.join(folder, CFG), "wb") as f:
        f.write(data)


def check_file_kept(folder, data, problems):
    """The program must have left the placed settings file as it was."""
    with open(os.path.join(folder, CFG), "rb") as f:
        if f.read() != data:
            problems.append("%s changed" % CFG)


def at_menu(job):
    job.wait_text("XIT/Save")


def in_screen(job):
    """Behavior open, Logoff Fail turned from Yes to No: an unsaved change."""
    at_menu(job)
    job.send("b")
    job.wait_text("Logoff Fail:Yes")
    job.send(ENTER)
    job.wait_text("Logoff Fail:No ")


def typing_token(job):
    """Security, Max Sec being typed: 4 of a new value so far."""
    at_menu(job)
    job.send("s")
    job.wait_text("Max Sec:25")
    job.send(ENTER)
    job.wait_gone("Max Sec:25")
    job.send("4")
    job.wait_text("Max Sec:4")


def typing_line(job):
    """Modem, a new Modem Init being typed."""
    at_menu(job)
    job.send("o")
    job.wait_text("Modem Init :ATZ&F1|")
    job.send(ENTER)
    job.wait_gone("Modem Init :ATZ&F1|")
    job.send("ATX")
    job.wait_text("Modem Init :ATX")


def editing_flags(job):
    """Security, the Flag A mask open with its first position changed."""
    at_menu(job)
    job.send("s")
    job.wait_text("Flag A :10T")
    job.send(DOWN + DOWN + ENTER)
    job.wait_until(lambda: job.screen.cursor_visible, "the mask editor's cursor")
    job.send(SPACE)
    job.wait_text("Flag A :00T")


PLACES = {
    "menu": at_menu,
    "screen": in_screen,
    "token input": typing_token,
    "line input": typing_line,
    "flag mask": editing_flags,
}
