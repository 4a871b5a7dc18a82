#!/usr/bin/env bash
# Builds configrw and runs it: installs g++, CMake, make and nlohmann-json
# (the JSON library import reads with) if they are missing, builds a Release
# build in build/ of this repository, and runs the editor with the arguments
# given. The editor runs in the caller's current directory, since that is
# where it reads and writes RINGWARD.CFG; only the build refers to the
# repository.
set -euo pipefail
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$repo/scripts/deps.sh" g++ cmake make nlohmann-json3-dev
cmake -S "$repo" -B "$repo/build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$repo/build" -j"$(nproc)" >/dev/null
exec "$repo/build/configrw" "$@"
