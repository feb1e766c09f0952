#!/usr/bin/env python3
"""Completes the tour build settings in assets/tour/settings_b/Build Settings.json
and writes the content they name: the gold rewards, a reward setting per reward
kind with its own 3D icon template (assets/common/menus_b "Reward Icon ..."), the
mail reward icons, the medal and menu sprites, the difficulty colours, the lock
and check icons (assets/resources/Sprites), the level table's template and the
daily rewards settings (assets/tour/settings_b "Daily Rewards Settings"), and
the texts of the reward amounts and daily missions in English and Chinese.

Run from the repository root: python3 tools/make_tour_settings.py
"""

import json
import math
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import content  # noqa: E402

SETTINGS = os.path.join("assets", "tour", "settings_b")
SETTINGS_BUNDLE = "tour/settings_b"
MENUS = os.path.join("assets", "common", "menus_b")
MENUS_BUNDLE = "common/menus_b"
RESOURCES = os.path.join("assets", "resources")
ICON_SIZE = 64

KIND_NUMBER = {"NEW_TRACK": 0, "INCREASE_MAXHP": 1, "INCREASE_REVIAL_HP": 2, "INCREASE_CRYSTAL_BONUS": 3,
               "GET_ENERGY": 4, "GET_REVIALITEM": 5, "GET_SHIELD_ITEM": 6, "GET_GOLD": 7, "GET_CRYSTAL": 8}

# (setting field, kind, icon name, shape, colour, amount format key, English, Chinese, fixed name)
REWARDS = [
    ("incHp", "INCREASE_MAXHP", "Max Health", "heart", (0.95, 0.3, 0.35), "RewardAmount_MaxHp",
     "+{0} HP", "+{0} 生命", "HP"),
    ("incRevialHp", "INCREASE_REVIAL_HP", "Revival Health", "cross", (0.4, 0.9, 0.55), "RewardAmount_RevivalHp",
     "+{0}%", "+{0}%", "Increase\nRevival HP"),
    ("incGoldBonus", "INCREASE_CRYSTAL_BONUS", "Crystal Bonus", "arrow", (0.55, 0.75, 1.0), "RewardAmount_CrystalBonus",
     "+{0}%", "+{0}%", "Increase\n Gold Bonus"),
    ("getEnergy", "GET_ENERGY", "Energy", "battery", (1.0, 0.85, 0.25), "RewardAmount_Energy",
     "x{0}", "x{0}", "Energy"),
    ("getRevialItem", "GET_REVIALITEM", "Revival", "cross", (0.3, 0.85, 0.75), "RewardAmount_Revival",
     "x{0}", "x{0}", "Revival"),
    ("getShieldItem", "GET_SHIELD_ITEM", "Shield", "shield", (0.45, 0.6, 0.95), "RewardAmount_Shield",
     "x{0}", "x{0}", "Shield"),
    ("getGoldItem", "GET_GOLD", "Gold", "disc", (1.0, 0.78, 0.2), "RewardAmount_Gold",
     "{0}", "{0}", "Gold"),
    ("getCrystalItem", "GET_CRYSTAL", "Crystal", "gem", (0.65, 0.45, 1.0), "RewardAmount_Crystal",
     "{0}", "{0}", "Crystal"),
]
# Mail reward icons beyond the reward kinds' own.
EXTRA_ICONS = [("Infinity Energy", "infinity", (1.0, 0.6, 0.2)), ("Remove Ads", "cross", (0.85, 0.85, 0.9))]
MAIL_ICONS = {"energy": "Energy", "coin": "Gold", "shield": "Shield", "revival": "Revival",
              "infinityEnergy": "Infinity Energy", "removeAds": "Remove Ads"}

MISSIONS = [
    ("PlayThreeGames", "Mission_PlayThreeGames", "Play 3 games today", "今天玩 3 局",
     [("GamesStarted", 3)], [("GET_GOLD", 100)]),
    ("VisitShop", "Mission_VisitShop", "Visit the shop", "逛一次商店",
     [("ShopVisitCount", 1)], [("GET_ENERGY", 1)]),
]

