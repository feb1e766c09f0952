#!/usr/bin/env python3
"""Writes the daily menu with its two inner tabs, its item templates, animators, gradients and texts:

- assets/common/menus_b/"Daily Menu.json": the tab page with inner tabs (`vurn::TourMenuWithTabs`): the
  navigation buttons' row, the open page's container, the gradient rectangle, the inactive navigation button
  template (its base colour gradient on "Background", its own on "Button Shine"; active inside an inactive
  holder, as its copies keep its active flag) and the inactive page
  templates of the tabs "Rewards" (`vurn::DailyRewardsMenu`, with the week and the inactive day cell
  template, `vurn::RewardDayItem`) and "Missions" (`vurn::TabMenu`, with the list and the inactive mission
  row template, `vurn::MissionItem`); both pages keep an inactive reward icon template (`vurn::RewardItem`);
- assets/resources/Animators/"Daily Tab Button.asset": "Closed" and "Open" by the bool "IsOpen";
- assets/resources/Animators/"Daily Reward Item.asset" (mission rows and reward icons) and
  "Daily Day Cell.asset" (layer 0 the day, layer 1 "Today"): "NotAvailable", "NotReceived", "Received" and
  "Receiving", which ends in "Received";
- assets/resources/Gradients/"Daily Rewards.asset" and "Daily Missions.asset": each page's corner gradients;
- the menu's English and Chinese texts in the translation table.

Authored for a 1080 x 1920 screen. Run from the repository root: python3 tools/make_daily_menu.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import content  # noqa: E402
from content import component, rect_node  # noqa: E402
from make_tour_settings import add_texts  # noqa: E402

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
MENUS = os.path.join(ASSETS, "common", "menus_b")
ANIMATORS = os.path.join(ASSETS, "resources", "Animators")
GRADIENTS = os.path.join(ASSETS, "resources", "Gradients")

WHITE = content.color(1, 1, 1)
BACKDROP = content.color(0.08, 0.08, 0.14)
CELL = content.color(0.18, 0.2, 0.34)
ROW = content.color(0.2, 0.22, 0.34)
GOLD = content.color(0.95, 0.75, 0.2)
TODAY = content.color(1.0, 0.85, 0.35)
STRETCH = {"anchor_min": (0, 0), "anchor_max": (1, 1)}
CENTER, LEFT = 514, 513
INT, INT_INT = 1, 2

TEXTS = [
    ("DailyMenu_Tab_Rewards", "Rewards", "奖励"),
    ("DailyMenu_Tab_Missions", "Missions", "任务"),
    ("DailyMenu_Title_Rewards", "Daily Rewards", "每日奖励"),
    ("DailyMenu_Title_Missions", "Daily Missions", "每日任务"),
    ("DailyMenu_Day", "Day {0}", "第 {0} 天"),
    ("DailyMenu_MissionProgress", "{0}/{1}", "{0}/{1}"),
    ("DailyMenu_Claim", "Claim", "领取"),
    ("DailyMenu_Received", "Received", "已领取"),
]

# Each page's corner gradients: (bottom left, bottom right, top left, top right).
PAGE_GRADIENTS = {
    "Daily Rewards": [((0.55, 0.3, 0.1), (0.7, 0.45, 0.1), (0.95, 0.7, 0.25), (1.0, 0.8, 0.35))],
    "Daily Missions": [((0.1, 0.25, 0.55), (0.15, 0.35, 0.65), (0.3, 0.55, 0.9), (0.4, 0.65, 0.95))],
}


def ref(thing):
    return {"fileID": thing["fileID"]}


def transform_ref(node):
    return {"fileID": node["transform"]["fileID"]}


def label(name, value, size, font_size=40, color=WHITE, position=(0, 0, 0), alignment=CENTER, **anchors):
    text = component("engine::RichTextUI", {"text": value, "fontSize": font_size, "color": color,
                                            "raycastTarget": False, "alignment": alignment})
    return rect_node(name, [text], size=size, position=position, **anchors), text


def translated(name, key, size, font_size, position=(0, 0, 0), param_type=0, alignment=CENTER, **anchors):
    node, text = label(name, "", size, font_size, position=position, alignment=alignment, **anchors)
    data = {"text": ref(text), "translation": {"key": key}, "paramType": param_type}
    words = component("vurn::TranslatedRichTextUI", data)
    node["components"].append(words)
    return node, words


def image(name, color, size=(0, 0), position=(0, 0, 0), raycast=False, active=True, extra=(), **anchors):
    picture = component("engine::Image", {"color": color, "raycastTarget": raycast})
    return rect_node(name, [picture, *extra], size=size, position=position, active=active, **anchors), picture


def gradient_image(name, size, position=(0, 0, 0), raycast=False, **anchors):
    """An image coloured by a gradient evaluator on the same object (a base colour unless named "Button...")."""
    evaluator = component("vurn::GradientEvaluator", {})
    effect = component("vurn::GradientMeshEffect", {"gradientEvaluator": ref(evaluator)})
    return image(name, WHITE, size, position, raycast, extra=[evaluator, effect], **anchors)


# ---- Animators ----

def keys(*points):
    return {"keys": [{"time": t, "value": v, "inTangent": 0.0, "outTangent": 0.0} for t, v in points]}


def curve(path, kind, prop, *points):
    return {"path": path, "type": kind, "property": prop, "curve": keys(*points)}


def clip(name, curves, loop=False):
    return {"name": name, "clip": {"frameRate": 60, "wrapMode": 2 if loop else 1, "curves": curves}}


def after(destination):
    return {"destination": destination, "hasExitTime": True, "exitTime": 1.0, "duration": 0.0}


def received_states(prefix, received_mark):
    """The four states of the received rule over the object's alpha and scale and its received mark."""
    def look(alpha, scale, mark):
        return [curve("", "engine::CanvasGroup", "alpha", *alpha),
                curve(received_mark, "engine::CanvasGroup", "alpha", *mark)] + [
            curve("", "Transform", "localScale." + axis, *scale) for axis in ("x", "y")]

    clips = [clip(prefix + "NotAvailable", look([(0, 0.5), (1, 0.5)], [(0, 1), (1, 1)], [(0, 0), (1, 0)]), True),
             clip(prefix + "NotReceived", look([(0, 1), (1, 1)], [(0, 1), (0.5, 1.05), (1, 1)], [(0, 0), (1, 0)]),
                  True),
             clip(prefix + "Received", look([(0, 0.8), (1, 0.8)], [(0, 1), (1, 1)], [(0, 1), (1, 1)]), True),
             clip(prefix + "Receiving", look([(0, 1), (0.4, 0.8)], [(0, 1), (0.15, 1.25), (0.4, 1)],
                                             [(0, 0), (0.25, 1), (0.4, 1)]))]
    states = [{"name": "NotAvailable", "clip": prefix + "NotAvailable"},
              {"name": "NotReceived", "clip": prefix + "NotReceived"},
              {"name": "Received", "clip": prefix + "Received"},
              {"name": "Receiving", "clip": prefix + "Receiving", "transitions": [after("Received")]}]
    return clips, states


