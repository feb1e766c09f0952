#!/usr/bin/env python3
"""Writes the level reward cards, their dialogs and the medal row of track cards into assets/common/menus_b:

- "Level Rewards": a level's reward list (`vurn::UnlockRewardContents`, a horizontal row of cards) with its
  inactive card template (`vurn::UnlockItemObject`): a new track's shadow, disc cover, lock, title,
  description and play button, or another grant's shadow, 3D icon, name and old, change and new amounts
  with the change icon; its clips "NewTrackUnlockLockedState" and "NewTrackUnlockUnlockedState";
- "Level Unlock Conditions" (`vurn::LevelUnlockConditionsDisplay`): the level condition with the crystals
  still missing and the gold condition, each with its backing and lock or check icon;
- "Level Reward Header" (`vurn::LevelRewardHeader`): a level's number above its rewards;
- "Level Up Dialog" (`vurn::LevelUpDialog`) with "LevelUpIn" and "LevelUpOut", and "Item Unlocked Dialog"
  (`vurn::ItemUnlockedDialog`) with its first item row, "UnlockTrackIn" and "UnlockTrackOut";
- "Difficulty Display" (`vurn::TourDifficultyDisplay`): the backing, the medal row and the difficulty
  label, with its inactive medal template (`vurn::MedalDisplay`) in its earned and not-earned looks;

and the tour build settings' colours into assets/tour/settings_b/"Build Settings" (`vurn::BuildSettingsTour`:
the menu colours, the reward colours by group and the unlock condition backings).

Run from the repository root: python3 tools/make_reward_cards.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import content  # noqa: E402
from content import component, rect_node  # noqa: E402

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
BUNDLE = os.path.join(ASSETS, "common", "menus_b")
BUILD_SETTINGS = os.path.join(ASSETS, "tour", "settings_b", "Build Settings.json")

WHITE = content.color(1, 1, 1)
CARD = content.color(0.16, 0.18, 0.3)
PANEL = content.color(0.1, 0.11, 0.2, 0.96)
PLAY = content.color(0.3, 0.65, 0.35)
DIM = content.color(0, 0, 0, 0.6)
STRETCH = {"anchor_min": (0, 0), "anchor_max": (1, 1)}
CENTER = 514
INT, STRING = 1, 3
# The engine's text anchors: a layout group's child alignment.
UPPER_CENTER, MIDDLE_CENTER = 1, 3


def ref(thing):
    return {"fileID": thing["fileID"]}


def gradient():
    return component("vurn::GradientMeshEffect", {})


def label(name, value, size, font_size=36, position=(0, 0, 0), shaded=False, active=True):
    text = component("engine::RichTextUI", {"text": value, "fontSize": font_size, "color": WHITE,
                                            "raycastTarget": False, "alignment": CENTER})
    parts = [text] + ([gradient()] if shaded else [])
    return rect_node(name, parts, size=size, position=position, active=active), text


def translated(name, key, size, param_type=INT, font_size=36, position=(0, 0, 0), shaded=False, active=True):
    node, text = label(name, "", size, font_size, position, shaded, active)
    words = component("vurn::TranslatedRichTextUI", {"text": ref(text), "translation": {"key": key},
                                                     "paramType": param_type})
    node["components"].append(words)
    return node, words, text


def image(name, color, size=(0, 0), position=(0, 0, 0), sprite=None, shaded=False, raycast=False, active=True,
          **anchors):
    data = {"color": color, "raycastTarget": raycast}
    if sprite:
        data["sprite"] = content.resource(sprite)
    picture = component("engine::Image", data)
    effect = gradient() if shaded else None
    parts = [picture] + ([effect] if effect else [])
    return rect_node(name, parts, size=size, position=position, active=active, **anchors), picture, effect


def rendered(name, size, position=(0, 0, 0)):
    raw = component("engine::RawImage", {"color": WHITE, "raycastTarget": False})
    setter = component("vurn::SetRawImageFromRenderTexture", {"rawImage": ref(raw)})
    return rect_node(name, [raw, setter], size=size, position=position), setter, raw


def button(name, caption, size, position, color=PLAY):
    press = component("engine::Button", {})
    node, _, _ = image(name, color, size=size, position=position, raycast=True)
    node["components"].append(press)
    caption_node, caption_text = label("Label", caption, size=size, font_size=34)
    node["children"].append(caption_node)
    return node, press, caption_text


def keys(*points):
    return {"keys": [{"time": t, "value": v} for t, v in points]}


def curve(path, kind, prop, *points):
    return {"path": path, "type": kind, "property": prop, "curve": keys(*points)}


def scale_curves(path, *points):
    return [curve(path, "Transform", "localScale." + axis, *points) for axis in ("x", "y")]


def clip(name, curves, wrap=0):
    return {"name": name, "clip": {"frameRate": 60, "wrapMode": wrap, "curves": curves}}


def animation(clips):
    return component("engine::Animation", {"playAutomatically": False, "clips": clips})


# ---- The reward card and its list ----

def shadow_and_backing(name):
    """A coloured shadow a little larger than the card, behind the card's own backing."""
    shadow, _, effect = image(name + " Shadow", WHITE, size=(276, 356), position=(4, -6, 0), shaded=True)
    backing, _, _ = image(name + " Backing", CARD, **STRETCH)
    return shadow, backing, effect