# Two full weeks; the second repeats. Day 2 grants the daily-reward list's one track (Glass Circuit,
# tools/make_tour_songs.py) for its gold price; the n-th NEW_TRACK reward stands for the n-th such track.
DAYS = [
    [("GET_GOLD", 50)], [("GET_ENERGY", 1)], [("NEW_TRACK", 300), ("GET_GOLD", 80)], [("GET_SHIELD_ITEM", 1)],
    [("GET_GOLD", 100)], [("GET_REVIALITEM", 1)], [("GET_CRYSTAL", 20), ("GET_GOLD", 150)],
    [("GET_GOLD", 100)], [("GET_ENERGY", 2)], [("GET_GOLD", 120)], [("GET_SHIELD_ITEM", 1)],
    [("GET_GOLD", 150)], [("GET_REVIALITEM", 1)], [("GET_CRYSTAL", 30), ("GET_GOLD", 200)],
]


def reference(bundle, name):
    return {"bundle": bundle, "assetName": name, "m_guid": ""}


def write_json(path, value):
    with open(path, "w", encoding="utf-8") as f:
        json.dump(value, f, indent=2, ensure_ascii=False)
        f.write("\n")


# ---- Icon meshes: flat shapes in -1..1, facing the camera ----

def polygon(points):
    """A convex outline as a triangle fan around its centre."""
    vertices = [0.0, 0.0, 0.0]
    for x, y in points:
        vertices += [x, y, 0.0]
    indices = []
    n = len(points)
    for i in range(n):
        indices += [0, 1 + (i + 1) % n, 1 + i]
    return vertices, indices


def merge(*parts):
    vertices, indices = [], []
    for v, i in parts:
        base = len(vertices) // 3
        vertices += v
        indices += [base + k for k in i]
    return vertices, indices


def circle(r=0.9, n=32, cx=0.0, cy=0.0):
    return polygon([(cx + r * math.sin(2 * math.pi * i / n), cy + r * math.cos(2 * math.pi * i / n)) for i in range(n)])


def rect(x0, y0, x1, y1):
    return polygon([(x0, y0), (x0, y1), (x1, y1), (x1, y0)])


SHAPES = {
    "disc": lambda: circle(),
    "gem": lambda: polygon([(0, 0.95), (0.7, 0.35), (0.45, -0.9), (-0.45, -0.9), (-0.7, 0.35)]),
    "heart": lambda: merge(circle(0.45, 20, -0.4, 0.3), circle(0.45, 20, 0.4, 0.3),
                           polygon([(-0.83, 0.18), (0.83, 0.18), (0, -0.9)])),
    "cross": lambda: merge(rect(-0.28, -0.85, 0.28, 0.85), rect(-0.85, -0.28, 0.85, 0.28)),
    "arrow": lambda: merge(polygon([(0, 0.95), (0.8, 0.1), (-0.8, 0.1)]), rect(-0.32, -0.9, 0.32, 0.12)),
    "battery": lambda: merge(rect(-0.5, -0.9, 0.5, 0.75), rect(-0.22, 0.75, 0.22, 0.95)),
    "shield": lambda: polygon([(0, 0.95), (0.8, 0.65), (0.7, -0.2), (0, -0.95), (-0.7, -0.2), (-0.8, 0.65)]),
    "infinity": lambda: merge(circle(0.42, 20, -0.45, 0), circle(0.42, 20, 0.45, 0)),
}


