#!/usr/bin/env python3
"""Writes the render pipeline's feature list into assets/resources (the height-map feature and the
point of the camera's frame at which its pass runs) and the pipeline asset the graphics levels name,
without which the camera rig keeps its background cameras off."""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "resources")
# engine::RenderPassEvent values.
BEFORE_RENDERING_OPAQUES, AFTER_RENDERING_OPAQUES, AFTER_RENDERING = 250, 300, 1000


def main():
    asset = {
        "type": "vurn::RenderPipelineFeatures",
        "name": "Render Pipeline Features",
        "data": {"features": [{"name": "RenderHeightmap", "settings": {"Event": BEFORE_RENDERING_OPAQUES}}]},
    }
    write("Render Pipeline Features", asset)
    # The level's render scale and sample count are set when a graphics level is applied.
    write("Render Pipeline", {"type": "engine::RenderPipelineAsset", "name": "Render Pipeline",
                              "data": {"renderScale": 1.0, "msaaSampleCount": 1}})


def write(name, asset):
    with open(os.path.join(ROOT, name + ".asset"), "w", encoding="utf-8") as f:
        json.dump(asset, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
