#!/usr/bin/env bash
# Builds the fuzz targets (the "fuzz" preset) and runs each for a while, four at a
# time, on a corpus seeded from fuzz/seeds/<target>, the asset files and the
# packed bundles. Findings land in build/fuzz/findings/<target>/.
#   tools/fuzz.sh [seconds per target, default 180] [target...]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
seconds="${1:-180}"
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(bundle image prefs savefile cliptiming notes content trackdata trackinfo playablechart protocol)

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
cmake --build build/fuzz --target asset_bundles >/dev/null

out="$root/build/fuzz"
for target in "${targets[@]}"; do
    corpus="$out/corpus/$target"
    mkdir -p "$corpus" "$out/findings/$target"
    [ -d "fuzz/seeds/$target" ] && cp -n fuzz/seeds/"$target"/* "$corpus"/ 2>/dev/null || true
    case "$target" in
        bundle) find "$out/StreamingAssets" -maxdepth 3 -type f ! -path "*/resources/*" -exec cp -n {} "$corpus"/ \; ;;
        image) find assets -type f \( -name "*.png" -o -name "*.jpg" -o -name "*.jpeg" \) -exec cp -n {} "$corpus"/ \; ;;
        content) find assets -type f \( -name "*.json" -o -name "*.asset" \) ! -name bundle.json -exec cp -n {} "$corpus"/ \; ;;
        trackdata) grep -rl --include=*.json '"vurn::TrackData"' assets | xargs -r -d '\n' cp -n -t "$corpus"/ ;;
        trackinfo) grep -rl --include=*.json '"vurn::TrackInfo"' assets | xargs -r -d '\n' cp -n -t "$corpus"/ ;;
    esac
done

run() {
    local target="$1" rc=0
    "$out/fuzz/fuzz_$target" "$out/corpus/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$out/findings/$target/" -print_final_stats=1 >"$out/findings/$target.log" 2>&1 || rc=$?
    echo "fuzz_$target: exit $rc ($(grep -c '^==[0-9]*==ERROR\|^SUMMARY' "$out/findings/$target.log" || true) reports)" \
        "$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$out/findings/$target.log" | tr -s ' ')"
}
pids=()
for target in "${targets[@]}"; do
    run "$target" &
    pids+=($!)
    if [ ${#pids[@]} -ge 4 ]; then
        wait "${pids[0]}" || true
        pids=("${pids[@]:1}")
    fi
done
for pid in "${pids[@]}"; do wait "$pid" || true; done
