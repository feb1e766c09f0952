#!/usr/bin/env python3
"""Writes the item select menu's template into assets/resources ("Item Select Menu": its canvas groups,
the standard-setup panel with the section buttons, section title and gold multiplier, the career set list's
panel, the shield selector with its toggle, amount and advert icon, and the start hint), the item select
state's menu group holding it on its own screen canvas ("Item Select Menus"), and its texts in
English and Simplified Chinese into the translation table. Authored for a 1080 x 1920 screen, like the pause
panel: the section controls and the selector above the track, the start hint on the wheel. Running it again writes the same bytes."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import content  # noqa: E402
from content import component  # noqa: E402
from make_hud import GOLD, PANEL, RESOURCES, SILVER, WHITE, image, label, rect, ref, tref  # noqa: E402
from make_tour_settings import add_texts  # noqa: E402

TEXTS = [
    ("ItemSelectStartHint", "Turn the wheel to start", "转动转盘开始"),
    ("ItemSelectShield", "Shield", "护盾"),
    ("ItemSelectGoldMultiplier", "Gold", "金币"),
    ("ItemSelectWatchAdForShield", "Watch an advert for a shield", "观看广告获得护盾"),
]

DARK = content.color(0.1, 0.1, 0.2)


def translated(name, key, size, font_size, position, color=WHITE):
    node, text = label(name, "", size, font_size, position=position, color=color)
    node["components"].append(component("vurn::TranslatedRichTextUI", {"text": ref(text), "translation": {"key": key}}))
    return node, node["components"][-1]


def button(name, caption, position):
    words, _ = label("Label", caption, (120, 100), 72, color=DARK)
    return rect(name, [component("engine::Image", {"color": WHITE}), component("engine::Button", {})], [words],
                size=(140, 140), position=position)


def shield_selector():
    check, check_image = image("Checkmark", GOLD, (70, 70))
    toggle = component("engine::Toggle", {"isOn": False, "graphic": ref(check_image)})
    toggle_node = rect("Toggle", [component("engine::Image", {"color": SILVER}), toggle], [check],
                       size=(120, 120), position=(-140, 0, 0))
    name_node, _ = translated("Name", "ItemSelectShield", (260, 60), 44, (40, 0, 0))
    amount_node, amount = label("Amount", "", (80, 60), 40, position=(-60, -60, 0), color=GOLD)
    advert_node, advert = image("Advert Icon", content.color(0.9, 0.3, 0.4), (50, 50), position=(-60, -60, 0))
    selector = component("vurn::ItemSelector", {
        "itemType": 1, "playerValueKey": "Shield", "tutorialType": 4, "alwaysShowOnceTutorialIsComplete": True,
        "selectorToggle": ref(toggle), "amountText": ref(amount), "watchAdIcon": ref(advert)})
    return rect("Shield Selector", [selector], [toggle_node, name_node, amount_node, advert_node],
                size=(480, 160), position=(0, 120, 0)), selector


def item_select_menu_template():
    previous = button("Previous Section", "<", (-380, 0, 0))
    following = button("Next Section", ">", (380, 0, 0))
    title_node, title = translated("Section Title", "DifficultyNormal", (560, 80), 56, (0, 20, 0), color=GOLD)
    gold_node, _ = translated("Multiplier Heading", "ItemSelectGoldMultiplier", (200, 50), 32, (-60, -60, 0),
                              color=SILVER)
    multiplier_node, multiplier = label("Multiplier", "1", (160, 50), 40, position=(80, -60, 0), color=GOLD)
    standard = rect("Standard Game Setup", [component("engine::Image", {"color": PANEL})],
                    [previous, following, title_node, gold_node, multiplier_node], size=(900, 220),
                    position=(0, 330, 0))
    set_list = rect("Set List Info", [component("engine::Image", {"color": PANEL})], [], size=(900, 220),
                    position=(0, 330, 0))
    selector_node, selector = shield_selector()
    hint_node, _ = translated("Start Hint", "ItemSelectStartHint", (900, 60), 44, (0, -620, 0))
    selections_group = component("engine::CanvasGroup", {"alpha": 0.0})
    selections = rect("Selections", [selections_group], [standard, set_list, selector_node, hint_node],
                      anchor_min=(0, 0), anchor_max=(1, 1))
    group = component("engine::CanvasGroup", {"alpha": 0.0})
    buttons = {n["name"]: n for n in (previous, following)}
    menu = component("vurn::ItemSelectMenu", {
        "itemSelectors": [ref(selector)], "canvasGroup": ref(group), "selectionsCanvasGroup": ref(selections_group),
        "standardGameSetup": ref(standard), "setListInfo": ref(set_list),
        "previousSectionButton": ref(next(c for c in buttons["Previous Section"]["components"]
                                          if c["type"] == "engine::Button")),
        "nextSectionButton": ref(next(c for c in buttons["Next Section"]["components"]
                                      if c["type"] == "engine::Button")),
        "sectionTitle": ref(title), "multiplierText": ref(multiplier)})
    root = rect("Item Select Menu", [group, menu], [selections], anchor_min=(0, 0), anchor_max=(1, 1))
    return {"type": "engine::ObjectTemplate", "name": "Item Select Menu", "data": {"root": root}}


def item_select_menus_template():
    """The item select state's menu group holding the menu, on a screen canvas of its own (below the play
    screen's, so the HUD's medals stay in front), scaled to the screen's height like the play screen."""
    canvas = component("engine::Canvas", {"renderMode": 0, "sortingOrder": 8})
    scaler = component("engine::CanvasScaler", {"uiScaleMode": 1, "referenceResolution": {"x": 1080.0, "y": 1920.0},
                                                "screenMatchMode": 0, "matchWidthOrHeight": 1.0})
    menu_root = item_select_menu_template()["data"]["root"]
    menu = next(c for c in menu_root["components"] if c["type"] == "vurn::ItemSelectMenu")
    group = component("vurn::VurnMenuGroup", {"m_gameStateName": "ItemSelectMenu", "menus": [ref(menu)]})
    root = rect("Item Select Menus", [canvas, scaler, component("engine::GraphicRaycaster", {}), group],
                [menu_root])
    return {"type": "engine::ObjectTemplate", "name": "Item Select Menus", "data": {"root": root}}


def main():
    content.write_asset(os.path.join(RESOURCES, "Item Select Menu.asset"), item_select_menu_template())
    content.write_asset(os.path.join(RESOURCES, "Item Select Menus.asset"), item_select_menus_template())
    add_texts(TEXTS)


if __name__ == "__main__":
    main()
