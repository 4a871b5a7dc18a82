# Shared helpers for the end-to-end tests: run configrw in a private tmux
# server, send keys, read the screen. Sourced by the tests; the caller passes
# the path of the configrw binary as $1.
#
# Every wait polls for its condition, up to one ceiling ($LIMIT); nothing
# relies on a sleep being long enough. A wait that runs out says what it
# awaited and shows the screen as it was.
# The program under test is found by the pid its own pane recorded, never by
# name: other tests run configrw at the same time.
set -euo pipefail

CONFIGRW=$(readlink -f "$1")
E2E_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
FIXTURES=$(cd "$E2E_DIR/../fixtures" && pwd)
WORK=$(mktemp -d /tmp/configrw-e2e-XXXXXX)
BOARD="$WORK/board"
# Each run has a tmux server of its own: a server told to end may still
# hold its socket for a moment, and a new session started on it fails.
RUN=1
SOCK="$WORK/tmux.$RUN.sock"
FAILURES=0
# Seconds any one wait may take on a loaded machine; the same setting and
# default as the pseudo-terminal tests' (ptyjob.py).
LIMIT=${E2E_LIMIT:-60}
mkdir -p "$BOARD"

cleanup() {
  tmux -S "$SOCK" kill-server 2>/dev/null || true
  # The pane's processes may still be on their way out.
  poll "$LIMIT" rm -rf "$WORK" 2>/dev/null || rm -rf "$WORK"
}
trap cleanup EXIT

tm() { tmux -S "$SOCK" "$@"; }

# The pane's environment is built from nothing, so whatever the test runner
# has in TERM or the locale cannot change what is tested.
pane_env() {
  printf 'env -i PATH=%q HOME=%q TERM=screen LANG=C.UTF-8' "$PATH" "$WORK"
}

# The pane's size, 80x25 unless a test sets it before starting; where the
# picture stands on it (rows above, columns left of it) and how many of its
# rows show, for comparing cells with fixtures.
PANE_COLS=80 PANE_ROWS=25
PIC_TOP=0 PIC_LEFT=0 PIC_ROWS=25

# new_pane COMMAND: a pane of PANE_COLS x PANE_ROWS with no status line. Everything written to
# the pane is also kept in $WORK/output, byte for byte.
new_pane() {
  cat >"$WORK/tmux.conf" <<'CONF'
set -g status off
set -g default-terminal screen
set -g remain-on-exit on
set -g history-limit 0
CONF
  tm -f "$WORK/tmux.conf" new-session -d -x "$PANE_COLS" -y "$PANE_ROWS" -s e2e "$1"
  tm pipe-pane -O -t e2e "cat >>$(printf '%q' "$WORK/output")"
}

# reset_run: ends the tmux server and forgets the last run, for a test that
# starts the editor more than once.
reset_run() {
  tm kill-server 2>/dev/null || true
  RUN=$((RUN + 1))
  SOCK="$WORK/tmux.$RUN.sock"
  rm -rf "${WORK:?}"/{status,status.tmp,pid,stdout,stderr,output,stty.*,go,inode,mtime} "$BOARD"
  mkdir -p "$BOARD"
}

# The command line that runs the editor and records its pid: the shell
# writes its own pid and then becomes configrw.
editor_command() {  # editor_command [VAR=value...]
  local assign="" a
  for a in "$@"; do assign+=" $(printf '%q' "$a")"; done
  printf "sh -c 'echo \$\$ >\"\$0\"; exec \"\$@\"' %q env%s %q >%q 2>%q" \
    "$WORK/pid" "$assign" "$CONFIGRW" "$WORK/stdout" "$WORK/stderr"
}

# start_editor [VAR=value...]: starts configrw in $BOARD with the
# assignments added to the environment (TERM=screen and LANG=C.UTF-8 unless
# overridden). The pane's shell records the terminal settings before and
# after, and the exit status in $WORK/status; the pane outlives the program.
start_editor() {
  cat >"$WORK/pane.sh" <<PANE
# Starts once the pane's output is being kept.
for ((i = 0; i < $LIMIT * 20; i++)); do [ -e "$WORK/go" ] && break; sleep 0.05; done
cd $(printf '%q' "$BOARD")
stty -g >"$WORK/stty.before"
$(editor_command "$@")
echo \$? >"$WORK/status.tmp"
stty -g >"$WORK/stty.after"
mv "$WORK/status.tmp" "$WORK/status"
exec sleep 600
PANE
  new_pane "$(pane_env) bash $WORK/pane.sh"
  touch "$WORK/go"
}

