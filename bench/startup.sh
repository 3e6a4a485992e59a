#!/usr/bin/env bash
# Start-up to the menu shown, and peak memory after one summary, of Helivex
# against an empty Qt Widgets window; medians of RUNS runs, offscreen.
#   bench/startup.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build=${1:-build}
runs=${2:-11}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bin/helivex-cli" part new "$work/lastpart.hvx"

# Prints "wall_seconds peak_kib" of one run; the wall time in microseconds
# (time(1) rounds it to 10 ms, which is most of the difference measured).
measure() {
    local start end peak
    start=$(date +%s%N)
    peak=$(/usr/bin/time -f '%M' "$@" 2>&1 >/dev/null | tail -n 1)
    end=$(date +%s%N)
    local us=$(( (end - start) / 1000 ))
    printf '%d.%06d %s\n' $(( us / 1000000 )) $(( us % 1000000 )) "$peak"
}
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

report() {
    local label=$1; shift
    local samples=()
    for _ in $(seq "$runs"); do samples+=("$(measure "$@")"); done
    local wall peak
    wall=$(printf '%s\n' "${samples[@]}" | awk '{print $1}' | median)
    peak=$(printf '%s\n' "${samples[@]}" | awk '{print $2}' | median)
    printf '%-40s wall %7.4f s   peak %6d KiB\n' "$label" "$wall" "$peak"
}

report "empty Qt Widgets window" "$build/bin/helivex-empty-window"
# As many controls as the menu: its 14 buttons and picture buttons.
report "empty window, 14 push buttons" "$build/bin/helivex-empty-window" --widgets 14
report "helivex: start-up to the menu" "$build/bin/helivex" --workdir "$work" --no-splash-wait --quit-after-start
report "helivex: one summary" "$build/bin/helivex" --workdir "$work" --no-splash-wait --quit-after-summary
