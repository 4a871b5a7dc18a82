#!/usr/bin/env bash
# SIGKILL at random moments around hundreds of saves of a file with two names,
# which each save writes in place after its backup: both names show the old
# or the new file, whole, and the backup is always whole.
set -euo pipefail
exec python3 "$(dirname "$0")/fault_kill_save.py" "$1" 300 150 --hard-link
