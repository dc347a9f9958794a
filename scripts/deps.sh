#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need; runs apt-get only
# when something is missing, so a second run is quick. desktop-file-utils and appstream validate
# the installed files in the tests; dpkg-dev and file let cpack work out the package's
# dependencies.
set -euo pipefail
packages=(cmake ninja-build g++ clang pasmo pkg-config googletest libgtest-dev libgmock-dev
    zlib1g-dev libpng-dev qt6-base-dev libsdl2-dev opense-basic libclang-rt-14-dev
    ccache xvfb xdotool imagemagick xdg-utils desktop-file-utils appstream dpkg-dev file)
missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    sudo=""
    if [ "$(id -u)" != 0 ]; then sudo=sudo; fi
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi
