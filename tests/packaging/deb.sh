#!/usr/bin/env bash
# cpack -G DEB builds a package with the right metadata and contents, and
# the program unpacked from it with dpkg-deb -x runs.
source "$(dirname "$0")/packaging.bash"
need_binary

# The package and CPack's staging go to the scratch directory, not the build.
"$cpack_cmd" -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log" >&2; echo "cpack -G DEB failed" >&2; exit 1; }
debs=("$scratch"/out/*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
  echo "expected one .deb, cpack made: ${debs[*]}" >&2
  exit 1
fi
deb=${debs[0]}
arch=$(dpkg --print-architecture)
[ "$(basename "$deb")" = "configrw_${version}_$arch.deb" ] ||
  fail "package file is named $(basename "$deb"), expected configrw_${version}_$arch.deb"

field() { dpkg-deb -f "$deb" "$1"; }
for pair in "Package=configrw" "Version=$version" "Architecture=$arch" \
            "Section=utils" "Priority=optional"; do
  name=${pair%%=*} want=${pair#*=}
  got=$(field "$name")
  [ "$got" = "$want" ] || fail "$name is '$got', expected '$want'"
done
field Maintainer | grep -Eq '^[^<>]+ <[^<>@ ]+@[^<>@ ]+>$' || fail "Maintainer '$(field Maintainer)' is not 'Name <address>'"
[ "$(field Installed-Size)" -gt 0 ] 2>/dev/null || fail "Installed-Size is '$(field Installed-Size)'"
# A synopsis line under 80 characters, then an extended description.
description=$(field Description)
summary=$(head -n 1 <<<"$description")
[ -n "$summary" ] && [ ${#summary} -lt 80 ] || fail "Description synopsis is '$summary'"
[ "$(wc -l <<<"$description")" -ge 2 ] || fail "Description has no extended text"

# Every shared library the program loads comes from a package it depends on.
depends=$(field Depends)
dependency_names=$(tr ',|' '\n\n' <<<"$depends" | sed 's/(.*)//; s/:.*//; s/ //g' | grep -v '^$' || true)
libraries=$(objdump -p "$build/configrw" | awk '$1 == "NEEDED" { print $2 }')
[ -n "$libraries" ] || fail "objdump finds no NEEDED libraries in $build/configrw"
loaded=$(ldd "$build/configrw")
for library in $libraries; do
  # The file the loader picks, then its owner; with merged /usr the owner
  # may have registered the other spelling of the path.
  path=$(awk -v lib="$library" '$1 == lib && $2 == "=>" { print $3 }' <<<"$loaded")
  owner=""
  [ -n "$path" ] || { fail "ldd does not show where $library is loaded from"; continue; }
  for candidate in "$path" "$(readlink -f "$path")" "${path#/usr}" "/usr$path"; do
    owner=$(dpkg -S "$candidate" 2>/dev/null | head -n 1 | cut -d: -f1) && [ -n "$owner" ] && break
  done
  if [ -z "$owner" ]; then
    fail "no installed package holds $library (loaded from '$path')"
  elif ! grep -qx "$owner" <<<"$dependency_names"; then
    fail "$library comes from $owner, which Depends ('$depends') does not name"
  fi
done

# Contents: the three files, owned by root, with the usual modes.
listing=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $1, $2, $6 }' | sort -k 3)
file_listing="^-rwxr-xr-x root/root \./usr/bin/configrw
-rw-r--r-- root/root \./usr/share/bash-completion/completions/configrw
-rw-r--r-- root/root \./usr/share/man/man1/configrw\.1(\.gz)?$"
[[ $listing =~ $file_listing ]] || fail "package contents are:
$listing"

root=$scratch/root
dpkg-deb -x "$deb" "$root"
expect_tree "$root" usr/bin usr/share/man
# dpkg checks the unpacked files against the package's md5sums.
dpkg-deb -e "$deb" "$scratch/control"
(cd "$root" && md5sum --quiet -c "$scratch/control/md5sums") || fail "md5sums do not match the unpacked files"

finish
