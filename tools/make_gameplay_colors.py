#!/usr/bin/env python3
"""Writes the gameplay colours into assets/resources/Gameplay Colors: the base
blender, the hue palettes and the grey, white and black palettes (object
templates holding one palette each, with a modifier for every gameplay colour
slot and particle gradients), and each palette's spin-arrow texture, a PNG
drawn here and stored as "<name>.bytes" (written with zlib, no image library).

Run from the repository root: python3 tools/make_gameplay_colors.py
"""

import colorsys
import json
import math
import os
import struct
import zlib

ROOT = os.path.join("assets", "resources", "Gameplay Colors")
RESOURCE = "Gameplay Colors"
TEXTURE_SIZE = 32

# (name, place on the circle, hue of the base colour)
HUE_PALETTES = [("Red", 0, 355), ("Orange", 30, 28), ("Yellow", 60, 52), ("Green", 120, 130),
                ("Cyan", 180, 186), ("Blue", 240, 226), ("Magenta", 300, 306)]
# (name, paletteType, lightnessOffset): Grey 1, Black 2, White 3
NEUTRAL_PALETTES = [("Grey", 1, 0.0), ("Black", 2, 0.08), ("White", 3, -0.02)]

SLOTS = """EditorColor RGB ForcedWhite TutorialColor
SpinFillColor SpinUIColor SpinBackingColor SpinCorkscrewColor SpinTopGlowColor SpinArrowTextureColor SpinArrowBackingColor
WheelIdleBeam WheelIdleWedge WheelIdleWedgeBright WheelTapBeam WheelTapWedge WheelTapWedgeBright WheelHoldBeam WheelHoldWedge
WheelHoldWedgeBright WheelSpinBeam WheelSpinWedge WheelSpinWedgeBright WheelScratchABeam WheelScratchAWedge
WheelScratchAWedgeBright WheelScratchBBeam WheelScratchBWedge WheelScratchBWedgeBright
ScratchUIScore ScratchIdleBacking ScratchIdleMiddle ScratchIdleTop ScratchIdleZigZag ScratchActiveBacking
ScratchActiveMiddle ScratchActiveTop ScratchActiveZigZag ScratchActiveFullBacking ScratchActiveFullMiddle
ScratchActiveFullTop ScratchActiveFullZigZag ScratchFailedBacking ScratchFailedMiddle ScratchFailedTop
ScratchFailedZigZag ScratchBackgroundArrows ScratchBaseZig ScratchBaseZigZag ScratchBaseZigZagZig ScratchGuideLine
ScratchFrontHeat ScratchWheelHeat
BeatIdleEdge BeatIdleBackingGlow BeatIdleBackingLines BeatIdleTop BeatIdleTopArrows BeatActiveEdge
BeatActiveBackingGlow BeatActiveBackingLines BeatActiveTop BeatActiveTopArrows BeatActivePulseEdge
BeatActivePulseBackingGlow BeatActivePulseBackingLines BeatActivePulseTop BeatActivePulseTopArrows BeatFailedEdge
BeatFailedBackingGlow BeatFailedBackingLines BeatFailedTop BeatFailedTopArrows BeatMatcap BeatBeamGlow BeatColGlow
BeatHitPad BeatHitPadLine BeatOnPad1 BeatOnPadLine1 BeatOnPad2 BeatOnPadLine2 BeatOffPad BeatOffPadLine BeatTapPad1
BeatTapPadLine1 BeatTapPad2 BeatTapPadLine2 BeatTapPad3 BeatTapPadLine3 BeatInvalid
NoteUIScore NoteAssistBeam NoteAssistLines NoteHoldMesh NoteHoldIdle NoteHoldActive NoteMatcap NoteGlow NoteBaseGlow
NoteInvalid NoteVertColor0 NoteVertColor1 NoteVertColor2 NoteVertColor3""".split()
assert len(SLOTS) == 105

