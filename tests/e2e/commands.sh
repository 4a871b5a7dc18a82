#!/usr/bin/env bash
# The commands that work without a screen (show, get, set, check, names)
# against real files: golden outputs, JSON read back, set then get for every
# setting, refused values that leave the file alone, exit statuses.
set -euo pipefail
exec python3 "$(dirname "$0")/commands.py" "$1"
