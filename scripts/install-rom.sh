#!/usr/bin/env bash
# Puts the free OpenSE BASIC ROM where the program looks for "48.rom": <dir>/Roms/48.rom.
set -euo pipefail
dir=${1:?usage: install-rom.sh DIR}
if [ ! -e "$dir/Roms/48.rom" ]; then
    mkdir -p "$dir/Roms"
    cp /usr/share/spectrum-roms/opense.rom "$dir/Roms/48.rom"
fi