# How a state changes a colour: (saturation, lightness, alpha, intensity).
STATES = {
    "Idle": (-0.35, -0.15, 0.0, 0.0),
    "Tap": (0.0, 0.12, 0.0, 0.4),
    "Hold": (0.0, 0.05, 0.0, 0.7),
    "Spin": (0.0, 0.1, 0.0, 0.5),
    "Active": (0.0, 0.05, 0.0, 0.3),
    "ActiveFull": (0.0, 0.15, 0.0, 0.8),
    "ActivePulse": (0.0, 0.2, 0.0, 1.0),
    "Failed": (-0.85, -0.2, -0.3, 0.0),
    "On": (0.0, 0.0, 0.0, 0.2),
    "Off": (-0.6, -0.25, -0.4, 0.0),
    "Hit": (0.0, 0.25, 0.0, 1.2),
}
# How a part changes a colour, the same way.
PARTS = {
    "Beam": (0.0, 0.0, -0.55, 0.5),
    "Wedge": (0.0, -0.05, 0.0, 0.0),
    "WedgeBright": (0.0, 0.12, 0.0, 0.6),
    "Backing": (-0.1, -0.3, -0.35, 0.0),
    "Middle": (0.0, -0.1, -0.1, 0.0),
    "Top": (0.0, 0.1, 0.0, 0.3),
    "ZigZag": (0.0, 0.2, -0.2, 0.4),
    "Edge": (0.0, 0.15, 0.0, 0.5),
    "BackingGlow": (0.0, 0.0, -0.5, 0.8),
    "BackingLines": (0.0, -0.1, -0.3, 0.0),
    "TopArrows": (0.0, 0.25, 0.0, 0.2),
    "Pad": (0.0, -0.05, -0.2, 0.0),
    "PadLine": (0.0, 0.2, 0.0, 0.5),
}


def modifier(saturation=0.0, lightness=0.0, alpha=0.0, intensity=0.0, hue=0, pretend=False):
    return {"hueOffset": hue, "saturationOffset": saturation, "lightnessOffset": lightness, "alphaOffset": alpha,
            "intensity": intensity, "modifyFromColor": 1 if pretend else 0}


def combined(*changes, hue=0, pretend=False):
    total = [sum(c[i] for c in changes) for i in range(4)]
    return modifier(*[round(v, 3) for v in total], hue=hue, pretend=pretend)


