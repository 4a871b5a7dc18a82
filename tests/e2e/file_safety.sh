#!/usr/bin/env bash
# The settings file is never lost, never silently replaced, never silently
# misread: unreadable files, a FIFO, a file-size limit, a folder that cannot
# be written, two copies saving, and every signal that ends a program.
set -euo pipefail
exec python3 "$(dirname "$0")/file_safety.py" "$1"
