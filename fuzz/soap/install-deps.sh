#!/usr/bin/env bash
# Installs, from Debian's packages, what the fuzz targets need beyond the
# project's own dependencies (scripts/install-deps.sh): clang with its
# libFuzzer and sanitizer run-time libraries.
set -euo pipefail
cd "$(dirname "$0")/../.."
./scripts/install-deps.sh
packages=(clang libclang-rt-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
echo "fuzz install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq >/dev/null
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
