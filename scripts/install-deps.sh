#!/usr/bin/env bash
# Installs, from Debian's packages, whatever the build, the tests and the
# demo need and is not there yet. Quiet when nothing is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev libgl-dev
  # Qt's own texts in the suite's language (menus of the edit boxes, calendar, print and file dialogs)
  qt6-translations-l10n
  libsqlite3-dev libxlsxwriter-dev zlib1g-dev
  postgresql postgresql-15 libpq-dev openssl
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation fontconfig libfontconfig-dev xvfb xauth poppler-utils qpdf
  fonts-dejavu-core fonts-wqy-microhei fonts-symbola
  python3 python3-openpyxl python3-reportlab python3-xlsxwriter
  # benchmark peers only: libharu (PDF device speed), cairo (PDF file size)
  libhpdf-dev python3-cairo
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  sudo_cmd=()
elif command -v sudo >/dev/null 2>&1; then
  sudo_cmd=(sudo)
else
  echo "install-deps: these packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
  exit 1
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
if ! "${sudo_cmd[@]}" apt-get update -qq >/dev/null; then
  echo "install-deps: apt-get update failed" >&2
  exit 1
fi
if ! "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null; then
  echo "install-deps: apt-get install failed for: ${missing[*]}" >&2
  exit 1
fi
