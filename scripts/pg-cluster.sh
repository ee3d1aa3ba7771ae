#!/usr/bin/env bash
# A throwaway PostgreSQL cluster on localhost, for tests and benchmarks.
#
#   pg-cluster.sh start [--tls] [STATE_DIR]
#                                     start a cluster, print its URL, write it to STATE_DIR/url;
#                                     --tls: the server also speaks TLS with a fresh self-signed
#                                     certificate for 127.0.0.1, written to STATE_DIR/root.crt
#   pg-cluster.sh stop  [STATE_DIR]   stop that cluster and remove its files (quiet if none)
#   pg-cluster.sh status [STATE_DIR]  exit 0 when that cluster is running (its URL in STATE_DIR/url)
#   pg-cluster.sh run [--state STATE_DIR] -- COMMAND [ARG...]
#                                     start one, run COMMAND with ORBEX_PG_URL set, then stop
#                                     and remove it whatever COMMAND did; exits with its status
#
# STATE_DIR (default: ${ORBEX_BUILD_DIR:-build}/pg) holds `url` (the cluster's
# URL), `cluster` (the folder of its data) and `pgpass` (the administrator's
# password, mode 600, in libpq's password-file format; the URL names it with
# passfile=, so the password itself is in no URL, command line or log). The
# data lives in a fresh temporary folder; the server listens on 127.0.0.1
# only, on a free port, with its socket in that folder (mode 700). Run as
# root, the server runs as the `postgres` user (initdb and pg_ctl refuse root).
#
# Logins: every role gives its password (scram-sha-256), the superuser
# `postgres` too, from 127.0.0.1 and through the socket alike; its password
# is made afresh for each cluster.
#
# Durability is switched off (fsync, synchronous_commit): the cluster is thrown
# away after the run.
set -euo pipefail

die() { echo "pg-cluster: $*" >&2; exit 1; }

