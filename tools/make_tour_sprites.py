#!/usr/bin/env python3
"""Writes the "TourSprites" inline sprite asset (assets/resources/Sprites/TourSprites.asset) over its
sheet "Images/Tour Sprites" (a PNG drawn here), and names it in the font system's settings so that
texts' <sprite="TourSprites" name="Coin"> finds it. Its one character is "Coin", the price mark of
the song disc.

Run from the repository root: python3 tools/make_tour_sprites.py
"""
import json
import math
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import content  # noqa: E402

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
RESOURCES = os.path.join(ASSETS, "resources")
FONT_SETTINGS = os.path.join(ASSETS, "tour", "settings_b", "Font Asset System Settings.json")
SIZE = 64


def write_png(path, width, height, rgba_rows):
    """An 8-bit RGBA PNG; rows top first."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    raw = b"".join(b"\x00" + bytes(row) for row in rgba_rows)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        out.write(chunk(b"IEND", b""))


def coin_pixels():
    """A gold coin with a darker rim and a raised centre mark, antialiased at its edge."""
    rows = []
    centre = (SIZE - 1) / 2.0
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            r = math.hypot(x - centre, y - centre) / (SIZE / 2.0 - 1)
            alpha = max(0.0, min(1.0, (1.0 - r) * SIZE / 2.0))
            shade = 1.0 - 0.25 * (y / SIZE)
            if r > 0.82:
                colour = (0.78, 0.55, 0.12)
            elif abs(x - centre) < SIZE * 0.08 and abs(y - centre) < SIZE * 0.26:
                colour = (1.0, 0.93, 0.55)
            else:
                colour = (0.98, 0.78, 0.2)
            row += [int(255 * c * shade) for c in colour] + [int(255 * alpha)]
        rows.append(row)
    return rows


def sprite_asset():
    coin = {"name": "Coin", "rect": content.rect(0, 0, SIZE, SIZE), "offset": {"x": 0, "y": SIZE * 0.875},
            "advance": SIZE, "scale": 1.0}
    return content.asset("engine::RichTextSpriteAsset", "TourSprites", {
        "spriteSheet": content.resource("Images/Tour Sprites"), "pixelsPerEm": SIZE,
        "spriteCharacterTable": [coin]})


def name_in_font_settings():
    with open(FONT_SETTINGS, encoding="utf-8") as f:
        settings = json.load(f)
    entries = [e for e in settings["data"].get("spriteAssets", []) if e.get("name") != "TourSprites"]
    entries.append({"name": "TourSprites", "spriteAsset": content.resource("Sprites/TourSprites")})
    settings["data"]["spriteAssets"] = entries
    with open(FONT_SETTINGS, "w", encoding="utf-8") as f:
        json.dump(settings, f, indent=2)
        f.write("\n")


def main():
    image = os.path.join(RESOURCES, "Images", "Tour Sprites.png")
    os.makedirs(os.path.dirname(image), exist_ok=True)
    write_png(image, SIZE, SIZE, coin_pixels())
    content.write_texture_settings(image, content.BILINEAR, content.CLAMP)
    content.write_asset(os.path.join(RESOURCES, "Sprites", "TourSprites.asset"), sprite_asset())
    name_in_font_settings()


if __name__ == "__main__":
    main()