def new_track_part():
    shadow, backing, shadow_effect = shadow_and_backing("Track")
    cover, cover_setter, _ = rendered("Cover", (180, 180), (0, 40, 0))
    lock, _, _ = image("Lock Icon", WHITE, size=(70, 70), position=(0, 40, 0), sprite="Sprites/Lock Icon")
    title, title_text = label("Title", "", (240, 50), 30, (0, -80, 0), shaded=True)
    description, _, description_text = translated("Description", "UnlockType_Title_NewTrack", (240, 40), 0, 26,
                                                  (0, 140, 0), shaded=True)
    play, play_press, _ = button("Play Button", "Play", (160, 56), (0, -135, 0))
    node = rect_node("New Track", [], [shadow, backing, cover, lock, description, title, play], **STRETCH)
    fields = {"newTrackItemObject": ref(node), "trackShadow": ref(shadow_effect), "trackCover": ref(cover_setter),
              "trackTitle": ref(title_text), "trackRewardDescription": ref(description_text),
              "playButton": ref(play_press)}
    return node, fields


def other_reward_part():
    shadow, backing, shadow_effect = shadow_and_backing("Item")
    icon, icon_setter, _ = rendered("Reward Icon", (140, 140), (0, 50, 0))
    name, name_text = label("Name", "", (240, 70), 28, (0, -50, 0), shaded=True)
    old, old_words, _ = translated("Old Amount", "RewardAmount_MaxHp", (100, 44), INT, 30, (-75, -125, 0), True)
    change_icon, _ = label("Change Icon", ">", (40, 44), 32, (0, -125, 0))
    new, new_words, _ = translated("Amount", "RewardAmount_MaxHp", (100, 44), INT, 30, (75, -125, 0), True)
    change, change_words, _ = translated("Change Amount", "RewardAmount_Energy", (200, 44), INT, 34,
                                         (0, -125, 0), True)
    amounts = rect_node("Amount Text Container", [], [old, change_icon, new, change], size=(240, 50))
    node = rect_node("Other Reward", [], [shadow, backing, icon, name, amounts], **STRETCH)
    fields = {"otherRewardObject": ref(node), "itemShadow": ref(shadow_effect), "rewardIcon3d": ref(icon_setter),
              "otherRewardName": ref(name_text), "oldAmountText": ref(old_words), "amountText": ref(new_words),
              "changeAmountText": ref(change_words), "changeIcon": ref(change_icon),
              "amountTextContainer": ref(amounts)}
    return node, fields


def unlock_card():
    track, track_fields = new_track_part()
    other, other_fields = other_reward_part()
    group = component("engine::CanvasGroup", {})
    # The lock shows and the cover sits back while the track is locked.
    locked = clip("NewTrackUnlockLockedState",
                  [curve("New Track/Lock Icon", "GameObject", "active", (0, 1))] +
                  scale_curves("New Track/Cover", (0, 0.85)), wrap=8)
    unlocked = clip("NewTrackUnlockUnlockedState",
                    [curve("New Track/Lock Icon", "GameObject", "active", (0, 0))] +
                    scale_curves("New Track/Cover", (0, 0.85), (0.2, 1.08), (0.3, 1.0)), wrap=8)
    player = animation([locked, unlocked])
    fields = {"canvasGroup": ref(group), "trackUnlockAnimation": ref(player)}
    fields.update(track_fields)
    fields.update(other_fields)
    card = component("vurn::UnlockItemObject", fields)
    return rect_node("Unlock Item", [group, player, card], [track, other], size=(260, 340)), card


