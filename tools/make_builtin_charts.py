#!/usr/bin/env python3
"""Writes the built-in song's timing and its charts, one per difficulty, into
assets/common/tracks_b. Notes sit on the beat grid of the song
(assets/music/orbit_run.json): 128 BPM in 4/4 with the first beat 0.5 s into
the clip, its 34 bars played (63.75 s).

Run from the repository root: python3 tools/make_builtin_charts.py
"""

import json
import os

BUNDLE = "common/tracks_b"
FOLDER = os.path.join("assets", "common", "tracks_b")
SONG = "Built In Song"
CLIP_INFO = SONG + " Clip Info"
BACKGROUNDS_BUNDLE = "common/backgrounds_b"  # written by tools/make_backgrounds.py
WORLD_BUNDLE = "common/world_b"
MUSIC_BUNDLE = "common/music_b"
BEAT = 60.0 / 128.0  # seconds
BEATS_PER_BAR = 4
FIRST_BEAT = 0.5  # clip seconds of bar 0
BARS = 34  # clip bars 0 .. 34 are played
FIRST_NOTE_BAR = 2  # room for the countdown
LAST_NOTE_BAR = BARS - 2

MATCH, DRUM, TAP = 0, 1, 8
COLUMNS = [0, 2, 0, -2]


def note(time, type_, color=0, column=0):
    return {"time": round(time, 6), "type": type_, "colorIndex": color, "column": column, "m_size": 0}


def at(bar, beat):
    return bar * BEATS_PER_BAR * BEAT + beat * BEAT


def match(bar, beat, index):
    return note(at(bar, beat), MATCH, (index // 4) % 2, COLUMNS[index % len(COLUMNS)])


def easy():
    return [match(bar, 0, i) for i, bar in enumerate(range(FIRST_NOTE_BAR, LAST_NOTE_BAR + 1))]


def normal():
    notes, i = [], 0
    for bar in range(FIRST_NOTE_BAR, LAST_NOTE_BAR + 1):
        notes.append(match(bar, 0, i))
        i += 1
        if bar % 4 == 3:
            notes.append(note(at(bar, 2), TAP, i // 4 % 2))
        else:
            notes.append(match(bar, 2, i))
        i += 1
    return notes


def hard(offbeats=False):
    notes, i = [], 0
    for bar in range(FIRST_NOTE_BAR, LAST_NOTE_BAR + 1):
        for beat in range(BEATS_PER_BAR):
            if beat == 0 and bar % 2 == 0:
                notes.append(note(at(bar, beat), DRUM))
            elif beat == 3 and bar % 4 == 3:
                notes.append(note(at(bar, beat), TAP, i // 4 % 2))
            else:
                notes.append(match(bar, beat, i))
            i += 1
            if offbeats and bar >= BARS // 2 and beat in (1, 2):
                notes.append(match(bar, beat + 0.5, i))
                i += 1
    return notes


def asset(type_, name, data):
    return {"type": type_, "name": name, "data": data}


def clip_info():
    return asset("vurn::ClipInfo", CLIP_INFO, {
        "timeSignatureMarkers": [{"startingBeat": 0, "ticksPerBar": 4, "tickDivisor": 4,
                                  "beatLengthType": 0, "beatLengthDotted": 0}],
        "bpmMarkers": [{"beatLength": BEAT, "clipTime": FIRST_BEAT, "type": 0}],
        "cuePoints": [],
        "clipAssetReference": {"bundle": MUSIC_BUNDLE, "assetName": SONG, "m_guid": ""},
        "overrideToIncludeInternalBundles": False,
    })


def chart(difficulty, type_value, rating, background, notes):
    return asset("vurn::TrackData", SONG + " " + difficulty, {
        "revisionVersion": 1,
        "compatibilityVersion": 0,
        "difficultyRating": rating,
        "previewLoopBars": {"min": 4, "max": 12},
        "goBeatOffsetFromFirstNote": -4,
        "scoreMedalThresholds": [],
        "difficultyType": type_value,
        "initialWheelAngle": 0,
        "isTutorial": False,
        "isCalibration": False,
        "isTweakSettings": False,
        "tutorialTitleTranslation": {"key": ""},
        "clipInfoAssetReferences": [{"bundle": BUNDLE, "assetName": CLIP_INFO, "m_guid": ""}],
        "background": {"bundle": BACKGROUNDS_BUNDLE, "assetName": background, "m_guid": ""},
        # The world's ground looks, dawn to dusk along the chart.
        "groundSettingsToUse": {"bundle": WORLD_BUNDLE, "assetName": "World Ground Settings", "m_guid": ""},
        "groundSettingsOverTime": {"bundle": WORLD_BUNDLE, "assetName": "World Ground Over Time", "m_guid": ""},
        "customName": "",
        "splinePathData": None,
        "_feverTime": None,
        "tutorialObjects": [],
        "tutorialTexts": [],
        "clipData": [{"clipIndex": 0, "startBar": 0, "endBar": BARS, "transitionIn": 0, "transitionInValue": 0,
                      "transitionInOffset": 0, "transitionOut": 0, "transitionOutValue": 0,
                      "transitionOutOffset": 0}],
        "notes": sorted(notes, key=lambda n: (n["time"], n["type"], n["column"])),
        "rewindSections": [],
        "lastEditedOnDate": "",
    })


def write(document):
    path = os.path.join(FOLDER, document["name"] + ".json")
    with open(path, "w", encoding="utf-8") as out:
        json.dump(document, out, indent=1)
        out.write("\n")


def main():
    os.makedirs(FOLDER, exist_ok=True)
    write(clip_info())
    # A play through the difficulties in turn (a segment of each) passes all three backgrounds.
    write(chart("Easy", 2, 1, "Dusk Dunes", easy()))
    write(chart("Normal", 3, 3, "Neon Grid", normal()))
    write(chart("Hard", 4, 5, "Star Field", hard()))
    write(chart("Expert", 5, 7, "Star Field", hard(offbeats=True)))


if __name__ == "__main__":
    main()
