#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when they are missing.
# Runs unattended (CI has no standard input); needs root or sudo for the install itself.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libcli11-dev nlohmann-json3-dev libxxhash-dev libtbb-dev
  qt6-base-dev fonts-liberation fonts-dejavu-core
  clang libclang-rt-14-dev
  xvfb xauth chromium
  dpkg-dev file lintian desktop-file-utils libxml2-utils shared-mime-info bash-completion man-db
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing missing packages: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
