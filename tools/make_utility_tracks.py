#!/usr/bin/env python3
"""Writes the utility list's tracks into assets/common/tracks_b, each with its clip info, one chart and its
track info, all over the calibration click of tools/music (assets/music/calibration_click.ogg, one tick a
beat at one tempo, its timing read from the file the synth wrote beside it):

- the calibration track (id 99002, type Calibration): one beat note on every beat, evenly spaced, from
  the third bar to two bars before the end, for measuring the audio latency;
- the tweak-settings track (id 99006, type TweakSettings): match notes on every beat in alternating
  colours and columns, to try the settings on.

Then names both in the utility track list (tools/make_track_lists.py). Running it again writes the same bytes.

Run from the repository root: python3 tools/make_utility_tracks.py
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_track_lists  # noqa: E402

BUNDLE = "common/tracks_b"
FOLDER = os.path.join("assets", "common", "tracks_b")
MUSIC_FOLDER = os.path.join("assets", "music")
MUSIC_BUNDLE = "common/music_b"  # a built-in clip's asset name is its music file's name
BACKGROUNDS_BUNDLE = "common/backgrounds_b"
WORLD_BUNDLE = "common/world_b"
MUSIC = "calibration_click"
CLIP_INFO = "Calibration Click Clip Info"

MATCH, DRUM = 0, 1
CALIBRATE, NORMAL = 0, 3
TRACK_TYPE_CALIBRATION, TRACK_TYPE_TWEAK_SETTINGS = 2, 128
COLUMNS = [0, 2, 0, -2]

TRACKS = [
    {"name": "Calibration", "trackId": 99002, "trackType": TRACK_TYPE_CALIBRATION, "chart": "Calibration Calibrate",
     "difficulty": CALIBRATE, "calibration": True, "tweak": False,
     "description": "Tap with the click to set the audio latency."},
    {"name": "Tweak Settings", "trackId": 99006, "trackType": TRACK_TYPE_TWEAK_SETTINGS,
     "chart": "Tweak Settings Normal", "difficulty": NORMAL, "calibration": False, "tweak": True,
     "description": "A steady track to try the settings on."},
]


def reference(bundle, name):
    return {"bundle": bundle, "assetName": name, "m_guid": ""}


def asset(type_, name, data):
    return {"type": type_, "name": name, "data": data}


def timing():
    with open(os.path.join(MUSIC_FOLDER, MUSIC + ".json"), encoding="utf-8") as f:
        music = json.load(f)
    assert music["beatsPerBar"] == 4
    return 60.0 / music["bpm"], music["firstBeat"], music["bars"]


def note(time, type_, color=0, column=0):
    return {"time": round(time, 6), "type": type_, "colorIndex": color, "column": column, "m_size": 0}


def notes(track, beat, bars):
    first, last = 2 * 4, (bars - 2) * 4  # room for the countdown; the last bars play out
    made = []
    for i, b in enumerate(range(first, last)):
        if track["calibration"]:
            made.append(note(b * beat, DRUM))
        else:
            made.append(note(b * beat, MATCH, (i // 4) % 2, COLUMNS[i % len(COLUMNS)]))
    return made


def clip_info(beat, first_beat):
    return asset("vurn::ClipInfo", CLIP_INFO, {
        "timeSignatureMarkers": [{"startingBeat": 0, "ticksPerBar": 4, "tickDivisor": 4,
                                  "beatLengthType": 0, "beatLengthDotted": 0}],
        "bpmMarkers": [{"beatLength": beat, "clipTime": first_beat, "type": 0}],
        "cuePoints": [],
        "clipAssetReference": reference(MUSIC_BUNDLE, MUSIC),
        "overrideToIncludeInternalBundles": False,
    })


def chart(track, beat, bars):
    return asset("vurn::TrackData", track["chart"], {
        "revisionVersion": 1,
        "compatibilityVersion": 0,
        "difficultyRating": 1,
        "previewLoopBars": {"min": 2, "max": 6},
        "goBeatOffsetFromFirstNote": -4,
        "scoreMedalThresholds": [],
        "difficultyType": track["difficulty"],
        "initialWheelAngle": 0,
        "isTutorial": False,
        "isCalibration": track["calibration"],
        "isTweakSettings": track["tweak"],
        "tutorialTitleTranslation": {"key": ""},
        "clipInfoAssetReferences": [reference(BUNDLE, CLIP_INFO)],
        "background": reference(BACKGROUNDS_BUNDLE, "Dusk Dunes"),
        "groundSettingsToUse": reference(WORLD_BUNDLE, "World Ground Settings"),
        "groundSettingsOverTime": reference(WORLD_BUNDLE, "World Ground Over Time"),
        "customName": "",
        "splinePathData": None,
        "_feverTime": None,
        "tutorialObjects": [],
        "tutorialTexts": [],
        "clipData": [{"clipIndex": 0, "startBar": 0, "endBar": bars, "transitionIn": 0,
                      "transitionInValue": 0, "transitionInOffset": 0, "transitionOut": 0,
                      "transitionOutValue": 0, "transitionOutOffset": 0}],
        "notes": notes(track, beat, bars),
        "rewindSections": [],
        "lastEditedOnDate": "",
    })


def track_info(track):
    return asset("vurn::TrackInfo", track["name"] + " Track Info", {
        "trackOrder": 0,
        "trackId": track["trackId"],
        "albumArtReference": None,
        "artistName": "Vurn",
        "featArtists": "",
        "title": track["name"],
        "subtitle": "",
        "trackLabel": "Vurn",
        "charter": "Vurn",
        "description": track["description"],
        "titleTextColor": {"r": 1, "g": 1, "b": 1, "a": 1},
        "subtitleTextColor": {"r": 0.8, "g": 0.8, "b": 0.85, "a": 1},
        "titleOffsetY": 0,
        "spotifyLink": "",
        "appleMusicLink": "",
        "countdownOffset": 1,
        "unlockType": 0,
        "tourSettings": {"firstCalendarDayAvailable": 0, "activityIconDays": 0, "coinCost": 0},
        "usedAudioClips": [reference(MUSIC_BUNDLE, MUSIC)],
        "difficulties": [dict(reference(BUNDLE, track["chart"]), _active=True)],
        "difficultyTutorialMechanics": [0],
        "platformFilter": -1,
        "trackType": track["trackType"],
        "editorFunction": "",
        "isReleasable": True,
    })


def write(document):
    with open(os.path.join(FOLDER, document["name"] + ".json"), "w", encoding="utf-8") as out:
        json.dump(document, out, indent=1)
        out.write("\n")


def main():
    beat, first_beat, bars = timing()
    write(clip_info(beat, first_beat))
    for track in TRACKS:
        write(chart(track, beat, bars))
        write(track_info(track))
    make_track_lists.UTILITY_TRACKS[:] = [track["name"] + " Track Info" for track in TRACKS]
    make_track_lists.main()


if __name__ == "__main__":
    main()
