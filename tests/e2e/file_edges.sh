#!/usr/bin/env bash
# Only a regular file is replaced, planted links are not followed, permissions
# and hard links hold, writers queue, every save keeps a backup.
set -euo pipefail
exec python3 "$(dirname "$0")/file_edges.py" "$1"
