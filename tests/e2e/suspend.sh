#!/usr/bin/env bash
# Ctrl-Z gives the terminal back to the shell as it was; fg brings the
# editor back in raw mode with its picture painted afresh and its edits kept.
source "$(dirname "$0")/lib.sh"

same_cells() { [ "$(looks)" = "$1" ]; }

place_tour_file
start_shell
shell_line "stty -g >$WORK/stty.before; $(editor_command); echo \$? >$WORK/status.stopped"
wait_for "EXIT/Save"
change_in_memory
picture=$(looks)

keys C-z
check "Ctrl-Z stops the job" wait_for "Stopped"
check "the shell saw it stop" wait_until test -s "$WORK/status.stopped"
check "with the stop status" equals "$(cat "$WORK/status.stopped")" $((128 + $(kill -l TSTP)))
shell_line "stty -g >$WORK/stty.after"
check "the stopped editor left the terminal settings as before" wait_until stty_restored
check "the alternate screen is left" wait_flag alternate_on 0
check "the cursor is shown" wait_flag cursor_flag 1
check "nothing was saved" the_file_is "$FIXTURES/screens/tour.cfg"

rm "$WORK/stty.after"
shell_line fg
check "fg paints the whole picture again" await "the picture from before the stop" same_cells "$picture"
check "the cursor is hidden again" wait_flag cursor_flag 0
keys Escape
check "keys act again: Esc closes Long Distance" wait_gone "Allow LD"
keys Escape
wait_prompt
shell_line "echo \$? >$WORK/status.tmp; stty -g >$WORK/stty.after; mv $WORK/status.tmp $WORK/status"
check "the editor ends with status 0" equals "$(wait_exit)" 0
check "the edit made before the stop was saved" the_file_is <(with_line 12 "No " "$FIXTURES/screens/tour.cfg")
check "the farewell line on standard output" said_farewell
check "the terminal settings are as before" stty_restored
finish
