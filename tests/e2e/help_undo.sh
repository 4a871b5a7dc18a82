#!/usr/bin/env bash
# Help and undo on a terminal of 24 rows and of 25: F1 and ? open a box that
# any key closes, leaving the picture as it was; a typed value that breaks
# its convention is stored and told (on row 25, and in the boxes, where a
# terminal of 24 rows shows it); F3 puts back the file's value; F2 lists the
# changes, from which Q and Y leave without saving, the file untouched.
source "$(dirname "$0")/lib.sh"

row_25=$'\x1b\\[25[;H]'
row_25_says() { row 25 | grep -qF -- "$1"; }

for rows in 24 25; do
  echo "80x$rows:"
  [ "$rows" = 24 ] || reset_run
  PANE_ROWS=$rows PIC_ROWS=$rows
  start_editor
  wait_for "EXIT/Save"
  keys '?'
  check "? on the bar opens its help" wait_for "The selected item opens the About box"
  keys x
  check "any key closes it: the start-up picture as before" wait_fixture startup
  keys D
  wait_for "Allow LD   :No"
  keys F1
  check "F1 on a row tells the setting's name" wait_for "allow-ld: Allow long distance"
  check "and the shell line that sets it" wait_for "From the shell: configrw set allow-ld=No"
  keys Escape
  check "Esc closes the box: Long Distance as before" wait_fixture long_distance
  check "and stays on Long Distance" wait_for "Allow LD   :No"

  keys Down Down Enter 7 Enter
  check "a typed 7 is stored" wait_for "LD Start   :7"
  if [ "$rows" = 25 ]; then
    check "row 25 says what is wrong" wait_until row_25_says "LD Start 7 is not a time from 00:00 to 23:59"
  fi
  keys F1
  check "the help box says what is wrong" wait_for "Typed value: LD Start 7 is not a time from 00:00 to 23:59."
  keys x
  wait_gone "Typed value"
  keys F3
  check "F3 puts back the file's value" wait_for "LD Start   :00:00"
  keys Enter 7 Enter
  wait_for "LD Start   :7"
  keys Escape
  wait_gone "LD Start"
  keys F2
  check "F2 lists the change with its mark" wait_for "ld-start      00:00 → 7  !"
  check "and its warning" wait_for "! LD Start 7 is not a time from 00:00 to 23:59"
  keys q
  check "Q asks before leaving" wait_for "Leave without saving? RINGWARD.CFG stays as it is."
  keys y
  check "Y leaves with status 1" equals "$(wait_exit)" 1
  check "no file was written" test -z "$(ls -A "$BOARD")"
  check "nothing on standard output" test ! -s "$WORK/stdout"
  check "the terminal settings are as before" stty_restored
  if [ "$rows" = 24 ]; then
    check "row 25 is never addressed" output_lacks "$row_25"
  fi
done
finish
