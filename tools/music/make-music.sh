#!/usr/bin/env bash
# Rebuilds the built-in music under assets/music/ from synth_music.cpp and the
# song descriptions in songs.h. The game's build does not run this: the encoded
# files are kept in the repository.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
g++ -std=c++20 -O2 -Wall -Wextra -o "$work/synth_music" "$root/tools/music/synth_music.cpp" \
    $(pkg-config --cflags --libs vorbisenc vorbis ogg)
for song in $("$work/synth_music" --list); do
    "$work/synth_music" "$song" "$root/assets/music/$song.ogg" "$root/assets/music/$song.json"
done
ls -l "$root/assets/music/"
