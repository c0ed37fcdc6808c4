#!/usr/bin/env bash
# Starts the program from the build folder in a working folder of its own. On
# the demo network (no VEILLARD_PUBLIC, VEILLARD_NETWORK or VEILLARD_ANNUAIRE
# of one's own) the program logs on as the demo teacher by itself.
# A receiver for the same logon runs beside it, so a message sent to oneself
# pops up; it stops with the window.
set -euo pipefail
build=${1:-build}
top=$(cd "$(dirname "$0")/.." && pwd)
program="$top/$build/src/app/veillard"
receiver="$top/$build/src/recepteur/veillard-recepteur"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "No display: run 'make run' in a desktop session, or under Xvfb: xvfb-run -a make run" >&2
    exit 1
fi

# Qt wants a private runtime folder; a bare X session (xvfb-run) has none.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    export XDG_RUNTIME_DIR="/tmp/runtime-$(id -u)"
    mkdir -p -m 0700 "$XDG_RUNTIME_DIR"
fi

work="$top/run"
mkdir -p "$work"
cd "$work"
echo "Veillard: working folder $work"
if [ -x "$receiver" ]; then
    "$receiver" &
    receiver_pid=$!
    trap 'kill "$receiver_pid" 2>/dev/null || true' EXIT
    trap 'exit 130' INT TERM
fi
"$program"
