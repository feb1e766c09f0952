#!/usr/bin/env python3
"""Writes the objects that texts show as inline icons: the settings template
"Scene Objects To Render Texture Settings" (tour/settings_b: the settings, an
orthographic camera that draws only the "RenderTexture" layer, and the named
objects, each a coloured symbol filling one unit around its origin) and the
sprite asset "Objects" (resources/Sprites) whose characters carry the same
names, one em square each.

Run from the repository root: python3 tools/make_render_texture_objects.py
"""

import json
import os

SETTINGS = os.path.join("assets", "tour", "settings_b", "Scene Objects To Render Texture Settings.json")
SPRITES = os.path.join("assets", "resources", "Sprites", "Objects.asset")
RENDER_TEXTURE_LAYER = 16  # "RenderTexture" in the Layer Table

# (name, symbol, colour)
OBJECTS = [
    ("Disc", "\u25CF", (0.95, 0.55, 0.15)),
    ("Star", "\u2605", (1.0, 0.85, 0.2)),
    ("Heart", "\u2665", (0.9, 0.2, 0.3)),
    ("Note", "\u266A", (0.35, 0.7, 1.0)),
]


def colour(rgb, a=1.0):
    return {"r": rgb[0], "g": rgb[1], "b": rgb[2], "a": a}


def named_object(file_id, name, symbol, rgb):
    return {
        "fileID": file_id, "name": name, "active": True, "transform": {"fileID": file_id + 1},
        "components": [{
            "fileID": file_id + 2, "type": "engine::RichTextMesh", "enabled": True,
            # alignment 514: Center; one em (a tenth of the font size) is one unit
            "data": {"text": symbol, "fontSize": 10.0, "alignment": 514, "enableWordWrapping": False,
                     "color": colour(rgb)},
        }],
        "children": [],
    }


def settings_template():
    objects = []
    named = []
    for i, (name, symbol, rgb) in enumerate(OBJECTS):
        file_id = 100 + i * 10
        objects.append(named_object(file_id, name, symbol, rgb))
        named.append({"name": name, "sceneObject": {"fileID": file_id}})
    camera = {
        "fileID": 10, "name": "Render Camera", "active": True, "transform": {"fileID": 11},
        "components": [{
            "fileID": 12, "type": "engine::Camera", "enabled": False,
            # clearFlags 0: SolidColor, clear to transparent
            "data": {"orthographic": True, "orthographicSize": 1.0, "nearClipPlane": 0.0, "farClipPlane": 20.0,
                     "depth": -100.0, "cullingMask": 1 << RENDER_TEXTURE_LAYER, "clearFlags": 0,
                     "backgroundColor": colour((0.0, 0.0, 0.0), 0.0)},
        }],
        "children": [],
    }
    # Templates, kept inactive: the system copies them under containers of its own.
    templates = {"fileID": 20, "name": "Named Objects", "active": False, "transform": {"fileID": 21},
                 "components": [], "children": objects}
    root = {
        "fileID": 1, "name": "Scene Objects To Render Texture Settings", "active": True,
        "transform": {"fileID": 2},
        "components": [{
            "fileID": 3, "type": "vurn::SceneObjectsToRenderTextureSettings", "enabled": True,
            "data": {"padding": 0.05, "depthBits": 16, "cameraDistance": 10.0, "namedObjects": named},
        }],
        "children": [camera, templates],
    }
    return {"type": "engine::ObjectTemplate", "name": "Scene Objects To Render Texture Settings",
            "data": {"root": root}}


def sprite_asset():
    characters = [{"name": name, "rect": {"x": 0.0, "y": 0.0, "width": 32.0, "height": 32.0},
                   "offset": {"x": 0.0, "y": 28.0}, "advance": 32.0, "scale": 1.0}
                  for name, _, _ in OBJECTS]
    return {"type": "engine::RichTextSpriteAsset", "name": "Objects",
            "data": {"pixelsPerEm": 32.0, "spriteCharacterTable": characters}}


def write(path, document):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as out:
        json.dump(document, out, indent=2, ensure_ascii=False)
        out.write("\n")


if __name__ == "__main__":
    write(SETTINGS, settings_template())
    write(SPRITES, sprite_asset())