def level_rewards():
    card_node, card = unlock_card()
    templates = rect_node("Templates", [], [card_node], active=False)
    layout = component("engine::HorizontalLayoutGroup", {"spacing": 24, "childAlignment": MIDDLE_CENTER,
                                                         "childForceExpandWidth": False,
                                                         "childForceExpandHeight": False,
                                                         "childControlWidth": False, "childControlHeight": False})
    group = component("engine::CanvasGroup", {})
    contents = component("vurn::UnlockRewardContents", {"unlockItemUITemplate": ref(card), "unlockItemStartNum": 3,
                                                        "fadeDuration": 0.08, "unlockTitleAppareTime": 0.2})
    list_node = rect_node("Content", [group, layout, contents], [], **STRETCH)
    root = rect_node("Level Rewards", [], [list_node, templates], size=(900, 380))
    return content.asset("engine::ObjectTemplate", "Level Rewards", {"root": root})


# ---- Conditions and header ----

def condition(name, key, param_type, y, icon_sprite):
    backing, _, backing_effect = image(name + " Backing", CARD, size=(560, 80), shaded=True)
    icon, icon_image, _ = image(name + " State Icon", WHITE, size=(50, 50), position=(-240, 0, 0), sprite=icon_sprite)
    text, words, text_component = translated(name + " Text", key, (440, 60), param_type, 30, (40, 0, 0))
    return backing, backing_effect, icon, icon_image, text, words, text_component, y


def level_unlock_conditions():
    lb, lb_effect, li, li_image, lt, l_words, l_text, _ = condition("Level", "ReachLevelToUnlockSong", STRING, 0,
                                                                    "Sprites/Lock Icon")
    level_texts = rect_node("Level Text Group", [], [li, lt], size=(560, 80))
    crystals, c_words, c_text = translated("Crystals Required", "RewardAmount_Crystal", (440, 60), INT, 30,
                                           (40, 0, 0))
    crystal_texts = rect_node("Crystals Text Group", [], [crystals], size=(560, 80), active=False)
    level_group = rect_node("Level Condition", [], [lb, level_texts, crystal_texts], size=(560, 80),
                            position=(0, 50, 0))
    cb, cb_effect, ci, ci_image, ct, c_cost, ct_text, _ = condition("Coin", "RewardAmount_Gold", INT, 0,
                                                                     "Sprites/Lock Icon")
    coin_group = rect_node("Coin Condition", [], [cb, ci, ct], size=(560, 80), position=(0, -50, 0))
    display = component("vurn::LevelUnlockConditionsDisplay", {
        "levelConditionGroup": ref(level_group), "coinConditionGroup": ref(coin_group),
        "levelTextGroup": ref(level_texts), "crystalsTextGroup": ref(crystal_texts),
        "levelConditionBacking": ref(lb_effect), "coinConditionBacking": ref(cb_effect),
        "levelUnlockCondition": ref(l_words), "crystalsRequiredCondition": ref(c_words),
        "coinUnlockCondition": ref(c_cost), "levelUnlockStateIcon": ref(li_image),
        "coinUnlockStateIcon": ref(ci_image), "levelTexts": [ref(l_text), ref(c_text)],
        "coinTexts": [ref(ct_text)]})
    root = rect_node("Level Unlock Conditions", [display], [level_group, coin_group], size=(600, 200))
    return content.asset("engine::ObjectTemplate", "Level Unlock Conditions", {"root": root})


