#!/usr/bin/env bash
# A terminal made smaller than 80x24 gets a notice instead of a broken
# picture and its keys are not acted on; made large enough again, the
# screen is painted afresh and keys work again. A larger one shows the
# picture centred, and a resize centres it again.
source "$(dirname "$0")/lib.sh"

start_editor
wait_for "EXIT/Save"
tm resize-window -t e2e -x 80 -y 23
check "80x23 shows the notice" wait_for "configrw needs a terminal of at least 80x24."
check "the notice names the size" wait_for "This one is 80x23: please make it larger."
check "nothing of the editor's picture is left" wait_gone "RING-WARD"
check "a key while the notice stands is read" keys_taken D

tm resize-window -t e2e -x 79 -y 25
check "79x25 still shows the notice" wait_for "This one is 79x25"

tm resize-window -t e2e -x 80 -y 25
check "back at 80x25 the start-up screen is painted again" wait_fixture startup
check "the notice is gone" shows_not "needs a terminal"
# Had the D been kept, Right would now pass from Long Distance to Modem.
keys Right
check "the key typed during the notice was dropped: Right moves the bar" wait_fixture bar_2
check "and no screen opened" equals "$(changed_rows "$(looks | awk '$1 != 7')" \
  "$(LC_ALL=C awk "$FIXTURE_AWK" "$FIXTURES/screens/startup.screen" | by_look | awk '$1 != 7')")" ""

keys D
check "keys work again: D opens Long Distance" wait_fixture long_distance
keys Escape
wait_gone "Allow LD"

# Larger than needed: the picture is centred, 10 columns in and 2 rows down.
tm resize-window -t e2e -x 100 -y 30
PIC_TOP=2 PIC_LEFT=10
keys Right  # from Long Distance to Modem
check "at 100x30 keys still act, the picture centred" wait_fixture bar_4
check "the surround is blank in the default colours" equals "$(outside_picture | head -3)" ""
tm resize-window -t e2e -x 80 -y 25
PIC_TOP=0 PIC_LEFT=0
check "back at 80x25 the picture is at the top-left again" wait_fixture bar_4
keys Escape
check "the editor ends with status 0" equals "$(wait_exit)" 0
check "the terminal settings are as before" stty_restored
finish
