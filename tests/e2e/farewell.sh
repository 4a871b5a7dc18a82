#!/usr/bin/env bash
# With standard output on the terminal, the closing line shows its square in
# the terminal's own glyphs: a UTF-8 ■, or an ASCII stand-in elsewhere; the
# raw byte 0xFE never reaches a terminal that would show it as garbage.
source "$(dirname "$0")/lib.sh"

for lang in C.UTF-8 C; do
  reset_run
  start_shell
  shell_line "LANG=$lang $(printf '%q' "$CONFIGRW"); echo status=\$?"
  wait_for "EXIT/Save"
  keys e
  check "EXIT/Save ends with status 0 (LANG=$lang)" wait_for "status=0"
  if [ "$lang" = C.UTF-8 ]; then
    check "the closing line shows ■" shows " ■ RING-WARD Configuration complete...."
  else
    check "the closing line shows a stand-in" shows " # RING-WARD Configuration complete...."
  fi
  check "no raw 0xFE reached the terminal (LANG=$lang)" output_lacks $'\xFE'
done
finish
