#!/usr/bin/env bash
# The start-up screen as the terminal shows it: frames, banner and bar, in
# their colours, glyphs in UTF-8; the alternate screen and a hidden cursor
# while the editor runs, both undone when it ends.
source "$(dirname "$0")/lib.sh"

start_editor
wait_for "EXIT/Save"
check "the whole start-up screen, glyphs and colours" wait_fixture startup
check "the banner on row 3" equals "$(row 3)" \
  "│ │  RING-WARD 4.02  Configuration editor  -  settings file RINGWARD.CFG   │   │"
check "the bar on row 7" equals "$(row 7)" \
  "│■ Security  Long Distance  Modem  Behavior  EXIT/Save                         │"
check "the bar's About item is white on red, the rest white and black on cyan" \
  equals "$(cells | awk '$1 == 7 && $2 >= 2 && $2 <= 12 { printf "%s ", $3 }')" \
  "15/4 15/3 15/3 0/3 0/3 0/3 0/3 0/3 0/3 0/3 0/3 "
check "row 25 is the bar's help line in white on light grey, like the settings rows" equals "$(looks | awk '$1 == 25 { print $3 }' | sort -u)" $'-/7\n15/7'
check "the help line names the bar's keys, F1 and F2 too" equals "$(row 25)" \
  " ←→ Enter S D O B: choose  E/Esc: save, exit  F1/?: help  F2: changes"
check "the editor is on the alternate screen" wait_flag alternate_on 1
check "the cursor is hidden" wait_flag cursor_flag 0

keys Escape
check "Esc on the bar saves and ends with status 0" equals "$(wait_exit)" 0
check "the terminal settings are as before" stty_restored
check "the alternate screen is left" wait_flag alternate_on 0
check "the cursor is shown again" wait_flag cursor_flag 1
check "the editor's picture is gone" wait_gone "RING-WARD"
finish