# start_shell: an interactive shell with job control in the pane, in
# $BOARD, for what only a shell can do (stopping and resuming a job).
start_shell() {
  new_pane "cd $(printf '%q' "$BOARD") && $(pane_env) PS1='e2e\$ ' HISTFILE= bash --norc --noprofile -i"
  wait_prompt
}

# wait_prompt: waits until the shell's prompt is the last line shown.
at_prompt() { [ "$(screen | grep -v '^$' | tail -n 1)" = 'e2e$' ]; }
wait_prompt() { await "the shell's prompt" at_prompt; }

# shell_line TEXT: types one command line into the shell.
shell_line() {
  tm send-keys -t e2e -l "$1"
  tm send-keys -t e2e Enter
}

# screen: the pane's text; screen_e: with colour sequences.
screen() { tm capture-pane -p -t e2e; }
screen_e() { tm capture-pane -p -e -N -t e2e; }

# row N: line N (1-25) of the pane's text.
row() { screen | sed -n "${1}p"; }

# pane_flag NAME: a tmux format flag of the pane (cursor_flag, alternate_on).
pane_flag() { tm display -p -t e2e "#{$1}"; }
flag_is() { [ "$(pane_flag "$1")" = "$2" ]; }

# poll SECONDS COMMAND...: runs COMMAND every 50 ms until it succeeds.
poll() {
  local limit=$1 i
  shift
  for ((i = 0; i < limit * 20; i++)); do
    "$@" && return 0
    sleep 0.05
  done
  return 1
}

# timed_out WHAT: the failure message of a wait, with the screen it ended on.
timed_out() {
  echo "timed out after $LIMIT s waiting for $1; the screen:" >&2
  screen >&2 2>/dev/null || echo "(no pane to show)" >&2
}

# await WHAT COMMAND...: polls until COMMAND succeeds; says so if it never does.
await() {
  local what=$1
  shift
  poll "$LIMIT" "$@" && return 0
  timed_out "$what"
  return 1
}

# wait_until COMMAND...: await, with the command itself as what is awaited.
wait_until() { await "$*" "$@"; }

shows() { screen | grep -qF -- "$1"; }
shows_not() { ! shows "$1"; }

# wait_flag NAME VALUE: polls until the pane's flag has the value. tmux
# may take in what the program wrote a little after the program has ended.
wait_flag() {
  await "tmux's $1 to be $2" flag_is "$1" "$2" && return 0
  echo "  $1 is $(pane_flag "$1")" >&2
  return 1
}

# wait_for TEXT: polls the screen until TEXT shows.
wait_for() { await "'$1' to show" shows "$1"; }

# wait_gone TEXT: polls until TEXT is no longer on the screen.
wait_gone() { await "'$1' to go" shows_not "$1"; }

# output_has PATTERN: the bytes written to the pane so far match the
# extended regular expression (in the C locale, so byte by byte).
# Positive checks poll, since the copy reaches the file a little after the
# screen; negative ones look once, after a positive one.
output_matches() { LC_ALL=C grep -qaE -- "$1" "$WORK/output" 2>/dev/null; }
output_has() { await "output matching $(printf %q "$1")" output_matches "$1"; }
output_lacks() { ! output_matches "$1"; }

# wait_exit: waits for the program to end; prints its status.
wait_exit() { await "configrw to end" test -f "$WORK/status" && cat "$WORK/status"; }

# editor_pid: the pid of the configrw that this test's pane started.
editor_pid() { await "the pid of configrw" test -s "$WORK/pid" && cat "$WORK/pid"; }

keys() { tm send-keys -t e2e "$@"; }

