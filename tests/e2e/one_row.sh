#!/usr/bin/env bash
# A key that changes one row changes only that row on the terminal; a key
# that changes nothing leaves the screen as it was.
source "$(dirname "$0")/lib.sh"

selected_row() {  # the box row at screen row $1 shows in white on red
  [ "$(cells | awk -v r="$1" '$1 == r && $2 == 30 { print $3 }')" = 15/4 ]
}

start_editor
wait_fixture startup  # the whole screen drawn, to compare with
before=$(cells)
keys Right
check "Right selects Security on the bar" wait_fixture bar_2
check "only the bar's row changed" equals "$(changed_rows "$before" "$(cells)")" 7

keys D
check "D opens Long Distance with row 1 selected" wait_fixture long_distance
before=$(cells)
keys Enter
check "Enter turns Allow LD on" wait_for "│Allow LD   :Yes  │"
after=$(cells)
# Row 25, the help line, gains the mark that the values differ from the file.
check "only the Allow LD row and the help line changed" equals "$(changed_rows "$before" "$after")" "9 25"
check "the row keeps the selected colours" \
  equals "$(awk '$1 == 9 && $2 >= 28 && $2 <= 44 { print $3 }' <<<"$after" | sort -u)" "15/4"

# x does nothing; the Down behind it shows when x has been dealt with.
keys x
keys Down
check "Down selects Verify Only" wait_until selected_row 10
check "x changed nothing: only the selection and the help line that follows it moved" \
  equals "$(changed_rows "$after" "$(cells)")" "9 10 25"

keys Escape
wait_gone "Allow LD"
keys Escape
check "the editor ends with status 0" equals "$(wait_exit)" 0
check "the change was saved" the_file_is <(with_line 12 Yes)
finish
