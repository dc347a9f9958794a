#!/usr/bin/env bash
# Runs the same media on two builds of the runner and compares what they leave behind.
#
#   tools/compare-media.sh OLD_RUNNER NEW_RUNNER [FRAMES]
#
# Each case (a model at its prompt, or a tape, disk or archive of ../shared/testdata typed into
# the model's loader, with the fast loader on and off) runs FRAMES frames (default 3000) on both
# runners with --screenshot (.bmp), --audio and --save-snapshot (.szx); the three files must be
# byte-identical (a case both runners refuse alike, for a missing ROM say, is counted apart).
# Prints one line per case and the counts; the exit code is 1 when any differs or fails.
# Meant for changes that must not move a T-state, a pixel or a sample (speed work, refactoring).
set -uo pipefail
old=${1:?usage: tools/compare-media.sh OLD_RUNNER NEW_RUNNER [FRAMES]}
new=${2:?usage: tools/compare-media.sh OLD_RUNNER NEW_RUNNER [FRAMES]}
frames=${3:-3000}
top=$(cd "$(dirname "$0")/.." && pwd)
data=$top/../shared/testdata
roms=$top/../shared/roms
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

rom_option=()
[ -d "$roms" ] && rom_option=(--roms "$roms")

cases=()
for model in $(seq 0 19); do cases+=("prompt-$model|--model $model"); done
for tape in "$data"/tap/*.tap; do
    [ -f "$tape" ] || continue
    for model in 1 4 9 15; do
        for fast in on off; do
            cases+=("$(basename "$tape")-$model-$fast|--model $model --tape $tape --type-load --fast-load $fast")
        done
    done
done
for disk in "$data"/dsk/*.dsk; do
    [ -f "$disk" ] && cases+=("$(basename "$disk")-9|--model 9 --disk $disk --type-load")
done
for disk in "$data"/trd/*.trd "$data"/scl/*.scl; do
    [ -f "$disk" ] || continue
    cases+=("$(basename "$disk")-15|--model 15 --disk $disk --type-load")
    cases+=("$(basename "$disk")-4beta|--model 4 --beta on --disk $disk --type-load")
done

same=0 refused=0 differ=0 failed=0
for entry in "${cases[@]}"; do
    name=${entry%%|*}
    read -r -a options <<<"${entry#*|}"
    status=same
    for side in old new; do
        runner=$old
        [ "$side" = new ] && runner=$new
        if ! "$runner" "${rom_option[@]}" "${options[@]}" --frames "$frames" --screenshot "$out/$side.bmp" \
            --audio "$out/$side.wav" --save-snapshot "$out/$side.szx" >"$out/$side.txt" 2>&1; then
            echo "$side: $(head -n 1 "$out/$side.txt")" >"$out/$side.err"
        fi
    done
    if [ -f "$out/old.err" ] || [ -f "$out/new.err" ]; then
        if cmp -s "$out/old.txt" "$out/new.txt" 2>/dev/null; then status="same (both refused)"; else status=FAILED; fi
    fi
    if [ "$status" = same ]; then
        for file in bmp wav szx; do cmp -s "$out/old.$file" "$out/new.$file" || status="DIFFERS ($file)"; done
    fi
    case $status in
        "same (both refused)") refused=$((refused + 1)) ;;
        same) same=$((same + 1)) ;;
        FAILED) failed=$((failed + 1)) ;;
        *) differ=$((differ + 1)) ;;
    esac
    echo "$name: $status"
    rm -f "$out"/old.* "$out"/new.*
done
echo "cases: ${#cases[@]}, identical: $same, refused alike by both (a missing ROM, say): $refused, different: $differ, failed: $failed"
[ "$differ" -eq 0 ] && [ "$failed" -eq 0 ]
