#!/usr/bin/env python3
"""Writes the home screen's tab bar and the band of inverted colours under its active tab:

- assets/resources/"Home Tab Bar.asset": a screen canvas holding the bar (`vurn::MobileMainMenu`): the mover
  that pops in from below with the tab buttons' row, the tab button template (`vurn::MenuTab`: button, icon,
  band rectangle, badge), the side buttons' container with the side buttons beside the bar (daily rewards
  and song collections, `vurn::SupplementaryButton`), and the tabs: level select (the default), career
  (locked until the career opens, with its message), daily, shop, song collections and mailbox;
- assets/resources/Materials/"Screen Invert.asset": the icons' material under the band, over the shader
  Shaders/ScreenInvert.glsl, which reads "_ScreenInvertBounds";
- the locked career message in English and Simplified Chinese in the translation table.

The world menu that holds the bar places it. Authored for a 1080 x 1920 screen. Run from the repository
root: python3 tools/make_home_tab_bar.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import content  # noqa: E402
from content import component, rect_node  # noqa: E402
from make_tour_settings import add_texts  # noqa: E402

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
RESOURCES = os.path.join(ASSETS, "resources")

TEXTS = [("CareerLockedMessage", "Win 9 Easy medals to open the career", "获得9枚简单难度奖牌后开启生涯模式")]
WHITE = content.color(1, 1, 1)
BAR = content.color(0.07, 0.08, 0.15, 0.95)
BADGE = content.color(0.9, 0.2, 0.25)
SIDE = content.color(0.2, 0.24, 0.4)
STRETCH = {"anchor_min": (0, 0), "anchor_max": (1, 1)}
BAR_HEIGHT = 180
TAB_WIDTH = 180
SIDE_SEPARATION = 150
SIDE_OFFSCREEN = 260

# (game state, icon, default, can load to it, locked message)
TABS = [(4, "Sprites/Medal Filled 0", True, True, ""),
        (53, "Sprites/Medal Filled 2", False, True, "CareerLockedMessage"),
        (56, "Sprites/Check Icon", False, True, ""),
        (51, "Sprites/Medal Filled 1", False, False, ""),
        (57, "Sprites/Medal Backing", False, True, ""),
        (58, "Sprites/Bar", False, False, "")]
# (game state, inner tab)
SIDE_BUTTONS = [(56, "Rewards"), (57, "SongCollection")]


def ref(thing):
    return {"fileID": thing["fileID"]}


def transform_ref(node):
    return {"fileID": node["transform"]["fileID"]}


def image(name, color, size, position=(0, 0, 0), raycast=False, active=True, sprite=None, extra=()):
    data = {"color": color, "raycastTarget": raycast}
    if sprite:
        data["sprite"] = content.resource(sprite)
    picture = component("engine::Image", data)
    return rect_node(name, [picture, *extra], size=size, position=position, active=active), picture


def tab_button():
    icon_node, icon = image("Icon", WHITE, (110, 110), position=(0, 10, 0))
    badge, _ = image("Badge", BADGE, (30, 30), position=(60, 60, 0), active=False)
    press = component("engine::Button", {})
    back = component("engine::Image", {"color": content.color(1, 1, 1, 0.0), "raycastTarget": True})
    node = rect_node("Tab Button", [back, press], [icon_node, badge], size=(TAB_WIDTH, BAR_HEIGHT), active=False)
    tab = component("vurn::MenuTab", {"button": ref(press), "icon": ref(icon), "graphicTransform": transform_ref(node),
                                      "badge": ref(badge)})
    node["components"].append(tab)
    return node


def side_button(state, tab):
    badge, _ = image("NotificationBadge", BADGE, (30, 30), position=(45, 45, 0), active=False)
    press = component("engine::Button", {})
    face, _ = image("Face", SIDE, (120, 120), raycast=True, extra=[press])
    button = component("vurn::SupplementaryButton", {"menuSettings": {"gameState": state, "tabName": tab}})
    return rect_node("Side Button " + tab, [button], [face, badge], size=(120, 120), active=False), button


def bar():
    template = tab_button()
    layout = component("engine::HorizontalLayoutGroup", {"spacing": 0, "childAlignment": 4,
                                                         "childControlWidth": False, "childControlHeight": False})
    row = rect_node("Tab Buttons", [layout], [], size=(0, BAR_HEIGHT), **STRETCH)
    backing, _ = image("Bar Backing", BAR, (0, 0), raycast=True)
    backing["transform"]["rect"]["anchorMin"] = content.v2(0, 0)
    backing["transform"]["rect"]["anchorMax"] = content.v2(1, 1)
    mover = rect_node("Mover", [], [backing, row], anchor_min=(0, -1), anchor_max=(1, 0))
    mover["transform"]["rect"]["sizeDelta"] = content.v2(0, 0)
    sides = [side_button(state, tab) for state, tab in SIDE_BUTTONS]
    side_row = rect_node("Side Buttons", [], [], size=(120, 120), position=(-90, BAR_HEIGHT + 90, 0),
                         anchor_min=(1, 0), anchor_max=(1, 0))
    templates = rect_node("Templates", [], [template] + [node for node, _ in sides], active=False)
    tabs = [{"isDefault": default, "canLoadToTab": can_load, "sprite": content.resource(sprite),
             "gameStateType": state, "lockedMessage": {"key": locked} if locked else {}}
            for state, sprite, default, can_load, locked in TABS]
    menu = component("vurn::MobileMainMenu", {
        "bottomBarPopDuration": 0.6,
        # From below the screen up to its place, with a small overshoot.
        "bottomBarPopCurve": {"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 0},
                                       {"time": 0.7, "value": 1.04, "inTangent": 0, "outTangent": 0},
                                       {"time": 1, "value": 1, "inTangent": 0, "outTangent": 0}]},
        "moverTransform": transform_ref(mover), "tabButtonTemplate": ref(template),
        "tabButtonsContainer": transform_ref(row), "invertMaterial": content.resource("Materials/Screen Invert"),
        "lockSprite": content.resource("Sprites/Lock Icon"),
        "supplementaryButtonTemplates": [ref(button) for _, button in sides],
        "supplementaryButtonsContainer": transform_ref(side_row),
        "supplementaryButtonSeparation": SIDE_SEPARATION, "supplementaryButtonOffscreenAmount": SIDE_OFFSCREEN,
        "tabs": tabs})
    holder = rect_node("Mobile Main Menu", [menu], [mover, side_row, templates], anchor_min=(0, 0),
                       anchor_max=(1, 0), pivot=(0.5, 0), size=(0, BAR_HEIGHT))
    canvas = rect_node("Home Tab Bar", [
        component("engine::Canvas", {"renderMode": 0, "overrideSorting": True, "sortingOrder": 400}),
        component("engine::CanvasScaler", {"uiScaleMode": 1, "referenceResolution": {"x": 1080, "y": 1920},
                                           "matchWidthOrHeight": 0.5}),
        component("engine::GraphicRaycaster", {})], [holder], **STRETCH)
    return content.asset("engine::ObjectTemplate", "Home Tab Bar", {"root": canvas})


def main():
    content.write_asset(os.path.join(RESOURCES, "Home Tab Bar.asset"), bar())
    content.write_asset(os.path.join(RESOURCES, "Materials", "Screen Invert.asset"),
                        content.asset("engine::Material", "Screen Invert",
                                      content.material("ScreenInvert", colors={"_Color": WHITE}, render_queue=3000)))
    add_texts(TEXTS)


if __name__ == "__main__":
    main()
