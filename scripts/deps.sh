#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests and the host need,
# only those that are missing.
set -euo pipefail
packages=(
  build-essential cmake pkg-config binutils ninja-build lld ccache
  qt6-base-dev libqt6sql6-sqlite qt6-l10n-tools qt6-translations-l10n
  libsqlite3-dev libxlsxwriter-dev
  libqt6sql6-psql postgresql-15 postgresql-15-orafce
  libgtest-dev libgmock-dev libbenchmark-dev
  poppler-utils unzip cups-client fonts-dejavu-core fonts-liberation2
  clang libfuzzer-14-dev libclang-rt-14-dev llvm-14
)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
