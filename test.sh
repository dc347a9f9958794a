#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once in an optimised build (with the
# long-running exercisers), once more under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
top=$PWD
scripts/deps.sh
jobs=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DMOXTEL_WERROR=ON >/dev/null
cmake --build build -j "$jobs"
[ -d build/src/ui ] && scripts/install-rom.sh build/src/ui
[ -d build/tools/moxtel-run ] && scripts/install-rom.sh build/tools/moxtel-run
(cd build && QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy ctest --output-on-failure -j "$jobs")

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMOXTEL_WERROR=ON -DMOXTEL_SANITIZE=ON >/dev/null
cmake --build build-asan -j "$jobs"
[ -d build-asan/src/ui ] && scripts/install-rom.sh build-asan/src/ui
[ -d build-asan/tools/moxtel-run ] && scripts/install-rom.sh build-asan/tools/moxtel-run
(cd build-asan && LSAN_OPTIONS=suppressions="$top/tests/lsan.supp" QT_QPA_PLATFORM=offscreen \
    SDL_AUDIODRIVER=dummy ctest --output-on-failure -j "$jobs" -LE long)