def reward_item_controller():
    clips, states = received_states("", "Received Mark")
    return {"type": "engine::AnimatorController", "name": "Daily Reward Item",
            "data": {"clips": clips, "layers": [{"name": "Base Layer", "defaultWeight": 1.0,
                                                 "defaultState": "NotAvailable", "states": states}]}}


def day_cell_controller():
    clips, states = received_states("", "Received Mark")
    # Layer 1 lights the today frame: off on other days, pulsing until today's reward is received.
    def frame(*alpha):
        return [curve("Today Frame", "engine::CanvasGroup", "alpha", *alpha)]

    today_clips = [clip("Today NotAvailable", frame((0, 0), (1, 0)), True),
                   clip("Today NotReceived", frame((0, 1), (0.5, 0.6), (1, 1)), True),
                   clip("Today Received", frame((0, 0.5), (1, 0.5)), True),
                   clip("Today Receiving", frame((0, 1), (0.4, 0.5)))]
    today_states = [{"name": "NotAvailable", "clip": "Today NotAvailable"},
                    {"name": "NotReceived", "clip": "Today NotReceived"},
                    {"name": "Received", "clip": "Today Received"},
                    {"name": "Receiving", "clip": "Today Receiving", "transitions": [after("Received")]}]
    return {"type": "engine::AnimatorController", "name": "Daily Day Cell",
            "data": {"clips": clips + today_clips,
                     "layers": [{"name": "Base Layer", "defaultWeight": 1.0, "defaultState": "NotAvailable",
                                 "states": states},
                                {"name": "Today", "defaultWeight": 1.0, "defaultState": "NotAvailable",
                                 "states": today_states}]}}


