#!/usr/bin/env bash
# Start-up to the menu shown, and peak memory after one summary, of Helivex
# against an empty Qt Widgets window; medians of RUNS rounds, offscreen. Each
# round runs every program once, in turn, so that a machine whose speed
# drifts slows them all alike.
#   bench/startup.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build=${1:-build}
runs=${2:-11}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The program keeps its menu pictures in the per-user cache once drawn: here
# a cache of this run's own, which its first start fills.
export XDG_CACHE_HOME="$work/cache"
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

labels=(
    "empty Qt Widgets window"
    # As many controls as the menu: its 14 buttons and picture buttons.
    "empty window, 14 push buttons"
    "helivex: start-up to the menu"
    # A first start, with no pictures kept yet: the cache is emptied before
    # each run (by a shell, whose own start is in this figure).
    "helivex: first start (via sh)"
    "helivex: one summary"
    # The material library's share of the start-up: the same program with
    # an empty shipped library and no user's file, then with the shipped
    # library and a user's file of five grades.
    "helivex: start-up, no material library"
    "helivex: start-up, library and user file"
)
run_program() {
    local helivex=("$build/bin/helivex" --workdir "$work" --no-splash-wait)
    case $1 in
        0) measure "$build/bin/helivex-empty-window" ;;
        1) measure "$build/bin/helivex-empty-window" --widgets 14 ;;
        2) measure "${helivex[@]}" --quit-after-start ;;
        3) measure sh -c 'rm -rf "$XDG_CACHE_HOME"; exec "$@"' sh "${helivex[@]}" --quit-after-start ;;
        4) measure "${helivex[@]}" --quit-after-summary ;;
        5) XDG_CONFIG_HOME="$work/no-config" measure "$work/nolib/bin/helivex" --workdir "$work" \
               --no-splash-wait --quit-after-start ;;
        6) XDG_CONFIG_HOME="$work/config" measure "${helivex[@]}" --quit-after-start ;;
    esac
}

# The program beside a shipped tree whose material library is empty (it
# finds share/helivex beside its bin/), and a user's materials file: the
# EN 10270-1 grades under a standard of the user's own.
mkdir -p "$work/nolib/bin" "$work/nolib/share" "$work/config/helivex" "$work/no-config"
cp "$build/bin/helivex" "$work/nolib/bin/"
cp -r "$build/share/helivex" "$work/nolib/share/"
rm -rf "$work/nolib/share/helivex/materials"
mkdir "$work/nolib/share/helivex/materials"
sed 's/"standard": "EN 10270-1"/"standard": "Mine"/' "$build/share/helivex/materials/en_10270_1.json" \
    >"$work/config/helivex/materials.json"

# One start first, not counted: it copies the shipped documents into the
# working directory and keeps the pictures.
"$build/bin/helivex" --workdir "$work" --no-splash-wait --quit-after-start >/dev/null 2>&1
for _ in $(seq "$runs"); do
    for i in "${!labels[@]}"; do run_program "$i" >>"$work/samples.$i"; done
done
for i in "${!labels[@]}"; do
    wall=$(awk '{print $1}' "$work/samples.$i" | median)
    peak=$(awk '{print $2}' "$work/samples.$i" | median)
    printf '%-40s wall %7.4f s   peak %6d KiB\n' "${labels[$i]}" "$wall" "$peak"
done
