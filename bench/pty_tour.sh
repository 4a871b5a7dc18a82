#!/usr/bin/env bash
# Builds configrw and the pty tour and prints the tour's figures.
#   bench/pty_tour.sh [BUILD-DIR] [--keys]
# --keys adds a line per key: bytes sent, the lower bound, write(2) calls and
# the time to the first byte.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build/bench}
shift || true
scripts/deps.sh g++ cmake make pkg-config libgtest-dev libvterm-dev
cmake -S . -B "$dir" -DCONFIGRW_TESTS=ON >/dev/null
cmake --build "$dir" --target configrw pty_tour -j"$(nproc)" >/dev/null
"$dir/bench/pty_tour" "$dir/configrw" "$@"
