#!/usr/bin/env bash
# Start to first buffer swap, as whole processes: the game's menu (laga --timing) against the
# bare SDL2 + OpenGL 3.3 window program, taken in turns on one core under one virtual display.
# For each run the launcher's clock before it starts the process is compared with the wall
# time the process prints at its first swap; p50 and p90 of both and their ratio are printed.
#
#   xvfb-run -a -s "-screen 0 1280x720x24" bench/startup.sh [RUNS] [CORE] [BUILD_DIR]
set -euo pipefail
runs=${1:-15}
core=${2:-0}
build=${3:-build/release}
laga="$build/apps/laga/laga"
bare="$build/bench/bare_window/bare_window"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
profile="$work/profile.db"
shot="$work/shot.png"

field() { sed -n "s/.*\"$1\":\([0-9.]*\).*/\1/p"; }

# One launch: prints launcher-to-first-swap in milliseconds.
launch() {
    local t0 out
    t0=${EPOCHREALTIME/./}
    out=$("$@" 2>/dev/null | tail -n 1)
    echo "$out" | field firstSwapUnixUs | awk -v t0="$t0" '{ printf "%.1f\n", ($1 - t0) / 1000 }'
}

# A first run makes the profile and warms the file cache for both.
taskset -c "$core" "$laga" --timing --profile "$profile" --screenshot "$shot" --after 0.05 >/dev/null 2>&1
taskset -c "$core" "$bare" >/dev/null 2>&1
: >"$work/game"
: >"$work/bare"
for _ in $(seq "$runs"); do
    launch taskset -c "$core" "$bare" >>"$work/bare"
    launch taskset -c "$core" "$laga" --timing --profile "$profile" --screenshot "$shot" \
        --after 0.05 >>"$work/game"
done

pct() { sort -n "$1" | awk -v p="$2" '{ v[NR] = $1 } END { i = int(p * (NR - 1)) + 1; print v[i] }'; }
g50=$(pct "$work/game" 0.5)
g90=$(pct "$work/game" 0.9)
b50=$(pct "$work/bare" 0.5)
b90=$(pct "$work/bare" 0.9)
echo "runs $runs, core $core"
echo "game menu, launcher to first swap: p50 $g50 ms, p90 $g90 ms"
echo "bare SDL2 + OpenGL 3.3 window:     p50 $b50 ms, p90 $b90 ms"
awk -v g="$g50" -v b="$b50" 'BEGIN { printf "ratio at p50: %.2fx\n", g / b }'