find_bindir() {
  if [ -n "${PG_BINDIR:-}" ]; then echo "$PG_BINDIR"; return 0; fi
  local d
  for d in /usr/lib/postgresql/15/bin /usr/lib/postgresql/*/bin; do
    [ -x "$d/pg_ctl" ] && { echo "$d"; return 0; }
  done
  die "PostgreSQL's server programs were not found (install postgresql-15: scripts/install-deps.sh)"
}

default_state_dir() {
  local here
  here=$(cd "$(dirname "$0")/.." && pwd)
  local build=${ORBEX_BUILD_DIR:-build}
  case "$build" in /*) echo "$build/pg" ;; *) echo "$here/$build/pg" ;; esac
}

# Runs a server program as the owner of the cluster.
as_owner() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u postgres -- "$@"
  else
    "$@"
  fi
}

port_in_use() {
  (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

cmd_stop() {
  local state=${1:-$(default_state_dir)}
  [ -f "$state/cluster" ] || { rm -f "$state/url"; return 0; }
  local data_root bindir
  data_root=$(cat "$state/cluster")
  bindir=$(find_bindir)
  if [ -f "$data_root/data/postmaster.pid" ]; then
    as_owner "$bindir/pg_ctl" -D "$data_root/data" -m immediate -w stop >/dev/null 2>&1 || true
  fi
  # Only remove what this script made: a folder named by its mktemp pattern.
  case "$(basename "$data_root")" in
    orbex-pg.*) rm -rf "$data_root" ;;
    *) echo "pg-cluster: not removing unexpected folder $data_root" >&2 ;;
  esac
  rm -f "$state/cluster" "$state/url" "$state/root.crt" "$state/pgpass"
}

cmd_status() {
  local state=${1:-$(default_state_dir)}
  [ -f "$state/cluster" ] && [ -f "$state/url" ] || return 1
  local data_root
  data_root=$(cat "$state/cluster")
  [ -d "$data_root/data" ] || return 1
  as_owner "$(find_bindir)/pg_ctl" -D "$data_root/data" status >/dev/null 2>&1
}

# A path as it may stand in a URL: bytes other than letters, digits and
# "/._-" percent-encoded.
url_path() {
  local path=$1 out= c i
  local LC_ALL=C
  for (( i = 0; i < ${#path}; i++ )); do
    c=${path:i:1}
    case "$c" in
      [A-Za-z0-9/._-]) out+=$c ;;
      *) out+=$(printf '%%%02X' "'$c") ;;
    esac
  done
  printf '%s' "$out"
}

cmd_start() {
  local tls=
  if [ "${1:-}" = "--tls" ]; then tls=1; shift; fi
  local state=${1:-$(default_state_dir)}
  mkdir -p "$state"
  state=$(cd "$state" && pwd)
  # A cluster left by an interrupted run is stopped first.
  cmd_stop "$state"

  local bindir data_root
  bindir=$(find_bindir)
  data_root=$(mktemp -d "${TMPDIR:-/tmp}/orbex-pg.XXXXXX")
  echo "$data_root" >"$state/cluster"
  # The socket lives here: only the server's owner (and root) may reach it.
  chmod 700 "$data_root"
  if [ "$(id -u)" -eq 0 ]; then
    id postgres >/dev/null 2>&1 || die "the postgres user does not exist (install postgresql-15)"
    chown postgres: "$data_root"
  fi

  # The administrator's password: random, given to initdb in a file only the
  # server's owner reads, and kept for the clients in STATE_DIR/pgpass.
  local password
  password=$(od -An -N24 -tx1 /dev/urandom | tr -d ' \n')
  [ ${#password} -eq 48 ] || die "could not read random bytes for the administrator's password"
  (umask 077 && printf '%s\n' "$password" >"$data_root/pwfile")
  [ "$(id -u)" -eq 0 ] && chown postgres: "$data_root/pwfile"
  if ! as_owner "$bindir/initdb" -D "$data_root/data" -A scram-sha-256 --pwfile="$data_root/pwfile" -E UTF8 \
      --locale=C.UTF-8 -U postgres >"$data_root/initdb.log" 2>&1; then
    rm -f "$data_root/pwfile"
    cat "$data_root/initdb.log" >&2
    cmd_stop "$state"
    die "initdb failed"
  fi
  rm -f "$data_root/pwfile"
  as_owner tee "$data_root/data/pg_hba.conf" >/dev/null <<'EOF'
# TYPE  DATABASE  USER  ADDRESS        METHOD
local   all       all                  scram-sha-256
host    all       all   127.0.0.1/32   scram-sha-256
EOF

  local tls_options=
  if [ -n "$tls" ]; then
    if ! openssl req -new -x509 -days 2 -nodes -subj "/CN=127.0.0.1" -addext "subjectAltName=IP:127.0.0.1" \
        -keyout "$data_root/server.key" -out "$data_root/server.crt" >"$data_root/openssl.log" 2>&1; then
      cat "$data_root/openssl.log" >&2
      cmd_stop "$state"
      die "making the TLS certificate failed"
    fi
    chmod 600 "$data_root/server.key"
    [ "$(id -u)" -eq 0 ] && chown postgres: "$data_root/server.key" "$data_root/server.crt"
    cp "$data_root/server.crt" "$state/root.crt"
    tls_options="-c ssl=on -c ssl_cert_file=$data_root/server.crt -c ssl_key_file=$data_root/server.key"
  fi

  local port attempt started=
  for attempt in 1 2 3 4 5 6 7 8 9 10; do
    port=$(( 20000 + (RANDOM * 32768 + RANDOM) % 40000 ))
    port_in_use "$port" && continue
    if as_owner "$bindir/pg_ctl" -D "$data_root/data" -w -t 60 -l "$data_root/server.log" \
        -o "-p $port -k $data_root -c listen_addresses=127.0.0.1 -c fsync=off -c synchronous_commit=off -c full_page_writes=off $tls_options" \
        start >/dev/null 2>&1; then
      started=1
      break
    fi
    # Most likely the port was taken between the check and the start.
    grep -q "could not bind\|could not create any TCP/IP sockets" "$data_root/server.log" 2>/dev/null || break
  done
  if [ -z "$started" ]; then
    cat "$data_root/server.log" >&2 2>/dev/null || true
    cmd_stop "$state"
    die "the server did not start"
  fi

  (umask 077 && printf '127.0.0.1:%s:*:postgres:%s\n%s:%s:*:postgres:%s\n' \
    "$port" "$password" "$data_root" "$port" "$password" >"$state/pgpass")
  if ! PGPASSFILE="$state/pgpass" "$bindir/psql" -q -X -h 127.0.0.1 -p "$port" -U postgres -d postgres \
      -v ON_ERROR_STOP=1 -c "SELECT 1" >/dev/null 2>"$data_root/psql.log"; then
    cat "$data_root/psql.log" >&2
    cmd_stop "$state"
    die "the server did not take the administrator's password"
  fi

  local url="postgresql://postgres@127.0.0.1:$port/postgres?passfile=$(url_path "$state/pgpass")"
  echo "$url" >"$state/url"
  echo "$url"
}

# Globals, so that the exit trap still sees them after cmd_run's frame is gone.
run_state=
run_own_state=
cleanup_run() {
  [ -n "$run_state" ] || return 0
  cmd_stop "$run_state"
  if [ -n "$run_own_state" ]; then rm -rf "$run_state"; fi
}

cmd_run() {
  local state=
  while [ $# -gt 0 ]; do
    case "$1" in
      --state) state=$2; shift 2 ;;
      --) shift; break ;;
      *) die "run: expected -- COMMAND" ;;
    esac
  done
  [ $# -gt 0 ] || die "run: no command given"
  if [ -z "$state" ]; then
    state=$(mktemp -d "${TMPDIR:-/tmp}/orbex-pg-state.XXXXXX")
    run_own_state=1
  fi
  run_state=$state
  trap cleanup_run EXIT
  trap 'exit 130' INT TERM
  local url
  url=$(cmd_start "$state")
  local status=0
  ORBEX_PG_URL=$url "$@" || status=$?
  exit "$status"
}

case "${1:-}" in
  start) shift; cmd_start "$@" ;;
  stop) shift; cmd_stop "$@" ;;
  status) shift; cmd_status "$@" ;;
  run) shift; cmd_run "$@" ;;
  *) echo "usage: $0 start [--tls] [STATE_DIR] | stop [STATE_DIR] | status [STATE_DIR] | run [--state STATE_DIR] -- COMMAND [ARG...]" >&2; exit 2 ;;
esac
