#!/usr/bin/env bash
# A settings file full of escape sequences, control bytes and every byte
# value: nothing of it reaches the terminal as anything but glyphs.
set -euo pipefail
exec python3 "$(dirname "$0")/hostile_input.py" "$1"
