#!/usr/bin/env python3
"""Writes the material of the editor's waveform bars, "Spectrum Quad", into
assets/common/effects_b and points the global references' spectrumQuadMaterial
at it. The bars are instanced unit corner quads in one flat colour (shader
"SpectrumQuad" in assets/resources/Shaders).

Run from the repository root: python3 tools/make_spectrum_quad.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import content  # noqa: E402

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
BUNDLE = "common/effects_b"
NAME = "Spectrum Quad"
# A pale blue that reads behind the timelines' white marks.
BAR_COLOUR = content.color(0.55, 0.8, 1.0, 1.0)


def spectrum_quad():
    data = content.material("SpectrumQuad", colors={"_Color": BAR_COLOUR}, instancing=True)
    return content.asset("engine::Material", NAME, data)


def point_global_references_at_it():
    path = os.path.join(ASSETS, "tour", "settings_b", "Global References.json")
    with open(path, encoding="utf-8") as f:
        references = json.load(f)
    references["data"]["spectrumQuadMaterial"] = {"bundle": BUNDLE, "assetName": NAME, "m_guid": ""}
    with open(path, "w", encoding="utf-8") as f:
        json.dump(references, f, indent=2)
        f.write("\n")


def main():
    content.write_asset(os.path.join(ASSETS, BUNDLE, NAME + ".json"), spectrum_quad())
    point_global_references_at_it()


if __name__ == "__main__":
    main()
