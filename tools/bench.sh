#!/usr/bin/env bash
# Speed of this tree against another commit, measured side by side in one run.
#
#   tools/bench.sh BASE_COMMIT [RUNS]
#
# Builds BASE_COMMIT (in a worktree under build-bench/) and this tree in Release, then prints for
# each the runner's speed in times real time per second of processor time on the 48K at its
# prompt, the 128K at its menu, the +3 and the Pentagon, and the processor's T-states per second
# of processor time on zexdoc; each figure is the best of RUNS runs (default 3), and the last
# column is this tree's figure over the base's. Processor time rather than wall time keeps other
# work on the machine out of the figures as far as it can be.
set -euo pipefail
base=${1:?usage: tools/bench.sh BASE_COMMIT [RUNS]}
runs=${2:-3}
top=$(cd "$(dirname "$0")/.." && pwd)
work=$top/build-bench
roms=$top/../shared/roms
zexdoc=$top/../shared/testdata/z80/zexdoc.com

mkdir -p "$work"
if [ ! -d "$work/base-src" ]; then
    git -C "$top" worktree add --detach "$work/base-src" "$base" >/dev/null
else
    git -C "$work/base-src" checkout --quiet --detach "$base"
fi

build() { # source dir, build dir
    cmake -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMOXTEL_UI=OFF >/dev/null
    cmake --build "$2" --target moxtel-run z80-bench >/dev/null
    "$top/scripts/install-rom.sh" "$2/tools/moxtel-run"
}
build "$work/base-src" "$work/base"
build "$top" "$work/head"

rom_option=()
[ -d "$roms" ] && rom_option=(--roms "$roms")

# The best of the runs of a command, from the figure its output gives.
best() { # pattern sed extracts the figure; command...
    local pattern=$1 value best=0
    shift
    for ((i = 0; i < runs; i++)); do
        value=$("$@" 2>/dev/null | sed -n "$pattern" | head -n 1)
        best=$(awk -v a="$best" -v b="${value:-0}" 'BEGIN { print (b > a) ? b : a }')
    done
    echo "$best"
}
runner() { # build dir, model, frames
    best 's/.*processor time: \([0-9.]*\) x.*/\1/p' "$1/tools/moxtel-run/moxtel-run" "${rom_option[@]}" \
        --model "$2" --frames "$3" --report
}
processor() { # build dir
    best 's/^moxtel:\{0,1\} .* \([0-9]*\) T-states\/s$/\1/p' "$1/tools/z80-bench/z80-bench" --tstates 2000000000 "$zexdoc"
}

printf '%-24s %14s %14s %7s\n' "" "$base" "this tree" "ratio"
row() { # name, base figure, head figure
    printf '%-24s %14s %14s %7s\n' "$1" "$2" "$3" "$(awk -v a="$2" -v b="$3" 'BEGIN { printf (a > 0) ? "%.2f" : "-", b / a }')"
}
for machine in "48K 1 100000" "128K 4 50000" "+3 9 50000" "Pentagon 15 50000"; do
    read -r name model frames <<<"$machine"
    row "$name (x real time)" "$(runner "$work/base" "$model" "$frames")" "$(runner "$work/head" "$model" "$frames")"
done
if [ -f "$zexdoc" ]; then
    row "zexdoc (T-states/s)" "$(processor "$work/base")" "$(processor "$work/head")"
else
    echo "zexdoc: $zexdoc not found"
fi
