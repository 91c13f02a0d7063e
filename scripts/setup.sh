#!/usr/bin/env bash
# Installs the Debian packages that the build, the tests and the game need (the web build's
# npm packages come with scripts/build.sh web); does nothing when they are all present.
set -euo pipefail

packages=(
    cmake ninja-build g++ clang libclang-rt-14-dev pkg-config clang-format
    libsdl2-dev libsdl2-mixer-dev libepoxy-dev libglm-dev nlohmann-json3-dev libsqlite3-dev
    libstb-dev libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core xvfb xauth
    python3 python3-matplotlib python3-fonttools
    emscripten nodejs chromium
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
# Some Node.js builds carry their own npm and conflict with Debian's package of it.
if ! command -v npm >/dev/null 2>&1; then
    missing+=(npm)
fi
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
