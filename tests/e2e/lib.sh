# Shared helpers for the end-to-end tests: run configrw in a private tmux
# server, send keys, read the screen. Sourced by the tests; the caller passes
# the path of the configrw binary as $1.
set -euo pipefail

CONFIGRW=$(readlink -f "$1")
WORK=$(mktemp -d /tmp/configrw-e2e-XXXXXX)
SOCK="$WORK/tmux.sock"
FAILURES=0

cleanup() {
  tmux -S "$SOCK" kill-server 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

tm() { tmux -S "$SOCK" "$@"; }

# start_editor [env assignments...]: starts configrw in an 80x25 pane inside
# $WORK/board. The pane's shell records the terminal settings before and after
# and the exit status, then waits, so the pane outlives the program.
start_editor() {
  mkdir -p "$WORK/board"
  cat >"$WORK/tmux.conf" <<'CONF'
set -g status off
set -g default-terminal screen
set -g remain-on-exit on
CONF
  cat >"$WORK/pane.sh" <<PANE
cd "$WORK/board"
stty -g >"$WORK/stty.before"
env $* "$CONFIGRW" >"$WORK/stdout" 2>"$WORK/stderr"
echo \$? >"$WORK/status.tmp"
stty -g >"$WORK/stty.after"
mv "$WORK/status.tmp" "$WORK/status"
exec sleep 600
PANE
  tm -f "$WORK/tmux.conf" new-session -d -x 80 -y 25 -s e2e "bash $WORK/pane.sh"
}

# screen: the pane's text; screen_e: with colour sequences.
screen() { tm capture-pane -p -t e2e; }
screen_e() { tm capture-pane -p -e -t e2e; }

# wait_for TEXT [seconds]: polls the screen until TEXT shows (bounded).
wait_for() {
  local text=$1 limit=${2:-10} i
  for ((i = 0; i < limit * 20; i++)); do
    screen | grep -qF -- "$text" && return 0
    sleep 0.05
  done
  echo "timed out waiting for: $text" >&2
  screen >&2
  return 1
}

# wait_gone TEXT [seconds]: polls until TEXT is no longer on the screen.
wait_gone() {
  local text=$1 limit=${2:-10} i
  for ((i = 0; i < limit * 20; i++)); do
    screen | grep -qF -- "$text" || return 0
    sleep 0.05
  done
  echo "timed out waiting for this to go: $text" >&2
  return 1
}

# wait_exit [seconds]: waits for the program to end; prints its status.
wait_exit() {
  local limit=${1:-10} i
  for ((i = 0; i < limit * 20; i++)); do
    [ -f "$WORK/status" ] && { cat "$WORK/status"; return 0; }
    sleep 0.05
  done
  echo "timed out waiting for configrw to end" >&2
  return 1
}

# editor_pid: the pid of the running configrw.
editor_pid() { pgrep -f -n "^$CONFIGRW" ; }

keys() { tm send-keys -t e2e "$@"; }

check() {  # check DESCRIPTION COMMAND...: records a failure instead of stopping
  local what=$1
  shift
  if "$@"; then echo "ok: $what"; else echo "FAILED: $what"; FAILURES=$((FAILURES + 1)); fi
}

finish() {
  if [ "$FAILURES" -ne 0 ]; then echo "$FAILURES check(s) failed"; exit 1; fi
  echo "all checks passed"
}
