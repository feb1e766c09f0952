#!/usr/bin/env python3
"""Writes the tour's top bar:

- assets/common/menus_b/"Top Bar.json": an overlay canvas holding the bar (`vurn::PlayerLevelBar`): the mover
  that drops in from above the screen with the level badge and fill, the crystals inside the level, the
  batteries with the countdown and the infinity mark, gold, shields, revival items, the three level bonuses,
  the shop plus buttons, the medal counts per difficulty and the item counters (which slide in place of the
  medals in the shop and the mailbox), the placement rects, the landing rect of every reward kind, the
  battery and coin pops, the options button with its pop-up (`vurn::OptionsPopupMenu`), and the inactive
  templates of a flying medal and a flying reward icon (`vurn::RewardFlyAnimationIcon`); beside it the row of
  item counters (`vurn::ItemAmountDisplayManager`) with its inactive counter template (`vurn::ItemAmountDisplay`:
  the kind's 3D icon, the amount in the kind's format, a canvas group), whose counters come down from 200 units
  above the row under the bar;
- assets/resources/Animators/"Top Bar Level Up.asset": the level badge's animator with the bools
  "CanLevelUp", "LevelUpBadgeOn" and "LevelUpShineOn".

The energy gradient has four keys; its low and high thresholds are the times of its second and third keys.

Run from the repository root: python3 tools/make_top_bar.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import content  # noqa: E402
from content import component, rect_node  # noqa: E402

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
BUNDLE = os.path.join(ASSETS, "common", "menus_b")
ANIMATORS = os.path.join(ASSETS, "resources", "Animators")

WHITE = content.color(1, 1, 1)
BAR = content.color(0.07, 0.08, 0.15, 0.92)
SLOT = content.color(0.16, 0.18, 0.3)
FILL = content.color(0.35, 0.75, 1.0)
GOLD = content.color(0.95, 0.75, 0.2)
PLUS = content.color(0.3, 0.65, 0.35)
BADGE = content.color(0.9, 0.2, 0.25)
DIFFICULTIES = [content.color(0.45, 0.85, 0.45), content.color(0.95, 0.75, 0.25), content.color(0.95, 0.35, 0.35)]
STRETCH = {"anchor_min": (0, 0), "anchor_max": (1, 1)}
TOP_LEFT = {"anchor_min": (0, 1), "anchor_max": (0, 1)}
CENTER, LEFT = 514, 513
BAR_HEIGHT = 150

# The energy gradient's four keys (time, colour): empty, low, high, full.
ENERGY_KEYS = [(0.0, (0.9, 0.25, 0.2)), (0.3, (0.95, 0.6, 0.2)), (0.7, (0.5, 0.85, 0.3)), (1.0, (0.3, 0.9, 0.4))]


def ref(thing):
    return {"fileID": thing["fileID"]}


def transform_ref(node):
    return {"fileID": node["transform"]["fileID"]}


def label(name, value, size, font_size=40, color=WHITE, position=(0, 0, 0), active=True, alignment=CENTER,
          **anchors):
    text = component("engine::RichTextUI", {"text": value, "fontSize": font_size, "color": color,
                                            "raycastTarget": False, "alignment": alignment})
    return rect_node(name, [text], size=size, position=position, active=active, **anchors), text


def image(name, color, size=(0, 0), raycast=False, active=True, position=(0, 0, 0), extra=(), data=None,
          **anchors):
    fields = {"color": color, "raycastTarget": raycast}
    fields.update(data or {})
    picture = component("engine::Image", fields)
    return rect_node(name, [picture, *extra], size=size, position=position, active=active, **anchors), picture


def button(name, caption, position, size, color=SLOT, font_size=40, **anchors):
    press = component("engine::Button", {})
    node, _ = image(name, color, size=size, raycast=True, position=position, extra=[press], **anchors)
    caption_node, _ = label("Label", caption, size=size, font_size=font_size)
    node["children"].append(caption_node)
    return node, press


def curve(*points):
    return {"keys": [{"time": t, "value": v, "inTangent": i, "outTangent": o} for t, v, i, o in points]}


def level_group():
    """The level badge with its translated number, the fill, its flash and the crystals inside the level."""
    level_text = component("engine::RichTextUI", {"text": "", "fontSize": 56, "color": WHITE,
                                                  "raycastTarget": False, "alignment": CENTER})
    translated = component("vurn::TranslatedRichTextUI", {"text": ref(level_text),
                                                          "translation": {"key": "IntParamTwoDigit"},
                                                          "paramType": 1})
    number = rect_node("Level Number", [level_text, translated], size=(110, 110))
    badge_mark, _ = image("Level Up Badge", BADGE, size=(30, 30), position=(45, 45, 0))
    press = component("engine::Button", {})
    animator = component("engine::Animator", {"controller": "Animators/Top Bar Level Up", "updateMode": 2})
    badge, _ = image("Level Badge", SLOT, size=(120, 120), raycast=True, position=(80, -75, 0),
                     extra=[press, animator], **TOP_LEFT)
    badge["children"] += [number, badge_mark]
    back, _ = image("Level Fill Back", SLOT, size=(300, 30), position=(310, -105, 0), **TOP_LEFT)
    fill_data = {"type": 3, "fillMethod": 0, "fillAmount": 0}
    fill, fill_image = image("Level Fill", FILL, size=(300, 30), position=(310, -105, 0), data=fill_data, **TOP_LEFT)
    flash, flash_image = image("Level Fill Flash", content.color(1, 1, 1, 0), size=(300, 30),
                               position=(310, -105, 0), **TOP_LEFT)
    amount, amount_text = label("Crystal Amount", "0", size=(150, 50), font_size=34, alignment=LEFT,
                                position=(235, -60, 0), **TOP_LEFT)
    required, required_text = label("Crystal Required", "/0", size=(150, 50), font_size=34, alignment=LEFT,
                                    position=(385, -60, 0), **TOP_LEFT)
    counter = rect_node("Crystal Counter", [], [amount, required], **STRETCH)
    crystal_icon, _ = image("Crystal Icon Position", FILL, size=(40, 40), position=(170, -60, 0), **TOP_LEFT)
    nodes = [badge, back, fill, flash, counter, crystal_icon]
    fields = {"levelDisplayText": ref(translated), "levelFill": ref(fill_image), "levelFillFlash": ref(flash_image),
              "crystalAmount": ref(amount_text), "crystalRequiredAmount": ref(required_text),
              "crystalCounterContainer": ref(counter), "openLevelUnlockButton": ref(press),
              "levelUpAnimator": ref(animator), "getCrystalIconPosition": transform_ref(crystal_icon)}
    return nodes, fields


def energy_group():
    icon, _ = image("Energy Icon Position", content.color(0.4, 0.9, 0.5), size=(50, 50), position=(520, -75, 0),
                    **TOP_LEFT)
    batteries, batteries_text = label("Batteries Count", "10", size=(80, 60), font_size=44, position=(520, -75, 0),
                                      **TOP_LEFT)
    energy, energy_text = label("Energy Amount", "10/10", size=(160, 50), font_size=36, position=(640, -60, 0),
                                **TOP_LEFT)
    countdown, countdown_text = label("Countdown Until Next Battery", "", size=(200, 40), font_size=28,
                                      position=(640, -105, 0), active=False, **TOP_LEFT)
    infinity, _ = label("Infinity Energy Mark", "oo", size=(160, 50), font_size=44, position=(640, -60, 0),
                        active=False, **TOP_LEFT)
    plus, plus_press = button("Energy Plus Button", "+", (750, -75, 0), (60, 60), color=PLUS, **TOP_LEFT)
    nodes = [icon, batteries, energy, countdown, infinity, plus]
    fields = {"batteriesCount": ref(batteries_text), "energyAmount": ref(energy_text),
              "countdownUntilNextBattery": ref(countdown_text), "infinityEnergyMark": ref(infinity),
              "getEnergyIconPosition": transform_ref(icon)}
    return nodes, fields, plus_press


def gold_group():
    icon, _ = image("Gold Icon Position", GOLD, size=(50, 50), position=(850, -75, 0), **TOP_LEFT)
    gold, gold_text = label("Gold Amount", "0", size=(200, 60), font_size=44, alignment=LEFT,
                            position=(985, -75, 0), **TOP_LEFT)
    plus, plus_press = button("Gold Plus Button", "+", (1110, -75, 0), (60, 60), color=PLUS, **TOP_LEFT)
    fields = {"goldAmount": ref(gold_text), "getGoldIconPosition": transform_ref(icon)}
    return [icon, gold, plus], fields, plus_press


def counter(name, icon_color, x):
    icon, _ = image(name + " Icon Position", icon_color, size=(44, 44), position=(x - 60, 0, 0))
    amount, amount_text = label(name + " Amount", "0", size=(110, 50), font_size=36, alignment=LEFT,
                                position=(x + 10, 0, 0))
    return [icon, amount], icon, amount_text


def status_group():
    """The item counters and level bonuses, in place of the medal counts in the shop and the mailbox."""
    children, fields = [], {}
    kinds = [("Shield", content.color(0.5, 0.7, 1.0), "getShieldIconPosition", "shieldAmount"),
             ("Revival", content.color(1.0, 0.5, 0.7), "getRevivalIconPosition", "revialAmount"),
             ("Max Health", content.color(0.95, 0.3, 0.3), "maxHealthIconPosition", "maxHpText"),
             ("Revival Percent", content.color(1.0, 0.6, 0.8), "revivalPercentIconPosition", "revivalHpText"),
             ("Bonus", GOLD, "goldBonusIconPosition", "coinBonusText")]
    for i, (name, colour, icon_field, text_field) in enumerate(kinds):
        nodes, icon, text = counter(name, colour, -400 + 200 * i)
        children += nodes
        fields[icon_field] = transform_ref(icon)
        fields[text_field] = ref(text)
    container = rect_node("Player Status Container", [], children, size=(1000, 60), position=(0, -190, 0),
                          anchor_min=(0.5, 1), anchor_max=(0.5, 1))
    fields["playerStatusContainer"] = ref(container)
    return container, fields


def medal_group():
    containers, icons = [], []
    for i, colour in enumerate(DIFFICULTIES):
        icon_setter = component("vurn::SetRawImageFromRenderTexture", {})
        raw = component("engine::RawImage", {"color": colour, "raycastTarget": False})
        icon = rect_node("Medal Icon", [raw, icon_setter], size=(50, 50), position=(-40, 0, 0))
        raw_ref = ref(raw)
        icon_setter["data"]["rawImage"] = raw_ref
        count, _ = label("Medal Count", "0", size=(80, 50), font_size=36, color=colour, alignment=LEFT,
                         position=(30, 0, 0))
        containers.append(rect_node("Medal Container " + str(i), [], [icon, count], size=(160, 60),
                                    position=(-180 + 180 * i, 0, 0), active=False))
        icons.append(icon)
    group = component("engine::CanvasGroup", {})
    container = rect_node("Medals Containers Container", [group], containers, size=(560, 60), position=(0, -190, 0),
                          anchor_min=(0.5, 1), anchor_max=(0.5, 1))
    fields = {"medalContainers": [ref(c) for c in containers], "medalsContainersContainer": ref(container),
              "medalsContainersCanvasGroup": ref(group)}
    return container, fields


def placement_rects():
    """Where the medal counts and item counters sit when moved out, and the medals on the results screen."""
    medals_out = rect_node("Medals Containers Moved Out Position", [], size=(560, 60), position=(0, 200, 0),
                           anchor_min=(0.5, 1), anchor_max=(0.5, 1))
    icons_out = rect_node("Icons Containers Moved Out Position", [], size=(1000, 60), position=(0, 200, 0),
                          anchor_min=(0.5, 1), anchor_max=(0.5, 1))
    results = rect_node("Medals Containers Results Position", [], size=(560, 60), position=(0, -420, 0),
                        anchor_min=(0.5, 1), anchor_max=(0.5, 1))
    fields = {"medalsContainersMovedOutPosition": transform_ref(medals_out),
              "iconsContainersMovedOutPosition": transform_ref(icons_out),
              "medalsContainersResultsPosition": transform_ref(results)}
    return [medals_out, icons_out, results], fields


def pop(name, x):
    shine, shine_image = image(name + " Shine", content.color(1, 1, 1, 0), size=(120, 60), position=(x, -150, 0),
                               active=False, **TOP_LEFT)
    text, text_component = label(name + " Text", "", size=(120, 60), font_size=40, position=(x, -150, 0),
                                 color=content.color(1, 0.4, 0.4), active=False, **TOP_LEFT)
    data = {"text": ref(text_component), "backgroundShineImage": ref(shine_image),
            "bgShineCurve": curve((0, 0, 0, 4), (0.25, 1, 0, 0), (1, 0, -1.33, 0))}
    return [shine, text], data


def options_popup():
    dim, dim_press = button("Dim", "", (0, 0, 0), (0, 0), color=content.color(0, 0, 0, 0.5), **STRETCH)
    options, options_press = button("Options Menu Button", "Options", (0, 60, 0), (320, 90))
    mailbox, mailbox_press = button("Mailbox Button", "Mail", (0, -50, 0), (320, 90))
    badge, _ = image("New Mail Badge", BADGE, size=(30, 30), position=(150, -20, 0), active=False)
    mailbox["children"].append(badge)
    mover = rect_node("Mover", [component("engine::Image", {"color": BAR, "raycastTarget": True})],
                      [options, mailbox], size=(360, 240), position=(-200, -300, 0), anchor_min=(1, 1),
                      anchor_max=(1, 1))
    popup = component("vurn::OptionsPopupMenu", {"Mover": transform_ref(mover), "DimButton": ref(dim_press),
                                                 "MailboxButton": ref(mailbox_press),
                                                 "OptionsMenuButton": ref(options_press),
                                                 "NewMailBadge": ref(badge)})
    node = rect_node("Options Popup Menu", [popup], [dim, mover], active=False, **STRETCH)
    return node, popup


def fly_templates():
    raw = component("engine::RawImage", {"color": WHITE, "raycastTarget": False})
    medal = rect_node("Get Medal UI", [raw], size=(40, 40), active=False)
    medals = rect_node("Get Medal UIs Container", [], **STRETCH)
    icon_raw = component("engine::RawImage", {"color": WHITE, "raycastTarget": False})
    icon_setter = component("vurn::SetRawImageFromRenderTexture", {"rawImage": ref(icon_raw)})
    mark, _ = label("Increase Mark", "+", size=(40, 40), font_size=36, position=(30, 30, 0), color=PLUS)
    icon = component("vurn::RewardFlyAnimationIcon", {"image": ref(icon_setter), "increaseMark": ref(mark)})
    reward = rect_node("Reward Fly Animation Icon", [icon_raw, icon_setter, icon], [mark], size=(100, 100),
                       active=False)
    container = rect_node("Reward Fly Container", [], **STRETCH)
    fields = {"getMedalUIsContainer": transform_ref(medals), "getMedalUI": ref(raw), "getMedalUIStartNum": 6,
              "rewardFlyAnimationTemplate": ref(icon), "rewardFlyContainer": transform_ref(container)}
    return [medals, medal, container, reward], fields


COUNTER_HEIGHT = 80
COUNTER_ICON = 70
# The icon and the gaps beside the amount's own width.
COUNTER_PADDING = COUNTER_ICON + 30


def item_amount_displays():
    """The row of item counters under the bar, centred, and the template each kind's counter is made from."""
    icon_raw = component("engine::RawImage", {"color": WHITE, "raycastTarget": False})
    icon_setter = component("vurn::SetRawImageFromRenderTexture", {"rawImage": ref(icon_raw)})
    icon = rect_node("Icon 3D", [icon_raw, icon_setter], size=(COUNTER_ICON, COUNTER_ICON),
                     position=(10 + COUNTER_ICON / 2, 0, 0), anchor_min=(0, 0.5), anchor_max=(0, 0.5))
    text = component("engine::RichTextUI", {"text": "0", "fontSize": 44, "color": WHITE, "raycastTarget": False,
                                            "alignment": LEFT})
    # The format (and its number) is set per kind when the counter is made.
    translated = component("vurn::TranslatedRichTextUI", {"text": ref(text), "translation": {"key": "IntParam"},
                                                          "paramType": 1})
    amount = rect_node("Amount", [text, translated], size=(240, COUNTER_HEIGHT),
                       position=(COUNTER_PADDING - 10, 0, 0), pivot=(0, 0.5), anchor_min=(0, 0.5),
                       anchor_max=(0, 0.5))
    group = component("engine::CanvasGroup", {"alpha": 0.0})
    display = component("vurn::ItemAmountDisplay", {"padding": COUNTER_PADDING, "icon3D": ref(icon_setter),
                                                    "amountText": ref(translated), "canvasGroup": ref(group)})
    counter = rect_node("Item Amount Display", [group, display], [icon, amount], size=(COUNTER_PADDING, COUNTER_HEIGHT),
                        pivot=(0, 0.5), active=False)
    container = rect_node("Item Amounts Container", [], size=(0, COUNTER_HEIGHT),
                          position=(0, -BAR_HEIGHT - 20 - COUNTER_HEIGHT / 2, 0), anchor_min=(0.5, 1),
                          anchor_max=(0.5, 1))
    manager = component("vurn::ItemAmountDisplayManager", {"itemAmountsContainer": transform_ref(container),
                                                           "itemAmountDisplayTemplate": ref(display),
                                                           "offscreenHeight": 200})
    return rect_node("Item Amount Display Manager", [manager], [container, counter], **STRETCH)


