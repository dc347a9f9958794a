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

# The sanitizer builds keep line tables only, not full debug information: their stack traces stay
# readable and they compile and link faster, which keeps the whole script within the CI's time.
sanitized=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" -DMOXTEL_WERROR=ON)
cmake -S . -B build-asan -G Ninja "${sanitized[@]}" -DMOXTEL_SANITIZE=ON >/dev/null
cmake --build build-asan -j "$jobs"
[ -d build-asan/src/ui ] && scripts/install-rom.sh build-asan/src/ui
[ -d build-asan/tools/moxtel-run ] && scripts/install-rom.sh build-asan/tools/moxtel-run
(cd build-asan && LSAN_OPTIONS=suppressions="$top/tests/lsan.supp" QT_QPA_PLATFORM=offscreen \
    SDL_AUDIODRIVER=dummy ctest --output-on-failure -j "$jobs" -LE long)

# The handshake between the main thread and the emulation thread under ThreadSanitizer: the
# thread and pacing tests and the desktop program's tests, in a build of their own. Address
# randomisation is off for the run: ThreadSanitizer cannot place its shadow memory on kernels
# that randomise with more bits than it expects.
cmake -S . -B build-tsan -G Ninja "${sanitized[@]}" -DMOXTEL_TSAN=ON >/dev/null
tsan_targets=(tests_ULA)
[ -d build-tsan/src/ui ] && tsan_targets+=(tests_ui)
cmake --build build-tsan -j "$jobs" --target "${tsan_targets[@]}"
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 history_size=7 suppressions=$top/tests/tsan.supp"
norandom=(setarch "$(uname -m)" -R)
QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy "${norandom[@]}" build-tsan/tests/tests_ULA \
    --gtest_filter='Handshake.*:Pacing.*:*/Speeds.*:*/SoundQueue.*:*/ClockPacing.*'
if [ -x build-tsan/tests/ui/tests_ui ]; then
    QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy "${norandom[@]}" build-tsan/tests/ui/tests_ui
fi
