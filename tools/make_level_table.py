#!/usr/bin/env python3
"""Writes the level table template into assets/tour/settings_b: for each
player level the crystals it takes to reach the next one and what reaching it
grants. Only level 1 unlocks a track (the built-in song heads the level-up
list and is free); level 1 grants no extra health, so plays keep their results.
Every permanent increase and one-time gift is granted on some level; no level
grants gold or crystals.

Run from the repository root: python3 tools/make_level_table.py
"""

import json
import os

OUTPUT = os.path.join("assets", "tour", "settings_b", "Level Up Unlock Manager.json")

FIELDS = ["increaseMaxHp", "increaseRevialHp", "increaseGoldBonus", "energyAmount", "revialItemAmount",
          "shieldItemAmount"]
AMOUNT_FIELD = {
    "INCREASE_MAXHP": "increaseMaxHp",
    "INCREASE_REVIAL_HP": "increaseRevialHp",
    "INCREASE_CRYSTAL_BONUS": "increaseGoldBonus",
    "GET_ENERGY": "energyAmount",
    "GET_REVIALITEM": "revialItemAmount",
    "GET_SHIELD_ITEM": "shieldItemAmount",
}

# (crystals to the next level, [(kind, amount or track cost)])
LEVELS = [
    (1, [("NEW_TRACK", 0), ("GET_ENERGY", 2)]),
    (20, [("INCREASE_MAXHP", 20)]),
    (40, [("GET_SHIELD_ITEM", 1), ("GET_ENERGY", 3)]),
    (60, [("INCREASE_REVIAL_HP", 25)]),
    (90, [("GET_REVIALITEM", 1)]),
    (120, [("INCREASE_CRYSTAL_BONUS", 5)]),
    (160, [("INCREASE_MAXHP", 20), ("GET_SHIELD_ITEM", 2)]),
    (200, [("GET_ENERGY", 5)]),
    (250, [("INCREASE_REVIAL_HP", 25), ("GET_REVIALITEM", 1)]),
    (300, [("INCREASE_CRYSTAL_BONUS", 5), ("INCREASE_MAXHP", 20)]),
    (360, [("GET_SHIELD_ITEM", 3), ("GET_ENERGY", 5)]),
]


# The unlock kinds are stored by their number.
KIND_NUMBER = {"NEW_TRACK": 0, "INCREASE_MAXHP": 1, "INCREASE_REVIAL_HP": 2, "INCREASE_CRYSTAL_BONUS": 3,
               "GET_ENERGY": 4, "GET_REVIALITEM": 5, "GET_SHIELD_ITEM": 6, "GET_GOLD": 7, "GET_CRYSTAL": 8}


def setting(kind, value):
    entry = {"unlockType": KIND_NUMBER[kind], "newTrackCoinCost": value if kind == "NEW_TRACK" else 0}
    for field in FIELDS:
        entry[field] = value if AMOUNT_FIELD.get(kind) == field else 0
    return entry


def template():
    levels = [{"level": number, "levelUpNeedCrystal": need, "settings": [setting(k, v) for k, v in grants]}
              for number, (need, grants) in enumerate(LEVELS, start=1)]
    return {
        "type": "engine::ObjectTemplate",
        "name": "Level Up Unlock Manager",
        "data": {"root": {"fileID": 1, "name": "Level Up Unlock Manager", "active": True, "components": [
            {"fileID": 2, "type": "vurn::LevelUpUnlockManager", "enabled": True,
             "data": {"unlockSettings": levels}}], "children": []}},
    }


def main():
    with open(OUTPUT, "w", encoding="utf-8") as f:
        json.dump(template(), f, indent=2)
        f.write("\n")


if __name__ == "__main__":
    main()
