"""A strict reader of what configrw writes to a terminal.

It keeps an 80x25 picture of the screen, so a test can wait for text, and
it notes every byte or escape sequence that is not one the program's own
renderer and terminal set-up produce. Anything else in the stream -- a title
or clipboard string, a device query, a charset switch, a raw C1 byte -- can
only have come from data the program was shown, so a test fails on it.
"""

COLS, ROWS = 80, 25

# Final bytes of the plain CSI sequences the program writes, and the
# parameters each may carry (None: any run of digits and semicolons).
CSI_FINALS = {
    "H": None, "A": None, "B": None, "C": None, "D": None, "G": None,
    "J": {"2"}, "K": {"", "0"}, "m": None,
    "X": None, "b": None,  # ECH: erase cells; REP: the last glyph again
    "n": {"6"},  # the cursor position report, asked at start-up
}
PRIVATE_MODES = {"25", "7", "1049", "1000", "1006"}  # 1000, 1006: mouse reports
# The keyboard protocol: its question, and the push and pop of its level 1.
PROTOCOL_QUESTION, PROTOCOL_PUSH, PROTOCOL_POP = "?", ">1", "<"
# The secondary device attributes (CSI > c), asked at start-up, and how
# mintty answers them; mintty's escape-key mode (CSI ? 7727 h and l).
ATTRIBUTES_QUESTION = ">"
MINTTY_ATTRIBUTES = b"\x1b[>77;30105;0c"
MINTTY_ESCAPE_KEY_MODE = "7727"
SGR_PARAMS = ({"", "0", "1", "22"} | {str(n) for n in range(30, 38)}
              | {str(n) for n in range(40, 48)} | {str(n) for n in range(90, 98)})
ALLOWED_C0 = {0x07, 0x08, 0x0A, 0x0D}
MAX_PARAM_BYTES = 32


