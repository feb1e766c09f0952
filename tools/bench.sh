#!/usr/bin/env bash
# Installs what is missing, builds the release profile-guided (pgo preset) and
# runs a benchmark: the whole play by default, or the one named first
# (`tools/bench.sh bench_play_score`); further arguments go to the benchmark.
#
# The profile is trained on the game's own play command, not on a benchmark:
# each built-in chart played by the computer player with its input recorded,
# then that input played back. What the builds and the training print goes to
# stderr, so stdout carries only the benchmark's report.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/install-packages.sh" >&2
cd "$root"
bench=bench_play_whole_play
if [[ $# -gt 0 && $1 == bench_* ]]; then
    bench=$1
    shift
fi
build="$root/build/pgo"
profile="$build/profile"
training="$(mktemp -d)"
trap 'rm -rf "$training"' EXIT

cmake --preset pgo -DVURN_PROFILE=generate -DVURN_PROFILE_DIR="$profile" >/dev/null
cmake --build --preset pgo --target vurn >&2
rm -rf "$profile"
for difficulty in Easy Normal Hard Expert; do
    "$build/app/vurn" --headless --play --computer-player --difficulty "$difficulty" \
        --record "$training/$difficulty.json" >/dev/null 2>&1
    "$build/app/vurn" --headless --play --difficulty "$difficulty" \
        --playback "$training/$difficulty.json" >/dev/null 2>&1
done
echo "trained on the built-in charts ($(find "$profile" -name '*.gcda' | wc -l) profiles)" >&2

cmake --preset pgo -DVURN_PROFILE=use -DVURN_PROFILE_DIR="$profile" >/dev/null
cmake --build --preset pgo --target "$bench" >&2
exec "$build/bench/$bench" "$@"