def slot_modifier(slot):
    if slot == "EditorColor":
        return modifier(pretend=True)
    if slot == "RGB":
        return modifier()
    if slot == "ForcedWhite":
        return modifier(saturation=-1.0, lightness=1.0)
    if slot == "TutorialColor":
        return modifier(lightness=0.1, intensity=0.2)
    if slot.startswith("Spin"):
        part = slot[len("Spin"):]
        table = {"FillColor": (0.0, 0.0, -0.5, 0.3), "UIColor": (0.0, 0.2, 0.0, 0.0),
                 "BackingColor": (-0.1, -0.3, -0.4, 0.0), "CorkscrewColor": (0.0, 0.05, 0.0, 0.5),
                 "TopGlowColor": (0.0, 0.1, -0.3, 1.0), "ArrowTextureColor": (0.0, 0.3, 0.0, 0.2),
                 "ArrowBackingColor": (0.0, -0.2, -0.2, 0.0)}
        return combined(table[part])
    if slot.startswith("Wheel"):
        rest = slot[len("Wheel"):]
        for state in ("ScratchA", "ScratchB", "Idle", "Tap", "Hold", "Spin"):
            if rest.startswith(state):
                part = rest[len(state):]
                hue = {"ScratchA": 20, "ScratchB": -20}.get(state, 0)
                change = STATES.get(state, STATES["Active"])
                return combined(change, PARTS[part], hue=hue)
    if slot.startswith("Scratch"):
        rest = slot[len("Scratch"):]
        for state in ("ActiveFull", "Active", "Failed", "Idle"):
            if rest.startswith(state):
                return combined(STATES[state], PARTS[rest[len(state):]])
        extra = {"UIScore": (0.0, 0.2, 0.0, 0.2), "BackgroundArrows": (0.0, -0.1, -0.6, 0.0),
                 "BaseZig": (0.0, -0.2, -0.3, 0.0), "BaseZigZag": (0.0, -0.15, -0.3, 0.0),
                 "BaseZigZagZig": (0.0, -0.1, -0.3, 0.0), "GuideLine": (0.0, 0.2, -0.5, 0.0),
                 "FrontHeat": (0.0, 0.1, 0.0, 1.0), "WheelHeat": (0.0, 0.15, 0.0, 1.2)}
        return combined(extra[rest])
    if slot.startswith("Beat"):
        rest = slot[len("Beat"):]
        for state in ("ActivePulse", "Active", "Failed", "Idle"):
            if rest.startswith(state):
                return combined(STATES[state], PARTS[rest[len(state):]])
        pads = {"HitPad": ("Hit", "Pad"), "HitPadLine": ("Hit", "PadLine"), "OffPad": ("Off", "Pad"),
                "OffPadLine": ("Off", "PadLine")}
        for n in (1, 2, 3):
            pads["OnPad%d" % n] = ("On", "Pad")
            pads["OnPadLine%d" % n] = ("On", "PadLine")
            pads["TapPad%d" % n] = ("Tap", "Pad")
            pads["TapPadLine%d" % n] = ("Tap", "PadLine")
        if rest in pads:
            state, part = pads[rest]
            step = int(rest[-1]) if rest[-1].isdigit() else 0
            return combined(STATES[state], PARTS[part], (0.0, 0.04 * step, 0.0, 0.1 * step))
        extra = {"Matcap": (0.0, 0.1, 0.0, 0.0), "BeamGlow": (0.0, 0.0, -0.5, 0.8), "ColGlow": (0.0, 0.0, -0.6, 0.5),
                 "Invalid": (-0.9, -0.2, -0.5, 0.0)}
        return combined(extra[rest])
    if slot.startswith("Note"):
        rest = slot[len("Note"):]
        extra = {"UIScore": (0.0, 0.2, 0.0, 0.2), "AssistBeam": (0.0, 0.1, -0.6, 0.4),
                 "AssistLines": (0.0, 0.1, -0.4, 0.0), "HoldMesh": (0.0, -0.05, -0.2, 0.0),
                 "HoldIdle": (-0.3, -0.15, -0.2, 0.0), "HoldActive": (0.0, 0.1, 0.0, 0.7),
                 "Matcap": (0.0, 0.1, 0.0, 0.0), "Glow": (0.0, 0.05, -0.4, 1.0), "BaseGlow": (0.0, 0.0, -0.5, 0.6),
                 "Invalid": (-0.9, -0.2, -0.5, 0.0), "VertColor0": (0.0, 0.0, 0.0, 0.0),
                 "VertColor1": (0.0, 0.1, 0.0, 0.0), "VertColor2": (0.0, -0.1, 0.0, 0.0),
                 "VertColor3": (0.0, 0.2, 0.0, 0.3)}
        return combined(extra[rest])
    raise ValueError(slot)


def color(r, g, b, a=1.0):
    return {"r": round(r, 4), "g": round(g, 4), "b": round(b, 4), "a": round(a, 4)}


def gradient(start, end, end_alpha=0.0):
    """Colour over lifetime: start colour to end colour, opaque to end_alpha."""
    return {"colorKeys": [{"color": color(*start), "time": 0.0}, {"color": color(*end), "time": 1.0}],
            "alphaKeys": [{"alpha": 1.0, "time": 0.0}, {"alpha": end_alpha, "time": 1.0}], "mode": 0}


def rgb(hue_degrees, saturation, lightness):
    return colorsys.hls_to_rgb((hue_degrees % 360) / 360.0, lightness, saturation)


def particle_replacements(hue, saturation, lightness):
    """The default gradient and the overrides the effect templates' system names match."""
    base = rgb(hue, saturation, lightness)
    bright = rgb(hue, saturation, min(1.0, lightness + 0.3))
    deep = rgb(hue, saturation, max(0.0, lightness - 0.2))
    return {"defaultGradient": gradient(bright, base),
            "overrides": [{"nameMatch": "Glow", "overrideGradient": gradient(base, deep, 0.0)},
                          {"nameMatch": "Sparks", "overrideGradient": gradient((1.0, 1.0, 1.0), bright, 0.0)},
                          {"nameMatch": "Ring", "overrideGradient": gradient(bright, deep, 0.2)}]}


