#!/usr/bin/env bash
# Ctrl-Z stops the whole job, not only the editor: started from a script
# that waits for it, the shell still gets its prompt back, and fg resumes both.
source "$(dirname "$0")/lib.sh"

start_shell
shell_line "bash -c $(printf '%q' "$(editor_command); echo wrapper-done")"
wait_for "EXIT/Save"

keys C-z
check "Ctrl-Z stops the job, so the shell is back" wait_for "Stopped"
check "with its prompt" wait_prompt

shell_line fg
check "fg brings the editor back" wait_for "EXIT/Save"
keys Escape
check "EXIT/Save ends the editor and the script goes on" wait_for "wrapper-done"
check "the settings were saved" wait_until test -s "$BOARD/RINGWARD.CFG"
finish
