#!/usr/bin/env bash
# Runs screen_reader_test.py on a private desktop (Xvfb, a D-Bus session bus,
# the AT-SPI bus) that it starts on a free display and stops on the way out,
# by the processes' IDs.
# Usage: run.sh <build dir> <source dir>
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$1 source=$2

# A display nobody uses, claimed with a directory so that two runs at once
# take two displays.
display= claim=
for n in $(seq 140 239); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    if mkdir "/tmp/veillard-atspi-$n.claim" 2>/dev/null; then
        display=$n claim=/tmp/veillard-atspi-$n.claim
        break
    fi
done
[ -n "$display" ] || { echo "no free X display" >&2; exit 1; }
# The session's files, in a folder of this run's own.
A11Y_STATE_DIR=$(mktemp -d) || { rmdir "$claim"; exit 1; }
export A11Y_STATE_DIR
stop() {
    "$here/desktop-session.sh" stop "$display" >/dev/null
    rmdir "$claim"
    rm -rf "$A11Y_STATE_DIR"
}
trap stop EXIT
"$here/desktop-session.sh" start "$display" || { cat "$A11Y_STATE_DIR/session.log" >&2; exit 1; }
unset QT_QPA_PLATFORM
# shellcheck disable=SC1090
. "$A11Y_STATE_DIR/session.env"
/usr/bin/python3 "$here/screen_reader_test.py" "$build" "$source"