def palette_template(name, palette_type, pretend, actual, lightness_offset, replacements, texture):
    component = {"paletteType": palette_type, "pretendToBeHue": pretend, "actualHue": actual,
                 "lightnessOffset": lightness_offset, "particleColorReplacements": replacements,
                 "colorModifiers": [slot_modifier(s) for s in SLOTS], "textureNames": [texture]}
    return {"type": "engine::ObjectTemplate", "name": name, "data": {"root": {
        "fileID": 1, "name": name, "active": True, "transform": {"fileID": 2},
        "components": [{"fileID": 3, "type": "vurn::GameplayColorPalette", "enabled": True, "data": component}],
        "children": []}}}


def png(width, height, pixels):
    """RGBA rows from the top down."""
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    raw = b"".join(b"\x00" + bytes(row) for row in pixels)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def spin_arrow(tint):
    """A chevron pointing right, soft-edged, in the palette's colour on transparent."""
    rows = []
    n = TEXTURE_SIZE
    for y in range(n):
        row = []
        for x in range(n):
            u = (x + 0.5) / n
            v = (y + 0.5) / n
            # Distance to the chevron's two strokes, meeting at (0.75, 0.5).
            d = min(abs((0.75 - u) - abs(v - 0.5)), 1.0) if 0.1 < v < 0.9 else 1.0
            alpha = max(0.0, min(1.0, (0.14 - d) / 0.06))
            shade = 0.75 + 0.25 * (1.0 - abs(v - 0.5) * 2.0)
            row += [int(round(255 * min(1.0, c * shade))) for c in tint] + [int(round(255 * alpha))]
        rows.append(row)
    return png(n, n, rows)


def write_json(path, value):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as out:
        json.dump(value, out, indent=1)
        out.write("\n")


def main():
    palette_names = []
    neutral_names = {}
    for name, pretend, actual in HUE_PALETTES:
        texture = RESOURCE + "/Textures/Spin Arrow " + name
        with open(os.path.join(ROOT, "Textures", "Spin Arrow " + name + ".bytes"), "wb") as out:
            out.write(spin_arrow(rgb(actual, 1.0, 0.5)))
        template = palette_template(name, 0, pretend, actual, 0.0, particle_replacements(actual, 1.0, 0.5), texture)
        write_json(os.path.join(ROOT, "Palettes", name + ".asset"), template)
        palette_names.append(RESOURCE + "/Palettes/" + name)
    for name, palette_type, lightness_offset in NEUTRAL_PALETTES:
        tone = {1: 0.5, 2: 0.0, 3: 1.0}[palette_type] + lightness_offset
        texture = RESOURCE + "/Textures/Spin Arrow " + name
        with open(os.path.join(ROOT, "Textures", "Spin Arrow " + name + ".bytes"), "wb") as out:
            out.write(spin_arrow((tone, tone, tone)))
        template = palette_template(name, palette_type, 0, 0, lightness_offset,
                                    particle_replacements(0, 0.0, tone), texture)
        write_json(os.path.join(ROOT, "Palettes", name + ".asset"), template)
        neutral_names[name] = RESOURCE + "/Palettes/" + name
    blender = {"type": "vurn::GameplayColorBlender", "name": "Base Gameplay Color Blender", "data": {
        "colorPaletteNames": palette_names,
        "neutralSetNames": {"blackPalette": neutral_names["Black"], "whitePalette": neutral_names["White"],
                            "greyPalette": neutral_names["Grey"]},
        "hue": 0.0, "saturation": 1.0, "lightness": 0.5}}
    write_json(os.path.join(ROOT, "Base Gameplay Color Blender.asset"), blender)


if __name__ == "__main__":
    os.makedirs(os.path.join(ROOT, "Textures"), exist_ok=True)
    main()
