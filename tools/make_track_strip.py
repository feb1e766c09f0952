#!/usr/bin/env python3
"""Writes the track strip's content: the health-number template "Track Health Texts"
and the template "Track Strip" (the strip with its scene values) into assets/resources,
and the strip's start-up curve and health-bar curves and gradients into the global
references of tour/settings_b.

Run from the repository root: python3 tools/make_track_strip.py
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
RESOURCES = os.path.join(ROOT, "resources")
GLOBAL_REFERENCES = os.path.join(ROOT, "tour", "settings_b", "Global References.json")


def v3(x, y, z):
    return {"x": x, "y": y, "z": z}


def plain(file_id, name, components=(), children=(), position=(0, 0, 0), scale=(1, 1, 1), active=True):
    return {"fileID": file_id, "name": name, "active": active,
            "transform": {"fileID": file_id + 1, "localPosition": v3(*position),
                          "localRotation": {"x": 0, "y": 0, "z": 0, "w": 1}, "localScale": v3(*scale)},
            "components": list(components), "children": list(children)}


def component(file_id, kind, data):
    return {"fileID": file_id, "type": kind, "enabled": True, "data": data}


def health_texts():
    # The number, with a small label below it that hides once it rides on the strip.
    label = plain(5, "Label", [component(7, "engine::RichTextMesh", {
        "text": "HP", "fontSize": 0.6, "alignment": 514, "color": {"r": 1, "g": 1, "b": 1, "a": 0.8}})],
        position=(0, -0.08, 0))
    # Bottom-aligned: the number stands on its bone, so no part of it sinks into the track's surface.
    number = plain(1, "Health Number", [component(3, "engine::RichTextMesh", {
        "text": "", "fontSize": 1.0, "alignment": 1026, "color": {"r": 1, "g": 1, "b": 1, "a": 1}})],
        children=[label], scale=(0.1, 0.1, 0.1))
    return {"type": "engine::ObjectTemplate", "name": "Track Health Texts", "data": {"root": number}}


def track_strip():
    spline = component(3, "vurn::Spline", {
        "faceSubdivisions": 10,
        "faceAngleMin": -30.0,
        "faceAngleMax": 30.0,
        # The bars run just outside the face: wide beside the wheel, narrower further up.
        "outerStripCloseOutsideAngleOffset": 5.0,
        "outerStripCloseInsideAngleOffset": -1.0,
        "outerStripFarOutsideAngleOffset": 3.5,
        "outerStripFarInsideAngleOffset": -1.0,
        "outerStripLengthAsPercentOfTrack": 0.5,
        "flagOutsideAngleOffset": 7.0,
        "flagOutsideHeightFactor": 1.0,
        "flagHeightPerPoint": 0.025,
        "flagLengthFactor": 1.0 / 12.0,
        "flagBlendDuration": 0.35,
        "targetBarOffset": v3(0, 0.06, 0),
        "healthBarUpTime": 0.45,
        "healthBarDownTime": 0.6,
    })
    return {"type": "engine::ObjectTemplate", "name": "Track Strip", "data": {"root": plain(1, "Track Strip", [spline])}}


def key(time, value, tangent=0.0):
    return {"time": time, "value": value, "inTangent": tangent, "outTangent": tangent}


def gradient(*colors):
    keys = [{"color": {"r": c[0], "g": c[1], "b": c[2], "a": 1.0}, "time": t} for t, c in colors]
    return {"colorKeys": keys, "alphaKeys": [{"alpha": 1.0, "time": 0.0}, {"alpha": 1.0, "time": 1.0}], "mode": 0}


def wheel_visual_properties(existing):
    values = dict(existing)
    # The number counts up over 1.5 s, easing in and out.
    values["startupHealthCurve"] = {"keys": [key(0.0, 0.0), key(1.5, 1.0)]}
    # Over the 1.2 s after a change the lost part flashes from white to red and the rest settles.
    values["healthBlockTrackLossMovementCurve"] = {"keys": [key(0.0, 0.0), key(1.2, 1.0)]}
    values["healthBlockTrackLossColorCurve"] = {"keys": [key(0.0, 0.0), key(1.2, 1.0)]}
    values["healthBlockTrackRemainingColorCurve"] = {"keys": [key(0.0, 0.0), key(0.6, 1.0)]}
    values["healthBlockTrackEmptyColorCurve"] = {"keys": [key(0.0, 0.0), key(0.8, 1.0)]}
    values["healthBlockTrackLossColor"] = gradient((0.0, (1.0, 1.0, 1.0)), (1.0, (0.85, 0.12, 0.1)))
    values["healthBlockTrackRemainingColor"] = gradient((0.0, (1.0, 1.0, 0.8)), (1.0, (0.25, 0.9, 0.45)))
    values["healthBlockTrackEmptyColor"] = gradient((0.0, (0.5, 0.1, 0.1)), (1.0, (0.12, 0.12, 0.16)))
    return values


def write_json(path, value):
    with open(path, "w") as f:
        json.dump(value, f, indent=1)
        f.write("\n")


def main():
    write_json(os.path.join(RESOURCES, "Track Health Texts.asset"), health_texts())
    write_json(os.path.join(RESOURCES, "Track Strip.asset"), track_strip())
    with open(GLOBAL_REFERENCES) as f:
        references = json.load(f)
    data = references["data"]
    data["wheelVisualProperties"] = wheel_visual_properties(data.get("wheelVisualProperties", {}))
    with open(GLOBAL_REFERENCES, "w") as f:
        json.dump(references, f, indent=2)
        f.write("\n")


if __name__ == "__main__":
    main()
