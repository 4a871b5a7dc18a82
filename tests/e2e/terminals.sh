#!/usr/bin/env bash
# The kinds of terminal TERM and the locale name: each gets the glyphs and
# colour dialect it understands, and the road of one change works on all.
source "$(dirname "$0")/lib.sh"

frame_utf8=$'\xe2\x95\x90'  # ═ in UTF-8
frame_cp437=$'\xcd'          # ═ in code page 437
bright_sgr=$'\x1b\\[([0-9]*;)*9[0-7][;m]'
bold_sgr=$'\x1b\\[([0-9]*;)*1;3[0-7][;m]'
alt_screen=$'\x1b\\[\\?1049h'
# An xterm is asked whether it repeats the frame's glyph: the glyph, REP once
# and a cursor position report, on row 2.
rep_question=$'\x1b\\[2H'"%s"$'\x1b\\[b\x1b\\[6n'

check_xterm() {
  check "the start-up screen, glyphs and colours" wait_fixture startup
  check "frames in UTF-8" output_has "$frame_utf8"
  check "no raw code page 437" output_lacks "$frame_cp437"
  check "bright colours as 90-97" output_has "$bright_sgr"
  check "no bold for brightness" output_lacks "$bold_sgr"
  check "the alternate screen" output_has "$alt_screen"
  # tmux 3.3a answers that it does not repeat a glyph outside ASCII; either
  # way the picture above is exact.
  check "asked whether REP repeats ═" output_has "$(printf "$rep_question" "$frame_utf8")"
}

# tmux repeats an ASCII glyph, so the frames go as REP through its screen,
# and the picture must still be exact.
check_xterm_ascii() {
  check_ascii
  check "asked whether REP repeats =" output_has "$(printf "$rep_question" =)"
  check "frame lines as = and REP" output_has $'=\x1b\\[77b'
}

check_linux() {
  check "the start-up screen, glyphs and colours" wait_fixture startup
  check "bright colours as bold with 30-37" output_has "$bold_sgr"
  check "no 90-97" output_lacks "$bright_sgr"
  check "no alternate screen" output_lacks "$alt_screen"
}

check_ascii() {
  check "frames in ASCII" equals "$(row 1)" "+$(printf '=%.0s' {1..78})+"
  check "the bar in ASCII" equals "$(row 7)" \
    "|# Security  Long Distance  Modem  Behavior  EXIT/Save                         |"
  check "nothing but ASCII is sent" output_lacks $'[\x80-\xff]'
  check "the colours as on the screen family" wait_fixture startup colours
}

check_bbs() {
  check "the bar's words" shows "Security  Long Distance  Modem  Behavior  EXIT/Save"
  # A frame line is its first byte and REP for the rest, or the bytes themselves.
  check "frames as raw code page 437" output_has "$frame_cp437($frame_cp437|"$'\x1b\\[[0-9]*b'")"
  check "the About item as raw 0xFE" output_has $'\xfe'
  check "no UTF-8 glyphs" output_lacks "$frame_utf8"
  check "bright colours as bold with 30-37" output_has "$bold_sgr"
  check "no 90-97" output_lacks "$bright_sgr"
}

# tmux reads the pane's output as UTF-8, so raw code page 437 puts its
# columns out of step with the editor's; there the keys are typed ahead
# in one go instead of each waiting for what the last one drew.
change_typed_ahead() { keys D Enter Escape Escape; }

# name, environment, checks of the start-up screen, how the change is made
terminals=(
  "xterm-256color in UTF-8|TERM=xterm-256color LANG=C.UTF-8|check_xterm|change_and_save"
  "Linux console in UTF-8|TERM=linux LANG=C.UTF-8|check_linux|change_and_save"
  "screen in the C locale|TERM=screen LANG=C|check_ascii|change_and_save"
  "tmux under screen's TERM|TERM=screen TMUX=/tmp/tmux-e2e/default,1,0 LANG=C.UTF-8|check_xterm|change_and_save"
  "xterm-256color in the C locale|TERM=xterm-256color LANG=C|check_xterm_ascii|change_and_save"
  "BBS terminal|TERM=ansi-bbs LANG=C.UTF-8|check_bbs|change_typed_ahead"
)

for entry in "${terminals[@]}"; do
  IFS='|' read -r name environment checks change <<<"$entry"
  echo "$name:"
  reset_run
  FAREWELL_SQUARE="■"
  [[ $environment == *LANG=C ]] && FAREWELL_SQUARE="#"
  # shellcheck disable=SC2086
  start_editor $environment
  wait_for "EXIT/Save"
  $checks
  $change
  check_change_saved
  check "the editor's picture is gone" wait_gone "RING-WARD"
done
finish
