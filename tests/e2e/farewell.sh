#!/usr/bin/env bash
# With standard output on the terminal, the closing line shows its square in
# the terminal's own glyphs: a UTF-8 ■, or an ASCII stand-in elsewhere; the
# raw byte 0xFE never reaches a terminal that would show it as garbage. In a
# file or a pipe the line is in the locale's encoding, the raw byte only with
# --charset=cp437.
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

# lang, options, the start of the closing line expected in the file
redirected=(
  "C.UTF-8||$(printf ' \342\226\240 RING-WARD')"
  "C||$(printf ' # RING-WARD')"
  "C.UTF-8|--charset=cp437|$(printf ' \376 RING-WARD')"
  "C|--charset=utf-8|$(printf ' \342\226\240 RING-WARD')"
)
for entry in "${redirected[@]}"; do
  IFS='|' read -r lang options expected <<<"$entry"
  reset_run
  start_shell
  shell_line "LANG=$lang $(printf '%q' "$CONFIGRW") $options | cat >out.txt; echo status=\${PIPESTATUS[0]}"
  wait_for "EXIT/Save"
  keys e
  check "EXIT/Save ends with status 0 ($lang $options, into a pipe)" wait_for "status=0"
  check "the closing line in the pipe ($lang $options)" \
    equals "$(LC_ALL=C head -c "$(printf '%s' "$expected" | LC_ALL=C wc -c)" "$BOARD/out.txt" | od -An -tx1)" \
    "$(printf '%s' "$expected" | od -An -tx1)"
done
finish