def write_icon(name, shape, rgb):
    """An icon template: one mesh renderer of a flat shape in its own colour."""
    vertices, indices = SHAPES[shape]()
    mesh_name = "Meshes/Reward Icon " + shape.capitalize()
    material_name = "Materials/Reward Icon " + name
    content.write_asset(os.path.join(RESOURCES, mesh_name + ".asset"),
                        content.asset("engine::Mesh", os.path.basename(mesh_name),
                                      content.mesh(vertices, [content.sub_mesh(indices)])))
    content.write_asset(os.path.join(RESOURCES, material_name + ".asset"),
                        content.asset("engine::Material", os.path.basename(material_name),
                                      content.material("UnlitColor", colors={"_Color": content.color(*rgb)})))
    root = {
        "fileID": 1, "name": "Reward Icon " + name, "active": True,
        "transform": {"fileID": 2, "localPosition": content.v3(0, 0, 0), "localScale": content.v3(1, 1, 1)},
        "components": [{"fileID": 3, "type": "engine::MeshRenderer", "enabled": True, "data": {
            "sharedMaterials": [content.resource(material_name)], "mesh": content.resource(mesh_name)}}],
        "children": [],
    }
    write_json(os.path.join(MENUS, "Reward Icon " + name + ".json"),
               {"type": "engine::ObjectTemplate", "name": "Reward Icon " + name, "data": {"root": root}})
    return reference(MENUS_BUNDLE, "Reward Icon " + name)


# ---- Lock and check sprites ----