def tab_button_controller():
    def look(scale, alpha):
        return [curve("", "Transform", "localScale." + axis, (0, scale), (1, scale)) for axis in ("x", "y")] + [
            curve("Open Mark", "engine::CanvasGroup", "alpha", (0, alpha), (1, alpha))]

    when_open = {"destination": "Open", "duration": 0.1, "conditions": [{"mode": 0, "parameter": "IsOpen"}]}
    when_closed = {"destination": "Closed", "duration": 0.1, "conditions": [{"mode": 1, "parameter": "IsOpen"}]}
    return {"type": "engine::AnimatorController", "name": "Daily Tab Button",
            "data": {"parameters": [{"name": "IsOpen", "type": 2}],
                     "clips": [clip("Closed", look(0.92, 0), True), clip("Open", look(1.0, 1), True)],
                     "layers": [{"name": "Base Layer", "defaultWeight": 1.0, "defaultState": "Closed",
                                 "states": [{"name": "Closed", "clip": "Closed", "transitions": [when_open]},
                                            {"name": "Open", "clip": "Open", "transitions": [when_closed]}]}]}}


def animator(name):
    return component("engine::Animator", {"controller": "Animators/" + name, "updateMode": 2})


def write_controller(document):
    os.makedirs(ANIMATORS, exist_ok=True)
    with open(os.path.join(ANIMATORS, document["name"] + ".asset"), "w", encoding="utf-8") as f:
        json.dump(document, f, indent=1)
        f.write("\n")


# ---- Templates ----

def received_mark(size):
    mark, _ = image("Received Mark", content.color(0.3, 0.85, 0.4, 0.9), size=size,
                    extra=[component("engine::CanvasGroup", {"alpha": 0})])
    return mark


def reward_icon():
    raw = component("engine::RawImage", {"color": WHITE, "raycastTarget": False})
    setter = component("vurn::SetRawImageFromRenderTexture", {"rawImage": ref(raw)})
    icon = rect_node("Icon", [raw, setter], size=(110, 110), position=(0, 15, 0))
    amount, amount_words = translated("Amount", "IntParam", (150, 44), 32, position=(0, -55, 0), param_type=INT)
    node = rect_node("Reward Icon", [component("engine::CanvasGroup", {}), animator("Daily Reward Item")],
                     [icon, amount, received_mark((40, 40))], size=(150, 150), active=False)
    item = component("vurn::RewardItem", {"amount": ref(amount_words), "image": ref(setter),
                                          "animator": ref(node["components"][1])})
    node["components"].append(item)
    return node, item


