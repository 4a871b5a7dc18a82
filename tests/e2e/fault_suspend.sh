#!/usr/bin/env bash
# SIGTSTP then SIGCONT from outside, at the menu, in screens and during typed
# input: the terminal given back while stopped, the very same picture after.
set -euo pipefail
exec python3 "$(dirname "$0")/fault_suspend.py" "$1"
