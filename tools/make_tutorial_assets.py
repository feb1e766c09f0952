#!/usr/bin/env python3
"""Writes the menu hints overlay (dimming layer, hint texts, spotlight settings, intro popups), the
tutorial hand's animator and the track preview camera into assets/resources."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import content  # noqa: E402
from content import component, ids, v2, v3  # noqa: E402,F401

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "resources")


plain = content.node
rect = content.rect_node


def ref(thing):
    return {"fileID": thing["fileID"]}


def text(name, value, position=(0, 0, 0), size=(900, 160), active=True):
    label = component("engine::Text", {"text": value, "fontSize": 42, "alignment": 4,
                                       "color": {"r": 1, "g": 1, "b": 1, "a": 1}, "raycastTarget": False})
    return rect(name, [label], size=size, position=position, active=active), label


# Hint texts, element i shown while hint i + 1 is the current one (English; translations come later).
HINT_TEXTS = [
    ("CareerMode", "Career mode lives here: tap to open it."),
    ("OpenLevelUpMenu", "You levelled up! Tap here to see what you unlocked."),
    ("Upgrade", "Tap Upgrade to spend your level-up."),
    ("Shield", "Turn on a shield: it saves you from one miss."),
    ("CareerBlank", ""),
    ("UpgradeOnCompleteMenu", ""),
    ("CareerPerformMix", "Perform a mix to move up in your career."),
]

# (hint value, spotlight radius, delay, duration, half width, half height)
MASK_SETTINGS = [
    (1, 24, 0.3, 0.6, 70, 50),
    (2, 20, 0.3, 0.6, 60, 60),
    (3, 24, 0.3, 0.6, 140, 45),
    (4, 20, 0.4, 0.6, 60, 60),
    (5, 0, 1.0, 0.6, 0, 0),
    (7, 24, 0.3, 0.6, 160, 55),
]


def popup(name, title, message):
    title_node, title_label = text("Title", title, position=(0, 150, 0), size=(700, 80))
    message_node, message_label = text("Message", message, position=(0, 20, 0), size=(700, 180))
    confirm_button = component("engine::Button", {})
    confirm_label, _ = text("Label", "Let's go!", size=(300, 80))
    confirm = rect("Confirm", [component("engine::Image", {}), confirm_button], [confirm_label], size=(300, 90),
                   position=(0, -140, 0))
    close_button = component("engine::Button", {})
    close_label, _ = text("Label", "Later", size=(200, 60))
    close = rect("Close", [component("engine::Image", {}), close_button], [close_label], size=(200, 70),
                 position=(250, 200, 0))
    mover = rect("Mover", [component("engine::Image", {"color": {"r": 0.1, "g": 0.1, "b": 0.16, "a": 0.95}})],
                 [title_node, message_node, confirm, close], size=(800, 520))
    menu = component("vurn::TutorialPopupMenu", {"mover": {"fileID": mover["transform"]["fileID"]},
                                                 "title": ref(title_label), "message": ref(message_label),
                                                 "confirmButton": ref(confirm_button),
                                                 "closeButton": ref(close_button)})
    return rect(name, [menu], [mover], anchor_min=(0, 0), anchor_max=(1, 1), active=False), menu


def hints_template():
    texts = []
    for i, (hint, value) in enumerate(HINT_TEXTS):
        node, _ = text("Hint " + hint, value, position=(0, -300, 0), active=False)
        texts.append(node)
    career, career_menu = popup("Career Intro", "Career", "Play mixes, earn fans and climb the ranks.")
    upgrade, upgrade_menu = popup("Upgrade Intro", "Level up", "A new level unlocks new tracks and items.")
    mask_image = component("engine::Image", {"color": {"r": 0, "g": 0, "b": 0, "a": 0.6}, "raycastTarget": True})
    settings = [{"hintType": h, "radius": r, "delay": d, "duration": t, "extraSize": v2(w, hh)}
                for h, r, d, t, w, hh in MASK_SETTINGS]
    manager = component("vurn::UITutorialManager", {
        "tutorialMask": ref(mask_image),
        "tutorialHintTextList": [ref(node) for node in texts],
        "hintMaskSettings": settings,
        "careerIntroPanel": ref(career_menu),
        "upgradeIntroPanel": ref(upgrade_menu),
    })
    overlay = rect("Tutorial Mask", [mask_image, manager], texts, anchor_min=(0, 0), anchor_max=(1, 1))
    root = rect("Tutorial Hints", [], [overlay, career, upgrade], anchor_min=(0, 0), anchor_max=(1, 1))
    return {"type": "engine::ObjectTemplate", "name": "Tutorial Hints", "data": {"root": root}}


def hand_clip(name, scale, turn):
    curves = [{"path": "Hand", "type": "Transform", "property": "localScale." + axis,
               "curve": {"keys": [{"time": 0, "value": scale}]}} for axis in ("x", "y")]
    if turn:
        curves.append({"path": "", "type": "Transform", "property": "localEulerAngles.z",
                       "curve": {"keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": turn}]}})
    return {"name": name, "clip": {"frameRate": 60, "wrapMode": 2, "curves": curves}}


def hand_controller():
    states = [("Rest", 1.0, 0), ("Grab", 0.85, 0), ("SpinPositive", 0.85, -90), ("SpinNegative", 0.85, 90)]
    transitions = [{"destination": name, "duration": 0.1, "canTransitionToSelf": False,
                    "conditions": [{"mode": 4, "parameter": "State", "threshold": value}]}
                   for value, (name, _, _) in enumerate(states)]
    return {"type": "engine::AnimatorController", "name": "Tutorial Hand",
            "data": {"parameters": [{"name": "State", "type": 1}],
                     "clips": [hand_clip(name, scale, turn) for name, scale, turn in states],
                     "layers": [{"name": "Base Layer", "defaultWeight": 1.0, "defaultState": "Rest",
                                 "states": [{"name": name, "clip": name} for name, _, _ in states],
                                 "anyStateTransitions": transitions}]}}


def preview_camera_template():
    camera = component("engine::Camera", {"fieldOfView": 60})
    preview = component("vurn::TrackPreviewCamera", {"trackPreviewFOV": 60,
                                                     "trackPreviewCameraOffset": v3(0, 0.5, -1.5),
                                                     "previewCamera": ref(camera)})
    root = plain("Track Preview Camera", [camera, preview], active=False)
    return {"type": "engine::ObjectTemplate", "name": "Track Preview Camera", "data": {"root": root}}


def write_json(path, value):
    with open(path, "w", encoding="utf-8") as f:
        json.dump(value, f, indent=1)
        f.write("\n")


def main():
    write_json(os.path.join(ROOT, "Tutorial Hints.asset"), hints_template())
    write_json(os.path.join(ROOT, "Animators", "Tutorial Hand.asset"), hand_controller())
    write_json(os.path.join(ROOT, "Track Preview Camera.asset"), preview_camera_template())


if __name__ == "__main__":
    main()
