#!/usr/bin/env bash
# A throwaway PostgreSQL cluster for tests and trials.
#   scripts/pg-cluster.sh start DIR   creates a cluster in a fresh temporary folder, starts it on a free
#                                     port of 127.0.0.1 (its unix socket in that folder) and prints the
#                                     connection string, also written to DIR/conninfo
#   scripts/pg-cluster.sh stop DIR    stops the cluster started for DIR and removes its folder
# The cluster trusts only its unix socket, whose folder only its owner can enter; TCP on 127.0.0.1 asks
# for the random password of DIR/password. initdb and postgres refuse to run as root: as root the
# cluster runs as the postgres system user.
set -euo pipefail

bin=/usr/lib/postgresql/15/bin
usage() {
    echo "usage: scripts/pg-cluster.sh start DIR | stop DIR" >&2
    exit 2
}
[ $# -eq 2 ] || usage
command=$1
state=$2

as_owner=()
if [ "$(id -u)" -eq 0 ]; then
    as_owner=(runuser -u postgres --)
fi

case "$command" in
    start)
        mkdir -p "$state"
        if [ -f "$state/cluster" ] && [ -d "$(cat "$state/cluster")" ]; then
            echo "pg-cluster: a cluster is already started for $state; stop it first" >&2
            exit 1
        fi
        cluster=$(mktemp -d "${TMPDIR:-/tmp}/pg-cluster.XXXXXX")
        chmod 700 "$cluster"
        password=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
        printf '%s\n' "$password" > "$cluster/pwfile"
        if [ ${#as_owner[@]} -gt 0 ]; then
            chown postgres: "$cluster" "$cluster/pwfile"
        fi
        "${as_owner[@]}" "$bin/initdb" -D "$cluster/data" -U postgres --pwfile="$cluster/pwfile" \
            --auth-local=trust --auth-host=scram-sha-256 --no-sync >"$cluster/initdb.log" 2>&1 || {
            cat "$cluster/initdb.log" >&2
            rm -rf "$cluster"
            exit 1
        }
        rm -f "$cluster/pwfile"
        # A random port that is taken makes the start fail; another is tried.
        started=
        for _ in $(seq 1 20); do
            port=$((20000 + RANDOM % 40000))
            if "${as_owner[@]}" "$bin/pg_ctl" -D "$cluster/data" -l "$cluster/server.log" -w -t 30 \
                -o "-p $port -c listen_addresses=127.0.0.1 -c unix_socket_directories=$cluster -c fsync=off" \
                start >/dev/null 2>&1; then
                started=1
                break
            fi
        done
        if [ -z "$started" ]; then
            cat "$cluster/server.log" >&2 || true
            rm -rf "$cluster"
            echo "pg-cluster: the server would not start" >&2
            exit 1
        fi
        conninfo="host=$cluster port=$port dbname=postgres user=postgres"
        printf '%s\n' "$cluster" > "$state/cluster"
        (umask 077 && printf '%s\n' "$password" > "$state/password")
        printf '%s\n' "$conninfo" > "$state/conninfo"
        echo "$conninfo"
        ;;
    stop)
        [ -f "$state/cluster" ] || exit 0
        cluster=$(cat "$state/cluster")
        if [ -d "$cluster/data" ]; then
            "${as_owner[@]}" "$bin/pg_ctl" -D "$cluster/data" -m immediate -w stop >/dev/null 2>&1 || true
        fi
        case "$cluster" in
            */pg-cluster.*) rm -rf "$cluster" ;;
        esac
        rm -f "$state/cluster" "$state/conninfo" "$state/password"
        ;;
    *) usage ;;
esac
