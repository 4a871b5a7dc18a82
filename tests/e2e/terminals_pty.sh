#!/usr/bin/env bash
# The mouse, mouse reporting off on every way out, a terminal without a size
# and the boards' TERM values, on a pseudo-terminal the test holds.
set -euo pipefail
exec python3 "$(dirname "$0")/terminals_pty.py" "$1"
