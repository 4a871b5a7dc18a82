#!/usr/bin/env bash
# SIGINT, SIGTERM, SIGHUP and SIGQUIT at the menu, in a screen and during
# typed input: ended at once, nothing saved, the terminal as it was.
set -euo pipefail
exec python3 "$(dirname "$0")/fault_signals.py" "$1"
