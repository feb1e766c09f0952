#!/usr/bin/env python3
"""Writes the results screen and the continue menu into assets/resources, and their texts in English and
Simplified Chinese into the translation table:

- "Results Screen": a screen canvas with the results state's menu group ("LevelComplete") holding the
  results screen (`vurn::TourSongCompletedMenu`): the track name, the difficulty titles and the career
  difficulty bar, the completion percentage, three medals (fill, outline, spawn point), the set list's
  requirement rows (an inactive row template), the success container with the reward, the bonus and the
  doubled reward, the new-best text and stars, the buttons (Home with its badge, Retry, Retry Trial,
  Next Song, Double) and the entry clips of its legacy animation with their timing fields;
- "Continue Menu": a screen canvas with the continue state's menu group ("ContinueMenu") holding the
  revival offer (`vurn::ContinueMenuInfo`): the progress and difficulty, the countdown's number and fill,
  and the advert, free and item buttons.

Authored for a 1080 x 1920 screen. The screen's Home, Retry, Retry Trial and Next Song buttons are wired
by name by whoever places the screen. Running it again writes the same bytes."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import content  # noqa: E402
from content import component  # noqa: E402
from make_hud import GOLD, PANEL, RESOURCES, SILVER, WHITE, image, label, plain, rect, ref, tref  # noqa: E402
from make_tour_settings import add_texts  # noqa: E402

TEXTS = [
    ("ResultsNewBest", "New best!", "新纪录！"),
    ("ResultsHome", "Home", "主页"),
    ("ResultsRetry", "Retry", "重试"),
    ("ResultsRetryTrial", "Try again (advert)", "观看广告再试"),
    ("ResultsNextSong", "Next song", "下一首"),
    ("ResultsDoubleReward", "Double it", "双倍奖励"),
    ("ContinueTitle", "Continue?", "继续？"),
    ("ContinueByAd", "Watch an advert", "观看广告"),
    ("ContinueFree", "Free", "免费"),
    ("ContinueByItem", "Use a heart", "使用爱心"),
]

DARK = content.color(0.1, 0.1, 0.2)
STRETCH = dict(anchor_min=(0, 0), anchor_max=(1, 1))
# The entry clips' lengths, in seconds.
ENTRY_SECONDS = 0.5
CONTAINER_SECONDS = 0.4


def translated(name, key, size, font_size, position, color=WHITE, extra=None, active=True):
    node, text = label(name, "", size, font_size, position=position, color=color)
    data = {"text": ref(text), "translation": {"key": key} if key else {}}
    data.update(extra or {})
    node["components"].append(component("vurn::TranslatedRichTextUI", data))
    node["active"] = active
    return node, node["components"][-1]


def button(name, key, position, size=(300, 110), color=WHITE, children=()):
    words, _ = translated("Label", key, (size[0] - 20, size[1] - 20), 40, (0, 0, 0), color=DARK)
    press = component("engine::Button", {})
    node = rect(name, [component("engine::Image", {"color": color}), press], [words, *children], size=size,
                position=position)
    return node, press


def keys(*points):
    return {"keys": [{"time": t, "value": v, "inTangent": 0.0, "outTangent": 0.0} for t, v in points]}


def clip(name, curves):
    return {"name": name, "clip": {"frameRate": 60, "wrapMode": 1, "curves": curves}}


def alpha(path, *points):
    return {"path": path, "type": "engine::CanvasGroup", "property": "alpha", "curve": keys(*points)}


def scale(path, *points):
    return [{"path": path, "type": "Transform", "property": "localScale." + axis, "curve": keys(*points)}
            for axis in ("x", "y")]


def entry_clips():
    """The content fades and grows in; a failure comes in dimmer; a new best pops larger first; the success
    container fades in; the medals leave upwards before a mid-play close."""
    t = ENTRY_SECONDS
    return [
        clip("TourSongCompleteSuccess", [alpha("Content", (0, 0), (t, 1))] + scale("Content", (0, 0.8), (t, 1))),
        clip("TourSongCompleteFailure", [alpha("Content", (0, 0), (t, 0.85))] + scale("Content", (0, 0.9), (t, 1))),
        clip("TourSongCompleteNewBest",
             [alpha("Content", (0, 0), (t, 1))] + scale("Content", (0, 0.6), (t * 0.7, 1.1), (t * 1.4, 1))),
        clip("TourSongCompleteNewBestFailure",
             [alpha("Content", (0, 0), (t, 0.85))] + scale("Content", (0, 0.7), (t * 1.4, 1))),
        clip("TourSongCompleteSuccessContainerIn",
             [alpha("Content/Success Container", (0, 0), (CONTAINER_SECONDS, 1))] +
             scale("Content/Success Container", (0, 0.9), (CONTAINER_SECONDS, 1))),
        clip("TourSongCompleteSuccessMedalsOut",
             [alpha("Content", (0, 1), (t, 0))] + scale("Content/Medals", (0, 1), (t, 0.6))),
    ]


def medals():
    nodes, fills, outlines, spawns = [], [], [], []
    for i in range(3):
        outline_node, outline = image("Outline", content.color(1, 1, 1, 0.5), (150, 150),
                                      sprite="Sprites/Medal Backing")
        fill_node, fill = image("Fill", WHITE, (150, 150), fill=0.0)
        spawn = plain("Spawn Point", position=(0, 0, -30))
        nodes.append(rect("Medal %d" % i, [], [outline_node, fill_node, spawn], size=(150, 150),
                          position=((i - 1) * 200, 0, 0)))
        fills.append(ref(fill))
        outlines.append(ref(outline))
        spawns.append(tref(spawn))
    return rect("Medals", [], nodes, size=(640, 180), position=(0, 120, 0)), fills, outlines, spawns


def requirement_rows():
    mark_node, mark = image("Mark", WHITE, (60, 60), position=(-380, 0, 0), active=False)
    text_node, text = label("Requirement", "", (640, 70), 36, position=(40, 0, 0))
    amount_node, amount = label("Amount", "", (120, 70), 32)
    reward_backing = component("engine::Image", {"color": content.color(0, 0, 0, 0.5), "raycastTarget": False})
    # The gold still to earn in gold; once paid, dimmed.
    reward = component("vurn::SetListRewardAmountItem", {
        "awardedVisualState": {"backingColor": content.color(0, 0, 0, 0.3), "textColor": content.color(0.6, 0.6, 0.65),
                               "graphicColor": WHITE},
        "notAwardedVisualState": {"backingColor": content.color(0, 0, 0, 0.5), "textColor": GOLD,
                                  "graphicColor": WHITE},
        "amount": ref(amount), "backing": ref(reward_backing)})
    reward_node = rect("Reward Amount", [reward_backing, reward], [amount_node], size=(120, 70))
    mover = rect("Mover", [], [reward_node], size=(120, 70), position=(380, 0, 0), active=False)
    row = component("vurn::RequirementWithRewardItem", {
        "requirementText": ref(text), "rewardAmountItem": ref(reward), "mover": tref(mover), "markImage": ref(mark),
        "successTextColor": GOLD, "failedTextColor": content.color(0.6, 0.6, 0.65)})
    template = rect("Requirement Template", [row], [mark_node, text_node, mover], size=(900, 90),
                    position=(0, 0, 0), active=False)
    backing_group = component("engine::CanvasGroup", {"alpha": 0.0})
    backing = rect("Requirement Backing", [component("engine::Image", {"color": content.color(0, 0, 0, 0.35)}),
                                           backing_group], [], size=(960, 320))
    layout = component("engine::VerticalLayoutGroup", {"spacing": 10, "childAlignment": 4,
                                                       "childControlWidth": False, "childControlHeight": False})
    container = rect("Requirements", [layout], [], size=(900, 300), position=(0, 120, 0), active=False)
    holder = rect("Set List Requirements", [], [backing, container, template], size=(960, 320),
                  position=(0, 120, 0))
    return holder, row, container, backing_group


def results_content():
    name_node, name = translated("Track Name", None, (960, 80), 56, (0, 760, 0))
    top_node, top = translated("Difficulty Title Top", "DifficultyEasy", (700, 70), 48, (0, 650, 0), color=GOLD)
    fill_node, fill = image("Fill", GOLD, (600, 30), fill=0.0)
    fill["data"].update({"fillMethod": 0, "fillOrigin": 0})
    bar = rect("Difficulty Bar", [component("engine::Image", {"color": content.color(1, 1, 1, 0.2)})], [fill_node],
               size=(600, 30), position=(0, 580, 0), active=False)
    completion_node, completion = label("Completion", "", (700, 220), 180, position=(0, 400, 0))
    medals_node, fills, outlines, spawns = medals()
    rows_node, row, rows_container, rows_backing = requirement_rows()
    bottom_node, bottom = translated("Difficulty Title Bottom", "DifficultyEasy", (700, 60), 40, (0, -20, 0),
                                     color=SILVER)
    reward_node, reward = translated("Reward", "CrystalsRewarded", (800, 90), 64, (0, 40, 0), color=GOLD,
                                     extra={"paramType": 1})
    bonus_node, bonus = label("Gold Bonus", "", (300, 60), 40, position=(300, 40, 0), color=GOLD)
    bonus_node["active"] = False
    coins = plain("Gold Text Container", position=(0, 40, 0))
    # The doubled reward's text names its factor.
    double_text_node, double_text = translated("x2 Reward", "CrystalsMultiplied", (800, 60), 36, (0, -40, 0),
                                               color=SILVER, extra={"paramType": 1, "intParam1": 2})
    container_group = component("engine::CanvasGroup", {"alpha": 0.0})
    success = rect("Success Container", [container_group], [reward_node, bonus_node, coins, double_text_node],
                   size=(960, 200), position=(0, -200, 0))
    new_best_node, _ = translated("New Best", "ResultsNewBest", (700, 100), 80, (0, 560, 0), color=GOLD,
                                  active=False)
    stars = [image("Star", GOLD, (50, 50), position=(x, 560, 0), active=False)[0] for x in (-420, 420)]
    group = component("engine::CanvasGroup", {"alpha": 1.0})
    node = rect("Content", [group], [name_node, top_node, bar, completion_node, medals_node, rows_node,
                                     bottom_node, success, new_best_node, *stars], **STRETCH)
    fields = {
        "trackNameUIText": ref(name), "difficultyTitleTop": ref(top), "difficultyTitleBottom": ref(bottom),
        "difficultyBarContainer": ref(bar), "difficultyFillImage": ref(fill), "completionUIText": ref(completion),
        "rewardUiText": ref(reward), "x2RewardText": ref(double_text), "goldBonusText": ref(bonus),
        "goldTextContainer": tref(coins), "medalsContainer": tref(medals_node), "medalUIImages": fills,
        "medalUIImageOutlines": outlines, "spawnMedalObjectPositions": spawns,
        "setListRewardRequirementTemplate": ref(row), "setListRewardRequirementsContainer": tref(rows_container),
        "setListRewardRequirementsContainerBackingGroup": ref(rows_backing),
        "newBestScoreTextObject": ref(new_best_node), "newBestScoreObjects": [ref(s) for s in stars]}
    return node, fields


def results_buttons():
    badge_node, _ = image("Badge", content.color(0.9, 0.2, 0.25), (36, 36), position=(130, 45, 0), active=False)
    home, _ = button("Home", "ResultsHome", (-360, 0, 0), children=[badge_node])
    retry, _ = button("Retry", "ResultsRetry", (0, 0, 0))
    trial, _ = button("Retry Trial", "ResultsRetryTrial", (0, 0, 0))
    trial["active"] = False
    next_song, next_press = button("Next Song", "ResultsNextSong", (360, 0, 0))
    double, double_press = button("Double", "ResultsDoubleReward", (0, 160, 0), size=(420, 110), color=GOLD)
    double["active"] = False
    group = component("engine::CanvasGroup", {"alpha": 0.0})
    node = rect("Buttons", [group], [home, retry, trial, next_song, double], size=(1080, 320),
                position=(0, -1200, 0), active=False)
    fields = {"buttonsContainer": tref(node), "buttonsContainerCanvasGroup": ref(group),
              "buttonsContainerInPosition": content.v2(0, -700), "buttonsContainerOutPosition": content.v2(0, -1200),
              "retryButton": ref(retry), "retryTrialButton": ref(trial), "nextSongButton": ref(next_press),
              "doubleGoldButton": ref(double_press), "homeButtonBadge": ref(badge_node)}
    return node, fields


def screen_canvas(name, state, menu_node, menu, sorting_order):
    canvas = component("engine::Canvas", {"renderMode": 0, "sortingOrder": sorting_order})
    scaler = component("engine::CanvasScaler", {"uiScaleMode": 1, "referenceResolution": {"x": 1080.0, "y": 1920.0},
                                                "screenMatchMode": 0, "matchWidthOrHeight": 1.0})
    group = component("vurn::VurnMenuGroup", {"m_gameStateName": state, "menus": [ref(menu)]})
    root = rect(name, [canvas, scaler, component("engine::GraphicRaycaster", {}), group], [menu_node], **STRETCH)
    return {"type": "engine::ObjectTemplate", "name": name, "data": {"root": root}}


def results_screen_template():
    content_node, fields = results_content()
    buttons_node, button_fields = results_buttons()
    blocker = plain("Double Rewards Blocker", active=False)
    animation = component("engine::Animation", {"playAutomatically": False, "clips": entry_clips()})
    fields.update(button_fields)
    fields.update({
        "startupAnimation": ref(animation), "doubleRewardsAnimationBlockingObject": ref(blocker),
        "durationPerTallyingMedal": 0.45, "durationForCompleteMedalWait": 0.6, "durationForMedalHideAndReset": 0.7,
        "rewardCountStartDelay": 0.3, "rewardCountDuration": 1.2})
    menu = component("vurn::TourSongCompletedMenu", fields)
    backdrop = component("engine::Image", {"color": PANEL})
    node = rect("Results", [backdrop, animation, menu], [content_node, buttons_node, blocker],
                anchor_min=(0, -1), anchor_max=(1, 0))
    return screen_canvas("Results Screen", "LevelComplete", node, menu, 30)


def continue_menu_template():
    title_node, _ = translated("Title", "ContinueTitle", (800, 100), 80, (0, 600, 0), color=GOLD)
    difficulty_node, difficulty = label("Difficulty", "", (700, 70), 48, position=(0, 460, 0), color=SILVER)
    process_node, process = label("Progress", "", (500, 120), 96, position=(0, 340, 0))
    ring_node, ring = image("Countdown Fill", GOLD, (360, 360), position=(0, 40, 0), fill=1.0)
    count_node, count = label("Countdown", "", (300, 200), 160, position=(0, 40, 0))
    advert, advert_press = button("Advert", "ContinueByAd", (0, -320, 0), size=(560, 120), color=GOLD)
    free, free_press = button("Free", "ContinueFree", (0, -320, 0), size=(560, 120))
    free["active"] = False
    item, item_press = button("Item", "ContinueByItem", (0, -470, 0), size=(560, 120))
    group = component("engine::CanvasGroup", {"alpha": 1.0})
    menu = component("vurn::ContinueMenuInfo", {
        "trackDifficulty": ref(difficulty), "trackProcess": ref(process), "countDownText": ref(count),
        "countDownImage": ref(ring), "continueByAdButton": ref(advert_press), "continueFree": ref(free_press),
        "continueByItemButton": ref(item_press), "canvasGroup": ref(group), "countDownTime": 5.5})
    node = rect("Continue", [component("engine::Image", {"color": PANEL}), group, menu],
                [title_node, difficulty_node, process_node, ring_node, count_node, advert, free, item],
                anchor_min=(0, -1), anchor_max=(1, 0))
    return screen_canvas("Continue Menu", "ContinueMenu", node, menu, 31)


def main():
    content.write_asset(os.path.join(RESOURCES, "Results Screen.asset"), results_screen_template())
    content.write_asset(os.path.join(RESOURCES, "Continue Menu.asset"), continue_menu_template())
    add_texts(TEXTS)


if __name__ == "__main__":
    main()
