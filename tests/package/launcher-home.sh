#!/usr/bin/env bash
# The menu entry's launcher finds its working folder without HOME: it takes
# the password database's home. A stand-in program prints where it was
# started, and a stand-in getent answers for the password database, so that
# nothing outside a temporary folder is touched.
# Usage: launcher-home.sh <veillard-desktop>
set -euo pipefail
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/bin" "$tmp/fake" "$tmp/home"
cp "$1" "$tmp/bin/veillard-desktop"
printf '#!/bin/sh\npwd\n' >"$tmp/bin/veillard"
printf '#!/bin/sh\necho "eleve:x:1000:1000::%s:/bin/sh"\n' "$tmp/home" >"$tmp/fake/getent"
chmod +x "$tmp/bin/veillard" "$tmp/bin/veillard-desktop" "$tmp/fake/getent"

check() { # expected-folder env...
    local expected=$1 got
    shift
    got=$(env -i PATH="$tmp/fake:/usr/bin:/bin" "$@" "$tmp/bin/veillard-desktop")
    [ "$got" = "$expected" ] || { echo "FAIL: started in '$got' instead of '$expected' ($*)" >&2; exit 1; }
}
check "$tmp/home/.local/share/veillard"
check "$tmp/home/.local/share/veillard" HOME=
check "$tmp/other/.local/share/veillard" HOME="$tmp/other"
check "$tmp/data/veillard" XDG_DATA_HOME="$tmp/data"
echo ok
