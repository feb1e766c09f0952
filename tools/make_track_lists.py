#!/usr/bin/env python3
"""Writes the game's two track lists into assets/common/tracks_b and names them
in the tour build settings: the primary list of playable tracks (the built-in
song, and the tour song that a daily reward grants) and the utility list of special tracks: the options page's calibration
and tweak-settings tracks (written by tools/make_utility_tracks.py).

Run from the repository root: python3 tools/make_track_lists.py
"""

import json
import os

TRACKS_FOLDER = os.path.join("assets", "common", "tracks_b")
TRACKS_BUNDLE = "common/tracks_b"
BUILD_SETTINGS = os.path.join("assets", "tour", "settings_b", "Build Settings.json")
PRIMARY = "Primary Track List"
UTILITY = "Utility Track List"
TOUR_TRACKS_BUNDLE = "common/tour_tracks_b"
# (bundle, track info); the daily-reward song is written by tools/make_tour_songs.py.
PRIMARY_TRACKS = [(TRACKS_BUNDLE, "Built In Song Track Info"), (TOUR_TRACKS_BUNDLE, "Glass Circuit Track Info")]
UTILITY_TRACKS = [(TRACKS_BUNDLE, "Calibration Track Info"), (TRACKS_BUNDLE, "Tweak Settings Track Info")]


def reference(bundle, name):
    return {"bundle": bundle, "assetName": name, "m_guid": ""}


def track_list(name, track_infos):
    return {
        "type": "vurn::TrackList",
        "name": name,
        "data": {
            "onlyAddReleasableTracks": False,
            "modeString": "common",
            "tracks": [reference(bundle, info) for bundle, info in track_infos],
            "editorSpreadsheetEntry": "",
        },
    }


def write_json(path, value):
    with open(path, "w", encoding="utf-8") as f:
        json.dump(value, f, indent=2)
        f.write("\n")


def update_build_settings():
    with open(BUILD_SETTINGS, encoding="utf-8") as f:
        build = json.load(f)
    for part in build["data"]["root"]["components"]:
        if part["type"] == "vurn::BuildSettingsAsset":
            part["data"]["primaryTracklist"] = reference(TRACKS_BUNDLE, PRIMARY)
            part["data"]["utilityTrackList"] = reference(TRACKS_BUNDLE, UTILITY)
    write_json(BUILD_SETTINGS, build)


def main():
    write_json(os.path.join(TRACKS_FOLDER, PRIMARY + ".json"), track_list(PRIMARY, PRIMARY_TRACKS))
    write_json(os.path.join(TRACKS_FOLDER, UTILITY + ".json"), track_list(UTILITY, UTILITY_TRACKS))
    update_build_settings()


if __name__ == "__main__":
    main()
