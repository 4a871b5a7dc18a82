#!/usr/bin/env bash
# The common sizes: at 80x24 the screens show rows 1-24 exactly as at 80x25
# and nothing ever scrolls; at 120x40 the picture stands centred with the
# surround blank in the terminal's default colours.
source "$(dirname "$0")/lib.sh"

row_25=$'\x1b\\[25[;H]'

echo "80x24:"
PANE_ROWS=24 PIC_ROWS=24
start_editor
check "no size notice" wait_for "EXIT/Save"
check "rows 1-24 are the start-up screen" wait_fixture startup
keys D
check "Long Distance opens as at 80x25" wait_fixture long_distance
keys Escape
check "back on the bar, the frame's bottom row in place" wait_fixture bar_3
check "row 25 is never addressed" output_lacks "$row_25"
keys Escape
check "EXIT/Save ends with status 0" equals "$(wait_exit)" 0

echo "120x40:"
reset_run
PANE_COLS=120 PANE_ROWS=40 PIC_ROWS=25 PIC_TOP=7 PIC_LEFT=20
start_editor
check "the start-up screen, 20 columns in and 7 rows down" wait_fixture startup
check "the surround is blank in the default colours" equals "$(outside_picture | head -3)" ""
keys O
check "Modem opens in the centred picture" wait_fixture modem
check "the surround is still blank" equals "$(outside_picture | head -3)" ""
keys Escape
wait_gone "Modem Init"
keys Escape
check "EXIT/Save ends with status 0" equals "$(wait_exit)" 0
check "the terminal settings are as before" stty_restored
finish
