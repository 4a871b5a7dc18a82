#!/usr/bin/env bash
# EXIT/Save chosen on the bar ends with the farewell line. With nothing
# edited the file is left exactly as it was; with an edit it is replaced in
# one step; with no file at all, the road of one change (D, Enter, Esc, Esc)
# writes the defaults with that change.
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
check "nothing edited: the file was not rewritten" \
  equals "$(stat -c '%i %Y' "$BOARD/RINGWARD.CFG")" "$(cat "$WORK/inode") $(cat "$WORK/mtime")"
check "only the settings file in the board folder" board_holds RINGWARD.CFG
check "the farewell line on standard output" said_farewell
check "nothing on standard error" test ! -s "$WORK/stderr"
check "the terminal settings are as before" stty_restored
check "the screen is left clear" wait_gone "RING-WARD"

reset_run
place_tour_file
start_editor
change_in_memory
keys Escape
wait_gone "Allow LD"
keys Escape
check "an edit saved: status 0" equals "$(wait_exit)" 0
check "the file holds the edit" the_file_is <(with_line 12 "No " "$FIXTURES/screens/tour.cfg")
check "written afresh, not in place" test "$(stat -c %i "$BOARD/RINGWARD.CFG")" != "$(cat "$WORK/inode")"
check "the settings file and its backup in the board folder" board_holds RINGWARD.CFG RINGWARD.CFG.bak
check "the backup holds what was loaded, byte for byte" cmp -s "$BOARD/RINGWARD.CFG.bak" "$FIXTURES/screens/tour.cfg"

reset_run
start_editor
wait_for "EXIT/Save"
change_and_save
check_change_saved
finish
