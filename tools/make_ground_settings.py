#!/usr/bin/env python3
"""Writes the world's ground looks into assets/common/world_b: three ground settings with
their lighting, the collection that names them and a look-over-time asset that moves
from dawn to dusk along a section. Asset files cannot refer to each other, so the
collection's entries carry their names only until bundles can link assets."""
import json
import math
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "common", "world_b")


def colour(r, g, b, a=1.0):
    return {"r": r, "g": g, "b": b, "a": a}


def about_x(degrees):
    half = math.radians(degrees) / 2
    return {"x": round(math.sin(half), 6), "y": 0, "z": 0, "w": round(math.cos(half), 6)}


def lighting(light, ambience, fog, sky, sun_angle, intensity, fog_density, clouds):
    hue, saturation, brightness = clouds
    return {"useAmount": 1, "color": colour(*light), "ambience": colour(*ambience), "fogColor": colour(*fog),
            "skyboxBackingColor": colour(*sky), "skyboxCloudsRgbColor": colour(1, 1, 1),
            "_rotation": about_x(sun_angle), "intensity": intensity, "fogHeight": 3, "fogDensity": fog_density,
            "fogMultiplier": 1, "skyboxCloudsIntensity": 0.5, "skyboxCloudsHueRange": 0.05, "darkenAmount": 0,
            "skyboxCloudsRgbColorUseAmount": 0, "skyboxCloudsHueOffset": hue,
            "skyboxCloudsSaturation": saturation, "skyboxCloudsBrightness": brightness}


def ground(name, editor, height_scale, speed, sky, light):
    return {"type": "vurn::FacetedGroundSettings", "name": name,
            "data": {"editorColor": colour(*editor), "heightScale": height_scale, "heightScale2": height_scale * 0.5,
                     "heightOffset": -1, "heightMapSpeed": {"x": 0, "y": speed},
                     "AmplitudeMapSpeed": {"x": 0, "y": speed * 0.5}, "skyboxColor": colour(*sky),
                     "lighting": light}}


LOOKS = [
    ground("Dawn Ground", (1, 0.6, 0.4), 1.0, 0.02, (1, 0.85, 0.75),
           lighting((1, 0.75, 0.55), (0.45, 0.35, 0.4, 0.8), (0.85, 0.6, 0.55), (1, 0.9, 0.85), 10, 0.9, 0.03,
                    (0.05, 0.4, 0.9))),
    ground("Noon Ground", (0.4, 0.8, 1), 1.4, 0.04, (1, 1, 1),
           lighting((1, 0.98, 0.92), (0.55, 0.6, 0.7, 1), (0.7, 0.8, 0.95), (1, 1, 1), 55, 1.2, 0.015,
                    (0.58, 0.15, 1))),
    ground("Dusk Ground", (0.5, 0.3, 0.8), 0.8, 0.015, (0.7, 0.55, 0.9),
           lighting((0.9, 0.45, 0.6), (0.25, 0.2, 0.35, 0.7), (0.35, 0.25, 0.45), (0.75, 0.6, 0.9), 5, 0.6, 0.04,
                    (0.8, 0.5, 0.7))),
]


def collection():
    return {"type": "vurn::FacetedGroundSettingsCollection", "name": "World Ground Settings",
            "data": {"colletion": [{"name": look["name"].replace(" Ground", ""), "groundSettings": None}
                                   for look in LOOKS]}}


def over_time():
    keys = [(0, 0, "Dawn"), (20, 6, "Noon"), (60, 10, "Dusk")]
    return {"type": "vurn::FacetedGroundSettingsOverTime", "name": "World Ground Over Time",
            "data": {"settingsOverTime": [{"time": t, "transitionLength": length, "name": name}
                                          for t, length, name in keys]}}


def write_json(path, value):
    with open(path, "w", encoding="utf-8") as f:
        json.dump(value, f, indent=1)
        f.write("\n")


def main():
    os.makedirs(ROOT, exist_ok=True)
    write_json(os.path.join(ROOT, "bundle.json"), {"dependencies": []})
    for look in LOOKS:
        write_json(os.path.join(ROOT, look["name"] + ".json"), look)
    write_json(os.path.join(ROOT, "World Ground Settings.json"), collection())
    write_json(os.path.join(ROOT, "World Ground Over Time.json"), over_time())


if __name__ == "__main__":
    main()
