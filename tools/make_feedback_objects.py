#!/usr/bin/env python3
"""Writes the feedback objects' clips and templates: the timing grades shown in
the scene (bundle common/feedback_b, named by the gameplay tuning values), the
clips of the track canvas's grade object, the floating score counter and the
spin target animation (resources)."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import content  # noqa: E402
from content import component  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
RESOURCES = os.path.join(HERE, "..", "assets", "resources")
BUNDLE = os.path.join(HERE, "..", "assets", "common", "feedback_b")
CLIPS = "Animations/Feedback"
ONCE, LOOP = 1, 2

# Grade: (clip on the scene template, clip on the canvas object, scale at the peak).
GRADES = [("Perfect", 1.3), ("Early", 1.1), ("Late", 1.1), ("Failed", 1.0)]
# What the scene template shows: its word and colour, about a tenth of a unit high (the conductor
# holds the grades just above the wheel's top, facing the camera).
GRADE_LOOKS = {"Perfect": ("PERFECT", (1.0, 0.86, 0.3)), "Early": ("EARLY", (0.45, 0.8, 1.0)),
               "Late": ("LATE", (1.0, 0.55, 0.35)), "Failed": ("FAILED", (0.75, 0.75, 0.8))}


def keys(*points):
    return {"keys": [{"time": t, "value": v} for t, v in points]}


def scale_curves(points, path=""):
    return [{"path": path, "type": "Transform", "property": "localScale." + axis, "curve": keys(*points)}
            for axis in ("x", "y", "z")]


def clip(name, curves, wrap=ONCE):
    return content.asset("engine::AnimationClip", name, {"frameRate": 60, "wrapMode": wrap, "curves": curves})


def pop(peak, hold=0.35, out=0.15):
    """Grows past its size, settles, holds and shrinks away."""
    return scale_curves([(0, 0), (0.08, peak), (0.16, 1.0), (0.16 + hold, 1.0), (0.16 + hold + out, 0)])


def rise(distance=40.0, seconds=0.65):
    return [{"path": "", "type": "Transform", "property": "localPosition.y", "curve": keys((0, 0), (seconds, distance))}]


def animation(clip_names):
    return component("engine::Animation", {"playAutomatically": False, "clips": [
        {"name": name, "clip": content.resource(CLIPS + "/" + name)} for name in clip_names]})


def template(name, clip_names, children=()):
    root = content.node(name, [animation(clip_names)], children, active=False)
    return {"type": "engine::ObjectTemplate", "name": name, "data": {"root": root}}


def grade_label(grade):
    word, (r, g, b) = GRADE_LOOKS[grade]
    # Ids of its own, so the other templates keep theirs.
    text = component("engine::RichTextMesh", {
        "text": word, "fontSize": 1.0, "alignment": 514, "color": content.color(r, g, b)}, file_id=103)
    return {"fileID": 101, "name": "Label", "active": True,
            "transform": {"fileID": 102, "localPosition": content.v3(0, 0, 0),
                          "localRotation": {"x": 0, "y": 0, "z": 0, "w": 1}, "localScale": content.v3(1, 1, 1)},
            "components": [text], "children": []}


def clips():
    made = {}
    for grade, peak in GRADES:
        made["Accuracy" + grade] = clip("Accuracy" + grade, pop(peak) + rise(0.2))
        made["TrackAccuracy" + grade] = clip("TrackAccuracy" + grade, pop(peak) + rise())
    # The counter (the HUD's score pop-up) stays up while its section scores, then pops.
    made["InScoreSection"] = clip("InScoreSection", scale_curves([(0, 0.9), (0.25, 1.0), (0.5, 0.9)]), LOOP)
    made["GotScore"] = clip("GotScore", scale_curves([(0, 1.0), (0.1, 1.5), (0.45, 1.2), (0.6, 0)]))
    # Posed by the spin's progress (speed 0): grows in as the end draws near.
    made["SpinTarget"] = clip("SpinTarget", scale_curves([(0, 0.2), (0.8, 1.0), (1.0, 1.1)]))
    return made


def write_json(path, value):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(value, f, indent=1)
        f.write("\n")


def main():
    for name, asset in clips().items():
        write_json(os.path.join(RESOURCES, CLIPS, name + ".asset"), asset)
    write_json(os.path.join(BUNDLE, "bundle.json"), {"dependencies": []})
    for grade, _ in GRADES:
        write_json(os.path.join(BUNDLE, "Accuracy " + grade + ".json"),
                   template("Accuracy " + grade, ["Accuracy" + grade], [grade_label(grade)]))
    write_json(os.path.join(RESOURCES, "Spin Target Animation.asset"),
               template("Spin Target Animation", ["SpinTarget"]))


if __name__ == "__main__":
    main()
