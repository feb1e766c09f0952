#!/usr/bin/env bash
# Rebuilds the built-in sound effects under assets/resources/SoundEffects/ and
# the sound-effect assets template from synth_sfx.cpp. The game's build does
# not run this: the encoded files are kept in the repository.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
g++ -std=c++20 -O2 -Wall -Wextra -o "$work/synth_sfx" "$root/tools/sfx/synth_sfx.cpp" \
    $(pkg-config --cflags --libs vorbisenc vorbis ogg)
out="$root/assets/resources/SoundEffects"
rm -rf "$out"
mkdir -p "$out"
"$work/synth_sfx" "$root/tools/sfx/names.txt" "$out" "$root/assets/tour/settings_b/Sound Effect Assets.json"
du -sh "$out"
