#!/usr/bin/env bash
# Builds the Debian package, checks what it holds and passes it through
# lintian where there is one, unpacks it with dpkg -x into
# a temporary folder (never into the system) and starts the unpacked program
# offscreen with no logon variables, on the package's own stand-ins and demo
# network, until its first listing.
# Usage: installed-start.sh <cpack> <CPackConfig.cmake>
set -euo pipefail
cpack=$1
config=$2
tmp=$(mktemp -d)
pid=
cleanup() {
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
        kill "$pid"
        wait "$pid" || true
    fi
    rm -rf "$tmp"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

"$cpack" --config "$config" -G DEB -B "$tmp/out" >"$tmp/cpack.log" 2>&1 || { cat "$tmp/cpack.log"; fail "cpack"; }
debs=("$tmp"/out/veillard_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one veillard_*.deb, got: ${debs[*]}"
deb=${debs[0]}

# A distribution's checker: no error, and no warning but the one
# cmake/Package.cmake explains.
if command -v lintian >/dev/null; then
    lintian --fail-on error,warning --suppress-tags initial-upload-closes-no-bugs "$deb" ||
        fail "lintian"
fi

# Control fields: the name, and the Qt 6 runtime among the dependencies.
[ "$(dpkg-deb -f "$deb" Package)" = veillard ] || fail "package name"
depends=$(dpkg-deb -f "$deb" Depends)
for dependency in libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins; do
    grep -qw -- "$dependency" <<<"$depends" || fail "Depends lacks $dependency: $depends"
done

# The files, by path; and nothing of the build tree (tests, benchmarks,
# static libraries, headers).
contents=$(dpkg-deb -c "$deb" | awk '{ print $6 }')
for file in \
    ./usr/bin/veillard \
    ./usr/bin/veillard-desktop \
    ./usr/bin/veillard-recepteur \
    ./etc/xdg/autostart/veillard-recepteur.desktop \
    ./usr/libexec/veillard/nlist \
    ./usr/libexec/veillard/send \
    ./usr/share/veillard/demo/reseau.txt \
    ./usr/share/applications/veillard.desktop \
    ./usr/share/metainfo/org.example.veillard.metainfo.xml \
    ./usr/share/icons/hicolor/scalable/apps/veillard.svg \
    ./usr/share/man/man1/veillard.1.gz \
    ./usr/share/man/man1/veillard-recepteur.1.gz \
    ./usr/share/man/man1/veillard-connexion.1.gz \
    ./usr/share/man/man1/veillard-ldif.1.gz \
    ./usr/share/doc/veillard/copyright \
    ./usr/share/doc/veillard/changelog.Debian.gz \
    ./usr/share/doc/veillard/README.md; do
    grep -qxF -- "$file" <<<"$contents" || fail "the package lacks $file"
done
if grep -E '(\.a|\.h|_tests|_bench)$|/tests?/' <<<"$contents"; then
    fail "build files in the package"
fi
# What goes under /etc is a configuration file, which upgrades leave alone.
dpkg-deb -e "$deb" "$tmp/control"
for file in $(grep '^\./etc/.*[^/]$' <<<"$contents"); do
    grep -qxF -- "${file#.}" "$tmp/control/conffiles" || fail "$file is not a configuration file"
done

# The first start, as from the desktop menu: no logon variables, no
# VEILLARD_PUBLIC or VEILLARD_NETWORK, a home folder of its own.
dpkg -x "$deb" "$tmp/root"
home="$tmp/home"
mkdir -p "$home"
env -i PATH=/usr/bin:/bin HOME="$home" XDG_RUNTIME_DIR="$tmp/runtime" QT_QPA_PLATFORM=offscreen \
    "$tmp/root/usr/bin/veillard-desktop" >"$tmp/stdout" 2>"$tmp/stderr" &
pid=$!
work="$home/.local/share/veillard"

# The listing is done once list.txt holds the demo teacher, no utility runs
# any more and the program waits for the user. At most a minute.
listed=
for _ in $(seq 600); do
    kill -0 "$pid" 2>/dev/null || { cat "$tmp/stderr"; fail "the program ended by itself"; }
    if grep -qa "Utilisateur: prof01" "$work/list.txt" 2>/dev/null \
        && [ -z "$(cat "/proc/$pid/task/$pid/children" 2>/dev/null)" ] \
        && [ "$(awk '{ print $3 }' "/proc/$pid/stat")" = S ]; then
        listed=1
        break
    fi
    sleep 0.1
done
[ -n "$listed" ] || { cat "$tmp/stderr"; fail "no first listing of the demo teacher's group"; }

grep -qa "Contexte actuel : PROFESSEURS.MONTVALOR" "$work/list.txt" || fail "listed another context"
grep -q "connecté comme prof01" "$tmp/stdout" || fail "no demo logon notice: $(cat "$tmp/stdout")"
[ "$(grep -c . "$tmp/stdout")" -eq 1 ] || fail "the notice is not said once: $(cat "$tmp/stdout")"
[ -f "$home/.local/state/veillard/network/reseau.txt" ] || fail "the demo network was not copied"

# Still running: it is closed from outside, as a session's end would.
kill "$pid"
status=0
wait "$pid" || status=$?
pid=
[ "$status" -eq 143 ] || fail "the program ended with status $status instead of by the signal"
echo "ok: $(basename "$deb")"
