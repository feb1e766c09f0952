#!/usr/bin/env bash
# Instructions a play frame takes, counted by callgrind (exact, unlike timings
# on a shared machine): the whole-play benchmark zeroes the counts once the
# first second (the chart's load into the play) is over and dumps them when
# the play ends, so only the frames of the running play are counted.
#   tools/frame-instructions.sh [notes=10000] [ComputerPlayer|RecordedInput] [benchmark binary]
# Builds the release benchmark when no binary is given.
#   tools/frame-instructions.sh play [game binary]
# counts instead the game's own headless play of the built-in chart with the
# computer player, every frame of it (its load included, so a frame counts
# more than the benchmark's), with the game tools/play.sh builds: CI's check,
# as it needs no build of its own.
# With VURN_FRAME_INSTRUCTIONS_LIMIT set, fails when a frame takes more than that.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

check_limit() {
    local limit="${VURN_FRAME_INSTRUCTIONS_LIMIT:-}"
    if [[ -n $limit ]] && (($1 > limit)); then
        echo "a frame takes $1 instructions, over the limit of $limit" >&2
        exit 1
    fi
}

if [[ ${1:-} == play ]]; then
    game="${2:-$root/build/release/app/vurn}"
    [[ -x $game ]] || { echo "no game at $game (tools/play.sh builds it)" >&2; exit 1; }
    out="$(mktemp -d)"
    trap 'rm -rf "$out"' EXIT
    valgrind --tool=callgrind --callgrind-out-file="$out/cg.%p" \
        --toggle-collect='vurn::PlaySession::StepEngineFrame()' \
        "$game" --headless --play --computer-player >"$out/play.json" 2>/dev/null
    grep -q '"result":"completed"' "$out/play.json" || { echo "the play did not complete" >&2; exit 1; }
    dump="$(ls "$out"/cg.* | head -1)"
    total="$(awk '/^summary:/ { print $2 }' "$dump")"
    # The frames: every call of the frame step (names are given once, then by their number).
    frames="$(awk '
        /^c?fn=\([0-9]+\) vurn::PlaySession::StepEngineFrame\(\)$/ { match($0, /\([0-9]+\)/); id = substr($0, RSTART, RLENGTH) }
        /^cfn=/ { counted = id != "" && index($0, "cfn=" id) == 1; next }
        /^calls=/ { if (counted) { split($1, a, "="); n += a[2] } counted = 0 }
        END { print n + 0 }' "$dump")"
    ((frames > 0)) || { echo "callgrind counted no frame of the play" >&2; exit 1; }
    per_frame=$((total / frames))
    echo "the built-in chart's play: $per_frame instructions a frame ($frames frames, its load included)"
    check_limit "$per_frame"
    exit 0
fi

notes="${1:-10000}"
kind="${2:-ComputerPlayer}"
bench="${3:-}"
if [[ -z $bench ]]; then
    "$root/tools/install-packages.sh" >&2
    cmake --preset release -S "$root" -DVURN_BUILD_BENCH=ON >/dev/null
    cmake --build "$root/build/release" --target bench_play_whole_play >&2
    bench="$root/build/release/bench/bench_play_whole_play"
fi
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
report="$(valgrind --tool=callgrind --callgrind-out-file="$out/cg.%p" "$bench" \
    --benchmark_filter="BM_WholePlay$kind/$notes/" 2>/dev/null)"
frames="$(grep -o 'frames_after_1s=[0-9.k]*' <<<"$report" | head -1 | cut -d= -f2)"
[[ -n $frames ]] || { echo "the benchmark printed no frame count" >&2; exit 1; }
# The benchmark prints thousands as 18.286k.
frames="$(awk -v f="$frames" 'BEGIN { if (f ~ /k$/) { sub(/k$/, "", f); f *= 1000 } printf "%d", f }')"
dump="$(grep -l 'the frames after the first second' "$out"/cg.* | head -1)"
[[ -n $dump ]] || { echo "callgrind wrote no dump of the play's frames" >&2; exit 1; }
total="$(awk '/^summary:/ { print $2 }' "$dump")"
per_frame="$(awk -v t="$total" -v f="$frames" 'BEGIN { printf "%d", t / f }')"
echo "$kind, $notes notes: $per_frame instructions a frame ($frames frames)"
check_limit "$per_frame"
