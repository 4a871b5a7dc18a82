#!/usr/bin/env bash
# SIGTERM and SIGHUP end the editor without saving, the terminal restored.
source "$(dirname "$0")/lib.sh"

for signal in TERM HUP; do
  reset_run
  place_tour_file
  start_editor
  wait_for "EXIT/Save"
  change_in_memory
  echo "SIG$signal:"
  kill -s "$signal" "$(editor_pid)"
  check_left_unsaved $((128 + $(kill -l "$signal")))
done
finish
