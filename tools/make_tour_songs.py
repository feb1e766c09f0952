#!/usr/bin/env python3
"""Writes the songs made for the tour beside the first built-in one: for each
song of tools/music/songs.h but Orbit Run, its clip info, four charts (Easy,
Normal, Hard, Expert) and track info into assets/common/tour_tracks_b, and its
album art, drawn here, into assets/common/art_b. Each song's timing is read
from the file the synth wrote beside its music (assets/music/<file>.json).

Between them a song's four charts play every note kind a song chart holds:
match notes, beats, held beats, coloured taps, spins either way, a scratch
zone and a freestyle section. Checkpoint notes are made by the chart's build,
never authored. Easy plays the fewest kinds; Expert plays them all.

Run from the repository root: python3 tools/make_tour_songs.py
"""

import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from make_builtin_track_info import png  # noqa: E402  (the same PNG writer)

BUNDLE = "common/tour_tracks_b"
FOLDER = os.path.join("assets", "common", "tour_tracks_b")
ART_BUNDLE = "common/art_b"
ART_FOLDER = os.path.join("assets", "common", "art_b")
MUSIC_FOLDER = os.path.join("assets", "music")
MUSIC_BUNDLE = "common/music_b"  # a built-in clip's asset name is its music file's name
BACKGROUNDS_BUNDLE = "common/backgrounds_b"
# How a song unlocks in the tour (the track info's unlockType): by level, or as a daily reward's track.
LEVEL_UP, DAILY_REWARD = 0, 1
WORLD_BUNDLE = "common/world_b"
ART_SIZE = 128

MATCH, DRUM, SPIN_RIGHT, SPIN_LEFT, FREESTYLE, CONTINUATION, TAP, DRUM_END, SCRATCH = \
    0, 1, 2, 3, 4, 5, 8, 11, 12
# A continuation's size byte picks the curve into it; 2 (a semicircle) on the
# last one ends the freestyle section with a release.
CURVE_STRAIGHT, CURVE_RELEASE = 4, 2
COLUMNS = [0, 2, -2, 3, 0, -2, 2, -3]

# The features a bar may hold, and the difficulties that play them (others
# play the bar's ordinary notes).
KINDS_BY_DIFFICULTY = {
    "Easy": {"spin_right", "spin_left", "taps", "beats"},
    "Normal": {"spin_right", "spin_left", "taps", "beats", "held_beat", "freestyle"},
    "Hard": {"spin_right", "spin_left", "taps", "beats", "held_beat", "freestyle", "scratch"},
    "Expert": {"spin_right", "spin_left", "taps", "beats", "held_beat", "freestyle", "scratch"},
}
# Freestyle sections and scratch zones run over two bars.
TWO_BAR_FEATURES = {"freestyle", "scratch"}

SONGS = [
    {"file": "tide_pool", "name": "Tide Pool", "trackId": 2, "trackOrder": 1, "artist": "Low Tide Radio",
     "subtitle": "Swung, in D dorian", "background": "Dusk Dunes",
     "description": "A slow, swung drift over bells and a deep bass: room to learn the freestyle line.",
     "features": {4: "beats", 6: "spin_right", 9: "held_beat", 12: "taps", 16: "freestyle", 19: "spin_left",
                  20: "scratch"},
     "art": {"colors": [(20, 60, 96), (60, 170, 190), (240, 214, 160)], "pattern": "waves"},
     "ratings": (1, 2, 4, 6)},
    {"file": "lantern_walk", "name": "Lantern Walk", "trackId": 3, "trackOrder": 2, "artist": "The Lamplighters",
     "subtitle": "A stroll in F major", "background": "Dusk Dunes",
     "description": "Claps, a bouncing bass and a bell arpeggio: beats and taps in step.",
     "features": {5: "taps", 8: "spin_left", 10: "beats", 13: "held_beat", 16: "scratch", 20: "freestyle",
                  23: "spin_right"},
     "art": {"colors": [(52, 24, 40), (236, 150, 60), (255, 230, 150)], "pattern": "lanterns"},
     "ratings": (2, 3, 5, 7)},
    {"file": "paper_kites", "name": "Paper Kites", "trackId": 4, "trackOrder": 3, "artist": "Kite Season",
     "subtitle": "A shuffle in G", "background": "Neon Grid",
     "description": "A triplet shuffle that turns both ways: spins on the breeze.",
     "features": {4: "spin_right", 6: "spin_left", 9: "taps", 12: "held_beat", 14: "beats", 18: "freestyle",
                  22: "scratch", 25: "spin_left"},
     "art": {"colors": [(236, 240, 246), (226, 80, 90), (50, 90, 170)], "pattern": "kites"},
     "ratings": (2, 4, 5, 7)},
    {"file": "copper_sky", "name": "Copper Sky", "trackId": 5, "trackOrder": 4, "artist": "Foundry Lights",
     "subtitle": "Four on the floor in E minor", "background": "Neon Grid",
     "description": "A driving floor of kicks under a square lead: hold the beat, then scratch it.",
     "features": {4: "beats", 8: "held_beat", 12: "spin_right", 15: "taps", 20: "scratch", 24: "spin_left",
                  26: "freestyle", 30: "held_beat"},
     "art": {"colors": [(40, 20, 16), (200, 100, 50), (250, 190, 120)], "pattern": "sun"},
     "ratings": (3, 4, 6, 8)},
    {"file": "glass_circuit", "name": "Glass Circuit", "trackId": 6, "trackOrder": 5, "artist": "Prism Array",
     "subtitle": "Breakbeats in C minor", "background": "Star Field",
     "description": "The fastest of them: breakbeats, a held sub and spins that come quickly.",
     "features": {6: "spin_left", 9: "beats", 12: "taps", 15: "held_beat", 20: "freestyle", 24: "scratch",
                  28: "spin_right", 32: "beats", 35: "spin_left"},
     "art": {"colors": [(10, 12, 30), (90, 220, 240), (210, 110, 250)], "pattern": "grid"},
     "ratings": (3, 5, 7, 9), "unlockType": DAILY_REWARD},
]
DIFFICULTIES = [("Easy", 2), ("Normal", 3), ("Hard", 4), ("Expert", 5)]