def energy_gradient():
    keys = [{"color": content.color(*rgb), "time": t} for t, rgb in ENERGY_KEYS]
    alphas = [{"alpha": 1.0, "time": 0.0}, {"alpha": 1.0, "time": 1.0}]
    return {"colorKeys": keys, "alphaKeys": alphas, "mode": 0}


def top_bar():
    level_nodes, fields = level_group()
    energy_nodes, energy_fields, energy_plus = energy_group()
    gold_nodes, gold_fields, gold_plus = gold_group()
    status, status_fields = status_group()
    medals, medal_fields = medal_group()
    places, place_fields = placement_rects()
    battery_pop, battery_pop_data = pop("Battery Use", 560)
    coin_pop, coin_pop_data = pop("Coin Use", 900)
    options, options_press = button("Open Options Button", "=", (-80, -75, 0), (90, 90), anchor_min=(1, 1),
                                    anchor_max=(1, 1))
    popup_node, popup = options_popup()
    new_badge, _ = image("New Options Popup Message Badge", BADGE, size=(26, 26), position=(-45, -40, 0),
                         active=False, anchor_min=(1, 1), anchor_max=(1, 1))
    backing, _ = image("Bar Backing", BAR, size=(0, BAR_HEIGHT), position=(0, -BAR_HEIGHT / 2, 0),
                       anchor_min=(0, 1), anchor_max=(1, 1))
    mover = rect_node("Mover", [], [backing, *level_nodes, *energy_nodes, *gold_nodes, status, medals, *places,
                                    *battery_pop, *coin_pop, options, new_badge],
                      anchor_min=(0, 1.3), anchor_max=(1, 2.3))
    fly_nodes, fly_fields = fly_templates()
    group = component("engine::CanvasGroup", {})
    fields.update(energy_fields)
    fields.update(gold_fields)
    fields.update(status_fields)
    fields.update(medal_fields)
    fields.update(place_fields)
    fields.update(fly_fields)
    low, high = ENERGY_KEYS[1][0], ENERGY_KEYS[2][0]
    fields.update({
        "canvasGroup": ref(group), "moverTransform": transform_ref(mover),
        # Drops in with a small overshoot.
        "levelBarDropCurve": curve((0, 0, 0, 0), (0.7, 1.06, 0, 0), (1, 1, 0, 0)),
        "inAmountChangeSpeed": 2.0,
        "energyGradient": energy_gradient(), "lowEnergyThreshold": low, "highEnergyThreshold": high,
        "plusButtonList": [ref(energy_plus), ref(gold_plus)],
        "openOptionsButton": ref(options_press), "optionsPopupMenu": ref(popup),
        "newOptionsPopupMessageBadge": ref(new_badge), "outOfHeartsSound": {"name": "notEnoughEnergy"},
        "useBatteryResAnimation": battery_pop_data, "useCoinsResAnimation": coin_pop_data,
    })
    bar = component("vurn::PlayerLevelBar", fields)
    bar_node = rect_node("Player Level Bar", [group, bar], [mover, *fly_nodes, popup_node], **STRETCH)
    counters = item_amount_displays()
    canvas = rect_node("Top Bar", [
        component("engine::Canvas", {"renderMode": 0, "overrideSorting": True, "sortingOrder": 500}),
        component("engine::CanvasScaler", {"uiScaleMode": 1, "referenceResolution": {"x": 1920, "y": 1080},
                                           "matchWidthOrHeight": 0.5}),
        component("engine::GraphicRaycaster", {})], [bar_node, counters], **STRETCH)
    return content.asset("engine::ObjectTemplate", "Top Bar", {"root": canvas})