def png(width, height, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def lock_alpha(u, v):
    body = abs(u) < 0.55 and -0.8 < v < 0.1
    hole = math.hypot(u, v + 0.3) < 0.12
    r = math.hypot(u, v - 0.15)
    shackle = 0.28 < r < 0.42 and v > 0.1
    return 1.0 if (body and not hole) or shackle else 0.0


def check_alpha(u, v):
    d = min(segment_distance(u, v, -0.7, 0.0, -0.2, -0.55), segment_distance(u, v, -0.2, -0.55, 0.75, 0.6))
    return max(0.0, min(1.0, (0.16 - d) * ICON_SIZE / 2))


def write_icon_sprite(name, alpha):
    n, rows = ICON_SIZE, []
    for y in range(n):
        row = []
        for x in range(n):
            u, v = (x + 0.5) / n * 2 - 1, 1 - (y + 0.5) / n * 2
            row += [255, 255, 255, round(alpha(u, v) * 255)]
        rows.append(row)
    path = os.path.join(RESOURCES, name + ".png")
    with open(path, "wb") as f:
        f.write(png(n, n, rows))
    content.write_texture_settings(path)
    content.write_asset(os.path.join(RESOURCES, name + ".asset"),
                        content.asset("engine::Sprite", os.path.basename(name),
                                      content.sprite(name, pixels_per_unit=n)))
    return content.resource(name)


# ---- Texts ----

def add_texts(entries):
    """Adds or replaces (key, English, Chinese) in the translation table."""
    path = os.path.join(SETTINGS, "Translation System Settings.json")
    with open(path, encoding="utf-8") as f:
        settings = json.load(f)
    table = settings["data"]["translations"][0]
    keys = table["translationKeys"]
    for key, english, chinese in entries:
        if key not in keys:
            keys.append(key)
            for language in table["languages"]:
                language["strings"].append("")
        index = keys.index(key)
        for language in table["languages"]:
            language["strings"][index] = chinese if language["supportedLanguage"] == 5 else english
    # The editor modes' keys close the table, after the shared texts.
    order = sorted(range(len(keys)), key=lambda i: keys[i].startswith("EditorMode_"))
    table["translationKeys"] = [keys[i] for i in order]
    for language in table["languages"]:
        language["strings"] = [language["strings"][i] for i in order]
    write_json(path, settings)


# ---- The daily rewards ----

def reward(kind, value):
    return {"unlockType": KIND_NUMBER[kind], "value": value}


def daily_rewards(icons):
    missions = [{"missionName": name, "description": {"key": key},
                 "requirements": [{"saveValueName": value, "amount": amount} for value, amount in requirements],
                 "rewards": [reward(k, v) for k, v in rewards]}
                for name, key, _, _, requirements, rewards in MISSIONS]
    infos = [{"unlockType": KIND_NUMBER["GET_GOLD"], "validNames": ["coin", "gold"], "iconObject": icons["Gold"]},
             {"unlockType": KIND_NUMBER["GET_ENERGY"], "validNames": ["energy", "battery"], "iconObject": icons["Energy"]},
             {"unlockType": KIND_NUMBER["GET_SHIELD_ITEM"], "validNames": ["shield"], "iconObject": icons["Shield"]},
             {"unlockType": KIND_NUMBER["GET_REVIALITEM"], "validNames": ["revival"], "iconObject": icons["Revival"]},
             {"unlockType": KIND_NUMBER["GET_CRYSTAL"], "validNames": ["crystal"], "iconObject": icons["Crystal"]}]
    return {"type": "vurn::RewardsManager", "name": "Daily Rewards Settings", "data": {
        "days": [{"day": "Day %d" % (i + 1), "rewards": [reward(k, v) for k, v in rewards]}
                 for i, rewards in enumerate(DAYS)],
        "missions": missions,
        # The release calendar starts at the tour's first day; its one release is the built-in song.
        "trackReleaseCalendars": [{"startDate": 0, "defaultDaysPerTrack": 7, "trackReleases": [
            {"track": {"unlockType": 0, "index": 0, "trackIdOverride": 0}, "daysAvailable": 0}]}],
        "unlockTypeInfos": infos,
    }}


def update_build_settings(icons, lock, check):
    path = os.path.join(SETTINGS, "Build Settings.json")
    with open(path, encoding="utf-8") as f:
        build = json.load(f)
    reward_settings = {field: {"iconColor": content.color(*rgb), "icon3d": icons[name],
                               "itemAmountFormat": {"key": key}, "otherRewardName": fixed}
                       for field, _, name, _, rgb, key, _, _, fixed in REWARDS}
    medal_outline = [content.resource("Sprites/Medal Backing")] * 3
    medal_filled = [content.resource("Sprites/Medal Filled %d" % i) for i in range(3)]
    for part in build["data"]["root"]["components"]:
        if part["type"] != "vurn::BuildSettingsTour":
            continue
        part["data"].update({
            "dailyRewardsSettings": reference(SETTINGS_BUNDLE, "Daily Rewards Settings"),
            "levelupUnlockManagerTemplate": reference(SETTINGS_BUNDLE, "Level Up Unlock Manager"),
            "rewardSettingTypes": reward_settings,
            "mailRewardIcons": {field: icons[name] for field, name in MAIL_ICONS.items()},
            "goldRewardBase": 10,
            "goldRewardEveryMedal": 5,
            "goldMultiplierForDifficulty": [1.0, 1.25, 1.75, 2.5],
            "goldRewardEveryCareerSet": 200,
            "disc3dIcon": reference(MENUS_BUNDLE, "CD Object"),
            "tourMedalOutlineSprites": medal_outline,
            "menuOutlineSprites": medal_outline,
            "menuFilledSprites": medal_filled,
            "difficultyContentColours": [content.color(1, 1, 1), content.color(1, 1, 1), content.color(1, 1, 1)],
            "unlockLevelConditionColorUnlocked": content.color(0.35, 0.9, 0.45),
            "unlockLevelConditionColorLocked": content.color(1, 1, 1),
            "unlockWithCoinConditionColorUnlocked": content.color(0.35, 0.9, 0.45),
            "unlockWithCoinConditionColorLocked": content.color(1, 1, 1),
            "lockIcon": lock,
            "checkIcon": check,
        })
    write_json(path, build)


def main():
    icons = {}
    for _, _, name, shape, rgb, _, _, _, _ in REWARDS:
        icons[name] = write_icon(name, shape, rgb)
    for name, shape, rgb in EXTRA_ICONS:
        icons[name] = write_icon(name, shape, rgb)
    lock = write_icon_sprite("Sprites/Lock Icon", lock_alpha)
    check = write_icon_sprite("Sprites/Check Icon", check_alpha)
    write_json(os.path.join(SETTINGS, "Daily Rewards Settings.json"), daily_rewards(icons))
    update_build_settings(icons, lock, check)
    add_texts([(key, english, chinese) for _, _, _, _, _, key, english, chinese, _ in REWARDS] +
              [(key, english, chinese) for _, key, english, chinese, _, _ in MISSIONS])


if __name__ == "__main__":
    main()