def reference(bundle, name):
    return {"bundle": bundle, "assetName": name, "m_guid": ""}


def asset(type_, name, data):
    return {"type": type_, "name": name, "data": data}


class Timing:
    def __init__(self, song):
        with open(os.path.join(MUSIC_FOLDER, song["file"] + ".json"), encoding="utf-8") as f:
            music = json.load(f)
        assert music["beatsPerBar"] == 4, song["file"]
        self.beat = 60.0 / music["bpm"]
        self.bpm = music["bpm"]
        self.first_beat = music["firstBeat"]
        self.bars = music["bars"]

    def at(self, bar, beat):
        return (bar * 4 + beat) * self.beat


def note(time, type_, color=0, column=0, size=0):
    return {"time": round(time, 6), "type": type_, "colorIndex": color, "column": column, "m_size": size}


class Chart:
    """Notes of one difficulty, bar by bar; `i` walks the match notes' colours and columns."""

    def __init__(self, timing):
        self.timing = timing
        self.notes = []
        self.i = 0

    def add(self, bar, beat, type_, color=0, column=0, size=0):
        self.notes.append(note(self.timing.at(bar, beat), type_, color, column, size))

    def match(self, bar, beat):
        self.add(bar, beat, MATCH, (self.i // 4) % 2, COLUMNS[self.i % len(COLUMNS)])
        self.i += 1

    def tap(self, bar, beat):
        self.add(bar, beat, TAP, (self.i // 2) % 2, COLUMNS[self.i % len(COLUMNS)])
        self.i += 1


def ordinary_bar(chart, difficulty, bar, second_half):
    """The notes of a bar without a feature."""
    fast = chart.timing.bpm >= 150
    if difficulty == "Easy":
        chart.match(bar, 0)
        if bar % 2 == 1:
            chart.match(bar, 2)
    elif difficulty == "Normal":
        chart.match(bar, 0)
        chart.match(bar, 2)
        if not fast and bar % 4 == 3:
            chart.match(bar, 3)
    else:
        for beat in range(4):
            if beat == 0 and bar % 4 == 0:
                chart.add(bar, beat, DRUM)
            elif fast and difficulty == "Hard" and beat == 3 and bar % 2 == 1:
                continue
            else:
                chart.match(bar, beat)
            if difficulty == "Expert" and second_half and not fast and beat in (1, 3):
                chart.match(bar, beat + 0.5)


def feature_bars(chart, difficulty, bar, feature):
    """The notes of a feature starting at `bar`."""
    if feature == "spin_right" or feature == "spin_left":
        # A spin, ended by a continuation; the next note comes a bar later.
        chart.add(bar, 0, SPIN_RIGHT if feature == "spin_right" else SPIN_LEFT)
        chart.add(bar, 2 if difficulty != "Easy" else 3, CONTINUATION)
    elif feature == "taps":
        beats = (0, 2) if difficulty in ("Easy", "Normal") else (0, 1, 2, 3)
        for beat in beats:
            chart.tap(bar, beat)
    elif feature == "beats":
        beats = (0, 2) if difficulty == "Easy" else (0, 1, 2, 3)
        for beat in beats:
            chart.add(bar, beat, DRUM)
    elif feature == "held_beat":
        chart.add(bar, 0, DRUM)
        chart.add(bar, 3, DRUM_END)
    elif feature == "freestyle":
        # A line to follow across the track over two bars, released at its end.
        color = bar % 2
        chart.add(bar, 0, FREESTYLE, color, 0)
        chart.add(bar, 2, CONTINUATION, color, -2, CURVE_STRAIGHT)
        chart.add(bar + 1, 0, CONTINUATION, color, 2)
        chart.add(bar + 1, 3 if difficulty != "Expert" else 2, CONTINUATION, color, 0, CURVE_RELEASE)
        if difficulty == "Expert":
            chart.match(bar + 1, 3.5)
    elif feature == "scratch":
        # A scratch zone of a bar and a half, with beats under it on Expert.
        chart.add(bar, 0, SCRATCH)
        if difficulty == "Expert":
            chart.add(bar, 2, DRUM)
            chart.add(bar + 1, 0, DRUM)
        chart.add(bar + 1, 2, CONTINUATION)
    else:
        raise ValueError(feature)


def chart_notes(song, timing, difficulty):
    chart = Chart(timing)
    first, last = 2, timing.bars - 2  # room for the countdown; the last bars play out
    allowed = KINDS_BY_DIFFICULTY[difficulty]
    bar = first
    while bar < last:
        feature = song["features"].get(bar)
        if feature in allowed:
            assert bar + (1 if feature in TWO_BAR_FEATURES else 0) < last, (song["file"], bar)
            feature_bars(chart, difficulty, bar, feature)
            bar += 2 if feature in TWO_BAR_FEATURES else 1
        else:
            ordinary_bar(chart, difficulty, bar, bar >= timing.bars // 2)
            bar += 1
    chart.match(last, 2)
    return sorted(chart.notes, key=lambda n: (n["time"], n["type"], n["column"]))


def clip_info(song, timing):
    return asset("vurn::ClipInfo", song["name"] + " Clip Info", {
        "timeSignatureMarkers": [{"startingBeat": 0, "ticksPerBar": 4, "tickDivisor": 4,
                                  "beatLengthType": 0, "beatLengthDotted": 0}],
        "bpmMarkers": [{"beatLength": timing.beat, "clipTime": timing.first_beat, "type": 0}],
        "cuePoints": [],
        "clipAssetReference": reference(MUSIC_BUNDLE, song["file"]),
        "overrideToIncludeInternalBundles": False,
    })


def chart(song, timing, difficulty, type_value, rating):
    return asset("vurn::TrackData", song["name"] + " " + difficulty, {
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
        "clipInfoAssetReferences": [reference(BUNDLE, song["name"] + " Clip Info")],
        "background": reference(BACKGROUNDS_BUNDLE, song["background"]),
        "groundSettingsToUse": reference(WORLD_BUNDLE, "World Ground Settings"),
        "groundSettingsOverTime": reference(WORLD_BUNDLE, "World Ground Over Time"),
        "customName": "",
        "splinePathData": None,
        "_feverTime": None,
        "tutorialObjects": [],
        "tutorialTexts": [],
        "clipData": [{"clipIndex": 0, "startBar": 0, "endBar": timing.bars, "transitionIn": 0,
                      "transitionInValue": 0, "transitionInOffset": 0, "transitionOut": 0,
                      "transitionOutValue": 0, "transitionOutOffset": 0}],
        "notes": chart_notes(song, timing, difficulty),
        "rewindSections": [],
        "lastEditedOnDate": "",
    })


def track_info(song):
    difficulties = [dict(reference(BUNDLE, song["name"] + " " + d), _active=True) for d, _ in DIFFICULTIES]
    return asset("vurn::TrackInfo", song["name"] + " Track Info", {
        "trackOrder": song["trackOrder"],
        "trackId": song["trackId"],
        "albumArtReference": reference(ART_BUNDLE, song["name"] + " Album Art"),
        "artistName": song["artist"],
        "featArtists": "",
        "title": song["name"],
        "subtitle": song["subtitle"],
        "trackLabel": "Vurn",
        "charter": "Vurn",
        "description": song["description"],
        "titleTextColor": {"r": 1, "g": 1, "b": 1, "a": 1},
        "subtitleTextColor": {"r": 0.8, "g": 0.8, "b": 0.85, "a": 1},
        "titleOffsetY": 0,
        "spotifyLink": "",
        "appleMusicLink": "",
        "countdownOffset": 1,
        "unlockType": song.get("unlockType", LEVEL_UP),
        "tourSettings": {"firstCalendarDayAvailable": 0, "activityIconDays": 0, "coinCost": 0},
        "usedAudioClips": [reference(MUSIC_BUNDLE, song["file"])],
        "difficulties": difficulties,
        "difficultyTutorialMechanics": [0, 0, 0, 0],
        "platformFilter": -1,
        "trackType": 1,
        "editorFunction": "",
        "isReleasable": True,
    })


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


def art_pixel(pattern, colors, x, y):
    """A cover per song: a background, a motif in the second colour, light in the third."""
    dark, mid, light = colors
    u, v = x / (ART_SIZE - 1), y / (ART_SIZE - 1)
    if pattern == "waves":
        crest = 0.5 + 0.08 * math.sin(u * 2 * math.pi * 2 + v * 7)
        band = (v * 9 + 0.6 * math.sin(u * 2 * math.pi * 1.5)) % 1.0
        base = mix(dark, mid, v * 1.2)
        if math.hypot(u - 0.72, v - 0.26) < 0.12:
            return light
        return mix(base, light, 0.35) if band < 0.18 and v > crest - 0.2 else base
    if pattern == "lanterns":
        base = mix(dark, (20, 10, 20), v)
        for cx, cy, r in ((0.28, 0.38, 0.13), (0.62, 0.55, 0.16), (0.8, 0.24, 0.09)):
            d = math.hypot((u - cx) * 1.2, v - cy)
            if d < r:
                return mix(light, mid, d / r)
            if d < r * 2.2:
                base = mix(base, mid, 0.35 * (1 - (d - r) / (r * 1.2)))
        return base
    if pattern == "kites":
        base = mix(light, (180, 210, 240), v)
        for cx, cy, s, color in ((0.35, 0.35, 0.18, mid), (0.68, 0.6, 0.13, colors[2])):
            if abs(u - cx) / s + abs(v - cy) / (s * 1.5) < 1:
                return color
        # A string from each kite, down to the bottom left.
        if abs((v - 0.35) - (u - 0.35) * -2.2) < 0.012 and v > 0.5:
            return dark
        return base
    if pattern == "sun":
        base = mix(mid, dark, v * 1.3)
        d = math.hypot(u - 0.5, v - 0.62)
        if d < 0.3 and int(v * 28) % 3 != 0:
            return mix(light, mid, d / 0.3)
        return base if v < 0.78 else mix(dark, mid, 0.25 if int(u * 16) % 2 else 0.1)
    if pattern == "grid":
        base = mix(dark, (30, 20, 60), v)
        if v > 0.5:
            depth = (v - 0.5) * 2
            line_v = (1 / max(depth, 0.05)) % 1.0 < 0.12
            line_u = abs(((u - 0.5) / max(depth, 0.05) * 4) % 1.0) < 0.08 * (1 + depth)
            if line_u or line_v:
                return mix(mid, colors[2], u)
        elif abs(u - 0.5) + abs(v - 0.32) < 0.16:
            return mix(colors[2], mid, abs(u - 0.5) * 5)
        return base
    raise ValueError(pattern)


def write(folder, document):
    path = os.path.join(folder, document["name"] + ".json")
    with open(path, "w", encoding="utf-8") as out:
        json.dump(document, out, indent=1)
        out.write("\n")


def main():
    os.makedirs(FOLDER, exist_ok=True)
    os.makedirs(ART_FOLDER, exist_ok=True)
    ids = [song["trackId"] for song in SONGS]
    assert len(set(ids)) == len(ids) and 1 not in ids, "track ids are unique (1 is the first built-in song's)"
    for song in SONGS:
        timing = Timing(song)
        write(FOLDER, clip_info(song, timing))
        for (difficulty, type_value), rating in zip(DIFFICULTIES, song["ratings"]):
            write(FOLDER, chart(song, timing, difficulty, type_value, rating))
        write(FOLDER, track_info(song))
        art = song["art"]
        rows = [[art_pixel(art["pattern"], art["colors"], x, y) for x in range(ART_SIZE)] for y in range(ART_SIZE)]
        with open(os.path.join(ART_FOLDER, song["name"] + " Album Art.png"), "wb") as out:
            out.write(png(ART_SIZE, ART_SIZE, rows))


if __name__ == "__main__":
    main()