# The bytes configrw has taken in with read(2) so far.
bytes_read() { awk '$1 == "rchar:" { print $2 }' "/proc/$1/io"; }

read_more_than() { [ "$(bytes_read "$1")" -gt "$2" ]; }

# keys_taken KEYS...: sends keys and waits until configrw has read them,
# for keys whose effect cannot be seen (or must not be).
keys_taken() {
  local pid before
  pid=$(editor_pid)
  before=$(bytes_read "$pid")
  keys "$@"
  await "configrw to read: $*" read_more_than "$pid" "$before"
}

# Turns a capture with colour sequences into one line per cell:
# "row col fg/bg glyph", colours as palette indices (the terminal's red and
# blue bits swapped back; bright foregrounds as 8-15 whether the terminal
# was told with 90-97 or with bold), "d" for the terminal's default colour.
CELLS_AWK='
function vga(a) { return a == "d" ? a : (a % 2) * 4 + int(a / 2) % 2 * 2 + int(a / 4) % 2 + int(a / 8) * 8 }
function colour(n) { return (n >= 90) ? n - 90 + 8 : n - 30 }
function sgr(params,   p, n, i, v) {
  n = split(params, p, ";")
  if (n == 0) { n = 1; p[1] = 0 }
  for (i = 1; i <= n; i++) {
    v = p[i] + 0
    if (v == 0) { fg = "d"; bg = "d"; bold = 0 }
    else if (v == 1) bold = 1
    else if (v == 22) bold = 0
    else if (v >= 30 && v <= 37 || v >= 90 && v <= 97) fg = colour(v)
    else if (v == 39) fg = "d"
    else if (v >= 40 && v <= 47) bg = v - 40
    else if (v >= 100 && v <= 107) bg = v - 100 + 8
    else if (v == 49) bg = "d"
    else if ((v == 38 || v == 48) && p[i + 1] == 5) { if (v == 38) fg = p[i + 2] + 0; else bg = p[i + 2] + 0; i += 2 }
  }
}
BEGIN { for (i = 128; i < 192; i++) cont[sprintf("%c", i)] = 1; fg = "d"; bg = "d"; bold = 0 }
NR > rows { exit }
{
  line = $0; col = 0; n = length(line)
  for (i = 1; i <= n; i++) {
    c = substr(line, i, 1)
    if (c == "\033") {
      j = i + 2
      while (j <= n && substr(line, j, 1) ~ /[0-9;]/) j++
      if (substr(line, j, 1) == "m") sgr(substr(line, i + 2, j - i - 2))
      i = j
    } else if (c in cont && col > 0) {
      glyph[col] = glyph[col] c
    } else {
      col++
      f = fg
      if (bold && f != "d" && f < 8) f += 8
      glyph[col] = c; paint[col] = vga(f) "/" vga(bg)
    }
  }
  for (k = 1; k <= col && k <= cols; k++) print NR, k, paint[k], glyph[k]
}'

# Expected cells from a screen fixture: "at X Y", then "chars" and
# "colours" rows in quotes, then a "legend" of letter = fg/bg.
FIXTURE_AWK='
BEGIN { for (i = 128; i < 192; i++) cont[sprintf("%c", i)] = 1 }
/^#/ { next }
$1 == "at" { x = $2; y = $3; next }
$0 == "chars" || $0 == "colours" { part = $0; r = 0; next }
$0 == "legend" { part = "legend"; next }
part == "legend" && NF == 3 { legend[$1] = $3; next }
/^"/ {
  s = substr($0, 2, length($0) - 2)
  if (part == "chars") text[r++] = s; else paint[r++] = s
  rows = r
}
END {
  for (r = 0; r < rows; r++) {
    s = text[r]; n = length(s); col = -1
    for (i = 1; i <= n; i++) {
      c = substr(s, i, 1)
      if (c in cont) { g[col] = g[col] c; continue }
      g[++col] = c
    }
    for (k = 0; k <= col; k++) print y + r, x + k, legend[substr(paint[r], k + 1, 1)], g[k]
  }
}'

