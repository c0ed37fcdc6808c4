#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and `make run` need.
set -euo pipefail

packages=(g++ cmake ninja-build make qt6-base-dev libxkbcommon-dev libgtest-dev
          libbenchmark-dev fonts-wine fonts-dejavu-core clang libclang-rt-14-dev
          libldap-dev slapd ldap-utils openssl
          dpkg-dev file desktop-file-utils appstream groff-base
          qt6-translations-l10n clang-format
          xvfb x11-utils dbus-x11 at-spi2-core python3-pyatspi gir1.2-atspi-2.0 lintian)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

line="apt-get install -y --no-install-recommends ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages. Run as root: apt-get update && $line" >&2
    exit 1
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
# The tests start slapd servers of their own: a policy-rc.d for the time of
# the installation keeps the slapd package from starting its system server.
policy=/usr/sbin/policy-rc.d
added_policy=0
if [ ! -e "$policy" ]; then
    printf '#!/bin/sh\nexit 101\n' >"$policy"
    chmod 755 "$policy"
    added_policy=1
fi
status=0
$line || status=$?
[ "$added_policy" = 0 ] || rm -f "$policy"
exit "$status"