class Screen:
    """glyphs: "utf8" (UTF-8 text), "cp437" (one byte a glyph, as a BBS
    terminal shows it) or "ascii" (printable ASCII only). protocol: the
    terminal answers the keyboard protocol's question, as one that speaks
    it does; the levels pushed and not yet popped are in `protocol_stack`.
    mintty: it has mintty's escape-key mode, on or off in
    `escape_key_mode`; a terminal without it takes the mode's sequence for
    a fault. attributes: what it answers to the secondary device
    attributes (None: nothing)."""

    def __init__(self, glyphs, protocol=False, mintty=False, attributes=None):
        assert glyphs in ("utf8", "cp437", "ascii")
        self.glyphs = glyphs
        self.protocol = protocol
        self.protocol_stack = []
        self.mintty = mintty
        self.escape_key_mode = False
        self.attributes = attributes
        self.violations = []
        self.seen = set()  # every character ever written to a cell
        self.offset = 0  # bytes read so far
        self.main = self._blank()
        self.alt = self._blank()
        self.on_alt = False
        self.row = self.col = 0
        self.saved = (0, 0)
        self.cursor_visible = True
        self.autowrap = True
        self.pen = (None, None, False)  # foreground, background, bold; None: the default
        self.last = None  # the glyph REP repeats: the last one written, if nothing came between
        self.pending = bytearray()  # an escape sequence or UTF-8 char cut by a read
        self.replies = []  # what a terminal answers to the questions read, in order

    BLANK = (" ", (None, None, False))

    @classmethod
    def _blank(cls):
        return [[cls.BLANK] * COLS for _ in range(ROWS)]

    @property
    def cells(self):
        return self.alt if self.on_alt else self.main

    def text(self):
        return "\n".join(self.row_text(r) for r in range(ROWS))

    def row_text(self, row):
        return "".join(c[0] for c in self.cells[row])

    def picture(self):
        """Everything a user sees: glyphs and colours, where the cursor is
        and whether it shows, and which screen is up. A blank shows its
        background only: whether it was erased (which leaves the default
        foreground) or written in some foreground cannot be seen."""
        at = (self.row, self.col) if self.cursor_visible else None
        seen = tuple(tuple((" ", (None, pen[1], False)) if ch == " " else (ch, pen) for ch, pen in r)
                     for r in self.cells)
        return (seen, at, self.cursor_visible, self.on_alt)

    def _bad(self, what, at):
        self.violations.append("byte %d: %s" % (at, what))

    # -- input --------------------------------------------------------------

    def feed(self, data):
        buf = bytes(self.pending) + bytes(data)
        start = self.offset - len(self.pending)
        self.pending = bytearray()
        i = 0
        while i < len(buf):
            used = self._step(buf, i, start + i)
            if used == 0:  # needs more bytes
                self.pending = bytearray(buf[i:])
                break
            i += used
        self.offset += len(data)

    def _step(self, buf, i, at):
        b = buf[i]
        if b == 0x1B:
            return self._escape(buf, i, at)
        if b < 0x20 or b == 0x7F:
            self._control(b, at)
            return 1
        if b < 0x80:
            self._put(chr(b))
            return 1
        if self.glyphs == "ascii":
            self._bad("byte 0x%02X on an ASCII terminal" % b, at)
            return 1
        if self.glyphs == "cp437":
            self._put(bytes([b]).decode("cp437"))
            return 1
        return self._utf8(buf, i, at)

    def _utf8(self, buf, i, at):
        b = buf[i]
        n = 2 if 0xC2 <= b <= 0xDF else 3 if 0xE0 <= b <= 0xEF else 4 if 0xF0 <= b <= 0xF4 else 0
        if n == 0:
            self._bad("byte 0x%02X that starts no UTF-8 character" % b, at)
            return 1
        if len(buf) - i < n:
            return 0
        try:
            ch = buf[i:i + n].decode("utf-8")
        except UnicodeDecodeError:
            self._bad("malformed UTF-8 %s" % buf[i:i + n].hex(), at)
            return 1
        if 0x80 <= ord(ch) <= 0x9F:
            self._bad("C1 control U+%04X" % ord(ch), at)
        else:
            self._put(ch)
        return n

    def _control(self, b, at):
        self.last = None
        if b not in ALLOWED_C0:
            self._bad("control byte 0x%02X" % b, at)
        elif b == 0x08:
            self.col = max(0, min(self.col, COLS - 1) - 1)
        elif b == 0x0A:
            self._line_feed()
        elif b == 0x0D:
            self.col = 0

    def _escape(self, buf, i, at):
        if len(buf) - i < 2:
            return 0
        if buf[i + 1] != ord("["):
            self._bad("ESC %r" % chr(buf[i + 1]), at)
            return 2
        j = i + 2
        while j < len(buf) and 0x30 <= buf[j] <= 0x3F and j - i < MAX_PARAM_BYTES:
            j += 1
        if j - i >= MAX_PARAM_BYTES:
            self._bad("overlong CSI %r" % buf[i:j], at)
            return j - i
        if j == len(buf):
            return 0
        params = buf[i + 2:j].decode("ascii")
        if buf[j] == 0x1B:  # a sequence cut short (a write ended by a signal): terminals drop it
            return j - i
        final = chr(buf[j])
        if not 0x40 <= buf[j] <= 0x7E:
            self._bad("CSI %r with intermediate or control byte 0x%02X" % (params, buf[j]), at)
            return j - i + 1
        self._csi(params, final, at)
        return j - i + 1

    # -- sequences ----------------------------------------------------------

    def _csi(self, params, final, at):
        shown = "CSI %s%s" % (params, final)
        if final == "u" and params in (PROTOCOL_QUESTION, PROTOCOL_PUSH, PROTOCOL_POP):
            self._protocol(params, at)
            return
        if final == "c" and params == ATTRIBUTES_QUESTION:
            if self.attributes:
                self.replies.append(self.attributes)
            return
        if params == "?" + MINTTY_ESCAPE_KEY_MODE and final in "hl":
            if not self.mintty:
                self._bad("mintty's escape-key mode set on a terminal that is not mintty", at)
            self.escape_key_mode = final == "h"
            return
        if params.startswith("?"):
            if params[1:] not in PRIVATE_MODES or final not in "hl":
                self._bad(shown, at)
            else:
                self._mode(params[1:], final == "h")
            return
        if any(c not in "0123456789;" for c in params) or final not in CSI_FINALS:
            self._bad(shown, at)
            return
        allowed = CSI_FINALS[final]
        if allowed is not None and params not in allowed:
            self._bad(shown, at)
            return
        nums = [int(p) if p else 0 for p in params.split(";")] if params else []
        first = nums[0] if nums and nums[0] else 1
        last, self.last = self.last, None
        if final == "m":
            for p in params.split(";"):
                if p not in SGR_PARAMS:
                    self._bad("SGR parameter %s" % p, at)
                else:
                    self._sgr(int(p) if p else 0)
        elif final == "H":
            self.row = min(first, ROWS) - 1
            self.col = min(nums[1] if len(nums) > 1 and nums[1] else 1, COLS) - 1
        elif final == "A":
            self.row = max(0, self.row - first)
        elif final == "B":
            self.row = min(ROWS - 1, self.row + first)
        elif final == "C":
            self.col = min(COLS - 1, self.col + first)
        elif final == "D":
            self.col = max(0, min(self.col, COLS - 1) - first)
        elif final == "G":
            self.col = min(first, COLS) - 1
        elif final == "J":
            for r in self.cells:
                r[:] = [self._erased()] * COLS
        elif final == "K":
            col = min(self.col, COLS - 1)
            self.cells[self.row][col:] = [self._erased()] * (COLS - col)
        elif final == "X":
            col = min(self.col, COLS - 1)
            end = min(COLS, col + first)
            self.cells[self.row][col:end] = [self._erased()] * (end - col)
        elif final == "n":
            self.replies.append(b"\x1b[%d;%dR" % (self.row + 1, min(self.col, COLS - 1) + 1))
        elif final == "b":
            # Only right after a glyph: the program never relies on a
            # terminal remembering one across other sequences.
            if last is None:
                self._bad("REP with no glyph just before it", at)
            for _ in range(first if last is not None else 0):
                self._put(last)

    def _protocol(self, params, at):
        if params == PROTOCOL_QUESTION:
            if self.protocol:
                self.replies.append(b"\x1b[?%du" % (self.protocol_stack[-1] if self.protocol_stack else 0))
        elif params == PROTOCOL_PUSH:
            if not self.protocol:
                self._bad("the keyboard protocol pushed on a terminal that did not say it speaks it", at)
            self.protocol_stack.append(1)
        elif not self.protocol_stack:
            self._bad("the keyboard protocol popped more often than pushed", at)
        else:
            self.protocol_stack.pop()

    def _erased(self):
        return (" ", (None, self.pen[1], False))

    def _sgr(self, p):
        fg, bg, bold = self.pen
        if p == 0:
            fg, bg, bold = None, None, False
        elif p in (1, 22):
            bold = p == 1
        elif 30 <= p <= 37 or 90 <= p <= 97:
            fg = p
        else:
            bg = p
        self.pen = (fg, bg, bold)

    def _mode(self, mode, on):
        if mode == "25":
            self.cursor_visible = on
        elif mode == "7":
            self.autowrap = on
        elif on and not self.on_alt:
            self.saved = (self.row, self.col)
            self.alt = self._blank()
            self.on_alt = True
        elif not on and self.on_alt:
            self.on_alt = False
            self.row, self.col = self.saved

    def _line_feed(self):
        if self.row < ROWS - 1:
            self.row += 1
        else:
            del self.cells[0]
            self.cells.append([self._erased()] * COLS)

    def _put(self, ch):
        if self.col >= COLS:  # past the last column: only with wrapping on
            self.col = 0
            self._line_feed()
        self.cells[self.row][self.col] = (ch, self.pen)
        self.seen.add(ch)
        self.last = ch
        if self.col < COLS - 1 or self.autowrap:
            self.col += 1
