#!/usr/bin/env bash
# Builds everything and runs every test. Installs what the tests need first.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh g++ cmake make pkg-config libgtest-dev libvterm-dev tmux

cmake -S . -B build/test -DCONFIGRW_TESTS=ON -DCONFIGRW_WERROR=ON >/dev/null
cmake --build build/test -j"$(nproc)"
ctest --test-dir build/test --output-on-failure -j"$(nproc)"
