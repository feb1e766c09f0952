#!/usr/bin/env python3
"""Writes the tour's small pop-up templates into assets/resources, and their texts:

- "Offer Popups": a screen canvas holding the offers manager (`vurn::OtherPurchaseItemMenuManager`) and its
  three pop-ups, the temporary extra-health offer, the extra-energy offer and the advert-paid extra reward;
  each pop-up has a dim and a mover panel with the title, the message, the confirm and the close buttons
  (the goods configurations that price and grant them are the shop's);
- "Rating Guide Popup": the rating prompt (`vurn::RatingGuidePopup`) with its three panels (hearts, feedback,
  store), each with its close button at "TourPopupBackground/CloseButton", and the five hearts;
- "Upgrade Popup": the update prompt (`vurn::UpgradePopup`) with its message, update and ignore buttons;
- the keys in English and Simplified Chinese in the translation table, as one block.

The store page and the support address are deployment settings (assets/resources/"Deployment Settings.asset").
Authored for a 1080 x 1920 screen. Running it again writes the same bytes.

Run from the repository root: python3 tools/make_prompts.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import content  # noqa: E402
from content import component  # noqa: E402
from make_hud import CENTER, PANEL, RESOURCES, label, rect, ref, tref  # noqa: E402
from make_results_screen import STRETCH, button, translated  # noqa: E402
from make_tour_settings import add_texts  # noqa: E402

TEXTS = [
    ("Offer_TempHp_Title", "Extra health", "额外生命"),
    ("Offer_TempHp_Message", "Having a hard time? Take extra health for your next play.",
     "遇到困难了吗？为下一局获取额外生命吧。"),
    ("Offer_Energy_Title", "Out of energy", "体力不足"),
    ("Offer_Energy_Message", "You have no battery left. Get more energy to keep playing.",
     "您的电池已用完。获取更多体力继续游戏吧。"),
    ("Offer_ExtraReward_Title", "Extra reward", "额外奖励"),
    ("Offer_ExtraReward_Message", "Watch an advert to receive this reward once more.",
     "观看广告即可再次获得此奖励。"),
    ("Offer_Confirm", "Get", "领取"),
    ("Offer_Close", "No thanks", "不用了"),
    ("Rating_Title", "Enjoying the game?", "喜欢这个游戏吗？"),
    ("Rating_Hearts_Message", "Tap the hearts to rate it.", "点击爱心为它评分。"),
    ("Rating_Feedback_Message", "Sorry to hear that. Tell us what we can do better.",
     "很抱歉。请告诉我们可以如何改进。"),
    ("Rating_Feedback_Button", "Send feedback", "发送反馈"),
    ("Rating_HighRating_Message", "Thank you! Would you rate us on {0}?", "谢谢！愿意在{0}上为我们评分吗？"),
    ("Rating_GoToRating_Button", "Of course", "当然"),
    ("Rating_Close", "Close", "关闭"),
    ("Upgrade_Button", "Update", "更新"),
    ("Upgrade_Ignore", "Later", "以后再说"),
]

OFFER_GREEN = content.color(0.35, 0.75, 0.45)
HEART_RED = content.color(0.95, 0.3, 0.4)


def canvas_root(name, components, children, order):
    canvas = component("engine::Canvas", {"renderMode": 0, "sortingOrder": order})
    scaler = component("engine::CanvasScaler", {"uiScaleMode": 1, "referenceResolution": {"x": 1080.0, "y": 1920.0},
                                                "screenMatchMode": 0, "matchWidthOrHeight": 1.0})
    return rect(name, [canvas, scaler, component("engine::GraphicRaycaster", {}), *components], children, **STRETCH)


def dim():
    return rect("Dim", [component("engine::Image", {"color": content.color(0, 0, 0, 0.65), "raycastTarget": True})],
                [], **STRETCH)


def offer_popup(name, kind, title_key, message_key, extra_children=(), extra_fields=None):
    title, title_text = label("Title", "", (820, 90), 54, CENTER, (0, 250, 0))
    message, message_text = label("Message", "", (820, 240), 36, CENTER, (0, 60, 0))
    confirm_node, confirm_press = button("Confirm Button", "Offer_Confirm", (0, -170, 0), size=(460, 110),
                                         color=OFFER_GREEN)
    close_node, close_press = button("Close Button", "Offer_Close", (0, -300, 0), size=(360, 90))
    mover = rect("Mover", [component("engine::Image", {"color": PANEL, "raycastTarget": True})],
                 [title, message, *extra_children, confirm_node, close_node], size=(920, 720))
    fields = {"mover": tref(mover), "title": ref(title_text), "message": ref(message_text),
              "titleTranslation": {"key": title_key}, "messageTranslation": {"key": message_key},
              "confirmButton": ref(confirm_press), "closeButton": ref(close_press)}
    fields.update(extra_fields or {})
    menu = component(kind, fields)
    return rect(name, [menu], [dim(), mover], **STRETCH), menu


def offer_popups_template():
    hp, hp_text = label("Current Hp", "", (400, 80), 48, CENTER, (0, -60, 0))
    temp_hp, temp_hp_menu = offer_popup("Temp Max Hp Offer", "vurn::OtherPurchaseItemMenu_TempHP",
                                        "Offer_TempHp_Title", "Offer_TempHp_Message", [hp],
                                        {"currentHp": ref(hp_text)})
    energy, energy_menu = offer_popup("Extra Energy Offer", "vurn::OtherPurchaseItemMenu", "Offer_Energy_Title",
                                      "Offer_Energy_Message")
    extra, extra_menu = offer_popup("Extra Reward Offer", "vurn::ExtraRewardMenu", "Offer_ExtraReward_Title",
                                    "Offer_ExtraReward_Message")
    manager = component("vurn::OtherPurchaseItemMenuManager", {
        "tempMaxHpMenu": ref(temp_hp_menu), "energy5": ref(energy_menu), "extraRewardMenu": ref(extra_menu)})
    root = canvas_root("OtherPurchaseItemMenuManager", [manager], [temp_hp, energy, extra], 55)
    return {"type": "engine::ObjectTemplate", "name": "Offer Popups", "data": {"root": root}}


def rating_panel(name, children, active):
    close_node, _ = button("CloseButton", "Rating_Close", (0, -330, 0), size=(300, 90))
    background = rect("TourPopupBackground", [component("engine::Image", {"color": PANEL, "raycastTarget": True})],
                      [close_node], size=(920, 780))
    return rect(name, [], [background, *children], size=(920, 780), active=active)


def rating_guide_template():
    title, _ = translated("Title", "Rating_Title", (820, 90), 54, (0, 300, 0))
    hearts_message, _ = translated("Message", "Rating_Hearts_Message", (820, 80), 36, (0, 200, 0))
    hearts = []
    for i in range(5):
        mark = rect("Checkmark", [component("engine::Image", {"color": HEART_RED})], [], size=(90, 90))
        toggle = component("engine::Toggle", {"graphic": ref(mark["components"][0])})
        hearts.append(rect("Heart %d" % (i + 1), [component("engine::Image", {"color": content.color(1, 1, 1, 0.3)}),
                                                   toggle], [mark], size=(120, 120), position=(-300 + 150 * i, 0, 0)))
    group = component("engine::CanvasGroup", {})
    heart_group = rect("Hearts", [group], hearts, size=(760, 140), position=(0, 40, 0))
    rating = rating_panel("Rating Mover", [title, hearts_message, heart_group], True)
    feedback_message, _ = translated("Message", "Rating_Feedback_Message", (820, 200), 40, (0, 120, 0))
    feedback_node, feedback_press = button("Feedback Button", "Rating_Feedback_Button", (0, -160, 0),
                                           size=(460, 110), color=OFFER_GREEN)
    feedback = rating_panel("Feedback Mover", [feedback_message, feedback_node], False)
    high_message, high_text = translated("Message", "Rating_HighRating_Message", (820, 200), 40, (0, 120, 0))
    rate_node, rate_press = button("Go To Rating Button", "Rating_GoToRating_Button", (0, -160, 0),
                                   size=(460, 110), color=OFFER_GREEN)
    high = rating_panel("High Rating Mover", [high_message, rate_node], False)
    backdrop = dim()
    popup = component("vurn::RatingGuidePopup", {
        "RatingMover": tref(rating), "FeedbackMover": tref(feedback), "HighRatingMover": tref(high),
        "FeedBackBtn": ref(feedback_press), "GoToRatingBtn": ref(rate_press), "HighRatingMessage": ref(high_text),
        "Dim": ref(backdrop), "HeartGroup": tref(heart_group), "heartCanvasGroup": ref(group)})
    root = canvas_root("Rating Guide Popup", [popup], [backdrop, rating, feedback, high], 58)
    return {"type": "engine::ObjectTemplate", "name": "Rating Guide Popup", "data": {"root": root}}


def upgrade_popup_template():
    message, message_text = label("Message", "", (820, 260), 40, CENTER, (0, 120, 0))
    upgrade_node, upgrade_press = button("Upgrade Button", "Upgrade_Button", (0, -120, 0), size=(460, 110),
                                         color=OFFER_GREEN)
    ignore_node, ignore_press = button("Ignore Button", "Upgrade_Ignore", (0, -250, 0), size=(360, 90))
    mover = rect("Mover", [component("engine::Image", {"color": PANEL, "raycastTarget": True})],
                 [message, upgrade_node, ignore_node], size=(920, 640))
    backdrop = dim()
    popup = component("vurn::UpgradePopup", {
        "Mover": tref(mover), "Dim": ref(backdrop), "Message": ref(message_text),
        "UpgradeButton": ref(upgrade_press), "IgnoreButton": ref(ignore_press)})
    root = canvas_root("Upgrade Popup", [popup], [backdrop, mover], 62)
    root["active"] = False
    return {"type": "engine::ObjectTemplate", "name": "Upgrade Popup", "data": {"root": root}}


def main():
    content.write_asset(os.path.join(RESOURCES, "Offer Popups.asset"), offer_popups_template())
    content.write_asset(os.path.join(RESOURCES, "Rating Guide Popup.asset"), rating_guide_template())
    content.write_asset(os.path.join(RESOURCES, "Upgrade Popup.asset"), upgrade_popup_template())
    add_texts(TEXTS)


if __name__ == "__main__":
    main()
