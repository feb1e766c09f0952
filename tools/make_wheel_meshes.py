#!/usr/bin/env python3
"""Writes what the wheel is drawn with: its meshes and materials into assets/resources
(Meshes/Wheel, Materials/Wheel), the body and rim of the "Wheel Visuals" template and the
whole "Wheel Wedge" template (assets/common/wheel_b). Running it again writes the same bytes.

The wheel lies in its own x-y plane, centred on its origin with its top at (0, 1, 0) where
the track strip starts; the camera looks at it along +z, so nearer parts have smaller z.
- Body: a dark ring from the inner radius to the rim, and a darker hub inside it.
- Rim: a thin light band just outside the ring.
- A wedge covers 15 degrees turning the same way as its rotation about the forward axis
  (from its local up towards -x). Its "Wedge" is the coloured band of the ring, its
  "WedgeBright" a brighter band at the rim and its "Beam" a fading band laid on the
  track's face from the rim, so each colour runs a little way up the track (the face
  leaves the wheel at the tuning's tilt, read from the tuning).
  The three share one tint material; the wedge's colour applier tints each through its
  own property block, starting in the Idle state.

Run from the repository root: python3 tools/make_wheel_meshes.py
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import content  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
RESOURCES = os.path.join(ROOT, "resources")
WHEEL_B = os.path.join(ROOT, "common", "wheel_b")
TUNING = os.path.join(ROOT, "tour", "settings_b", "Gameplay Variables.json")

INNER, RADIUS = 0.45, 1.0          # the wheel template's touchable ring
WEDGE_INNER = 0.72                 # the coloured band sits on the ring's outer part
BRIGHT_INNER = 0.93
RIM_OUTER = 1.035
BEAM_LENGTH = 0.35                 # along the track, in world units
WEDGE_DEGREES = 15.0
SEGMENTS_PER_WEDGE = 4
SEGMENTS_ROUND = 96


def r6(v):
    return round(v, 6)


def point(angle, radius, z=0.0):
    # Turning with a positive rotation about the forward axis: from up towards -x.
    a = math.radians(angle)
    return [r6(-math.sin(a) * radius), r6(math.cos(a) * radius), r6(z)]


def band(a0, a1, segments, inner, outer, z, inner_color, outer_color):
    """An annulus sector between two angles, facing the camera (-z)."""
    vertices, colors, indices = [], [], []
    for i in range(segments + 1):
        a = a0 + (a1 - a0) * i / segments
        vertices += point(a, inner, z) + point(a, outer, z)
        colors += list(inner_color) + list(outer_color)
    for i in range(segments):
        b = 2 * i
        indices += [b, b + 2, b + 1, b + 1, b + 2, b + 3]
    normals = [0, 0, -1] * (len(vertices) // 3)
    return content.mesh(vertices, [content.sub_mesh(indices)], normals=normals, colors=colors)


def wheel_tilt():
    """The tuning's tilt of the wheel (degrees about its right axis), which the track's face leaves the wheel at."""
    with open(TUNING, encoding="utf-8") as source:
        text = source.read()
    at = text.index('"wheelCamAngle"')
    return float(text[at:].split(":", 1)[1].split(",", 1)[0])


def beam(a0, a1, segments):
    """The wedge's colour laid on the track's face, fading out along it: the face leaves the rim
    along the path, which in the tilted wheel's space rises by the tilt."""
    tilt = math.radians(wheel_tilt())
    along = (0.0, math.sin(tilt) * BEAM_LENGTH, math.cos(tilt) * BEAM_LENGTH)
    vertices, colors, indices = [], [], []
    for i in range(segments + 1):
        a = a0 + (a1 - a0) * i / segments
        # Just above the face, so the strip does not hide it.
        near = point(a, RADIUS + 0.004)
        far = [r6(near[0] + along[0]), r6(near[1] + along[1]), r6(near[2] + along[2])]
        vertices += near + far
        colors += [1, 1, 1, 0.55] + [1, 1, 1, 0.0]
    for i in range(segments):
        b = 2 * i
        indices += [b, b + 2, b + 1, b + 1, b + 2, b + 3]
    normals = []
    for i in range(segments + 1):
        a = math.radians(a0 + (a1 - a0) * i / segments)
        normals += [r6(-math.sin(a)), r6(math.cos(a)), 0] * 2
    return content.mesh(vertices, [content.sub_mesh(indices)], normals=normals, colors=colors)


