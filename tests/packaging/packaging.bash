# Shared by the packaging tests, which are called with the build directory
# and the source directory. Sourced, not run: it has no .sh ending so that
# tests/CMakeLists.txt does not take it for a test.
set -euo pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 BUILD_DIR SOURCE_DIR" >&2
  exit 2
fi
build=$(cd "$1" && pwd)
source_dir=$(cd "$2" && pwd)
manpage=$source_dir/docs/configrw.1
cmake_cmd=${CMAKE_COMMAND:-cmake}
cpack_cmd=${CPACK_COMMAND:-cpack}
# man-db confines its helpers with a seccomp filter that some container
# runtimes refuse; the page is ours and needs no such guard.
export MAN_DISABLE_SECCOMP=1

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Checks report every fault they find before the test fails, so that one
# run shows all that is wrong.
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
finish() {
  if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
  fi
  echo "all checks passed"
}

# The version CMake hands to CPack, which is the project's version.
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
if [ -z "$version" ]; then
  echo "no CPACK_PACKAGE_VERSION in $build/CPackConfig.cmake: is $build configured?" >&2
  exit 1
fi

need_binary() {
  if [ ! -x "$build/configrw" ]; then
    echo "$build/configrw is not built" >&2
    exit 1
  fi
}

# expect_version BINARY: prints exactly "configrw VERSION" and exits 0,
# with no terminal and no input.
expect_version() {
  local out rc=0
  out=$(timeout 20 "$1" --version </dev/null 2>"$scratch/version.err") || rc=$?
  [ "$rc" -eq 0 ] || fail "$1 --version exited with $rc: $(cat "$scratch/version.err")"
  [ "$out" = "configrw $version" ] || fail "$1 --version printed '$out', expected 'configrw $version'"
}

# expect_manpage FILE: FILE (plain or gzipped) is docs/configrw.1 unchanged.
expect_manpage() {
  local text
  case $1 in
    *.gz) text=$(gzip -dc "$1") ;;
    *) text=$(cat "$1") ;;
  esac
  [ "$text" = "$(cat "$manpage")" ] || fail "$1 differs from docs/configrw.1"
}

# expect_tree ROOT BINDIR MANDIR: ROOT holds the program, its manual page and
# its bash completion (in the data folder above MANDIR) and nothing else; the
# program runs from there.
expect_tree() {
  local root=$1 bindir=$2 mandir=$3 files rest completion
  completion=$(dirname "$mandir")/bash-completion/completions/configrw
  files=$(cd "$root" && find . ! -type d | sed 's|^\./||' | sort)
  if ! grep -qx "$bindir/configrw" <<<"$files"; then
    fail "no $bindir/configrw in $root; it holds: $files"
  elif [ ! -f "$root/$bindir/configrw" ] || [ ! -x "$root/$bindir/configrw" ]; then
    fail "$root/$bindir/configrw is not an executable file"
  else
    expect_version "$root/$bindir/configrw"
  fi
  if ! grep -qx "$completion" <<<"$files"; then
    fail "no $completion in $root; it holds: $files"
  elif ! cmp -s "$root/$completion" "$source_dir/completion/configrw"; then
    fail "$root/$completion differs from completion/configrw"
  fi
  rest=$(grep -vx -e "$bindir/configrw" -e "$completion" <<<"$files" || true)
  case $rest in
    "$mandir/man1/configrw.1.gz" | "$mandir/man1/configrw.1")
      expect_manpage "$root/$rest" ;;
    *) fail "expected only $mandir/man1/configrw.1[.gz] besides the program and its completion in $root, found: $rest" ;;
  esac
}
