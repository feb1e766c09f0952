#!/usr/bin/env python3
"""Writes the song button group and the coins-required pop-up into assets/common/menus_b:

- "Song Interact Buttons.json": the group (`vurn::SongInteractButtons`) under a song: its canvas group, the
  retry, play, purchase (with the price) and trial buttons, the download bar in its container, and the coin
  and level badges (`vurn::UnlockConditionDisplay`, each an icon and a number), all hidden but the group
  until the song's state picks what shows;
- "Coins Required Menu.json": the pop-up (`vurn::CoinsRequiredMenu`) over a dim: the scaled mover with the
  title, the message, the shop and career buttons and the close button; inactive until the facade opens it;
- the texts of both in English and Simplified Chinese in the translation table.

Authored for a 1080 x 1920 screen. Run from the repository root: python3 tools/make_song_buttons.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import content  # noqa: E402
from content import component, rect_node  # noqa: E402
from make_tour_settings import add_texts  # noqa: E402

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
BUNDLE = os.path.join(ASSETS, "common", "menus_b")

WHITE = content.color(1, 1, 1)
DARK = content.color(0.08, 0.08, 0.14)
PLAY = content.color(0.3, 0.78, 0.45)
PURCHASE = content.color(0.95, 0.75, 0.2)
TRIAL = content.color(0.35, 0.55, 0.95)
RETRY = content.color(0.9, 0.35, 0.3)
BAR_BACK = content.color(0.15, 0.16, 0.26)
BADGE = content.color(0.12, 0.12, 0.2, 0.9)
PANEL = content.color(0.12, 0.12, 0.2, 0.97)
STRETCH = {"anchor_min": (0, 0), "anchor_max": (1, 1)}
CENTER = 514

TEXTS = [
    ("SongButtons_Play", "Play", "开始"),
    ("SongButtons_Trial", "Try", "试玩"),
    ("SongButtons_Retry", "Retry", "重试"),
    ("SongButtons_UnlockLevel", "Lv. {0}", "{0}级"),
    ("CoinsRequired_Title", "Not enough gold", "金币不足"),
    ("CoinsRequired_Message", "Get more gold in the shop, or earn it playing the career.",
     "在商店获取更多金币，或通过生涯模式赚取。"),
    ("CoinsRequired_Shop", "Shop", "商店"),
    ("CoinsRequired_Career", "Career", "生涯"),
]


def ref(thing):
    return {"fileID": thing["fileID"]}


def transform_ref(node):
    return {"fileID": node["transform"]["fileID"]}


def translated(name, key, size, font_size=40, color=DARK, position=(0, 0, 0), int_param=0, **anchors):
    """A text shown through its translation key; the translated component is returned."""
    text = component("engine::RichTextUI", {"text": "", "fontSize": font_size, "color": color,
                                            "raycastTarget": False, "alignment": CENTER})
    words = component("vurn::TranslatedRichTextUI", {"text": ref(text), "translation": {"key": key},
                                                      "intParam1": int_param})
    return rect_node(name, [text, words], size=size, position=position, **anchors), words


def label(name, size, font_size, position):
    """A plain text the pop-up writes."""
    text = component("engine::RichTextUI", {"text": "", "fontSize": font_size, "color": WHITE,
                                            "raycastTarget": False, "alignment": CENTER})
    return rect_node(name, [text], size=size, position=position), text


def image(name, color, size=(0, 0), position=(0, 0, 0), raycast=False, extra=(), data=None, active=True, **anchors):
    picture_data = {"color": color, "raycastTarget": raycast}
    picture_data.update(data or {})
    picture = component("engine::Image", picture_data)
    return rect_node(name, [picture, *extra], size=size, position=position, active=active, **anchors), picture


def button(name, key, position, size, color, active=True, children=()):
    press = component("engine::Button", {})
    node, _ = image(name, color, size=size, position=position, raycast=True, extra=[press], active=active)
    words, words_ui = translated("Label", key, (size[0] - 20, size[1] - 16), 40)
    node["children"] += [words, *children]
    return node, press, words_ui


def badge(name, key, position):
    """A condition badge: an icon beside its number, hidden until shown."""
    icon_node, icon = image("Icon", WHITE, size=(48, 48), position=(-70, 0, 0))
    number, number_ui = translated("Number", key, (150, 56), 38, color=WHITE, position=(30, 0, 0))
    display = component("vurn::UnlockConditionDisplay", {"text": ref(number_ui), "icon": ref(icon)})
    node, _ = image(name, BADGE, size=(250, 76), position=position, extra=[display], active=False)
    node["children"] += [icon_node, number]
    return node, display


def song_buttons():
    group = component("engine::CanvasGroup", {})
    retry, retry_press, _ = button("Retry Download Button", "SongButtons_Retry", (0, 0, 0), (320, 110), RETRY,
                                   active=False)
    play, play_press, _ = button("Play Button", "SongButtons_Play", (0, 0, 0), (360, 120), PLAY, active=False)
    purchase, purchase_press, price = button("Purchase Button", "IntParam", (-180, 0, 0), (320, 110), PURCHASE,
                                             active=False)
    trial, trial_press, _ = button("Trial Button", "SongButtons_Trial", (180, 0, 0), (320, 110), TRIAL,
                                   active=False)
    fill_node, fill = image("Fill", PLAY, size=(-12, -12), data={"type": 3, "fillMethod": 0, "fillAmount": 0},
                            **STRETCH)
    container, _ = image("Download Progress", BAR_BACK, size=(520, 44), active=False)
    container["children"].append(fill_node)
    coin, coin_display = badge("Coin Condition", "IntParam", (150, 120, 0))
    level, level_display = badge("Level Condition", "SongButtons_UnlockLevel", (-150, 120, 0))
    root = rect_node("Song Interact Buttons", [group], [retry, play, purchase, trial, container, coin, level],
                     size=(760, 320))
    buttons = component("vurn::SongInteractButtons", {"uiHookups": {
        "buttonsGroup": ref(group), "purchaseAmountText": ref(price), "retryDownloadButton": ref(retry_press),
        "playButton": ref(play_press), "purchaseButton": ref(purchase_press), "trialButton": ref(trial_press),
        "downloadProgress": ref(fill), "downloadContainer": ref(container),
        "coinConditionDisplay": ref(coin_display), "levelConditionDisplay": ref(level_display)}})
    root["components"].append(buttons)
    return content.asset("engine::ObjectTemplate", "Song Interact Buttons", {"root": root})


def coins_required_menu():
    dim, _ = image("Dim", content.color(0, 0, 0, 0.6), raycast=True, **STRETCH)
    title, title_text = label("Title", (820, 90), 54, (0, 230, 0))
    message, message_text = label("Message", (820, 200), 36, (0, 60, 0))
    shop, shop_press, _ = button("Open Shop Button", "CoinsRequired_Shop", (-200, -170, 0), (340, 110), PURCHASE)
    career, career_press, _ = button("Open Career Button", "CoinsRequired_Career", (200, -170, 0), (340, 110),
                                     TRIAL)
    close_press = component("engine::Button", {})
    close, _ = image("Close Button", RETRY, size=(80, 80), position=(410, 300, 0), raycast=True, extra=[close_press])
    mover, _ = image("Mover", PANEL, size=(920, 680), raycast=True)
    mover["children"] += [title, message, shop, career, close]
    menu = component("vurn::CoinsRequiredMenu", {
        "mover": transform_ref(mover), "title": ref(title_text), "message": ref(message_text),
        "titleTranslation": {"key": "CoinsRequired_Title"}, "messageTranslation": {"key": "CoinsRequired_Message"},
        "closeButton": ref(close_press), "openShopButton": ref(shop_press), "openCareerButton": ref(career_press),
        "careerLockedTranslation": {"key": "CareerLockedMessage"}})
    root = rect_node("Coins Required Menu", [menu], [dim, mover], active=False, **STRETCH)
    return content.asset("engine::ObjectTemplate", "Coins Required Menu", {"root": root})


def main():
    for document in (song_buttons(), coins_required_menu()):
        content.write_asset(os.path.join(BUNDLE, document["name"] + ".json"), document)
    add_texts(TEXTS)


if __name__ == "__main__":
    main()
