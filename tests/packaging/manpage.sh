#!/usr/bin/env bash
# The manual page renders cleanly through man-db and groff, in a UTF-8 and
# in an ASCII locale, with every section a reader looks for, and names the
# version the project builds.
source "$(dirname "$0")/packaging.bash"

# man-db picks the output device from the locale: utf8 or ascii.
for locale in C.UTF-8 C; do
  warnings=$(LC_ALL=$locale MANWIDTH=80 man --warnings -l "$manpage" 2>&1 >/dev/null) ||
    fail "man -l failed under $locale"
  [ -z "$warnings" ] || fail "man -l under $locale warns: $warnings"
done
# groff straight, in case man-db is set up to hide some warnings.
for device in utf8 ascii; do
  warnings=$(groff -t -man -ww -z -T"$device" "$manpage" 2>&1) || fail "groff -T$device failed"
  [ -z "$warnings" ] || fail "groff -T$device warns: $warnings"
done

rendered=$(LC_ALL=C MANWIDTH=80 man -l "$manpage" 2>/dev/null)
for section in NAME SYNOPSIS DESCRIPTION OPTIONS FILES "EXIT STATUS" ENVIRONMENT NOTES; do
  grep -qx "$section" <<<"$rendered" || fail "no $section section"
done
# whatis and apropos read the NAME line through lexgrog.
whatis=$(lexgrog "$manpage" 2>&1) || fail "lexgrog cannot parse the NAME section: $whatis"
grep -q '"configrw - ' <<<"$whatis" || fail "lexgrog reads the NAME line as: $whatis"
# The file-format table needs tbl, which formatters run when the first
# line asks for it; without tbl its rows run together.
if grep -q '^\.TS' "$manpage"; then
  head -n 1 "$manpage" | grep -Eq "^'\\\\\" [a-z]*t" || fail "the page has a table but its first line does not ask for tbl"
fi
for line in $(seq 1 22); do
  grep -Eq "^ +$line +[A-Za-z]" <<<"$rendered" || fail "the file table has no row for line $line"
done
# Every setting the program knows is named in the table and described.
if [ -x "$build/configrw" ]; then
  for name in $("$build/configrw" names); do
    grep -Eq "^ +[0-9]+ +.* $name +[0-9]+ " <<<"$rendered" || fail "the file table does not name $name"
  done
fi
if grep -q '@' <<<"$rendered"; then
  fail "table separators left in the rendered page"
fi
# The footer and OPTIONS show the version; it must be the one being built.
grep -q "^\.TH CONFIGRW 1 [^ ]* \"configrw $version\"" "$manpage" ||
  fail ".TH does not name configrw $version: $(grep '^\.TH' "$manpage")"
grep -q "(configrw $version)" <<<"$rendered" || fail "--version is not documented as printing configrw $version"

finish