def day_cell(icon_item):
    back, _ = image("Back", CELL, **STRETCH)
    frame, _ = image("Today Frame", TODAY, size=(12, 12), extra=[component("engine::CanvasGroup", {"alpha": 0})],
                     **STRETCH)
    title, title_words = translated("Day Title", "DailyMenu_Day", (300, 50), 34, position=(0, -35, 0),
                                    param_type=INT, anchor_min=(0.5, 1), anchor_max=(0.5, 1))
    layout = component("engine::HorizontalLayoutGroup", {"spacing": 8, "childAlignment": 4,
                                                          "childForceExpandWidth": False,
                                                          "childForceExpandHeight": False})
    rewards = rect_node("Rewards", [layout], [], size=(0, -80), position=(0, -30, 0), **STRETCH)
    cell_animator = animator("Daily Day Cell")
    node = rect_node("Day Cell", [component("engine::CanvasGroup", {}), cell_animator],
                     [back, frame, title, rewards, received_mark((60, 60))], size=(320, 300), active=False)
    item = component("vurn::RewardDayItem", {"animator": ref(cell_animator), "itemTemplate": ref(icon_item),
                                             "itemContainer": transform_ref(rewards), "dayTitle": ref(title_words)})
    node["components"].append(item)
    return node, item


def mission_row(icon_item):
    back, _ = image("Back", ROW, **STRETCH)
    description, description_words = translated("Description", "", (-420, 60), 36, position=(-190, 30, 0),
                                                param_type=INT, alignment=LEFT,
                                                anchor_min=(0, 0.5), anchor_max=(1, 0.5))
    progress, progress_words = translated("Progress", "DailyMenu_MissionProgress", (-420, 44), 30,
                                          position=(-190, -30, 0), param_type=INT_INT, alignment=LEFT,
                                          anchor_min=(0, 0.5), anchor_max=(1, 0.5))
    layout = component("engine::HorizontalLayoutGroup", {"spacing": 8, "childAlignment": 5,
                                                          "childForceExpandWidth": False,
                                                          "childForceExpandHeight": False})
    rewards = rect_node("Rewards", [layout], [], size=(320, 160), position=(-330, 0, 0),
                        anchor_min=(1, 0.5), anchor_max=(1, 0.5))
    press = component("engine::Button", {})
    award, _ = image("Award Button", content.color(0.25, 0.55, 0.3), size=(140, 90), position=(-90, 0, 0),
                     raycast=True, extra=[press], anchor_min=(1, 0.5), anchor_max=(1, 0.5))
    caption, _ = translated("Label", "DailyMenu_Claim", (140, 90), 32)
    award["children"].append(caption)
    row_animator = animator("Daily Reward Item")
    node = rect_node("Mission Row", [component("engine::CanvasGroup", {}), row_animator],
                     [back, description, progress, rewards, award, received_mark((60, 60))], size=(0, 190),
                     active=False)
    item = component("vurn::MissionItem", {
        "animator": ref(row_animator), "description": ref(description_words), "progress": ref(progress_words),
        "rewardsContainer": transform_ref(rewards), "rewardItemTemplate": ref(icon_item),
        "awardMissionButton": ref(press)})
    node["components"].append(item)
    return node, item


def page(name, kind, title_key, gradient, body, templates):
    backing, _ = gradient_image("Page Background", (0, 0), **STRETCH)
    title, title_words = translated("Title", title_key, (0, 90), 56, position=(0, -60, 0),
                                    anchor_min=(0, 1), anchor_max=(1, 1))
    node = rect_node(name, [], [backing, title, body, *templates], active=False, **STRETCH)
    menu = component(kind, {"title": ref(title_words), "gradientSource": content.resource("Gradients/" + gradient)})
    node["components"].append(menu)
    return node, menu


def rewards_page():
    icon, icon_item = reward_icon()
    cell, _ = day_cell(icon_item)
    # The page lays the cells out in rows by their rewards.
    week = rect_node("Week", [], [], anchor_min=(0.03, 0.1), anchor_max=(0.97, 0.85))
    return page("Rewards Page", "vurn::DailyRewardsMenu", "DailyMenu_Title_Rewards", "Daily Rewards", week,
                [cell, icon])


