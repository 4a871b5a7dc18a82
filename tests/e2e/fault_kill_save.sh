#!/usr/bin/env bash
# SIGKILL at random moments around hundreds of saves: the settings file is
# always the old or the new one, whole, and no temporary file piles up.
set -euo pipefail
exec python3 "$(dirname "$0")/fault_kill_save.py" "$1"
