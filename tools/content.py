"""Writers shared by the tools/make_*.py scripts for the engine's content forms:
asset files, references to built-in resources, materials, meshes, sprites and
the import settings of image resources. The forms are described in
docs/ARCHITECTURE.md ("How content flows"); each helper returns plain JSON values.

    import sys, os
    sys.path.insert(0, os.path.dirname(__file__))
    import content

    quad = content.mesh([-0.5, -0.5, 0, 0.5, 0.5, 0, 0.5, -0.5, 0, -0.5, 0.5, 0],
                        [content.sub_mesh([0, 1, 2, 1, 0, 3])], uv0=[0, 0, 1, 1, 1, 0, 0, 1])
    content.write_asset("assets/resources/Meshes/Quad.asset", content.asset("engine::Mesh", "Quad", quad))
    green = content.material("UnlitColor", colors={"_Color": content.color(0, 1, 0)})
    renderer = {"sharedMaterials": [content.resource("Materials/Green")], "mesh": content.resource("Meshes/Quad")}
"""

import json
import os

# Texture import settings: filterMode and wrapMode values.
POINT, BILINEAR, TRILINEAR = 0, 1, 2
REPEAT, CLAMP = 0, 1
TOPOLOGIES = ("Triangles", "Lines", "Points")


def resource(name):
    """A reference to the built-in resource `name` (its path under assets/resources, no extension)."""
    return {"resource": name}


def color(r, g, b, a=1.0):
    return {"r": r, "g": g, "b": b, "a": a}


def vector(x, y, z=0.0, w=0.0):
    return {"x": x, "y": y, "z": z, "w": w}


def rect(x, y, width, height):
    return {"x": x, "y": y, "width": width, "height": height}


def asset(type_name, name, data):
    """An asset file's document: {"type", "name", "data"}."""
    return {"type": type_name, "name": name, "data": data}


def write_asset(path, document):
    """Writes an asset file (compact JSON, folders made as needed)."""
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    with open(path, "w", encoding="utf-8") as out:
        json.dump(document, out, separators=(",", ":"))
        out.write("\n")


def material(shader, floats=None, ints=None, colors=None, vectors=None, textures=None, matrices=None,
             float_arrays=None, vector_arrays=None, keywords=(), render_queue=2000, instancing=False):
    """A material's data. `textures` maps property names to resource names; the other
    maps hold values (colors of color(), vectors of vector(), matrices of 16 numbers
    column by column)."""
    properties = {}
    for key, values in (("floats", floats), ("ints", ints), ("colors", colors), ("vectors", vectors),
                        ("matrices", matrices), ("floatArrays", float_arrays), ("vectorArrays", vector_arrays)):
        if values:
            properties[key] = dict(values)
    if textures:
        properties["textures"] = {name: resource(texture) for name, texture in textures.items()}
    for name, matrix in (matrices or {}).items():
        assert len(matrix) == 16, name
    return {"shader": shader, "renderQueue": render_queue, "enableInstancing": instancing,
            "keywords": list(keywords), "properties": properties}


def sub_mesh(indices, topology="Triangles"):
    assert topology in TOPOLOGIES, topology
    return {"topology": topology, "indices": list(indices)}


def mesh(vertices, sub_meshes, normals=(), colors=(), uv0=(), uv1=()):
    """A mesh's data from flat lists: vertices and normals x,y,z; colors r,g,b,a; uvs u,v."""
    count = len(vertices) // 3
    assert len(vertices) % 3 == 0, "vertices are x, y, z"
    for name, values, width in (("normals", normals, 3), ("colors", colors, 4), ("uv0", uv0, 2), ("uv1", uv1, 2)):
        assert len(values) in (0, count * width), name
    for part in sub_meshes:
        assert all(0 <= i < count for i in part["indices"]), "an index outside the vertices"
    return {"vertices": list(vertices), "normals": list(normals), "colors": list(colors), "uv0": list(uv0),
            "uv1": list(uv1), "subMeshes": list(sub_meshes)}


def sprite(texture, sprite_rect=None, pivot=(0.5, 0.5), pixels_per_unit=100.0, border=(0, 0, 0, 0)):
    """A sprite's data over the image resource `texture`; no rect is the whole image.
    The border is left, bottom, right, top in pixels."""
    data = {"texture": resource(texture), "pivot": {"x": pivot[0], "y": pivot[1]},
            "pixelsPerUnit": pixels_per_unit, "border": vector(*border)}
    if sprite_rect is not None:
        data["rect"] = sprite_rect
    return data


def write_texture_settings(image_path, filter_mode=BILINEAR, wrap_mode=CLAMP):
    """Writes the sidecar "<image>.json" of an image resource."""
    with open(image_path + ".json", "w", encoding="utf-8") as out:
        json.dump({"filterMode": filter_mode, "wrapMode": wrap_mode}, out, separators=(",", ":"))
        out.write("\n")


# ---- Template nodes: scene objects and components of an object template, each
# with a fileID unique within the script's run.

class Ids:
    def __init__(self):
        self.next = 1

    def __call__(self):
        value = self.next
        self.next += 1
        return value


ids = Ids()


def v2(x, y):
    return {"x": x, "y": y}


def v3(x, y, z):
    return {"x": x, "y": y, "z": z}


def node(name, components=(), children=(), position=(0, 0, 0), active=True):
    return {"fileID": ids(), "name": name, "active": active,
            "transform": {"fileID": ids(), "localPosition": v3(*position),
                          "localRotation": {"x": 0, "y": 0, "z": 0, "w": 1}, "localScale": v3(1, 1, 1)},
            "components": list(components), "children": list(children)}


def rect_node(name, components=(), children=(), anchor_min=(0.5, 0.5), anchor_max=(0.5, 0.5), pivot=(0.5, 0.5),
              size=(0, 0), position=(0, 0, 0), active=True):
    return {"fileID": ids(), "name": name, "active": active,
            "transform": {"fileID": ids(), "rect": {"anchorMin": v2(*anchor_min), "anchorMax": v2(*anchor_max),
                                                    "pivot": v2(*pivot), "sizeDelta": v2(*size),
                                                    "anchoredPosition": v3(*position)}},
            "components": list(components), "children": list(children)}


def component(kind, data, file_id=None):
    return {"fileID": file_id or ids(), "type": kind, "enabled": True, "data": data}
