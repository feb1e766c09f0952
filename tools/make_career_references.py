#!/usr/bin/env python3
"""Writes the career set lists into assets/tour/settings_b and names them in
"Career References": two set lists over the level-up tracks that exist (the
built-in song is the only one, so each list has one section), unlocked by medals
on the first difficulty, with at most three requirements each (three
medal-awarded sounds exist); their titles and requirement texts in English and
Chinese.

Run from the repository root: python3 tools/make_career_references.py
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_tour_settings import add_texts, write_json  # noqa: E402

SETTINGS = os.path.join("assets", "tour", "settings_b")
BUNDLE = "tour/settings_b"
COMPLETE, STREAK, SCORE, FULL_COMBO, PERCENTAGE = 0, 1, 2, 3, 4

# (id, title key, English, Chinese, difficulty indices, medals on difficulty 0, difficulty rating,
#  [(gold, key, English, Chinese, [(type, value)])])
SET_LISTS = [
    (1, "SetList_FirstSteps", "First Steps", "初次登台", [0, 1], 3, 1, [
        (50, "SetListReq_Complete", "Complete the set", "完成整套曲目", [(COMPLETE, 0)]),
        (100, "SetListReq_Streak", "Reach a streak of {0}", "达到 {0} 连击", [(STREAK, 30)]),
    ]),
    (2, "SetList_NightShift", "Night Shift", "夜班", [1, 2], 6, 3, [
        (80, "SetListReq_Complete", "Complete the set", "完成整套曲目", [(COMPLETE, 0)]),
        (120, "SetListReq_Percentage", "Reach {0}% completion", "完成度达到 {0}%", [(PERCENTAGE, 100)]),
        (200, "SetListReq_FullCombo", "Full combo", "全连击", [(FULL_COMBO, 0)]),
    ]),
]


def set_list(entry):
    list_id, key, _, _, difficulties, medals, rating, rewards = entry
    return {"type": "vurn::SetList", "name": "Set List %02d" % list_id, "data": {
        "setListId": list_id,
        "title": {"key": key},
        "allowedTrackInfoIndices": [0],
        "unlockRequirements": [{"type": 0, "amount": medals}],
        "sections": [{"allowedCheckpoints": difficulties}],
        "requirementsAndRewards": [
            {"gold": gold, "requirement": {"translation": {"key": text},
                                           "requirements": [{"type": t, "value": v} for t, v in subs]}}
            for gold, text, _, _, subs in rewards],
        "difficulty": rating,
    }}


def main():
    texts = []
    for entry in SET_LISTS:
        document = set_list(entry)
        write_json(os.path.join(SETTINGS, document["name"] + ".json"), document)
        texts.append((entry[1], entry[2], entry[3]))
        texts += [(key, english, chinese) for _, key, english, chinese, _ in entry[7]]
    references = {"type": "vurn::References", "name": "Career References", "data": {
        "setLists": [{"bundle": BUNDLE, "assetName": "Set List %02d" % entry[0], "m_guid": ""} for entry in SET_LISTS],
        "setListIdSaveOrder": [],
        "difficultyFillMaxAmount": 5,
    }}
    write_json(os.path.join(SETTINGS, "Career References.json"), references)
    unique = []
    for text in texts:
        if text[0] not in [t[0] for t in unique]:
            unique.append(text)
    add_texts(unique)


if __name__ == "__main__":
    main()
