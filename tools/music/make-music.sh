#!/usr/bin/env bash
# Rebuilds the built-in music under assets/music/ from synth_music.cpp. The
# game's build does not run this: the encoded file is kept in the repository.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
g++ -std=c++20 -O2 -Wall -Wextra -o "$work/synth_music" "$root/tools/music/synth_music.cpp" \
    $(pkg-config --cflags --libs vorbisenc vorbis ogg)
"$work/synth_music" "$root/assets/music/orbit_run.ogg" "$root/assets/music/orbit_run.json"
ls -l "$root/assets/music/"
