#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through ctest.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh || { echo "test.sh: installing dependencies failed" >&2; exit 1; }
./scripts/configure.sh || { echo "test.sh: build failed" >&2; exit 1; }
cd "${ORBEX_BUILD_DIR:-build}"
ctest --output-on-failure -j"$(nproc)"
