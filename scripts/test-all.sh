#!/usr/bin/env bash
# Builds everything and runs every test: the unit and end-to-end tests, the
# same tests again under AddressSanitizer and UndefinedBehaviorSanitizer, and
# each fuzz target for a bounded time. Installs what the tests need first.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh g++ cmake make nlohmann-json3-dev pkg-config libgtest-dev libvterm-dev tmux python3 \
  clang libclang-rt-14-dev groff-base man-db dpkg-dev file
jobs=$(nproc)

stage() {  # name, then the command; prints how long the stage took
  local name=$1 start=$SECONDS
  shift
  echo "== $name"
  "$@"
  echo "== $name: $((SECONDS - start)) s"
}

build_and_test() {  # build dir, then extra cmake arguments
  local dir=$1
  shift
  cmake -S . -B "$dir" -DCONFIGRW_TESTS=ON -DCONFIGRW_WERROR=ON "$@" >/dev/null
  cmake --build "$dir" -j"$jobs" >/dev/null
  ctest --test-dir "$dir" --output-on-failure -j"$jobs"
}

stage "tests" build_and_test build/test
# Sanitizer findings stop the test that hit them.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
stage "tests under sanitizers" build_and_test build/sanitize -DCMAKE_BUILD_TYPE=Debug \
  "-DCMAKE_CXX_FLAGS=-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
stage "fuzzing" scripts/fuzz.sh