def missions_page():
    icon, icon_item = reward_icon()
    row, _ = mission_row(icon_item)
    layout = component("engine::VerticalLayoutGroup", {"spacing": 16, "childAlignment": 1,
                                                        "childForceExpandWidth": True,
                                                        "childForceExpandHeight": False,
                                                        "childControlWidth": True, "childControlHeight": False})
    rows = rect_node("Missions", [layout], [], anchor_min=(0.04, 0.1), anchor_max=(0.96, 0.85))
    return page("Missions Page", "vurn::TabMenu", "DailyMenu_Title_Missions", "Daily Missions", rows, [row, icon])


def navigation_button():
    background, _ = gradient_image("Background", (0, 0), raycast=True, **STRETCH)
    shine, _ = gradient_image("Button Shine", (0, 12), anchor_min=(0, 1), anchor_max=(1, 1))
    open_mark, _ = image("Open Mark", WHITE, size=(0, 8), position=(0, 4, 0),
                         extra=[component("engine::CanvasGroup", {"alpha": 0})], anchor_min=(0, 0),
                         anchor_max=(1, 0))
    caption, _ = translated("Label", "", (300, 90), 38)
    return rect_node("Navigation Button", [component("engine::Button", {}), animator("Daily Tab Button")],
                     [background, shine, open_mark, caption], size=(320, 110))


def daily_menu():
    backdrop, _ = image("Backdrop", BACKDROP, **STRETCH)
    layout = component("engine::HorizontalLayoutGroup", {"spacing": 20, "childAlignment": 4,
                                                          "childForceExpandWidth": False,
                                                          "childForceExpandHeight": False})
    buttons = rect_node("Tab Buttons", [layout], [], size=(0, 130), position=(0, -230, 0),
                        anchor_min=(0, 1), anchor_max=(1, 1))
    pages = rect_node("Active Tab", [], [], anchor_min=(0, 0), anchor_max=(1, 0.86))
    gradient_rect = rect_node("Gradient Rect", [], [], **STRETCH)
    button = navigation_button()
    rewards, rewards_menu = rewards_page()
    missions, missions_menu = missions_page()
    # Copies of the button keep its active flag: it stays active inside a hidden holder.
    holder = rect_node("Templates", [], [button], active=False)
    root = rect_node("Daily Menu", [], [backdrop, gradient_rect, buttons, pages, holder, rewards, missions],
                     **STRETCH)
    menu = component("vurn::TourMenuWithTabs", {
        "gameStateToChangeToOnExitPress": "WorldMenu",
        "tabs": [{"name": "Rewards", "navigationButtonText": {"key": "DailyMenu_Tab_Rewards"},
                  "tabTitle": {"key": "DailyMenu_Title_Rewards"}, "tabMenuTemplate": ref(rewards_menu)},
                 {"name": "Missions", "navigationButtonText": {"key": "DailyMenu_Tab_Missions"},
                  "tabTitle": {"key": "DailyMenu_Title_Missions"}, "tabMenuTemplate": ref(missions_menu)}],
        "tabButtonsContainer": transform_ref(buttons), "activeTabContainer": transform_ref(pages),
        "navigationButtonTemplate": ref(button), "gradientRect": transform_ref(gradient_rect)})
    root["components"].append(menu)
    return content.asset("engine::ObjectTemplate", "Daily Menu", {"root": root})


def gradient_source(name, corners):
    entries = [{"colorBottomLeft": content.color(*bl), "colorBottomRight": content.color(*br),
                "colorTopLeft": content.color(*tl), "colorTopRight": content.color(*tr)}
               for bl, br, tl, tr in corners]
    return content.asset("vurn::GradientSource", name, {"gradients": entries})


def main():
    document = daily_menu()
    content.write_asset(os.path.join(MENUS, document["name"] + ".json"), document)
    for controller in (tab_button_controller(), reward_item_controller(), day_cell_controller()):
        write_controller(controller)
    for name, corners in PAGE_GRADIENTS.items():
        content.write_asset(os.path.join(GRADIENTS, name + ".asset"), gradient_source(name, corners))
    add_texts(TEXTS)


if __name__ == "__main__":
    main()
