#!/usr/bin/env python3
"""Writes the level-up overlay, which the tour places in its game scene, and its animators:

- assets/resources/"Level Up Overlay.asset": the overlay (`vurn::OverlayMenu`): a full-screen canvas that dims the screen and is its own grab region, the strip's
  level items and upgrade items containers, the continue prompt, and the inactive templates of the level item
  (`vurn::LevelItem`) and of one upgrade item per kind (raised values 1 to 3, inventory items 4 to 6 with
  their double button, the track 0 with its song button group);
- assets/resources/Animators/"Level Up Overlay.asset": the overlay's states and parameters. Its clips drive
  `transitionToNextLevel` (0 to 1 while "MoveToNextLevel", held at 1 until the next level) and
  `blockRewards` (while the claim is anticipated and the strip moves); "AnticipateNextLevel" and
  "ExitState" carry `vurn::OverlayMenuAnimationStateBehaviour`. A run of levels goes AnimateIn ->
  AnticipateNextLevel -> MoveToNextLevel -> WaitForUpgradeItemConfirmation -> AutoAdvance -> ... and, after
  the last, "ShowContinue" -> WaitForNextStep, where the continue prompt pulses; AnimateOut -> ExitState;
- assets/resources/Animators/"Level Up Item.asset": "Locked", "Unlocked", and "BecomeUnlocked" ending in
  "FinishedUnlocking".

Authored for a 1080 x 1920 screen. Run from the repository root: python3 tools/make_level_up_overlay.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import content  # noqa: E402
from content import component, rect_node  # noqa: E402
import make_song_buttons  # noqa: E402

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
OVERLAY = os.path.join(ASSETS, "resources", "Level Up Overlay.asset")
ANIMATORS = os.path.join(ASSETS, "resources", "Animators")

WHITE = content.color(1, 1, 1)
DIM = content.color(0.02, 0.02, 0.08, 0.8)
BADGE = content.color(0.2, 0.45, 0.9)
CARD = content.color(0.14, 0.16, 0.3)
GOLD = content.color(0.95, 0.75, 0.2)
STRETCH = {"anchor_min": (0, 0), "anchor_max": (1, 1)}
CENTER = 514
DISTANCE_PER_LEVEL = 320
FRICTION = 0.05
# Seconds of the steps of one level.
ANTICIPATE, MOVE, ADVANCE, FADE = 0.3, 0.6, 0.3, 0.35
PROMPT = "Screen Container/Continue"

INCREASING = [(1, "IntParamHP"), (2, "IntParamPlusPercentage"), (3, "IntParamPlusPercentage")]
INVENTORY = [(4, "IntParam"), (5, "IntParam"), (6, "IntParam")]


def ref(thing):
    return {"fileID": thing["fileID"]}


def transform_ref(node):
    return {"fileID": node["transform"]["fileID"]}


def label(name, value, size, font_size=40, color=WHITE, position=(0, 0, 0), active=True):
    text = component("engine::RichTextUI", {"text": value, "fontSize": font_size, "color": color,
                                            "raycastTarget": False, "alignment": CENTER})
    return rect_node(name, [text], size=size, position=position, active=active), text


def translated(name, key, size, font_size, position):
    node, text = label(name, "", size, font_size, position=position)
    words = component("vurn::TranslatedRichTextUI", {"text": ref(text), "translation": {"key": key},
                                                     "paramType": 1})
    node["components"].append(words)
    return node, words


def image(name, color, size, position=(0, 0, 0), raycast=False, extra=()):
    picture = component("engine::Image", {"color": color, "raycastTarget": raycast})
    return rect_node(name, [picture, *extra], size=size, position=position), picture


def keys(*points):
    return {"keys": [{"time": t, "value": v, "inTangent": 0.0, "outTangent": 0.0} for t, v in points]}


def curve(path, kind, prop, *points):
    return {"path": path, "type": kind, "property": prop, "curve": keys(*points)}


def clip(name, curves, loop=False):
    return {"name": name, "clip": {"frameRate": 60, "wrapMode": 2 if loop else 1, "curves": curves}}


def after(destination):
    return {"destination": destination, "hasExitTime": True, "exitTime": 1.0, "duration": 0.0}


def when(parameter, destination, on=True):
    return {"destination": destination, "duration": 0.0, "conditions": [{"mode": 0 if on else 1,
                                                                          "parameter": parameter}]}


def overlay_controller():
    def strip(transition, block, alpha=1.0, seconds=0.0):
        end = seconds or 1.0
        return [curve("", "vurn::OverlayMenu", "transitionToNextLevel", *transition),
                curve("", "vurn::OverlayMenu", "blockRewards", (0, block), (end, block)),
                curve("", "engine::CanvasGroup", "alpha", (0, alpha), (end, alpha))]

    behaviour = [{"type": "vurn::OverlayMenuAnimationStateBehaviour", "data": {}}]
    # The continue prompt grows in and pulses only while waiting for the next step.
    hidden = [curve(PROMPT, "Transform", "localScale." + axis, (0, 0), (1, 0)) for axis in ("x", "y")]
    clips = [
        clip("Off", [curve("", "engine::CanvasGroup", "alpha", (0, 0), (1, 0))] + hidden, loop=True),
        clip("AnimateIn", [curve("", "engine::CanvasGroup", "alpha", (0, 0), (FADE, 1)),
                           curve("", "vurn::OverlayMenu", "transitionToNextLevel", (0, 0), (FADE, 0))] + hidden),
        clip("Anticipate", strip([(0, 0), (ANTICIPATE, 0)], 1, seconds=ANTICIPATE) + hidden),
        clip("Move", strip([(0, 0), (MOVE, 1)], 1, seconds=MOVE) + hidden),
        clip("Hold", strip([(0, 1), (1, 1)], 0) + hidden, loop=True),
        clip("Advance", strip([(0, 1), (ADVANCE, 1)], 0, seconds=ADVANCE) + hidden),
        clip("AnimateOut", [curve("", "engine::CanvasGroup", "alpha", (0, 1), (FADE, 0))] + hidden),
        clip("Prompt", strip([(0, 1), (0.3, 1)], 0, seconds=0.3) +
             [curve(PROMPT, "Transform", "localScale." + axis, (0, 0), (0.3, 1)) for axis in ("x", "y")]),
    ]
    base = [
        {"name": "Off", "clip": "Off"},
        {"name": "AnimateIn", "clip": "AnimateIn", "transitions": [after("AnticipateNextLevel")]},
        {"name": "WaitForCrystals", "clip": "Off"},
        {"name": "AnticipateNextLevel", "clip": "Anticipate", "behaviours": behaviour,
         "transitions": [{"destination": "MoveToNextLevel", "hasExitTime": True, "exitTime": 1.0, "duration": 0.0,
                          "conditions": [{"mode": 0, "parameter": "LevelUpConfirm"}]},
                         when("LevelUpFailed", "LevelUpFailure")]},
        {"name": "MoveToNextLevel", "clip": "Move", "transitions": [after("WaitForUpgradeItemConfirmation")]},
        {"name": "WaitForUpgradeItemConfirmation", "clip": "Hold",
         "transitions": [when("ShowContinue", "WaitForNextStep")]},
        {"name": "AutoAdvance", "clip": "Advance", "transitions": [after("AnticipateNextLevel")]},
        {"name": "LevelUpFailure", "clip": "Advance", "transitions": [after("WaitForUpgradeItemConfirmation")]},
        {"name": "WaitForNextStep", "clip": "Prompt"},
        {"name": "AnimateOut", "clip": "AnimateOut", "transitions": [after("ExitState")]},
        {"name": "ExitState", "clip": "Off", "behaviours": behaviour},
    ]
    # The overlay resets this layer to "Off" at each start; the prompt itself pulses in "WaitForNextStep".
    prompt = [{"name": "Off", "clip": ""}]
    return {"type": "engine::AnimatorController", "name": "Level Up Overlay",
            "data": {"parameters": [{"name": "LevelUpConfirm", "type": 3}, {"name": "LevelUpFailed", "type": 3},
                                    {"name": "ShowContinue", "type": 2}],
                     "clips": clips,
                     "layers": [{"name": "Base Layer", "defaultWeight": 1.0, "defaultState": "Off", "states": base},
                                {"name": "Continue", "defaultWeight": 1.0, "defaultState": "Off",
                                 "states": prompt}]}}


def item_controller():
    def look(alpha, scale):
        return [curve("", "engine::CanvasGroup", "alpha", *alpha)] + [
            curve("", "Transform", "localScale." + axis, *scale) for axis in ("x", "y")]

    clips = [clip("Locked", look([(0, 0.45), (1, 0.45)], [(0, 0.85), (1, 0.85)]), loop=True),
             clip("Unlocked", look([(0, 1), (1, 1)], [(0, 1), (1, 1)]), loop=True),
             clip("BecomeUnlocked", look([(0, 0.45), (0.2, 1), (0.5, 1)], [(0, 0.85), (0.25, 1.2), (0.5, 1)]))]
    states = [{"name": "Locked", "clip": "Locked"}, {"name": "Unlocked", "clip": "Unlocked"},
              {"name": "BecomeUnlocked", "clip": "BecomeUnlocked", "transitions": [after("FinishedUnlocking")]},
              {"name": "FinishedUnlocking", "clip": "Unlocked"}]
    return {"type": "engine::AnimatorController", "name": "Level Up Item",
            "data": {"clips": clips, "layers": [{"name": "Base Layer", "defaultWeight": 1.0,
                                                 "defaultState": "Locked", "states": states}]}}


def item_animator():
    return component("engine::Animator", {"controller": "Animators/Level Up Item", "updateMode": 2})


def level_item():
    backing, _ = image("Badge", BADGE, (200, 200))
    number, text = label("Level", "00", (200, 160), 110)
    item = component("vurn::LevelItem", {"levelText": ref(text)})
    return rect_node("Level Item Template", [component("engine::CanvasGroup", {}), item_animator(), item],
                     [backing, number], size=(220, 220), active=False), item


def upgrade_card(name, kind, fields, children, icon=True):
    card, _ = image("Card", CARD, (260, 360))
    title_node, title = translated("Type Title", "IntParam", (240, 60), 34, (0, 130, 0))
    nodes = [card, title_node]
    if icon:
        raw = component("engine::RawImage", {"color": WHITE, "raycastTarget": False})
        setter = component("vurn::SetRawImageFromRenderTexture", {"rawImage": ref(raw)})
        icon_node = rect_node("Icon", [raw, setter], size=(200, 200), position=(0, 20, 0))
        nodes.append(icon_node)
        fields["imageSetter"] = ref(setter)
    group = component("engine::CanvasGroup", {})
    fields.update({"typeTitle": ref(title), "canvasGroup": ref(group)})
    item = component(kind, fields)
    return rect_node(name, [group, item_animator(), item], nodes + children, size=(260, 360), active=False), item


def upgrade_items():
    templates = []
    for unlock_type, key in INCREASING:
        old_node, old = translated("Base Value", key, (130, 60), 40, (-70, -120, 0))
        new_node, new = translated("New Value", key, (130, 60), 44, (70, -120, 0))
        templates.append(upgrade_card("Upgrade Increasing %d" % unlock_type, "vurn::UpgradeItem_IncreasingValue",
                                      {"unlockType": unlock_type, "baseValue": ref(old), "newValue": ref(new)},
                                      [old_node, new_node]))
    for unlock_type, key in INVENTORY:
        value_node, value = translated("Value", key, (260, 60), 48, (0, -120, 0))
        press = component("engine::Button", {})
        double_node, _ = image("Double Reward Button", GOLD, (220, 80), raycast=True, extra=[press])
        double_label, _ = label("Label", "x2", (200, 70), 44)
        double_node["children"].append(double_label)
        buttons_group = component("engine::CanvasGroup", {"alpha": 0.0})
        buttons = rect_node("Buttons", [buttons_group], [double_node], size=(220, 80), position=(0, -230, 0),
                            active=False)
        node, item = upgrade_card("Upgrade Inventory %d" % unlock_type, "vurn::UpgradeItem_InventoryItem",
                                  {"unlockType": unlock_type, "doubleRewardButton": ref(press), "value": ref(value),
                                   "buttonsContainer": ref(buttons), "buttonsCanvasGroup": ref(buttons_group)},
                                  [value_node, buttons])
        templates.append((node, item))
    title_node, title = label("Track Title", "", (280, 60), 36, position=(0, -120, 0))
    # The track's own button group, shown with the item's buttons.
    song_group = make_song_buttons.song_buttons()["data"]["root"]
    song_group["transform"]["rect"]["anchoredPosition"] = content.v3(0, -60, 0)
    song_buttons = next(c for c in song_group["components"] if c["type"] == "vurn::SongInteractButtons")
    buttons_group = component("engine::CanvasGroup", {"alpha": 0.0})
    buttons = rect_node("Buttons", [buttons_group], [song_group], size=(260, 200), position=(0, -280, 0),
                        active=False)
    templates.append(upgrade_card("Upgrade Track", "vurn::UpgradeItem_Track",
                                  {"trackTitle": ref(title), "songInteractButtons": ref(song_buttons),
                                   "buttonsContainer": ref(buttons), "buttonsCanvasGroup": ref(buttons_group)},
                                  [title_node, buttons]))
    return templates


def overlay():
    level_template, level = level_item()
    upgrades = upgrade_items()
    levels = rect_node("Level Items", [], [], size=(0, 240), position=(0, 420, 0), anchor_min=(0, 0.5),
                       anchor_max=(1, 0.5))
    upgrade_container = rect_node("Upgrade Items", [], [], size=(0, 400), position=(0, -60, 0), anchor_min=(0, 0.5),
                                  anchor_max=(1, 0.5))
    arrow, _ = image("Arrow", WHITE, (160, 24))
    prompt = rect_node("Continue", [], [arrow], size=(300, 100), position=(0, -520, 0))
    templates = rect_node("Templates", [], [level_template] + [node for node, _ in upgrades], size=(0, 0),
                          active=False)
    screen = rect_node("Screen Container", [], [levels, upgrade_container, prompt, templates], **STRETCH)
    animator = component("engine::Animator", {"controller": "Animators/Level Up Overlay", "updateMode": 2})
    menu = component("vurn::OverlayMenu", {
        "distancePerLevel": DISTANCE_PER_LEVEL, "friction": FRICTION,
        "levelItemTemplate": ref(level), "upgradeItemTemplates": [ref(item) for _, item in upgrades],
        "levelItemsContainer": transform_ref(levels), "upgradeItemsContainer": transform_ref(upgrade_container),
        "screenContainer": transform_ref(screen), "animator": ref(animator)})
    return rect_node("Level Up Overlay", [
        component("engine::Canvas", {"renderMode": 0, "overrideSorting": True, "sortingOrder": 450}),
        component("engine::CanvasScaler", {"uiScaleMode": 1, "referenceResolution": {"x": 1080, "y": 1920},
                                           "matchWidthOrHeight": 0.5}),
        component("engine::GraphicRaycaster", {}),
        component("engine::Image", {"color": DIM, "raycastTarget": True}),
        component("engine::CanvasGroup", {"alpha": 0.0}), animator, menu], [screen], **STRETCH)


def overlay_template():
    return content.asset("engine::ObjectTemplate", "Level Up Overlay", {"root": overlay()})


def write_controller(document):
    with open(os.path.join(ANIMATORS, document["name"] + ".asset"), "w", encoding="utf-8") as f:
        json.dump(document, f, indent=1)
        f.write("\n")


def main():
    content.write_asset(OVERLAY, overlay_template())
    write_controller(overlay_controller())
    write_controller(item_controller())


if __name__ == "__main__":
    main()
