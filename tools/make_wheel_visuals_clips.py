#!/usr/bin/env python3
"""Writes the wheel's grip and wedge-edge clips into assets/resources/Animations/Wheel
and gives the "Wheel Visuals" template (assets/common/wheel_b) the animation
components that play them. Running it again writes the same bytes.

- "Grip" (new, under the visuals) holds InnerGrip and OuterGrip and plays
  "GripWheelActive" while an input method is engaged (the inner grip pulses,
  the outer grip swells) and "GripWheelIdle" otherwise (both a little smaller).
- "MinEdge" and "MaxEdge" (new, under MinClip and MaxClip) play
  "WheelEdgeCycle": the edge swells once a cycle; the wheel sets the cycle's
  time from the drawn angle, one cycle per 30 degrees.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import content  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
CLIPS = os.path.join(ROOT, "resources", "Animations", "Wheel")
VISUALS = os.path.join(ROOT, "common", "wheel_b", "Wheel Visuals.json")
LOOP = 2


def scale_curves(path, keys):
    """Curves of a transform's x and y scale through (time, value) keys."""
    return [{"path": path, "type": "Transform", "property": "localScale." + axis,
             "curve": {"keys": [{"time": t, "value": v} for t, v in keys]}} for axis in ("x", "y")]


def clip(name, curves):
    return content.asset("engine::AnimationClip", name, {"frameRate": 60, "wrapMode": LOOP, "curves": curves})


def clips():
    return {
        "GripWheelActive": clip("GripWheelActive", scale_curves("InnerGrip", [(0, 1.0), (0.25, 1.08), (0.5, 1.0)]) +
                                scale_curves("OuterGrip", [(0, 1.05), (0.5, 1.05)])),
        "GripWheelIdle": clip("GripWheelIdle", scale_curves("InnerGrip", [(0, 0.9), (1, 0.9)]) +
                              scale_curves("OuterGrip", [(0, 0.95), (1, 0.95)])),
        "WheelEdgeCycle": clip("WheelEdgeCycle", scale_curves("", [(0, 1.0), (0.5, 1.2), (1, 1.0)])),
    }


def animation(file_id, default, names):
    return content.component("engine::Animation", {
        "clip": content.resource("Animations/Wheel/" + default),
        "clips": [{"name": n, "clip": content.resource("Animations/Wheel/" + n)} for n in names],
        "wrapMode": LOOP, "playAutomatically": True}, file_id=file_id)


def node(file_id, name, components, children=()):
    return {"fileID": file_id, "name": name, "active": True, "transform": {"fileID": file_id + 1},
            "components": components, "children": list(children)}


def with_clips(template):
    """The template with its grip and edge animations, from the template as authored or as this wrote it."""
    root = template["data"]["root"]
    children = root["children"]
    # Undo an earlier run: the grips go back under the root, the edges away.
    grip = next((c for c in children if c["name"] == "Grip"), None)
    if grip:
        at = children.index(grip)
        children[at:at + 1] = grip["children"]
    for clip_node in children:
        if clip_node["name"] in ("MinClip", "MaxClip"):
            clip_node["children"] = [c for c in clip_node["children"] if not c["name"].endswith("Edge")]

    by_name = {c["name"]: c for c in children}
    grips = [by_name["InnerGrip"], by_name["OuterGrip"]]
    at = children.index(grips[0])
    children[:] = [c for c in children if c not in grips]
    children.insert(at, node(90, "Grip", [animation(92, "GripWheelIdle", ["GripWheelActive", "GripWheelIdle"])], grips))
    by_name["MinClip"]["children"].append(node(12, "MinEdge", [animation(14, "WheelEdgeCycle", ["WheelEdgeCycle"])]))
    by_name["MaxClip"]["children"].append(node(22, "MaxEdge", [animation(24, "WheelEdgeCycle", ["WheelEdgeCycle"])]))

    visuals = next(c for c in root["components"] if c["type"] == "vurn::WheelVisuals")["data"]
    fields = list(visuals.items())
    visuals.clear()
    for key, value in fields:
        if key in ("minWedgeAnimation", "maxWedgeAnimation", "gripWheelAnimation"):
            continue
        visuals[key] = value
        if key == "shieldVisuals":
            visuals["minWedgeAnimation"] = {"fileID": 14}
            visuals["maxWedgeAnimation"] = {"fileID": 24}
            visuals["gripWheelAnimation"] = {"fileID": 92}
    return template


def main():
    for name, document in clips().items():
        content.write_asset(os.path.join(CLIPS, name + ".asset"), document)
    with open(VISUALS, encoding="utf-8") as f:
        template = json.load(f)
    with open(VISUALS, "w", encoding="utf-8") as f:
        json.dump(with_clips(template), f, indent=2)
        f.write("\n")


if __name__ == "__main__":
    main()
