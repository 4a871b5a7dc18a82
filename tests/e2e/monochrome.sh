#!/usr/bin/env bash
# On a terminal without colours (TERM=vt220, or NO_COLOR on a colour
# terminal) the selection shows as reverse video and moves with the keys,
# and no colour is ever asked for.
source "$(dirname "$0")/lib.sh"

# reversed ROW: the text of screen row ROW (1-25) drawn in reverse video,
# read from the SGR sequences of the captured pane.
reversed() {
  local line piece p rev=0 out=""
  local -a pieces params
  line=$(screen_e | sed -n "${1}p")
  IFS=$'\e' read -r -a pieces <<<"$line"
  for piece in "${pieces[@]}"; do
    if [[ $piece =~ ^\[([0-9\;]*)m(.*)$ ]]; then
      IFS=';' read -r -a params <<<"${BASH_REMATCH[1]:-0}"
      piece=${BASH_REMATCH[2]}
      for p in "${params[@]}"; do
        case $p in
          0 | 27) rev=0 ;;
          7) rev=1 ;;
        esac
      done
    fi
    if ((rev)); then out+=$piece; fi
  done
  printf '%s\n' "$out"
}

# reversed_row_with TEXT: the reverse-video text of the row that holds TEXT.
reversed_row_with() {
  local n
  n=$(screen | grep -nF -- "$1" | head -n 1 | cut -d: -f1)
  [ -n "$n" ] && reversed "$n"
}

reversed_is() { [ "$(reversed "$1")" = "$2" ]; }
row_reversed_is() { [ "$(reversed_row_with "$1")" = "$2" ]; }

# wait_reversed ROW TEXT: polls until row ROW shows exactly TEXT in reverse.
wait_reversed() {
  await "row $1 to show '$2' in reverse video" reversed_is "$1" "$2" && return 0
  echo "  row $1 shows in reverse: '$(reversed "$1")'" >&2
  return 1
}

# sgr_params: every parameter of every SGR sequence written to the pane, one
# a line (empty for a bare ESC [ m).
sgr_params() { LC_ALL=C grep -aoE $'\e\\[[0-9;]*m' "$WORK/output" | LC_ALL=C tr -d $'\e[m' | tr ';' '\n'; }

# Reverse video was asked for (waited for: the copy of the output reaches
# its file a little after the screen), and no parameter picks a colour:
# 30-38, 40-48, 90-97, 100-107.
asks_reverse() { sgr_params | grep -qx 7; }
no_colours() {
  await "reverse video in the output" asks_reverse &&
    ! sgr_params | grep -qxE '3[0-8]|4[0-8]|9[0-7]|10[0-7]'
}
# Nothing but a reset and bold and reverse video, set and cleared.
only_attributes() { ! sgr_params | grep -qvxE '|0|1|7|22|27'; }

bar=7

# TERM=vt220: the menu bar, then a settings screen's rows.
start_editor TERM=vt220
wait_for "EXIT/Save"
check "vt220: no colour codes on the start-up screen" no_colours
check "vt220: only bold and reverse video, set and cleared" only_attributes
check "vt220: the first bar item starts out reversed" wait_reversed $bar "■"
keys Right
check "vt220: Right moves the reverse video to Security" wait_reversed $bar " Security "
keys Right
check "vt220: and on to Long Distance" wait_reversed $bar " Long Distance "
keys d
wait_for "Verify Only"
check "vt220: the Long Distance screen opens on its first row, reversed" \
  test "$(reversed_row_with "Allow LD")" = "Allow LD   :No   "
check "vt220: the second row is not reversed" test -z "$(reversed_row_with "Verify Only")"
keys Down
check "vt220: Down moves the reverse video to the second row" \
  wait_until row_reversed_is "Verify Only" "Verify Only:Yes  "
check "vt220: and takes it off the first row" test -z "$(reversed_row_with "Allow LD")"
check "vt220: the bar item stays selected" equals "$(reversed $bar)" " Long Distance "
check "vt220: still no colour codes" no_colours
keys Escape
wait_gone "Verify Only"
keys Escape
check "vt220: Esc on the bar saves and ends with status 0" equals "$(wait_exit)" 0

# NO_COLOR wins over a colour terminal.
reset_run
start_editor TERM=xterm-256color NO_COLOR=1
wait_for "EXIT/Save"
check "NO_COLOR: no colour codes on xterm" no_colours
check "NO_COLOR: only bold and reverse video, set and cleared" only_attributes
check "NO_COLOR: the first bar item is reversed" wait_reversed $bar "■"
keys Left
check "NO_COLOR: Left wraps the reverse video to EXIT/Save" wait_reversed $bar " EXIT/Save "
finish
