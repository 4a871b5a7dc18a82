#!/usr/bin/env bash
# The road of one change, from no settings file: D, Enter, Esc, Esc.
source "$(dirname "$0")/lib.sh"

start_editor
wait_for "EXIT/Save"
change_and_save
check_change_saved
finish
