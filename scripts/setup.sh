#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and test. Safe to run again: it skips
# apt-get when everything is already there.
set -euo pipefail

PACKAGES=(
    build-essential cmake ninja-build pkg-config git ca-certificates
    libsqlite3-dev libgtest-dev libgmock-dev libbenchmark-dev
    libbullet-dev libsdl2-dev libsdl2-mixer-dev libepoxy-dev libglm-dev librecast-dev libimgui-dev
    nlohmann-json3-dev libtweeny-dev libstb-dev fonts-dejavu-core
    libgl1-mesa-dri libegl1 libgles2 xvfb xauth python3
)

missing=()
for p in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    SUDO="sudo"
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
$SUDO apt-get install -y --no-install-recommends "${missing[@]}"
