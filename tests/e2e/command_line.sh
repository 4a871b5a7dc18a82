#!/usr/bin/env bash
# The command line: --help and --version answer and exit 0; a wrong
# argument, or no terminal at all, is one line on standard error and status
# 2. (The commands themselves: commands.py.)
source "$(dirname "$0")/lib.sh"
cd "$BOARD"

run() {  # run ARGS...: status, stdout and stderr of configrw with no terminal
  set +e
  setsid "$CONFIGRW" "$@" </dev/null >"$WORK/out" 2>"$WORK/err"
  status=$?
  set -e
}
lines() { wc -l <"$1" | tr -d ' '; }

run --help
check "--help exits 0" equals "$status" 0
check "--help shows the usage" grep -q "^Usage: configrw \[-f FILE\] \[OPTION\]\.\.\." "$WORK/out"
check "--help names every command" equals "$(grep -cE "^       configrw .*(show|get|set|check|names)" "$WORK/out")" 5
# Every setting with its description, in the order and words of the table.
check "--help lists every setting" equals "$(sed -n '/^Settings:/,$p' "$WORK/out" | awk 'NR > 1 { print $1 }')" \
  "$("$CONFIGRW" names)"
check "--help names the exit statuses" grep -q "Exit status" "$WORK/out"

run --version
check "--version exits 0" equals "$status" 0
check "--version prints the name and version" equals "$(cat "$WORK/out")" "configrw 4.02"

for args in "--bogus" "x --help" "--help x" "--version --version" "--charset=ebcdic" "--no-mouse --help"; do
  # shellcheck disable=SC2086
  run $args
  wrong=${args#--help }
  wrong=${wrong#--version }
  wrong=${wrong%% *}
  check "'$args' exits 2" equals "$status" 2
  check "'$args' is one line naming '$wrong'" \
    equals "$(lines "$WORK/err") $(grep -c "'$wrong'" "$WORK/err")" "1 1"
  check "'$args' writes nothing else" equals "$(lines "$WORK/out")" 0
done

for term in dumb glasstty; do
  TERM=$term run
  check "TERM=$term is refused with status 2" equals "$status" 2
  check "TERM=$term is one line naming it" \
    equals "$(lines "$WORK/err") $(grep -c "'$term' cannot move its cursor" "$WORK/err")" "1 1"
done

run
check "no terminal exits 2" equals "$status" 2
check "no terminal is one line" equals "$(lines "$WORK/err")" 1
check "no terminal leaves no settings file" test ! -e RINGWARD.CFG
finish
