#!/usr/bin/env python3
"""Writes the built-in song's track info into assets/common/tracks_b and its
album art, a turntable disc of coloured wedges drawn here, into
assets/common/art_b as a PNG (written with zlib, no image library); beside it
the fallback album art of tracks without their own (the same disc in greys),
named in the global references.

Run from the repository root: python3 tools/make_builtin_track_info.py
"""

import json
import math
import os
import struct
import zlib

SONG = "Built In Song"
TRACKS_FOLDER = os.path.join("assets", "common", "tracks_b")
TRACKS_BUNDLE = "common/tracks_b"
ART_FOLDER = os.path.join("assets", "common", "art_b")
ART_BUNDLE = "common/art_b"
ART_NAME = SONG + " Album Art"
FALLBACK_ART_NAME = "Fallback Album Art"
GLOBAL_REFERENCES = os.path.join("assets", "tour", "settings_b", "Global References.json")
SIZE = 128

WEDGES = [(235, 87, 87), (242, 201, 76), (111, 207, 151), (86, 204, 242), (47, 128, 237), (187, 107, 217)]


def reference(bundle, name):
    return {"bundle": bundle, "assetName": name, "m_guid": ""}


def track_info():
    difficulties = [dict(reference(TRACKS_BUNDLE, SONG + " " + d), _active=True)
                    for d in ("Easy", "Normal", "Hard", "Expert")]
    return {
        "type": "vurn::TrackInfo",
        "name": SONG + " Track Info",
        "data": {
            "trackOrder": 0,
            "trackId": 1,
            "albumArtReference": reference(ART_BUNDLE, ART_NAME),
            "artistName": "The Vurn Players",
            "featArtists": "",
            "title": "First Spin",
            "subtitle": "A warm-up in four-four",
            "trackLabel": "Vurn",
            "charter": "Vurn",
            "description": "Turn the wheel to the beat: the track every new player starts with.",
            "titleTextColor": {"r": 1, "g": 1, "b": 1, "a": 1},
            "subtitleTextColor": {"r": 0.8, "g": 0.8, "b": 0.85, "a": 1},
            "titleOffsetY": 0,
            "spotifyLink": "",
            "appleMusicLink": "",
            "countdownOffset": 1,
            "unlockType": 0,
            "tourSettings": {"firstCalendarDayAvailable": 0, "activityIconDays": 0, "coinCost": 0},
            "usedAudioClips": [reference("common/music_b", SONG)],
            "difficulties": difficulties,
            "difficultyTutorialMechanics": [0, 0, 0, 0],
            "platformFilter": -1,
            "trackType": 1,
            "editorFunction": "",
            "isReleasable": True,
        },
    }


def pixel(x, y, wedges=WEDGES):
    """A record seen from above: grooves, a ring of wedges and a pale label."""
    cx = cy = (SIZE - 1) / 2
    dx, dy = x - cx, y - cy
    r = math.hypot(dx, dy) / (SIZE / 2)
    background = (24, 20, 38)
    if r > 0.98:
        return background
    if r > 0.78:
        wedge = int(((math.degrees(math.atan2(dx, -dy)) + 360) % 360) // 60)
        return wedges[wedge]
    if r > 0.30:
        groove = 30 + (10 if int(r * 60) % 2 else 0)
        return (groove, groove, groove + 6)
    if r > 0.05:
        return (238, 232, 214)
    return background


def png(width, height, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(v for p in row for v in p) for row in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    os.makedirs(TRACKS_FOLDER, exist_ok=True)
    os.makedirs(ART_FOLDER, exist_ok=True)
    document = track_info()
    with open(os.path.join(TRACKS_FOLDER, document["name"] + ".json"), "w", encoding="utf-8") as out:
        json.dump(document, out, indent=1)
        out.write("\n")
    rows = [[pixel(x, y) for x in range(SIZE)] for y in range(SIZE)]
    with open(os.path.join(ART_FOLDER, ART_NAME + ".png"), "wb") as out:
        out.write(png(SIZE, SIZE, rows))
    greys = [(g, g, g + 8) for g in (150, 120, 150, 120, 150, 120)]
    rows = [[pixel(x, y, greys) for x in range(SIZE)] for y in range(SIZE)]
    with open(os.path.join(ART_FOLDER, FALLBACK_ART_NAME + ".png"), "wb") as out:
        out.write(png(SIZE, SIZE, rows))
    with open(GLOBAL_REFERENCES, encoding="utf-8") as f:
        references = json.load(f)
    references["data"]["fallbackAlbumArt"] = reference(ART_BUNDLE, FALLBACK_ART_NAME)
    with open(GLOBAL_REFERENCES, "w", encoding="utf-8") as f:
        json.dump(references, f, indent=2)
        f.write("\n")


if __name__ == "__main__":
    main()
