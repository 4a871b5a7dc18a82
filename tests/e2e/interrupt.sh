#!/usr/bin/env bash
# Ctrl-C leaves at once without saving, as a Unix user expects.
source "$(dirname "$0")/lib.sh"

place_tour_file
start_editor
wait_for "EXIT/Save"
change_in_memory
keys C-c
check_left_unsaved 130
finish