def level_reward_header():
    frame, frame_image, _ = image("Current Frame", content.color(1, 0.85, 0.3), size=(130, 130), active=False)
    back, back_image, _ = image("Header Image", CARD, size=(120, 120), raycast=True)
    press = component("engine::Button", {})
    back["components"].append(press)
    number, number_text = label("Level Number", "", (110, 70), 52, (0, -8, 0))
    word, word_text = label("Level Text", "Lv", (110, 36), 24, (0, 36, 0))
    contents = rect_node("Content", [], [number, word], **STRETCH)
    header = component("vurn::LevelRewardHeader", {
        "levelNumText": ref(number_text), "levelText": ref(word_text), "headerImage": ref(back_image),
        "currentFrame": ref(frame_image), "content": {"fileID": contents["transform"]["fileID"]},
        "selectButton": ref(press)})
    root = rect_node("Level Reward Header", [header], [frame, back, contents], size=(130, 130))
    return content.asset("engine::ObjectTemplate", "Level Reward Header", {"root": root})


# ---- The older dialogs ----

def pop_clips(in_name, out_name, path, hold):
    return [clip(in_name, scale_curves(path, (0, 0), (0.2, 1.1), (0.3, 1.0))),
            clip(out_name, scale_curves(path, (0, 1.0), (hold, 1.0), (hold + 0.25, 0)))]


def level_up_dialog():
    dim, _, _ = image("Dim", DIM, **STRETCH)
    title, _, title_text = translated("Title", "LevelUp", (700, 90), INT, 56)
    banner_back, _, _ = image("Banner Backing", PANEL, size=(760, 160))
    banner = rect_node("Banner", [], [banner_back, title])
    container = rect_node("Container", [], [dim, banner], **STRETCH)
    player = animation(pop_clips("LevelUpIn", "LevelUpOut", "Container/Banner", 1.2))
    dialog = component("vurn::LevelUpDialog", {"containerObject": ref(container), "animation": ref(player),
                                               "title": ref(title_text)})
    root = rect_node("Level Up Dialog", [player, dialog], [container], **STRETCH)
    return content.asset("engine::ObjectTemplate", "Level Up Dialog", {"root": root})


def item_unlocked_dialog():
    dim, _, _ = image("Dim", DIM, **STRETCH)
    backing, backing_image, _ = image("Backing", PANEL, size=(820, 700))
    title, title_text = label("Title", "", (760, 80), 48, (0, 280, 0))
    description, description_text = label("Description", "", (760, 60), 30, (0, 210, 0))
    picture, picture_image, _ = image("Image", WHITE, size=(0, 0), active=False)
    row_text, _ = label("Item Description", "", (420, 60), 30, (-150, 0, 0))
    row_image, _, _ = image("Item Image", WHITE, size=(90, 90), position=(-330, 0, 0))
    row_button, _, row_caption = button("Item Button", "Play", (200, 70), (240, 0, 0))
    first = rect_node("Item", [component("engine::LayoutElement", {"minHeight": 110, "preferredHeight": 110})],
                      [row_text, row_image, row_button], size=(760, 110))
    layout = component("engine::VerticalLayoutGroup", {"spacing": 12, "childAlignment": UPPER_CENTER,
                                                       "childForceExpandWidth": False,
                                                       "childForceExpandHeight": False,
                                                       "childControlWidth": False, "childControlHeight": False})
    rows = rect_node("Rows", [layout], [first], size=(760, 420), position=(0, -60, 0))
    mover = rect_node("Mover", [], [backing, title, description, picture, rows])
    container = rect_node("Container", [], [dim, mover], **STRETCH)
    player = animation(pop_clips("UnlockTrackIn", "UnlockTrackOut", "Container/Mover", 0.0))
    dialog = component("vurn::ItemUnlockedDialog", {
        "containerObject": ref(container), "containerTransform": {"fileID": mover["transform"]["fileID"]},
        "image": ref(picture_image), "backing": ref(backing_image), "title": ref(title_text),
        "description": ref(description_text), "buttonText": ref(row_caption), "firstItem": ref(first),
        "animation": ref(player)})
    root = rect_node("Item Unlocked Dialog", [player, dialog], [container], **STRETCH)
    return content.asset("engine::ObjectTemplate", "Item Unlocked Dialog", {"root": root})


# ---- The medal row ----