# all_cells: the whole pane as cells (see CELLS_AWK); cells: the picture's,
# numbered from its own top-left cell, wherever it stands on the pane.
all_cells() { screen_e | LC_ALL=C awk -v rows=1000 -v cols=1000 "$CELLS_AWK"; }
in_picture() {
  LC_ALL=C awk -v t="$PIC_TOP" -v l="$PIC_LEFT" -v n="$PIC_ROWS" '
    $1 > t && $1 <= t + n && $2 > l && $2 <= l + 80 {
      rest = substr($0, length($1) + length($2) + 3)
      print $1 - t, $2 - l, rest
    }'
}
cells() { all_cells | in_picture; }

# every_cell: all_cells, and the cells tmux's capture leaves out. tmux 3.3a
# does not report the cells at the end of a row that an erase (EL, or ECH
# reaching the row's end) cleared, though it shows them in the colour they
# were erased in; those alone are taken from the bytes the pane received,
# replayed through vtstream (replay_cells.py). Every cell tmux reports is
# tmux's.
every_cell() {
  { all_cells; echo --; python3 "$E2E_DIR/replay_cells.py" "$WORK/output" "$PANE_COLS" "$PANE_ROWS"; } |
    LC_ALL=C awk '$0 == "--" { replay = 1; next } !replay { seen[$1 " " $2] = 1; print; next }
                  !(($1 " " $2) in seen)'
}

# by_look: the cells on standard input as a user sees them: a blank by its
# background alone ("-/bg"), for its foreground cannot be seen. The program
# draws blanks in whatever foreground its pen has, and tmux reports the
# foreground of an erased (ECH, EL) blank as the default. looks: the
# picture's cells so.
by_look() { LC_ALL=C awk 'NF == 3 { split($3, c, "/"); print $1, $2, "-/" c[2], " "; next } { print }'; }
looks() { cells | by_look; }

# outside_picture: the pane's cells around the picture that are not blank in
# the terminal's default colours.
outside_picture() {
  all_cells | awk -v t="$PIC_TOP" -v l="$PIC_LEFT" -v n="$PIC_ROWS" \
    '($1 <= t || $1 > t + n || $2 <= l || $2 > l + 80) && ($3 != "d/d" || $4 != "")'
}

# matches_fixture NAME [colours]: the cells of tests/fixtures/screens/NAME.screen
# are on the pane, glyphs and colours, or with "colours" the colours only (for
# terminals that show other glyphs); prints the cells that differ.
matches_fixture() {
  local keep=cat want got missing
  [ "${2:-}" = colours ] && keep="cut -d' ' -f1-3"
  want=$(LC_ALL=C awk "$FIXTURE_AWK" "$FIXTURES/screens/$1.screen" | awk -v n="$PIC_ROWS" '$1 <= n' | by_look |
    eval "$keep")
  got=$(every_cell | in_picture | by_look | eval "$keep")
  missing=$(LC_ALL=C grep -vxF -f <(printf '%s\n' "$got") <(printf '%s\n' "$want") || true)
  [ -z "$missing" ] && return 0
  echo "cells that differ from $1 (row col fg/bg glyph, as expected):" >&2
  printf '%s\n' "$missing" | head -20 >&2
  return 1
}

# wait_fixture NAME [colours]: polls until the pane matches the fixture (see
# above); a pane that never does is shown with the cells that differ.
wait_fixture() {
  poll "$LIMIT" matches_fixture "$@" 2>/dev/null && return 0
  matches_fixture "$@" && return 0
  timed_out "the screen to match the fixture $1"
  return 1
}

# changed_rows BEFORE AFTER: the rows whose cells differ between two cell
# lists, one number a line.
changed_rows() {
  diff <(printf '%s\n' "$1") <(printf '%s\n' "$2") | awk '/^[<>]/ { print $2 }' | sort -un | tr '\n' ' ' |
    sed 's/ $//'
}

# the_file_is EXPECTED: RINGWARD.CFG in the board equals EXPECTED byte for byte.
the_file_is() { cmp "$1" "$BOARD/RINGWARD.CFG"; }

# A settings file with one line replaced: with_line N TEXT [FILE] (CR LF
# added; the defaults' file unless FILE is given).
with_line() { LC_ALL=C sed "$1s/.*/$2\r/" "${3:-$FIXTURES/settings/defaults.cfg}"; }

