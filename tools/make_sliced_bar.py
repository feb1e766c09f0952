#!/usr/bin/env python3
"""Writes the sliced bar into assets/resources: its picture "Images/Bar" (a PNG drawn here: rounded
caps, a ribbed middle), the sprite "Sprites/Bar" over it, and the template "Sliced Bar", an image of
that sprite shaped by a CustomUIShape whose HorizontalSlicedUI lays the left cap, one middle slice
and the right cap across the bar's width.

Run from the repository root: python3 tools/make_sliced_bar.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import content  # noqa: E402
from content import component, rect_node  # noqa: E402
from make_tour_sprites import write_png  # noqa: E402

RESOURCES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "resources")
WIDTH, HEIGHT = 64, 16
CAP = 8  # pixels of each rounded cap


def bar_pixels():
    rows = []
    for y in range(HEIGHT):
        row = []
        for x in range(WIDTH):
            # Rounded caps: outside the half-disc at each end is clear.
            cx = CAP if x < CAP else (WIDTH - 1 - CAP if x > WIDTH - 1 - CAP else x)
            dx, dy = x - cx, y - (HEIGHT - 1) / 2.0
            inside = dx * dx + dy * dy <= (HEIGHT / 2.0) ** 2
            light = 0.75 + 0.25 * (y / (HEIGHT - 1))
            rib = 0.9 if CAP <= x < WIDTH - CAP and x % 4 == 0 else 1.0
            v = int(255 * light * rib)
            row += [v, v, v, 255 if inside else 0]
        rows.append(row)
    return rows


def region(width, anchor, uv_offset, position_offset=0.0):
    """A slice; anchor 0 is left, 1 right."""
    return {"width": width, "anchor": anchor, "UVOffsetFromAnchor": uv_offset,
            "PositionOffsetFromAnchor": position_offset}


def bar_template():
    image = component("engine::Image", {"sprite": content.resource("Sprites/Bar"), "raycastTarget": False})
    shape = component("vurn::CustomUIShape", {"useLocalVertexPosition": True})
    sliced = component("vurn::HorizontalSlicedUI", {
        "leftSlice": region(CAP, 0, 0.0),
        "rightSlice": region(CAP, 1, 0.0),
        # The ribbed middle, from just past the left cap.
        "extraSlices": [region(WIDTH - 2 * CAP, 0, CAP / WIDTH, 0.0)],
        "fillAmount": 1.0})
    root = rect_node("Sliced Bar", [image, shape, sliced], size=(400, 40))
    return content.asset("engine::ObjectTemplate", "Sliced Bar", {"root": root})


def main():
    image = os.path.join(RESOURCES, "Images", "Bar.png")
    os.makedirs(os.path.dirname(image), exist_ok=True)
    write_png(image, WIDTH, HEIGHT, bar_pixels())
    content.write_texture_settings(image, content.BILINEAR, content.CLAMP)
    content.write_asset(os.path.join(RESOURCES, "Sprites", "Bar.asset"),
                        content.asset("engine::Sprite", "Bar", content.sprite(
                            "Images/Bar", pixels_per_unit=100, border=(CAP, 0, CAP, 0))))
    content.write_asset(os.path.join(RESOURCES, "Sliced Bar.asset"), bar_template())


if __name__ == "__main__":
    main()
