#!/usr/bin/env bash
# Configures (once) and builds the project in build/ with Ninja.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${ORBEX_BUILD_DIR:-build}
# Let ccache reuse objects across clones of the project in other folders.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
if [ ! -f "$build_dir/build.ninja" ]; then
  cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$build_dir.configure.log" 2>&1 || {
    cat "$build_dir.configure.log" >&2
    echo "configure failed (log: $build_dir.configure.log)" >&2
    exit 1
  }
fi
# Two cores on these machines; a quiet build unless something fails.
if ! cmake --build "$build_dir" -- -j"$(nproc)" >"$build_dir.build.log" 2>&1; then
  grep -E "error|Error|FAILED" -A5 "$build_dir.build.log" | head -n 80 >&2
  echo "build failed (full log: $build_dir.build.log)" >&2
  exit 1
fi