stty_restored() { cmp -s "$WORK/stty.before" "$WORK/stty.after"; }

# The farewell line, then nothing but line ends. Standard output is a file,
# so the square is in the locale's encoding: ■ under the tests' C.UTF-8, the
# stand-in # where a test sets FAREWELL_SQUARE for the C locale.
FAREWELL_SQUARE="■"
said_farewell() {
  [ "$(LC_ALL=C head -n1 "$WORK/stdout" | tr -d '\r')" = " $FAREWELL_SQUARE RING-WARD Configuration complete....  " ] &&
    [ -z "$(LC_ALL=C tail -n +2 "$WORK/stdout" | tr -d '\r\n')" ]
}

# board_holds NAME...: the board folder holds exactly these files.
board_holds() { [ "$(cd "$BOARD" && ls -A | tr '\n' ' ')" = "$* " ]; }

# change_and_save: the road of one change. D opens Long Distance, Enter
# turns Allow LD on, Esc goes back to the bar, Esc saves and ends.
change_and_save() {
  keys D
  wait_for "Allow LD   :No"
  keys Enter
  wait_for "Allow LD   :Yes"
  keys Escape
  wait_gone "Allow LD"
  keys Escape
}

# check_change_saved: the checks at the end of that road, started with no
# settings file.
check_change_saved() {
  check "the editor ends with status 0" equals "$(wait_exit)" 0
  check "the file is the defaults with Yes on line 12" the_file_is <(with_line 12 Yes)
  check "the file has 22 lines, line 12 Yes" \
    equals "$(wc -l <"$BOARD/RINGWARD.CFG") $(sed -n '12p' "$BOARD/RINGWARD.CFG" | tr -d '\r')" "22 Yes"
  check "the farewell line on standard output" said_farewell
  check "nothing on standard error" test ! -s "$WORK/stderr"
  check "only the settings file in the board folder" board_holds RINGWARD.CFG
  check "the terminal settings are as before" stty_restored
}

# place_tour_file: a settings file with values of its own, put in the board
# before start; its inode is noted, as a save would replace the file.
place_tour_file() {
  cp "$FIXTURES/screens/tour.cfg" "$BOARD/RINGWARD.CFG"
  stat -c %i "$BOARD/RINGWARD.CFG" >"$WORK/inode"
  stat -c %Y "$BOARD/RINGWARD.CFG" >"$WORK/mtime"
}

# change_in_memory: an edit that a save would write (Allow LD from the
# tour file's Yes to No), left on the Long Distance screen. The wait is for
# the whole row, so that the row is drawn to its end.
change_in_memory() {
  keys D
  wait_for "Allow LD   :Yes"
  keys Enter
  wait_for "Allow LD   :No   │"
}

# check_left_unsaved STATUS: the program ended with STATUS without writing
# anything and gave the terminal back as it found it.
check_left_unsaved() {
  check "the editor ends with status $1" equals "$(wait_exit)" "$1"
  check "the settings file is untouched" the_file_is "$FIXTURES/screens/tour.cfg"
  check "and was not replaced" equals "$(stat -c %i "$BOARD/RINGWARD.CFG")" "$(cat "$WORK/inode")"
  check "no other file was left in the board folder" board_holds RINGWARD.CFG
  check "nothing on standard output" test ! -s "$WORK/stdout"
  check "the terminal settings are as before" stty_restored
  check "the alternate screen is left" wait_flag alternate_on 0
  check "the cursor is shown again" wait_flag cursor_flag 1
}

equals() { [ "$1" = "$2" ] || { echo "  got '$1', expected '$2'" >&2; return 1; }; }

check() {  # check DESCRIPTION COMMAND...: records a failure instead of stopping
  local what=$1
  shift
  if "$@"; then echo "ok: $what"; else echo "FAILED: $what"; FAILURES=$((FAILURES + 1)); fi
}

finish() {
  if [ "$FAILURES" -ne 0 ]; then echo "$FAILURES check(s) failed"; exit 1; fi
  echo "all checks passed"
}
