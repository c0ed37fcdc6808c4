#!/usr/bin/env bash
# Starts the program from the build folder in a working folder of its own,
# with a demo logon: a teacher of the demo network.
set -euo pipefail
build=${1:-build}
top=$(cd "$(dirname "$0")/.." && pwd)
program="$top/$build/src/app/veillard"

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
export VEILLARD_PUBLIC="${VEILLARD_PUBLIC:-$top/$build/sim/bin}"
export USERNAME="${USERNAME:-prof01}"
export CN="${CN:-PROFESSEURS.MONTVALOR}"
export FN="${FN:-Demo Professeur}"
export COMPUTERNAME="${COMPUTERNAME:-WKS-D247-001}"
export STA="${STA:-1}"
export HOME="${HOME:-$work}"
echo "Veillard: working folder $work"
exec "$program"