def medal_display():
    backing, backing_image, backing_effect = image("Backing", content.color(0.35, 0.37, 0.5), size=(44, 44),
                                                   shaded=True)
    medal, medal_setter, _ = rendered("Medal Image", (40, 40))
    display = component("vurn::MedalDisplay", {
        "backing": ref(backing_image), "medalImage": ref(medal_setter), "backingGradient": ref(backing_effect),
        "visualStateEarned": {"medalImageColor": WHITE, "medalImageScale": 1.0, "backingScale": 1.0},
        "visualStateNotEarned": {"medalImageColor": content.color(0.25, 0.25, 0.3, 0.8), "medalImageScale": 0.8,
                                 "backingScale": 0.85}})
    element = component("engine::LayoutElement", {"minWidth": 44, "preferredWidth": 44})
    return rect_node("Medal Display", [display, element], [backing, medal], size=(44, 44)), display


def difficulty_display():
    medal_node, medal = medal_display()
    templates = rect_node("Templates", [], [medal_node], active=False)
    backing, _, backing_effect = image("Backing", CARD, shaded=True, **STRETCH)
    layout = component("engine::HorizontalLayoutGroup", {"spacing": 4, "childAlignment": MIDDLE_CENTER,
                                                         "childForceExpandWidth": False,
                                                         "childForceExpandHeight": False,
                                                         "childControlWidth": False, "childControlHeight": False})
    medals = rect_node("Medals", [layout], [], size=(480, 50), position=(0, -18, 0))
    name, words, _ = translated("Difficulty Name", "DifficultyEasy", (300, 36), 0, 26, (0, 26, 0))
    played = rect_node("Played", [], [name])
    display = component("vurn::TourDifficultyDisplay", {
        "backingGradient": ref(backing_effect), "medalDisplayTemplate": ref(medal),
        "medalContainer": {"fileID": medals["transform"]["fileID"]},
        "objectsToEnableWhenTrackHasBeenPlayed": [ref(played)], "translation": ref(words),
        "showNothingWhenNotPlayed": False, "alwaysShowAllMedals": False, "spacerSize": 12})
    root = rect_node("Difficulty Display", [display], [backing, medals, played, templates], size=(520, 110))
    return content.asset("engine::ObjectTemplate", "Difficulty Display", {"root": root})


# ---- The tour's gradient colours ----

def corners(bottom, top):
    return {"colorBottomLeft": content.color(*bottom), "colorBottomRight": content.color(*bottom),
            "colorTopLeft": content.color(*top), "colorTopRight": content.color(*top)}


def tour_colors():
    return {
        "menuColors": {"bundle": "common/colors_b", "assetName": "Menu Colors", "m_guid": ""},
        # New track, items and currencies, increases.
        "unlockTypeColors": [corners((0.55, 0.3, 0.95), (0.85, 0.55, 1.0)),
                             corners((0.95, 0.6, 0.15), (1.0, 0.85, 0.35)),
                             corners((0.2, 0.6, 0.95), (0.45, 0.85, 1.0))],
        "unlockLevelLockedGradientColor": corners((0.3, 0.3, 0.38), (0.42, 0.42, 0.5)),
        "unlockLevelUnlockedGradientColor": corners((0.15, 0.5, 0.25), (0.3, 0.7, 0.4)),
        "unlockCoinLockedGradientColor": corners((0.4, 0.25, 0.2), (0.55, 0.35, 0.28)),
        "unlockCoinUnlockedGradientColor": corners((0.6, 0.45, 0.1), (0.85, 0.7, 0.25)),
    }


def update_build_settings():
    with open(BUILD_SETTINGS, encoding="utf-8") as f:
        build = json.load(f)
    for part in build["data"]["root"]["components"]:
        if part["type"] == "vurn::BuildSettingsTour":
            part["data"].update(tour_colors())
    with open(BUILD_SETTINGS, "w", encoding="utf-8") as f:
        json.dump(build, f, indent=2, ensure_ascii=False)
        f.write("\n")


def main():
    for document in (level_rewards(), level_unlock_conditions(), level_reward_header(), level_up_dialog(),
                     item_unlocked_dialog(), difficulty_display()):
        content.write_asset(os.path.join(BUNDLE, document["name"] + ".json"), document)
    update_build_settings()


if __name__ == "__main__":
    main()
