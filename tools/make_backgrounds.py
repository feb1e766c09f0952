#!/usr/bin/env python3
"""Writes the game's own backgrounds into assets/common/backgrounds_b: three
Background assets, the object templates they name (chunk cycle, global
objects, timed objects), the meshes of those templates and each background's
sky cube map, and the sky material the build settings name.

Each mesh is a built-in mesh resource "Meshes/Backgrounds/<mesh>" (positions,
vertex colours, triangles) that the template objects named "<mesh> Mesh" show
through the vertex-colour material "Materials/Backgrounds/Vertex Colour"; the
world's loaders copy the templates with them. Each sky stays a PNG of its six
cube faces side by side (+X, -X, +Y, -Y, +Z, -Z), named "<background> Sky",
since content makes no cube map from an image yet.

Everything is computed here from fixed numbers: running it twice writes the
same bytes. Run from the repository root: python3 tools/make_backgrounds.py
"""

import json
import math
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import content  # noqa: E402

BUNDLE = "common/backgrounds_b"
FOLDER = os.path.join("assets", "common", "backgrounds_b")
RESOURCES = os.path.join("assets", "resources")
MESHES = "Meshes/Backgrounds/"
MATERIAL = "Materials/Backgrounds/Vertex Colour"
SKY_FACE = 128  # pixels along a cube face's edge
SKY_MATERIAL = "Background Skybox"  # named by assets/tour/settings_b/Build Settings.json
# The build settings' stand-in for a chart's background on quality levels that turn repeated elements off.
DEFAULT_BACKGROUND = "Star Field"
BUILD_SETTINGS = os.path.join("assets", "tour", "settings_b", "Build Settings.json")


def reference(name):
    return {"bundle": BUNDLE, "assetName": name, "m_guid": ""}


def vec(x=0.0, y=0.0, z=0.0):
    return {"x": round(x, 4), "y": round(y, 4), "z": round(z, 4)}


# ---- Meshes: lists of (position, colour) vertices and index triangles ----

class Mesh:
    def __init__(self):
        self.vertices = []
        self.triangles = []

    def vertex(self, position, colour):
        self.vertices.append((position, colour))
        return len(self.vertices) - 1

    def quad(self, a, b, c, d):
        self.triangles.append((a, b, c))
        self.triangles.append((a, c, d))

    def data(self):
        vertices, colours, indices = [], [], []
        for (x, y, z), (r, g, b) in self.vertices:
            vertices += [round(x, 4), round(y, 4), round(z, 4)]
            colours += [round(r, 3), round(g, 3), round(b, 3), 1.0]
        for triangle in self.triangles:
            indices += triangle
        return content.mesh(vertices, [content.sub_mesh(indices)], colors=colours)


