#!/usr/bin/env bash
# Installs what is missing, builds, and runs the main job on the embedded
# demo database: the host with the report where there is a display, the
# headless report (a sample PDF) where there is none, and, while those are
# not built, the SQL console.
#
#   ./run.sh [ARGS...]         on the demo database file build/demo/orbex-demo.db
#   ./run.sh --pg [ARGS...]    on the same demo on a local PostgreSQL server under
#                              build/pg-demo, started (and loaded) on first use and
#                              kept running between runs
#   ./run.sh --pg-stop         stops that server and removes its files
set -euo pipefail
cd "$(dirname "$0")"

build=${ORBEX_BUILD_DIR:-build}
case "$build" in /*) ;; *) build="$PWD/$build" ;; esac
pg_state="$build/pg-demo"
if [ "${1:-}" = "--pg-stop" ]; then
  ./scripts/pg-cluster.sh stop "$pg_state"
  # The settings hold the demo's passwords; the sample report its rows.
  rm -f "$pg_state/loaded" "$pg_state/orbex-demo.conf" "$pg_state/relatorio-exemplo.pdf"
  echo "run.sh: the demo's PostgreSQL server is stopped"
  exit 0
fi
on_server=
if [ "${1:-}" = "--pg" ]; then
  on_server=1
  shift
fi
./scripts/install-deps.sh || { echo "run.sh: installing dependencies failed" >&2; exit 1; }
./scripts/configure.sh || { echo "run.sh: build failed" >&2; exit 1; }

bin="$build/bin"
demo_dir="$build/demo"
demo_db="$demo_dir/orbex-demo.db"
mkdir -p "$demo_dir"

if [ ! -x "$bin/orbex-demo-db" ]; then
  echo "run.sh: the build has no demo database generator yet ($bin/orbex-demo-db)" >&2
  exit 1
fi
if [ -n "$on_server" ]; then
  # The server's data lives under build/ too; it keeps running after this run.
  if ! ./scripts/pg-cluster.sh status "$pg_state"; then
    mkdir -p "$pg_state"
    rm -f "$pg_state/loaded"
    echo "run.sh: starting the demo's PostgreSQL server under $pg_state"
    TMPDIR="$pg_state" ./scripts/pg-cluster.sh start "$pg_state" >/dev/null ||
      { echo "run.sh: the PostgreSQL server did not start" >&2; exit 1; }
  fi
  admin_url=$(cat "$pg_state/url")
  if [ ! -f "$pg_state/loaded" ]; then
    echo "run.sh: loading the demo into the PostgreSQL server"
    # The administrator's URL names its database, then the password file (?passfile=...).
    server=${admin_url%%\?*}
    "$bin/orbex-demo-db" --out "${server%/*}/orbex_demo${admin_url#"$server"}" --invoices 2000 --seed 1 \
      --settings "$pg_state/orbex-demo.conf" >/dev/null
    touch "$pg_state/loaded"
  fi
  # The settings name the server (SERVER NAME), the demo's user and its passwords.
  export ORBEX_SETTINGS="$pg_state/orbex-demo.conf"
  db_args=()
  out="$pg_state/relatorio-exemplo.pdf"
  echo "run.sh: on the PostgreSQL server $(grep '^SERVER NAME=' "$ORBEX_SETTINGS" | cut -d= -f2-) (./run.sh --pg-stop stops it)"
else
  if [ ! -f "$demo_db" ]; then
    echo "run.sh: creating the demo database $demo_db"
    "$bin/orbex-demo-db" --out "$demo_db" --invoices 2000 --seed 1
  fi
  # The demo's settings (user, role password) live beside the demo database.
  export ORBEX_SETTINGS="${ORBEX_SETTINGS:-$demo_db.conf}"
  db_args=(--db "$demo_db")
  out="$demo_dir/relatorio-exemplo.pdf"
fi

if [ -x "$bin/orbex-host" ] && [ -n "${DISPLAY:-}" ]; then
  exec "$bin/orbex-host" "${db_args[@]}" "$@"
fi
if [ -x "$bin/orbex-report" ]; then
  [ -x "$bin/orbex-host" ] && echo "run.sh: no display; writing a sample report instead (with a display, ./run.sh opens the host)"
  "$bin/orbex-report" "${db_args[@]}" --from 01/01/2024 --to 31/12/2026 --pdf "$out" "$@"
  echo "run.sh: sample report written to $out"
  exit 0
fi
echo "run.sh: the report is not built yet; running the SQL console on the demo database"
"$bin/orbex-sql" "${db_args[@]}" "${@:-select CODIGO_EMPRESA, RAZAO_SOCIAL from ORBEX_FIS.EMPRESA order by 1}"
