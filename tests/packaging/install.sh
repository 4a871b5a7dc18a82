#!/usr/bin/env bash
# cmake --install puts the program in bin and its manual page in
# share/man/man1 under the chosen prefix, also when staged with DESTDIR,
# and the installed page is found by man through that prefix.
source "$(dirname "$0")/packaging.bash"
need_binary

prefix=$scratch/prefix
"$cmake_cmd" --install "$build" --prefix "$prefix" >"$scratch/install.log" 2>&1 ||
  { cat "$scratch/install.log" >&2; fail "cmake --install --prefix failed"; }
expect_tree "$prefix" bin share/man

found=$(MANPATH=$prefix/share/man man -w configrw 2>&1) || true
case $found in
  "$prefix"/share/man/man1/configrw.1*) ;;
  *) fail "man -w with MANPATH=$prefix/share/man finds: $found" ;;
esac

# Packagers stage with DESTDIR: the prefix lands inside it and nothing
# is written to the real prefix.
stage=$scratch/stage
DESTDIR=$stage "$cmake_cmd" --install "$build" --prefix /opt/configrw-test >"$scratch/install.log" 2>&1 ||
  { cat "$scratch/install.log" >&2; fail "DESTDIR=... cmake --install failed"; }
[ ! -e /opt/configrw-test ] || fail "DESTDIR install wrote to /opt/configrw-test"
expect_tree "$stage/opt/configrw-test" bin share/man

finish