def lerp(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def height_field(width, depth, cells, height, low, high, waves):
    """A ground patch centred on the origin; height is a sum of (amplitude, kx, kz, phase) waves."""
    mesh = Mesh()
    rows = []
    for j in range(cells + 1):
        row = []
        for i in range(cells + 1):
            x = (i / cells - 0.5) * width
            z = (j / cells - 0.5) * depth
            h = sum(a * math.sin(kx * x + kz * z + p) for a, kx, kz, p in waves)
            t = max(0.0, min(1.0, 0.5 + h / (2 * height)))
            row.append(mesh.vertex((x, h, z), lerp(low, high, t)))
        rows.append(row)
    for j in range(cells):
        for i in range(cells):
            mesh.quad(rows[j][i], rows[j + 1][i], rows[j + 1][i + 1], rows[j][i + 1])
    return mesh


def grid_floor(width, depth, spacing, line, base_colour, line_colour):
    """A dark plate with lit lines every `spacing` units lying just above it."""
    mesh = Mesh()
    hw, hd = width / 2, depth / 2
    corners = [mesh.vertex(p, base_colour) for p in ((-hw, 0, -hd), (-hw, 0, hd), (hw, 0, hd), (hw, 0, -hd))]
    mesh.quad(*corners)
    steps = int(round(width / spacing))
    for k in range(steps + 1):
        x = -hw + k * spacing
        a, b = x - line / 2, x + line / 2
        strip = ((a, 0.02, -hd), (a, 0.02, hd), (b, 0.02, hd), (b, 0.02, -hd))
        mesh.quad(*[mesh.vertex(p, line_colour) for p in strip])
    steps = int(round(depth / spacing))
    for k in range(steps + 1):
        z = -hd + k * spacing
        a, b = z - line / 2, z + line / 2
        strip = ((-hw, 0.02, a), (-hw, 0.02, b), (hw, 0.02, b), (hw, 0.02, a))
        mesh.quad(*[mesh.vertex(p, line_colour) for p in strip])
    return mesh


def prism(sides, radius_bottom, radius_top, height, bottom_colour, top_colour, twist=0.0):
    """A closed tapered prism standing on y = 0 (a box for four sides, a cylinder for many)."""
    mesh = Mesh()
    bottom, top = [], []
    for k in range(sides):
        angle = 2 * math.pi * k / sides + math.pi / sides
        bottom.append(mesh.vertex((radius_bottom * math.cos(angle), 0, radius_bottom * math.sin(angle)),
                                  bottom_colour))
        angle += twist
        top.append(mesh.vertex((radius_top * math.cos(angle), height, radius_top * math.sin(angle)), top_colour))
    for k in range(sides):
        n = (k + 1) % sides
        mesh.quad(bottom[k], top[k], top[n], bottom[n])
    top_centre = mesh.vertex((0, height, 0), top_colour)
    bottom_centre = mesh.vertex((0, 0, 0), bottom_colour)
    for k in range(sides):
        n = (k + 1) % sides
        mesh.triangles.append((top_centre, top[n], top[k]))
        mesh.triangles.append((bottom_centre, bottom[k], bottom[n]))
    return mesh


def sphere(rings, segments, radius, pole_colour, equator_colour, bumps=0.0):
    mesh = Mesh()
    grid = []
    for r in range(rings + 1):
        phi = math.pi * r / rings
        row = []
        for s in range(segments):
            theta = 2 * math.pi * s / segments
            # Fixed bumps make asteroids of the same sphere.
            scale = 1.0 + bumps * math.sin(3 * theta + 2 * phi) * math.sin(5 * phi)
            p = (radius * scale * math.sin(phi) * math.cos(theta), radius * scale * math.cos(phi),
                 radius * scale * math.sin(phi) * math.sin(theta))
            row.append(mesh.vertex(p, lerp(pole_colour, equator_colour, math.sin(phi))))
        grid.append(row)
    for r in range(rings):
        for s in range(segments):
            n = (s + 1) % segments
            mesh.quad(grid[r][s], grid[r][n], grid[r + 1][n], grid[r + 1][s])
    return mesh


def torus(major, minor, segments, sides, inner_colour, outer_colour):
    mesh = Mesh()
    grid = []
    for s in range(segments):
        u = 2 * math.pi * s / segments
        row = []
        for k in range(sides):
            v = 2 * math.pi * k / sides
            r = major + minor * math.cos(v)
            row.append(mesh.vertex((r * math.cos(u), minor * math.sin(v), r * math.sin(u)),
                                   lerp(inner_colour, outer_colour, 0.5 + 0.5 * math.cos(v))))
        grid.append(row)
    for s in range(segments):
        for k in range(sides):
            mesh.quad(grid[s][k], grid[(s + 1) % segments][k], grid[(s + 1) % segments][(k + 1) % sides],
                      grid[s][(k + 1) % sides])
    return mesh


def arch(width, height, thickness, segments, colour_foot, colour_top):
    """A half ring standing on y = 0, open below, through which the track passes."""
    mesh = Mesh()
    inner, outer = width / 2 - thickness, width / 2
    rows = []
    for s in range(segments + 1):
        a = math.pi * s / segments
        c, sn = math.cos(a), math.sin(a)
        colour = lerp(colour_foot, colour_top, sn)
        h = height / outer
        rows.append([mesh.vertex((inner * c, inner * sn * h, z), colour) for z in (-thickness / 2, thickness / 2)] +
                    [mesh.vertex((outer * c, outer * sn * h, z), colour) for z in (-thickness / 2, thickness / 2)])
    for s in range(segments):
        a, b = rows[s], rows[s + 1]
        mesh.quad(a[2], b[2], b[3], a[3])  # outside
        mesh.quad(a[0], a[1], b[1], b[0])  # inside
        mesh.quad(a[0], b[0], b[2], a[2])  # front
        mesh.quad(a[1], a[3], b[3], b[1])  # back
    return mesh


# ---- Sky cube maps ----

def face_direction(face, u, v):
    """The direction through (u, v) in [-1, 1] of a face, rows from the bottom up."""
    return [(1, v, -u), (-1, v, u), (u, 1, -v), (u, -1, v), (u, v, 1), (-u, v, -1)][face]


def hash01(*values):
    """A fixed pseudo-random number in [0, 1] for a tuple of small integers (splitmix64 steps)."""
    h = 0x9E3779B97F4A7C15
    for value in values:
        h = (h ^ (value & 0xFFFFFFFF)) * 0xBF58476D1CE4E5B9 & 0xFFFFFFFFFFFFFFFF
        h = (h ^ (h >> 27)) * 0x94D049BB133111EB & 0xFFFFFFFFFFFFFFFF
        h ^= h >> 31
    return (h >> 11) / float(1 << 53)


def sky_pixels(sky):
    size = SKY_FACE
    rows = [[None] * (6 * size) for _ in range(size)]
    for face in range(6):
        for y in range(size):
            for x in range(size):
                u = (x + 0.5) / size * 2 - 1
                v = (y + 0.5) / size * 2 - 1
                dx, dy, dz = face_direction(face, u, v)
                elevation = dy / math.sqrt(dx * dx + dy * dy + dz * dz)
                if elevation >= 0:
                    colour = lerp(sky["horizon"], sky["zenith"], elevation ** 0.6)
                else:
                    colour = lerp(sky["horizon"], sky["ground"], min(1.0, -elevation * 3))
                if sky.get("stars") and elevation > -0.05 and hash01(face, x, y) > 1 - sky["stars"]:
                    colour = lerp(colour, (1, 1, 1), 0.6 + 0.4 * hash01(y, x, face))
                if "sun" in sky:
                    sx, sy, sz = sky["sun"]
                    n = math.sqrt(dx * dx + dy * dy + dz * dz)
                    glow = max(0.0, (dx * sx + dy * sy + dz * sz) / n) ** 24
                    colour = lerp(colour, sky["sun_colour"], min(1.0, glow))
                # PNG rows run from the top down; face rows from the bottom up.
                rows[size - 1 - y][face * size + x] = tuple(int(round(255 * max(0, min(1, c)))) for c in colour)
    return rows


def png(rows):
    height, width = len(rows), len(rows[0])

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(v for p in row for v in p) for row in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


# ---- Object templates ----

class Template:
    """An object template whose child objects each show one generated mesh."""

    def __init__(self, name):
        self.name = name
        self.next_id = 1
        self.children = []
        self.root_id = self.take_id()
        self.root_transform = self.take_id()

    def take_id(self):
        self.next_id += 1
        return self.next_id - 1

    def add(self, mesh_name, position=(0, 0, 0), scale=(1, 1, 1), rotation=(0, 0, 0, 1)):
        node_id, transform_id, renderer_id = self.take_id(), self.take_id(), self.take_id()
        self.children.append({
            "fileID": node_id,
            "name": mesh_name + " Mesh",
            "active": True,
            "transform": {
                "fileID": transform_id,
                "localPosition": vec(*position),
                "localRotation": {"x": rotation[0], "y": rotation[1], "z": rotation[2], "w": rotation[3]},
                "localScale": vec(*scale),
            },
            "components": [{"fileID": renderer_id, "type": "engine::MeshRenderer", "enabled": True,
                            "data": {"sharedMaterials": [content.resource(MATERIAL)],
                                     "mesh": content.resource(MESHES + mesh_name)}}],
            "children": [],
        })

    def asset(self):
        root = {
            "fileID": self.root_id,
            "name": self.name,
            "active": True,
            "transform": {"fileID": self.root_transform, "localPosition": vec(), "localScale": vec(1, 1, 1)},
            "components": [],
            "children": self.children,
        }
        return {"type": "engine::ObjectTemplate", "name": self.name, "data": {"root": root}}


def yaw(degrees):
    half = math.radians(degrees) / 2
    return (0, round(math.sin(half), 6), 0, round(math.cos(half), 6))


def timed_object(template, time, offset, repeats, time_per_repeat, offset_per_repeat, scale=(1, 1, 1),
                 rotation=(0, 0, 0), centered_on_x=False, inherit_rotation=True):
    return {
        "time": time,
        "onSphere": False,
        "centeredOnX": centered_on_x,
        "centeredOnY": False,
        "inheritRotation": inherit_rotation,
        "scale": vec(*scale),
        "rotation": vec(*rotation),
        "offset": vec(*offset),
        "template": reference(template),
        "repeats": repeats,
        "timePerRepeat": time_per_repeat,
        "offsetPerRepeat": vec(*offset_per_repeat),
    }


def background(name, sphere_size, x_scale, chunk_length, chunks, global_objects, objects):
    return {"type": "vurn::Background", "name": name, "data": {
        # Content cannot name a texture or a clip yet: the sky is "<name> Sky".
        "skyboxTexture": None,
        "lightingAnimation": None,
        "wrapAroundSphereOfSize": sphere_size,
        "_sphereXScale": x_scale,
        "chunkLength": chunk_length,
        "chunks": [{"assetReference": reference(c)} for c in chunks],
        "globalObjects": [reference(g) for g in global_objects],
        "backgroundObjects": objects,
    }}


# ---- The three backgrounds ----

SAND_LOW, SAND_HIGH = (0.55, 0.32, 0.22), (0.93, 0.66, 0.42)
NEON_CYAN, NEON_PINK, GRID_DARK = (0.1, 0.95, 1.0), (1.0, 0.2, 0.75), (0.05, 0.02, 0.12)
ROCK_DARK, ROCK_LIGHT = (0.22, 0.2, 0.26), (0.5, 0.47, 0.55)

SKIES = {
    "Dusk Dunes": {"zenith": (0.16, 0.12, 0.38), "horizon": (0.98, 0.55, 0.34), "ground": (0.4, 0.22, 0.18),
                   "sun": (0.0, 0.12, 0.99), "sun_colour": (1.0, 0.9, 0.6)},
    "Neon Grid": {"zenith": (0.02, 0.0, 0.08), "horizon": (0.55, 0.05, 0.45), "ground": (0.03, 0.0, 0.06),
                  "stars": 0.02},
    "Star Field": {"zenith": (0.0, 0.0, 0.02), "horizon": (0.04, 0.06, 0.16), "ground": (0.01, 0.01, 0.04),
                   "stars": 0.06},
}


def dusk_dunes(meshes, templates):
    meshes["Dusk Dunes Dune"] = height_field(60, 60, 12, 3.0, SAND_LOW, SAND_HIGH,
                                             [(2.0, 0.21, 0.05, 0.0), (1.0, -0.08, 0.33, 1.3)])
    meshes["Dusk Dunes Ridge"] = height_field(60, 60, 12, 5.0, SAND_LOW, SAND_HIGH,
                                              [(3.5, 0.12, 0.1, 2.1), (1.2, 0.4, -0.2, 0.4)])
    meshes["Dusk Dunes Obelisk"] = prism(4, 1.2, 0.5, 14, (0.3, 0.18, 0.16), (0.95, 0.8, 0.55))
    meshes["Dusk Dunes Sun"] = sphere(8, 16, 18, (1.0, 0.95, 0.7), (1.0, 0.62, 0.3))

    a = Template("Dusk Dunes Chunk A")
    a.add("Dusk Dunes Dune", position=(-40, -4, 0))
    a.add("Dusk Dunes Dune", position=(40, -4, 0), rotation=yaw(180))
    b = Template("Dusk Dunes Chunk B")
    b.add("Dusk Dunes Ridge", position=(-45, -6, 0))
    b.add("Dusk Dunes Dune", position=(40, -4, 0), rotation=yaw(90))
    sun = Template("Dusk Dunes Sun")
    sun.add("Dusk Dunes Sun", position=(0, 30, 400))
    obelisk = Template("Dusk Dunes Obelisk")
    obelisk.add("Dusk Dunes Obelisk")
    for t in (a, b, sun, obelisk):
        templates[t.name] = t
    return background("Dusk Dunes", 80, 0, 60, [a.name, b.name, a.name], [sun.name], [
        timed_object(obelisk.name, 4, (-14, -4, 0), 7, 8, (28, 0, 0)),
    ])


def neon_grid(meshes, templates):
    floor = grid_floor(40, 40, 5, 0.3, GRID_DARK, NEON_CYAN)
    meshes["Neon Grid Floor"] = floor
    meshes["Neon Grid Pylon"] = prism(6, 0.8, 0.3, 10, GRID_DARK, NEON_PINK, twist=0.5)
    meshes["Neon Grid Arch"] = arch(16, 9, 0.8, 16, NEON_PINK, NEON_CYAN)
    meshes["Neon Grid Horizon"] = torus(300, 4, 48, 6, NEON_PINK, (1.0, 0.85, 0.3))

    chunk = Template("Neon Grid Chunk")
    chunk.add("Neon Grid Floor", position=(-30, -3, 0))
    chunk.add("Neon Grid Floor", position=(30, -3, 0))
    for k, x in enumerate((-18, 18)):
        chunk.add("Neon Grid Pylon", position=(x, -3, -10 + 20 * k))
    horizon = Template("Neon Grid Horizon")
    horizon.add("Neon Grid Horizon", position=(0, -10, 0))
    gate = Template("Neon Grid Arch")
    gate.add("Neon Grid Arch", position=(0, -3, 0))
    for t in (chunk, horizon, gate):
        templates[t.name] = t
    return background("Neon Grid", 120, 1.5, 40, [chunk.name], [horizon.name], [
        timed_object(gate.name, 0, (0, 0, 0), 15, 4, (0, 0, 0), centered_on_x=True),
    ])


def star_field(meshes, templates):
    meshes["Star Field Rock"] = sphere(5, 8, 2.5, ROCK_DARK, ROCK_LIGHT, bumps=0.25)
    meshes["Star Field Boulder"] = sphere(6, 10, 5, ROCK_DARK, ROCK_LIGHT, bumps=0.35)
    meshes["Star Field Planet"] = sphere(12, 24, 60, (0.25, 0.45, 0.9), (0.6, 0.85, 1.0))
    meshes["Star Field Ring"] = torus(95, 1.5, 64, 4, (0.9, 0.8, 0.6), (0.6, 0.5, 0.45))

    chunk = Template("Star Field Chunk")
    for k in range(6):
        side = -1 if k % 2 == 0 else 1
        x = side * (14 + 9 * hash01(k, 1))
        y = -6 + 12 * hash01(k, 2)
        z = -20 + 40 * hash01(k, 3)
        chunk.add("Star Field Boulder" if k % 3 == 0 else "Star Field Rock", position=(x, y, z),
                  rotation=yaw(round(360 * hash01(k, 4))))
    planet = Template("Star Field Planet")
    planet.add("Star Field Planet", position=(-150, 40, 500))
    planet.add("Star Field Ring", position=(-150, 40, 500))
    for t in (chunk, planet):
        templates[t.name] = t
    # The open sky of the closing stretch: no sphere to bend around.
    return background("Star Field", 0, 1, 50, [chunk.name], [planet.name], [])


BACKGROUNDS = (dusk_dunes, neon_grid, star_field)


def write_json(name, document):
    with open(os.path.join(FOLDER, name + ".json"), "w", encoding="utf-8") as out:
        json.dump(document, out, indent=1)
        out.write("\n")


def name_default_background():
    with open(BUILD_SETTINGS, encoding="utf-8") as f:
        build = json.load(f)
    for part in build["data"]["root"]["components"]:
        if part["type"] == "vurn::BuildSettingsAsset":
            part["data"]["defaultBackground"] = reference(DEFAULT_BACKGROUND)
    with open(BUILD_SETTINGS, "w", encoding="utf-8") as f:
        json.dump(build, f, indent=2)
        f.write("\n")


def main():
    os.makedirs(FOLDER, exist_ok=True)
    meshes, templates = {}, {}
    for make in BACKGROUNDS:
        document = make(meshes, templates)
        write_json(document["name"], document)
        with open(os.path.join(FOLDER, document["name"] + " Sky.png"), "wb") as out:
            out.write(png(sky_pixels(SKIES[document["name"]])))
    # The build settings' sky material of the background layers: the blend of the
    # ground looks' two cube skies (the portal effect fills its values each frame).
    write_json(SKY_MATERIAL, {"type": "engine::Material", "name": SKY_MATERIAL,
                              "data": {"shader": "BackgroundSky"}})
    for name, template in sorted(templates.items()):
        write_json(name, template.asset())
    for name, mesh in sorted(meshes.items()):
        content.write_asset(os.path.join(RESOURCES, MESHES + name + ".asset"),
                            content.asset("engine::Mesh", name, mesh.data()))
    # Unlit: white times each vertex's colour.
    content.write_asset(os.path.join(RESOURCES, MATERIAL + ".asset"), content.asset(
        "engine::Material", "Vertex Colour", content.material("UnlitColor", colors={"_Color": content.color(1, 1, 1)})))
    name_default_background()


if __name__ == "__main__":
    main()
