#!/usr/bin/env bash
# A private LDAP directory holding the demo network, to try Veillard over LDAP.
#   scripts/annuaire.sh start [build folder]   starts it, prints VEILLARD_ANNUAIRE
#   scripts/annuaire.sh stop                   stops it by its PID
# The server, its data and its ldapi:// socket live in run/annuaire; the
# account that starts it administers it (SASL EXTERNAL). VEILLARD_NETWORK
# names another network folder to load instead of the demo.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dir="$top/run/annuaire"
pidfile="$dir/slapd.pid"
socket="$dir/slapd.sock"
uri="ldapi://${socket//\//%2F}"

running() { [ -f "$pidfile" ] && kill -0 "$(cat "$pidfile")" 2>/dev/null; }

stop() {
    if ! running; then
        echo "Pas d'annuaire d'essai en marche."
        return 0
    fi
    local pid
    pid=$(cat "$pidfile")
    kill "$pid"
    for _ in $(seq 100); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && kill -9 "$pid"
    rm -f "$pidfile"
    echo "Annuaire d'essai arrêté (PID $pid)."
}

start() {
    local build=${1:-build}
    local ldif_program="$top/$build/sim/bin/veillard-ldif"
    if running; then
        echo "export VEILLARD_ANNUAIRE='$uri'"
        return 0
    fi
    if [ ${#socket} -gt 100 ] || [[ "$socket" == *[^A-Za-z0-9._/-]* ]]; then
        echo "Dossier du projet au nom trop long ou inhabituel pour un socket : $socket" >&2
        exit 1
    fi
    [ -x "$ldif_program" ] || { echo "Construire d'abord : $ldif_program manque" >&2; exit 1; }
    command -v slapd >/dev/null || PATH="$PATH:/usr/sbin"
    rm -rf "$dir"
    mkdir -p -m 0700 "$dir/data"
    local password
    password=$(head -c 18 /dev/urandom | base64 | tr -d '/+=')
    local root=""
    [ "$(id -u)" -eq 0 ] && root="-u root -g root"
    sed -e "s#@LDAP_SCHEMA_DIR@#/etc/ldap/schema#" \
        -e "s#@VEILLARD_SCHEMA@#$top/sim/annuaire/veillard.schema#" \
        -e "s#@DIR@#$dir#g" -e "s#@UID@#$(id -u)#" \
        -e "s#@SUFFIX@#o=MONTVALOR#" -e "s#@ROOTDN@#cn=admin,o=MONTVALOR#g" \
        -e "s#@ROOTPW@#$password#" "$top/sim/annuaire/slapd.conf.in" >"$dir/slapd.conf"
    chmod 600 "$dir/slapd.conf"
    "$ldif_program" "${VEILLARD_NETWORK:-$top/sim/demo}" >"$dir/reseau.ldif"
    slapadd -q -f "$dir/slapd.conf" -l "$dir/reseau.ldif"
    # shellcheck disable=SC2086 # $root is two options or none
    slapd -f "$dir/slapd.conf" -h "$uri" $root
    for _ in $(seq 100); do
        [ -S "$socket" ] && running && break
        sleep 0.1
    done
    running || { echo "slapd n'a pas démarré" >&2; exit 1; }
    echo "Annuaire d'essai en marche (PID $(cat "$pidfile")). Pour Veillard :"
    echo "export VEILLARD_ANNUAIRE='$uri'"
    echo "Veillard en enseignant de démonstration sur cet annuaire :"
    echo "  VEILLARD_ANNUAIRE='$uri' USERNAME=prof01 CN=PROFESSEURS.MONTVALOR make run"
    echo "Pour l'arrêter : make annuaire-stop"
}

case "${1:-}" in
    start) start "${2:-build}" ;;
    stop) stop ;;
    *) echo "Usage : $0 start [dossier de construction] | stop" >&2; exit 2 ;;
esac
