#!/usr/bin/env bash
# Installs what is missing, builds Moxtel and starts it.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build
if [ -x build/src/ui/moxtel ]; then
    scripts/install-rom.sh build/src/ui
    exec build/src/ui/moxtel "$@"
fi
scripts/install-rom.sh build/tools/moxtel-run
exec build/tools/moxtel-run/moxtel-run --text "$@"
