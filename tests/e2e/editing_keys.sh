#!/usr/bin/env bash
# At 80x24 and at 80x25: the findings listed from the start-up notice as
# check prints them, typed characters and Esc in the flag-mask editor, a word
# in another case stepped on from, and the banner naming the file given
# with -f.
source "$(dirname "$0")/lib.sh"

REAL=$CONFIGRW
# The editor on NODE2.CFG, started as -f gives it; exec keeps the pid.
printf '#!/bin/sh\nexec %q -f NODE2.CFG "$@"\n' "$REAL" >"$WORK/node2"
chmod +x "$WORK/node2"

for rows in 24 25; do
  echo "80x$rows:"
  PANE_ROWS=$rows PIC_ROWS=$rows

  reset_run
  cp "$FIXTURES/settings/distinct.cfg" "$BOARD/RINGWARD.CFG"
  printed=$(cd "$BOARD" && "$REAL" check || true)
  start_editor
  check "the notice names the key of the list" wait_for "Enter: all the findings, one a line"
  keys Enter
  check "the list opens" wait_for "17 findings in RINGWARD.CFG"
  check "its first row is check's first line" wait_for "$(sed -n 1p <<<"$printed")"
  check "its eleventh row is check's eleventh line" shows "$(sed -n 11p <<<"$printed")"
  check "check's last line is below the box" shows_not "$(sed -n 17p <<<"$printed")"
  keys End
  check "End shows check's last line" wait_for "$(sed -n 17p <<<"$printed")"
  check "and the position" shows "7-17 of 17"
  keys x
  check "another key goes on to the menu" wait_gone "17 findings"
  keys C-c
  check "Ctrl-C leaves with status 130" equals "$(wait_exit)" 130

  reset_run
  with_line 8 '11111111  ' >"$BOARD/RINGWARD.CFG"
  with_line 12 'yes' "$BOARD/RINGWARD.CFG" >"$BOARD/in.cfg" && mv "$BOARD/in.cfg" "$BOARD/RINGWARD.CFG"
  start_editor
  check "yes is a finding" wait_for 'Allow LD: "yes" is read as Yes'
  keys Space
  keys S
  wait_for "Flag A :11111111"
  keys Down Down Enter 0 t -
  check "typed characters set the mask and move on" wait_for "Flag A :0T■11111"
  keys Escape
  check "Esc puts the mask back" wait_for "Flag A :11111111"
  keys Enter 1 0
  check "the editor opens again and takes typed characters" wait_for "Flag A :10111111"
  keys Enter Escape
  wait_gone "Flag A"
  keys D
  wait_for "Allow LD   :yes"
  if [ "$rows" = 25 ]; then
    check "the help line says what yes was recognised as" wait_for "Allow long distance: yes recognised as Yes"
  fi
  keys Enter
  check "yes counts as Yes: Enter steps on to No" wait_for "Allow LD   :No "
  keys Escape
  wait_gone "Allow LD"
  keys Escape
  check "EXIT/Save ends with status 0" equals "$(wait_exit)" 0
  check "the file holds the edits" the_file_is <(with_line 8 '10111111  ' | LC_ALL=C sed '12s/.*/No \r/')

  CONFIGRW=$WORK/node2
  reset_run
  start_editor
  check "with -f the banner names the file" wait_for "Configuration editor  -  settings file NODE2.CFG"
  keys Escape
  check "and EXIT/Save writes it" equals "$(wait_exit)" 0
  check "NODE2.CFG is written" test -f "$BOARD/NODE2.CFG"
  CONFIGRW=$REAL
done
finish
