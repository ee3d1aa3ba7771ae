#!/usr/bin/env bash
# Installs what is missing, builds, and runs the main job on the embedded
# demo database: the host with the report where there is a display, the
# headless report (a sample PDF) where there is none, and, while those are
# not built, the SQL console.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh || { echo "run.sh: installing dependencies failed" >&2; exit 1; }
./scripts/configure.sh || { echo "run.sh: build failed" >&2; exit 1; }

build=${ORBEX_BUILD_DIR:-build}
bin="$build/bin"
demo_dir="$build/demo"
demo_db="$demo_dir/orbex-demo.db"
mkdir -p "$demo_dir"

if [ ! -x "$bin/orbex-demo-db" ]; then
  echo "run.sh: the build has no demo database generator yet ($bin/orbex-demo-db)" >&2
  exit 1
fi
if [ ! -f "$demo_db" ]; then
  echo "run.sh: creating the demo database $demo_db"
  "$bin/orbex-demo-db" --out "$demo_db" --invoices 2000 --seed 1
fi

# The demo's settings (user, role password) live beside the demo database.
export ORBEX_SETTINGS="${ORBEX_SETTINGS:-$demo_db.conf}"

if [ -x "$bin/orbex-host" ] && [ -n "${DISPLAY:-}" ]; then
  exec "$bin/orbex-host" --db "$demo_db" "$@"
fi
if [ -x "$bin/orbex-report" ]; then
  [ -x "$bin/orbex-host" ] && echo "run.sh: no display; writing a sample report instead (with a display, ./run.sh opens the host)"
  out="$demo_dir/relatorio-exemplo.pdf"
  "$bin/orbex-report" --db "$demo_db" --from 01/01/2024 --to 31/12/2026 --pdf "$out" "$@"
  echo "run.sh: sample report written to $out"
  exit 0
fi
echo "run.sh: the report is not built yet; running the SQL console on the demo database"
"$bin/orbex-sql" --db "$demo_db" "${@:-select CODIGO_EMPRESA, RAZAO_SOCIAL from ORBEX_FIS.EMPRESA order by 1}"