def meshes():
    white = (1, 1, 1, 1)
    return {
        "Wheel Body": band(0, 360, SEGMENTS_ROUND, INNER, RADIUS, 0.0, (0.16, 0.17, 0.22, 1), (0.1, 0.1, 0.14, 1)),
        "Wheel Hub": band(0, 360, SEGMENTS_ROUND, 0.0, INNER, 0.0, (0.04, 0.04, 0.06, 1), (0.07, 0.07, 0.1, 1)),
        "Wheel Rim": band(0, 360, SEGMENTS_ROUND, RADIUS, RIM_OUTER, 0.0, (0.85, 0.88, 0.95, 1), (0.55, 0.6, 0.7, 1)),
        "Wedge": band(0, WEDGE_DEGREES, SEGMENTS_PER_WEDGE, WEDGE_INNER, BRIGHT_INNER, -0.002,
                      (1, 1, 1, 0.35), (1, 1, 1, 0.95)),
        "Wedge Bright": band(0, WEDGE_DEGREES, SEGMENTS_PER_WEDGE, BRIGHT_INNER, RADIUS, -0.003, white, white),
        "Wedge Beam": beam(0, WEDGE_DEGREES, SEGMENTS_PER_WEDGE),
    }


def materials():
    return {
        # The body is opaque; the wedges blend over it.
        "Wheel Body": content.material("UnlitColor", colors={"_Color": content.color(1, 1, 1)}),
        "Wedge": content.material("TintColor", colors={"_TintColor": content.color(1, 1, 1)}, render_queue=3000),
    }


def renderer(file_id, mesh, material):
    return content.component("engine::MeshRenderer", {
        "sharedMaterials": [content.resource("Materials/Wheel/" + material)],
        "mesh": content.resource("Meshes/Wheel/" + mesh)}, file_id=file_id)


def node(file_id, name, components=(), children=(), z=0.0):
    return {"fileID": file_id, "name": name, "active": True,
            "transform": {"fileID": file_id + 1, "localPosition": content.v3(0, 0, z),
                          "localRotation": {"x": 0, "y": 0, "z": 0, "w": 1}, "localScale": content.v3(1, 1, 1)},
            "components": list(components), "children": list(children)}


# The visuals' own ids are below 100; the body's start here.
BODY_IDS = 300


def with_body(template):
    """The visuals template with its body first among the root's children (replacing an earlier one)."""
    root = template["data"]["root"]
    children = [c for c in root["children"] if c["name"] != "Body"]
    body = node(BODY_IDS, "Body", [renderer(BODY_IDS + 2, "Wheel Body", "Wheel Body")], [
        node(BODY_IDS + 10, "Hub", [renderer(BODY_IDS + 12, "Wheel Hub", "Wheel Body")]),
        node(BODY_IDS + 20, "Rim", [renderer(BODY_IDS + 22, "Wheel Rim", "Wheel Body")]),
    ])
    root["children"] = [body] + children
    return template


def wedge_template():
    beam_node = node(10, "Beam", [renderer(12, "Wedge Beam", "Wedge")])
    wedge_node = node(20, "Wedge", [renderer(22, "Wedge", "Wedge")])
    bright_node = node(30, "WedgeBright", [renderer(32, "Wedge Bright", "Wedge")])
    applier = content.component("vurn::WheelWedgeColorApplier", {
        # The wheel sets the colour kind of each wedge; the states rest at Idle.
        "wedgeColorType": 1, "Idle": 1.0,
        "Beam": {"fileID": 12}, "Wedge": {"fileID": 22}, "WedgeBright": {"fileID": 32}}, file_id=3)
    root = node(1, "Wheel Wedge", [applier], [beam_node, wedge_node, bright_node])
    return content.asset("engine::ObjectTemplate", "Wheel Wedge", {"root": root})


def write_template(path, document):
    with open(path, "w", encoding="utf-8") as out:
        json.dump(document, out, indent=2)
        out.write("\n")


def main():
    for name, data in meshes().items():
        content.write_asset(os.path.join(RESOURCES, "Meshes", "Wheel", name + ".asset"),
                            content.asset("engine::Mesh", name, data))
    for name, data in materials().items():
        content.write_asset(os.path.join(RESOURCES, "Materials", "Wheel", name + ".asset"),
                            content.asset("engine::Material", name, data))
    visuals_path = os.path.join(WHEEL_B, "Wheel Visuals.json")
    with open(visuals_path, encoding="utf-8") as source:
        visuals = json.load(source)
    write_template(visuals_path, with_body(visuals))
    write_template(os.path.join(WHEEL_B, "Wheel Wedge.json"), wedge_template())


if __name__ == "__main__":
    main()