def level_up_controller():
    def badge_clip(name, scale):
        curves = [{"path": "Level Up Badge", "type": "Transform", "property": "localScale." + axis,
                   "curve": {"keys": [{"time": 0, "value": scale}]}} for axis in ("x", "y")]
        return {"name": name, "clip": {"frameRate": 60, "wrapMode": 2, "curves": curves}}

    def when(parameter, on):
        return [{"mode": 0 if on else 1, "parameter": parameter, "threshold": 0}]

    states = [{"name": "Idle", "clip": "Idle",
               "transitions": [{"destination": "CanLevelUp", "duration": 0.1, "conditions": when("CanLevelUp", True)}]},
              {"name": "CanLevelUp", "clip": "CanLevelUp",
               "transitions": [{"destination": "Idle", "duration": 0.1, "conditions": when("CanLevelUp", False)}]}]
    return {"type": "engine::AnimatorController", "name": "Top Bar Level Up",
            "data": {"parameters": [{"name": name, "type": 2} for name in
                                    ("CanLevelUp", "LevelUpBadgeOn", "LevelUpShineOn")],
                     "clips": [badge_clip("Idle", 0.0), badge_clip("CanLevelUp", 1.0)],
                     "layers": [{"name": "Base Layer", "defaultWeight": 1.0, "defaultState": "Idle",
                                 "states": states}]}}


def main():
    document = top_bar()
    content.write_asset(os.path.join(BUNDLE, document["name"] + ".json"), document)
    with open(os.path.join(ANIMATORS, "Top Bar Level Up.asset"), "w", encoding="utf-8") as f:
        json.dump(level_up_controller(), f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
