#!/usr/bin/env python3
"""Writes the song disc template "CD Object" into assets/common/menus_b: the
disc (a mesh renderer whose property block carries the album art as
"_BaseMap"), the case around it with the price label, the disc's animator
(the controller "Animators/CD Object", whose trigger "OpenCase" plays the
state of that name) and the CDObject component wired to them; and the
resources its renderers draw with: "Meshes/CD Disc" (a square over -1..1 whose
0..1 texture coordinates the "CDDisc" shader cuts round) with "Materials/CD
Disc", and "Meshes/CD Case" (a frame around the disc) with "Materials/CD Case".

Run from the repository root: python3 tools/make_cd_object.py
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import content  # noqa: E402

PATH = os.path.join("assets", "common", "menus_b", "CD Object.json")
RESOURCES = os.path.join("assets", "resources")


def square(x0, y0, x1, y1, z=0.0):
    return [x0, y0, z, x1, y1, z, x1, y0, z, x0, y1, z]


def disc_mesh():
    return content.mesh(square(-1, -1, 1, 1), [content.sub_mesh([0, 1, 2, 1, 0, 3])], uv0=[0, 0, 1, 1, 1, 0, 0, 1])


def case_mesh(outer=1.08, inner=1.0):
    """Four bars framing the disc."""
    vertices = []
    indices = []
    for x0, y0, x1, y1 in ((-outer, -outer, outer, -inner), (-outer, inner, outer, outer),
                           (-outer, -inner, -inner, inner), (inner, -inner, outer, inner)):
        base = len(vertices) // 3
        vertices += square(x0, y0, x1, y1)
        indices += [base + i for i in (0, 1, 2, 1, 0, 3)]
    return content.mesh(vertices, [content.sub_mesh(indices)])


def write_resources():
    content.write_asset(os.path.join(RESOURCES, "Meshes", "CD Disc.asset"),
                        content.asset("engine::Mesh", "CD Disc", disc_mesh()))
    content.write_asset(os.path.join(RESOURCES, "Meshes", "CD Case.asset"),
                        content.asset("engine::Mesh", "CD Case", case_mesh()))
    # The album art comes per disc in a property block.
    content.write_asset(os.path.join(RESOURCES, "Materials", "CD Disc.asset"),
                        content.asset("engine::Material", "CD Disc", content.material("CDDisc", render_queue=3000)))
    content.write_asset(os.path.join(RESOURCES, "Materials", "CD Case.asset"),
                        content.asset("engine::Material", "CD Case", content.material(
                            "UnlitColor", colors={"_Color": content.color(0.72, 0.74, 0.8)})))


def renderer(name):
    return {"sharedMaterials": [content.resource("Materials/" + name)], "mesh": content.resource("Meshes/" + name)}


def transform(file_id, position=(0, 0, 0), scale=(1, 1, 1)):
    return {
        "fileID": file_id,
        "localPosition": {"x": position[0], "y": position[1], "z": position[2]},
        "localScale": {"x": scale[0], "y": scale[1], "z": scale[2]},
    }


def component(file_id, type_name, data):
    return {"fileID": file_id, "type": type_name, "enabled": True, "data": data}


def main():
    write_resources()
    price = {
        "fileID": 7,
        "name": "Price",
        "active": True,
        "transform": transform(8, position=(0, -0.62, -0.05)),
        "components": [
            component(9, "engine::RichTextMesh", {
                "text": "",
                "fontSize": 2.0,
                "alignment": 514,
                "color": {"r": 1, "g": 0.92, "b": 0.55, "a": 1},
            }),
        ],
        "children": [],
    }
    case = {
        "fileID": 4,
        "name": "Case",
        "active": False,
        "transform": transform(5, position=(0, 0, -0.02)),
        "components": [component(6, "engine::MeshRenderer", renderer("CD Case"))],
        "children": [price],
    }
    root = {
        "fileID": 1,
        "name": "CD Object",
        "active": True,
        "transform": transform(2),
        "components": [
            component(3, "engine::MeshRenderer", renderer("CD Disc")),
            component(10, "engine::Animator", {"controller": "Animators/CD Object"}),
            component(11, "vurn::CDObject", {
                "meshRenderer": {"fileID": 3},
                "caseObject": {"fileID": 4},
                "animator": {"fileID": 10},
                "priceText": {"fileID": 9},
            }),
        ],
        "children": [case],
    }
    asset = {"type": "engine::ObjectTemplate", "name": "CD Object", "data": {"root": root}}
    with open(PATH, "w", encoding="utf-8") as out:
        json.dump(asset, out, indent=2)
        out.write("\n")


if __name__ == "__main__":
    main()
