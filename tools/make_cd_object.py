#!/usr/bin/env python3
"""Writes the song disc template "CD Object" into assets/common/menus_b: the
disc (a mesh renderer whose property block carries the album art as
"_BaseMap"), the case around it with the price label, the disc's animator
(the controller "Animators/CD Object", whose trigger "OpenCase" plays the
state of that name) and the CDObject component wired to them. The disc and
case meshes and the disc material are set by the render-to-texture layer,
since content holds no mesh data yet.

Run from the repository root: python3 tools/make_cd_object.py
"""

import json
import os

PATH = os.path.join("assets", "common", "menus_b", "CD Object.json")


def transform(file_id, position=(0, 0, 0), scale=(1, 1, 1)):
    return {
        "fileID": file_id,
        "localPosition": {"x": position[0], "y": position[1], "z": position[2]},
        "localScale": {"x": scale[0], "y": scale[1], "z": scale[2]},
    }


def component(file_id, type_name, data):
    return {"fileID": file_id, "type": type_name, "enabled": True, "data": data}


def main():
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
        "components": [component(6, "engine::MeshRenderer", {})],
        "children": [price],
    }
    root = {
        "fileID": 1,
        "name": "CD Object",
        "active": True,
        "transform": transform(2),
        "components": [
            component(3, "engine::MeshRenderer", {}),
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
