#!/usr/bin/env bash
# Runs every benchmark program of the build at full size and prints its figures.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${ORBEX_BUILD_DIR:-build}
[ -d "$build/bin" ] || { echo "bench/run.sh: build first (./test.sh or scripts/configure.sh)" >&2; exit 1; }
for program in "$build"/bin/bench_*; do
  [ -x "$program" ] || continue
  echo "== $(basename "$program")"
  "$program"
  echo
done
