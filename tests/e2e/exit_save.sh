#!/usr/bin/env bash
# EXIT/Save chosen on the bar writes the settings back, replacing the file
# in one step, and ends with the farewell line.
source "$(dirname "$0")/lib.sh"

place_tour_file
start_editor
wait_for "EXIT/Save"
keys Left
check "Left from the first item selects EXIT/Save" wait_fixture bar_6
check "and opens nothing" shows_not "RING-WARD version"
keys Enter
check "Enter on EXIT/Save ends with status 0" equals "$(wait_exit)" 0
check "the file holds what was loaded, byte for byte" the_file_is "$FIXTURES/screens/tour.cfg"
check "written afresh, not in place" test "$(stat -c %i "$BOARD/RINGWARD.CFG")" != "$(cat "$WORK/inode")"
check "only the settings file in the board folder" board_holds RINGWARD.CFG
check "the farewell line on standard output" said_farewell
check "nothing on standard error" test ! -s "$WORK/stderr"
check "the terminal settings are as before" stty_restored
check "the screen is left clear" wait_gone "RING-WARD"
finish
