#!/usr/bin/env bash
# Instructions a play frame takes, counted by callgrind (exact, unlike timings
# on a shared machine): the whole-play benchmark zeroes the counts once the
# first second (the chart's load into the play) is over and dumps them when
# the play ends, so only the frames of the running play are counted.
#   tools/frame-instructions.sh [notes=10000] [ComputerPlayer|RecordedInput] [benchmark binary]
# Builds the release benchmark when no binary is given. With
# VURN_FRAME_INSTRUCTIONS_LIMIT set, fails when a frame takes more than that.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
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
limit="${VURN_FRAME_INSTRUCTIONS_LIMIT:-}"
if [[ -n $limit ]] && ((per_frame > limit)); then
    echo "a frame takes $per_frame instructions, over the limit of $limit" >&2
    exit 1
fi
