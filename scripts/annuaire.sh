#!/usr/bin/env bash
# A private LDAP directory holding the demo network, to try Veillard over LDAP.
#   scripts/annuaire.sh start [build folder] [servers]   starts it, prints VEILLARD_ANNUAIRE
#   scripts/annuaire.sh stop                             stops every server by its PID
# Server n, its data and its ldapi:// socket live in run/annuaire/n; the
# account that starts them administers them (SASL EXTERNAL). With several
# servers, each replicates the others (data/ldap/replication.conf.in):
# the first is loaded, the others copy it. VEILLARD_NETWORK names another
# network folder to load instead of the demo.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
runs="$top/run/annuaire"

pidfile() { echo "$runs/$1/slapd.pid"; }
socket() { echo "$runs/$1/slapd.sock"; }
uri() { local s; s=$(socket "$1"); echo "ldapi://${s//\//%2F}"; }
running() { [ -f "$(pidfile "$1")" ] && kill -0 "$(cat "$(pidfile "$1")")" 2>/dev/null; }
servers() { find "$runs" -mindepth 1 -maxdepth 1 -type d -name '[0-9]*' -printf '%f\n' 2>/dev/null | sort -n; }

stop_one() {
    local pid
    pid=$(cat "$(pidfile "$1")")
    kill "$pid"
    for _ in $(seq 100); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && kill -9 "$pid"
    rm -f "$(pidfile "$1")"
    echo "Annuaire d'essai $1 arrêté (PID $pid)."
}

stop() {
    local any=0 n
    for n in $(servers); do
        if running "$n"; then
            stop_one "$n"
            any=1
        fi
    done
    [ "$any" -eq 1 ] || echo "Pas d'annuaire d'essai en marche."
}

# slapd.conf of server $1 among $2: the shipped settings, and with several
# servers the replication lines, one syncrepl line for every other server.
config() {
    local n=$1 count=$2 dir="$runs/$1" password=$3
    sed -e "s#@LDAP_SCHEMA_DIR@#/etc/ldap/schema#" \
        -e "s#@VEILLARD_SCHEMA@#$top/data/ldap/veillard.schema#" \
        -e "s#@DIR@#$dir#g" -e "s#@UID@#$(id -u)#" \
        -e "s#@SUFFIX@#o=MONTVALOR#" -e "s#@ROOTDN@#cn=admin,o=MONTVALOR#g" \
        -e "s#@ROOTPW@#$password#" "$top/data/ldap/slapd.conf.in"
    [ "$count" -gt 1 ] || return 0
    local other line line2
    while IFS= read -r line; do
        if [[ "$line" == syncrepl* ]]; then
            for other in $(seq "$count"); do
                [ "$other" -eq "$n" ] && continue
                line2=${line//@RID@/$(printf '%03d' "$other")}
                line2=${line2//@PROVIDER@/$(uri "$other")}
                echo "${line2//@SUFFIX@/o=MONTVALOR}"
            done
        else
            echo "${line//@SERVER_ID@/$n}"
        fi
    done <"$top/data/ldap/replication.conf.in"
}

# Entries server $1 holds, or nothing when it does not answer.
entries() {
    timeout 10 ldapsearch -LLL -Q -Y EXTERNAL -o nettimeout=5 -o ldif-wrap=no -H "$(uri "$1")" \
        -b o=MONTVALOR 1.1 2>/dev/null | grep -c '^dn: ' || true
}

start() {
    local build=${1:-build} count=${2:-1}
    local ldif_program="$top/$build/utilities/bin/veillard-ldif"
    if ! [[ "$count" =~ ^[1-9][0-9]?$ ]]; then
        echo "SERVEURS doit être un nombre de 1 à 99 : $count" >&2
        exit 2
    fi
    local n uris=""
    for n in $(seq "$count"); do uris="$uris${uris:+ }$(uri "$n")"; done
    for n in $(servers); do
        if running "$n"; then
            echo "Un annuaire d'essai est déjà en marche (make annuaire-stop d'abord) :" >&2
            echo "export VEILLARD_ANNUAIRE='$(for m in $(servers); do running "$m" && printf '%s ' "$(uri "$m")"; done | sed 's/ $//')'"
            return 0
        fi
    done
    local longest
    longest=$(socket "$count")
    if [ ${#longest} -gt 100 ] || [[ "$longest" == *[^A-Za-z0-9._/-]* ]]; then
        echo "Dossier du projet au nom trop long ou inhabituel pour un socket : $longest" >&2
        exit 1
    fi
    [ -x "$ldif_program" ] || { echo "Construire d'abord : $ldif_program manque" >&2; exit 1; }
    command -v slapd >/dev/null || PATH="$PATH:/usr/sbin"
    rm -rf "$runs"
    local password
    password=$(head -c 18 /dev/urandom | base64 | tr -d '/+=')
    local root=""
    [ "$(id -u)" -eq 0 ] && root="-u root -g root"
    for n in $(seq "$count"); do
        mkdir -p "$runs/$n" && chmod 0700 "$runs" "$runs/$n" && mkdir -m 0700 "$runs/$n/data"
        config "$n" "$count" "$password" >"$runs/$n/slapd.conf"
        chmod 600 "$runs/$n/slapd.conf"
    done
    "$ldif_program" "${VEILLARD_NETWORK:-$top/demo/network}" >"$runs/reseau.ldif"
    slapadd -q -f "$runs/1/slapd.conf" -l "$runs/reseau.ldif"
    for n in $(seq "$count"); do
        # shellcheck disable=SC2086 # $root is two options or none
        slapd -f "$runs/$n/slapd.conf" -h "$(uri "$n")" $root
        for _ in $(seq 100); do
            [ -S "$(socket "$n")" ] && running "$n" && break
            sleep 0.1
        done
        running "$n" || { echo "slapd $n n'a pas démarré" >&2; stop; exit 1; }
    done
    local expected
    expected=$(entries 1)
    # At most 30 s for each server to copy the first, however slow its answers.
    for n in $(seq 2 "$count"); do
        local got="" deadline=$((SECONDS + 30))
        while [ "$got" != "$expected" ] && [ "$SECONDS" -lt "$deadline" ]; do
            got=$(entries "$n")
            [ "$got" = "$expected" ] || sleep 0.1
        done
        [ "$got" = "$expected" ] ||
            echo "Attention : l'annuaire $n n'a pas encore tout copié du premier." >&2
    done
    echo "Annuaire d'essai en marche ($count serveur(s), PID $(for n in $(seq "$count"); do printf '%s ' "$(cat "$(pidfile "$n")")"; done | sed 's/ $//')). Pour Veillard :"
    echo "export VEILLARD_ANNUAIRE='$uris'"
    echo "Veillard en enseignant de démonstration sur cet annuaire :"
    echo "  VEILLARD_ANNUAIRE='$uris' USERNAME=prof01 CN=PROFESSEURS.MONTVALOR make run"
    echo "Pour l'arrêter : make annuaire-stop"
}

case "${1:-}" in
    start) start "${2:-build}" "${3:-1}" ;;
    stop) stop ;;
    *) echo "Usage : $0 start [dossier de construction] [nombre de serveurs] | stop" >&2; exit 2 ;;
esac
