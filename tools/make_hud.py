#!/usr/bin/env python3
"""Writes the play screen's HUD (score, combo, multiplier, difficulty title, progress, medals, fever-time
screen effect, track details, pause button), the section score pop-up with its "GotScore" clip, the
pause panel, the play screen canvas with the paused state's menu group, the album cover template the build
settings name (in assets/common/menus_b), the medals' animator, mesh, models, sprites and burst particle into assets/resources; names
the fonts "Number" and
"Number_Outline" in the font system's settings; and sets the layered text's change jump curve in the
global references."""
import json
import math
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import content  # noqa: E402
from content import component, v3  # noqa: E402

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
RESOURCES = os.path.join(ASSETS, "resources")
SETTINGS = os.path.join(ASSETS, "tour", "settings_b")

plain = content.node
rect = content.rect_node

WHITE = content.color(1, 1, 1)
GOLD = content.color(1.0, 0.78, 0.25)
SILVER = content.color(0.78, 0.82, 0.88)
BRONZE = content.color(0.8, 0.5, 0.25)
PANEL = content.color(0.06, 0.05, 0.12, 0.92)
# One medal per checkpoint (easy, normal, hard), as 0-255 RGB.
MEDAL_COLOURS = [(205, 127, 64), (200, 210, 225), (255, 199, 64)]
MEDAL_SPRITE_SIZE = 64
# Local y of the medals' panel above the 1920-unit-high screen.
MEDALS_OFF_SCREEN_Y = 1200.0
UI, ITALIC, CENTER, LEFT, RIGHT = 1, 2, 514, 513, 516


def ref(thing):
    return {"fileID": thing["fileID"]}


def tref(node):
    return {"fileID": node["transform"]["fileID"]}


def curve(*points):
    return {"keys": [{"time": t, "value": v, "inTangent": 0.0, "outTangent": 0.0} for t, v in points]}


def label(name, value, size, font_size, alignment=CENTER, position=(0, 0, 0), color=WHITE, anchor=(0.5, 0.5)):
    text = component("engine::RichTextUI", {"text": value, "font": content.resource("Fonts/Default"),
                                            "fontSize": font_size, "alignment": alignment, "color": color,
                                            "raycastTarget": False})
    return rect(name, [text], size=size, position=position, anchor_min=anchor, anchor_max=anchor), text


def number(name, digits, font_size, position, anchor, color=WHITE, extra=(), right_aligned=False):
    # UI digits: one em is the font size, so the layout axis carries the digit advance.
    shown = component("vurn::TextNumber", {"fontSize": font_size, "numDigits": digits, "distance": -4.0,
                                           "color": color, "direction": v3(-6.5, 0, 0), "fontStyle": ITALIC,
                                           "alignment": CENTER, "renderingType": UI,
                                           "rightAligned": right_aligned})
    node = rect(name, [shown, *extra], size=(font_size, font_size), position=position, anchor_min=anchor,
                anchor_max=anchor)
    return node, shown


def character(name, value, font_size, position, color=WHITE):
    layered = component("vurn::TextCharacter", {"text": value, "fontSize": font_size, "distance": -4.0,
                                                "color": color, "fontStyle": ITALIC, "alignment": CENTER,
                                                "renderingType": UI, "characterSpacing": 0})
    return rect(name, [layered], size=(font_size, font_size), position=position), layered


def image(name, color, size, position=(0, 0, 0), anchor=(0.5, 0.5), extra=(), children=(), fill=None, active=True,
          sprite=None):
    data = {"color": color, "raycastTarget": False}
    if sprite is not None:
        data["sprite"] = content.resource(sprite)
    if fill is not None:
        data.update({"type": 3, "fillMethod": 4, "fillOrigin": 2, "fillAmount": fill})
    shown = component("engine::Image", data)
    return rect(name, [shown, *extra], children, size=size, position=position, anchor_min=anchor,
                anchor_max=anchor, active=active), shown


def medal(name, index, x):
    backing_node, backing = image("Backing", content.color(1, 1, 1, 0.2), (90, 90),
                                  sprite="Sprites/Medal Backing")
    fill_node, fill = image("Fill", WHITE, (90, 90), fill=0.0, sprite=medal_sprite_name(index))
    model = plain("Model Container", position=(0, 0, -20))
    node = rect(name, [], [backing_node, fill_node, model], size=(90, 90), position=(x, 0, 0))
    return node, {"backing": ref(backing), "image": ref(fill), "medalModelContainer": tref(model),
                  "isGold": index == len(MEDAL_COLOURS) - 1, "isShowed": False}


def hud_template():
    group = component("engine::CanvasGroup", {"alpha": 1.0})
    pause_button = component("engine::Button", {})
    pause_image = component("engine::Image", {"color": content.color(1, 1, 1, 0.85)})
    pause_bars = [image("Bar", content.color(0.1, 0.1, 0.2), (10, 36), position=(x, 0, 0))[0] for x in (-9, 9)]
    pause = rect("PauseButton", [pause_image, pause_button, component("vurn::PauseButton", {})], pause_bars,
                 size=(84, 84), position=(-70, -70, 0), anchor_min=(1, 1), anchor_max=(1, 1))

    # The score hangs from its top edge just below the pause button (FixScoreTextPosition moves its pivot
    # there), its digits half a digit lower, so they never run under the button.
    digits_node, score = number("Digits", 6, 64, (0, -32, 0), (0.5, 1), right_aligned=False)
    score_node = rect("Score", [component("vurn::FixScoreTextPosition", {})], [digits_node], size=(64, 64),
                      position=(-110, -150, 0), anchor_min=(1, 1), anchor_max=(1, 1), pivot=(0.5, 1))
    progress_node, progress = number("Progress", 1, 40, (-150, -230, 0), (1, 1), color=SILVER)
    percent_node, _ = label("Percent", "%", (50, 50), 36, position=(-105, -230, 0), anchor=(1, 1), color=SILVER)
    score_group = component("engine::CanvasGroup", {"alpha": 0.0})
    score_and_progress = rect("Score And Progress", [score_group], [score_node, progress_node, percent_node],
                              anchor_min=(0, 0), anchor_max=(1, 1))

    combo_controller = component("vurn::ComboTextController", {
        "offsetX": 0.0, "animationInterval": 50, "changeSpeed": 1.0, "scaleAmount": v3(0.2, 0.2, 0.0),
        "scaleTime": 0.2, "animationCurve": curve((0, -4.0), (0.08, -14.0), (0.35, -4.0))})
    combo_node, combo = number("Combo", 1, 72, (0, -120, 0), (0.5, 1), extra=[combo_controller])
    combo_label, _ = label("Combo Label", "COMBO", (300, 40), 28, position=(0, -175, 0), anchor=(0.5, 1))

    digit_node, digit = character("Multiplier Digit", "1", 64, (0, 0, 0))
    x_node, x_mark = character("Multiplier X", "x", 40, (-42, -6, 0))
    multiplier_group = component("engine::CanvasGroup", {"alpha": 1.0})
    multiplier = rect("Score Multiplier", [multiplier_group], [digit_node, x_node], size=(120, 80),
                      position=(130, -120, 0), anchor_min=(0, 1), anchor_max=(0, 1))

    difficulty_node, difficulty = label("Difficulty", "", (400, 50), 32, position=(0, -40, 0), anchor=(0.5, 1))

    bonus_text_node, bonus_text = label("Text", "", (400, 60), 40, color=GOLD)
    bonus_anim = component("vurn::TrackAnimation", {"timeScaleType": 2})
    bonus = rect("Full Health Bonus", [component("engine::Animation", {"playAutomatically": False}), bonus_anim],
                 [bonus_text_node], size=(400, 60), position=(0, 260, 0), active=False)
    passes, pass_anims = [], []
    for i, word in enumerate(("EASY", "NORMAL", "HARD")):
        text_node, _ = label("Text", word + " CLEAR", (500, 70), 48, color=GOLD)
        anim = component("vurn::TrackAnimation", {"timeScaleType": 2})
        passes.append(rect("Checkpoint Pass %d" % i, [component("engine::Animation", {"playAutomatically": False}),
                                                      anim], [text_node], size=(500, 70), position=(0, 180, 0),
                           active=False))
        pass_anims.append(ref(anim))

    medal_nodes, medal_data = [], []
    for i in range(len(MEDAL_COLOURS)):
        node, data = medal("Medal %d" % i, i, (i - 1) * 110)
        medal_nodes.append(node)
        medal_data.append(data)
    medals_animator = component("engine::Animator", {"controller": "Animators/Hud Medals"})
    # Above the top edge until a checkpoint's medals come to the centre (the animator's states).
    medals = rect("Medals", [medals_animator], medal_nodes, size=(360, 100), position=(0, MEDALS_OFF_SCREEN_Y, 0))
    unlocked = plain("Medal Unlocked Position", position=(0, 0, 0))

    fever_node, _ = image("Fever Time Screen", content.color(1.0, 0.8, 0.3, 0.18), (200, 360), active=False)

    title_node, title = label("Title", "", (700, 60), 44, alignment=LEFT)
    artist_node, artist = label("Artist", "", (700, 44), 30, alignment=LEFT, position=(0, -52, 0), color=SILVER)
    area = rect("Text Area", [], [title_node, artist_node], anchor_min=(0.25, 0), anchor_max=(1, 1))
    details_group = component("engine::CanvasGroup", {"alpha": 0.0})
    details = component("vurn::InGameTrackDetails", {
        "canvasGroup": ref(details_group), "trackTitle": ref(title), "trackArtist": ref(artist),
        "dynamicTextArea": tref(area), "narrowPercentage": 0.25,
        "fadeCurve": curve((0, 1.0), (2.0, 0.2))})
    details_node = rect("Track Details", [details_group, details], [area], size=(800, 120),
                        position=(0, 140, 0), anchor_min=(0.5, 0), anchor_max=(0.5, 0))

    hud = component("vurn::Hud", {
        "scoreMultiplierContainer": tref(multiplier),
        "medalUnlockedScaleCurve": curve((0, 0.0), (0.25, 1.3), (0.5, 1.0)),
        "medalUnlockedPositionCurve": curve((0, 0.0), (0.5, 1.0)),
        "medalUnlockedPosition": tref(unlocked),
        "hudAlpha": ref(group), "scoreAndProgressGroup": ref(score_group),
        "score": ref(score), "comboText": ref(combo), "progressText": ref(progress),
        "currentDifficultyText": ref(difficulty), "multiplierText": ref(digit), "multiplierX": ref(x_mark),
        "fullHealthBonusAnim": ref(bonus_anim), "fullHealthBonusText": ref(bonus_text),
        "CheckpointPassTexts": pass_anims, "multiplierAlpha": ref(multiplier_group),
        "hudMedalsAnimator": ref(medals_animator), "feverTimeEffect_screen": ref(fever_node),
        "medals": medal_data})
    root = rect("Hud", [group, hud], [score_and_progress, pause, combo_node, combo_label, multiplier,
                                      difficulty_node, bonus, *passes, medals, unlocked, fever_node, details_node],
                anchor_min=(0, 0), anchor_max=(1, 1))
    hud["data"]["hudPosition"] = tref(root)
    return {"type": "engine::ObjectTemplate", "name": "Hud", "data": {"root": root}}


def score_pop_up_template():
    text_node, text = character("Score", "", 0.6, (0, 0, 0))
    text["data"].update({"renderingType": 0, "distance": 0.08})
    # The feedback objects' clips: "InScoreSection" while the section scores, "GotScore" as it ends.
    clips = [{"name": name, "clip": content.resource("Animations/Feedback/" + name)}
             for name in ("InScoreSection", "GotScore")]
    animation = component("engine::Animation", {"playAutomatically": False, "clips": clips})
    effect = component("vurn::ScoreOverTimeEffect", {"scoreText": ref(text), "effectAnimation": ref(animation),
                                                     "DistanceBetweenInstances": 0.5})
    root = rect("Score Over Time Effect", [animation, effect], [text_node], size=(2, 1))
    effect["data"]["rectTransform"] = tref(root)
    return {"type": "engine::ObjectTemplate", "name": "Score Over Time Effect", "data": {"root": root}}


def album_cover(position=(0, 0, 0)):
    """The album cover view: the art, and a title and subtitle that show only for tracks whose art does
    not carry them. The build settings' template is one too; its title's place and height are the measure
    a track's title offset is scaled by."""
    cover_title_node, cover_title = label("Cover Title", "", (340, 60), 44, position=(0, 40, 0))
    cover_subtitle_node, cover_subtitle = label("Cover Subtitle", "", (340, 40), 28, position=(0, -20, 0))
    cover_image = component("engine::Image", {"color": WHITE, "raycastTarget": False})
    cover_view = component("vurn::MenuAlbumCover", {"title": ref(cover_title), "subtitle": ref(cover_subtitle),
                                                   "coverImage": ref(cover_image)})
    return rect("Album Cover", [cover_image, cover_view], [cover_title_node, cover_subtitle_node],
                size=(360, 360), position=position)


def album_cover_template():
    return {"type": "engine::ObjectTemplate", "name": "Album Cover", "data": {"root": album_cover()}}


def pause_panel_template():
    title_node, _ = label("Heading", "PAUSED", (800, 90), 72, position=(0, 560, 0), color=GOLD)
    name_node, name = label("Track Name", "", (900, 70), 52, position=(0, 300, 0))
    time_node, time_text = label("Track Time", "", (600, 50), 36, position=(0, 230, 0), color=SILVER)
    artist_node, artist = label("Track Artist", "", (900, 50), 36, position=(0, 170, 0))
    charter_node, charter = label("Track Charter", "", (900, 44), 30, position=(0, 120, 0), color=SILVER)
    cover_node = album_cover(position=(0, -130, 0))
    # One icon per difficulty from Easy to QZ; the play's own is shown.
    icons = [image("Difficulty %d" % i, c, (40, 40), position=((i - 2) * 56, 0, 0))[0]
             for i, c in enumerate((BRONZE, SILVER, GOLD, GOLD, WHITE))]
    icons_node = rect("Difficulty Icons", [], icons, size=(300, 40), position=(0, 60, 0))
    energy_node, _ = image("Energy", content.color(0.3, 0.9, 0.5), (40, 40), position=(260, 300, 0))
    buttons = []
    for i, word in enumerate(("REPLAY", "RESUME", "HOME")):
        caption, _ = label("Label", word, (260, 60), 40, color=content.color(0.1, 0.1, 0.2))
        buttons.append(rect(word.capitalize(), [component("engine::Image", {"color": WHITE}),
                                                component("engine::Button", {})], [caption],
                            size=(280, 100), position=((i - 1) * 320, -520, 0)))
    backing = component("engine::Image", {"color": PANEL})
    menu = component("vurn::PauseMenuInfo", {
        "trackName": ref(name), "trackTime": ref(time_text), "trackArtist": ref(artist),
        "trackCharter": ref(charter), "albumCover": ref(cover_node), "difficultyIcons": tref(icons_node),
        "energyObject": ref(energy_node), "toUppercaseFont": True})
    root = rect("Pause Panel", [backing, menu],
                [title_node, name_node, time_node, artist_node, charter_node, cover_node, icons_node, energy_node,
                 *buttons], anchor_min=(0, -1.5), anchor_max=(1, -0.5))
    return {"type": "engine::ObjectTemplate", "name": "Pause Panel", "data": {"root": root}}


def screen_canvas_template():
    """The play screen's canvas: the HUD container the game start puts the HUD in, the bottom and top
    containers the conductor slides, and the paused state's menu group holding the pause panel. Authored
    for a 1080 x 1920 screen and scaled to the screen's height."""
    canvas = component("engine::Canvas", {"renderMode": 0, "sortingOrder": 10})
    scaler = component("engine::CanvasScaler", {"uiScaleMode": 1, "referenceResolution": {"x": 1080.0, "y": 1920.0},
                                                "screenMatchMode": 0, "matchWidthOrHeight": 1.0})
    full = dict(anchor_min=(0, 0), anchor_max=(1, 1))
    hud_container = rect("Hud Container", [], [], **full)
    bottom_position = rect("Hud Bottom Position", [], [], **full)
    bottom = rect("Hud Bottom Container", [], [bottom_position], **full)
    top_position = rect("Hud Top Position", [], [], **full)
    top = rect("Hud Top Container", [], [top_position], **full)
    panel = pause_panel_template()["data"]["root"]
    menu = next(c for c in panel["components"] if c["type"] == "vurn::PauseMenuInfo")
    group = component("vurn::VurnMenuGroup", {"m_gameStateName": "PausedTrack", "menus": [ref(menu)]})
    pause_menus = rect("Pause Menus", [group], [panel], **full)
    screen = component("vurn::TrackScreenCanvas", {
        "menuCanvas": ref(canvas), "hudContainer": ref(hud_container), "hudBottomContainer": ref(bottom),
        "hudTopContainer": ref(top), "hudBottomPosition": tref(bottom_position), "hudTopPosition": tref(top_position)})
    root = rect("Track Screen Canvas", [canvas, scaler, component("engine::GraphicRaycaster", {}), screen],
                [hud_container, bottom, top, pause_menus])
    return {"type": "engine::ObjectTemplate", "name": "Track Screen Canvas", "data": {"root": root}}


def medals_controller():
    def clip(name, y):
        return {"name": name, "clip": {"frameRate": 60, "wrapMode": 0, "curves": [
            {"path": "", "type": "Transform", "property": "localPosition.y", "curve": curve((0, y))}]}}
    states = [("OffScreen", MEDALS_OFF_SCREEN_Y), ("Center", 0.0)]
    transitions = [{"destination": name, "duration": 0.25, "canTransitionToSelf": False,
                    "conditions": [{"mode": 0, "parameter": name}]} for name, _ in states]
    return {"type": "engine::AnimatorController", "name": "Hud Medals",
            # The conductor's bools name the item select and gameplay; the states follow the triggers.
            "data": {"parameters": [{"name": name, "type": 3} for name, _ in states] +
                                   [{"name": name, "type": 2} for name in ("ItemSelection", "Gameplay")],
                     "clips": [clip(name, y) for name, y in states],
                     "layers": [{"name": "Base Layer", "defaultWeight": 1.0, "defaultState": "OffScreen",
                                 "states": [{"name": name, "clip": name} for name, _ in states],
                                 "anyStateTransitions": transitions}]}}


def medal_mesh():
    """A flat twelve-sided coin with a raised rim, one unit across, facing -z."""
    sides, vertices, indices = 12, [0.0, 0.0, -0.06], []
    for ring, (radius, z) in enumerate(((0.42, -0.06), (0.5, -0.1))):
        for i in range(sides):
            a = 2 * math.pi * i / sides
            vertices += [radius * math.cos(a), radius * math.sin(a), z]
    for i in range(sides):
        j = (i + 1) % sides
        indices += [0, 1 + j, 1 + i]
        indices += [1 + i, 1 + j, 1 + sides + j, 1 + i, 1 + sides + j, 1 + sides + i]
    return content.asset("engine::Mesh", "Medal", content.mesh(vertices, [content.sub_mesh(indices)]))


def medal_sprite_name(index):
    return "Sprites/Medal Filled %d" % index


def png(width, height, rows):
    """RGBA rows from the top down."""
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def medal_pixels(rgb):
    """A round medal: a bright rim, a face shaded from the top left and a five-pointed star; None is the
    white silhouette the backing tints."""
    n, rows = MEDAL_SPRITE_SIZE, []
    for y in range(n):
        row = []
        for x in range(n):
            u, v = (x + 0.5) / n * 2 - 1, 1 - (y + 0.5) / n * 2
            r = math.hypot(u, v)
            alpha = max(0.0, min(1.0, (0.97 - r) * n / 2))
            if rgb is None:
                row += [255, 255, 255, round(alpha * 255)]
                continue
            # A star of five points: its edge's radius swings between 0.25 and 0.55 with the angle.
            a = (math.atan2(u, v) % (2 * math.pi / 5)) / (2 * math.pi / 5)
            star = r < 0.25 + 0.3 * abs(1 - 2 * a) ** 1.6
            shade = 1.0 if r > 0.82 else (1.15 if star else 0.8 + 0.15 * (v - u) / 2)
            row += [min(255, round(c * shade)) for c in rgb] + [round(alpha * 255)]
        rows.append(row)
    return rows


def write_sprite(name, rows):
    path = os.path.join(RESOURCES, name + ".png")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png(MEDAL_SPRITE_SIZE, MEDAL_SPRITE_SIZE, rows))
    content.write_texture_settings(path)
    content.write_asset(os.path.join(RESOURCES, name + ".asset"),
                        content.asset("engine::Sprite", os.path.basename(name),
                                      content.sprite(name, pixels_per_unit=MEDAL_SPRITE_SIZE)))


def medal_model(index):
    """The medal shown in a medal slot once won: the coin, 80 interface units across, turning on its
    "Spin" clip (played by the conductor on the track's clock)."""
    r, g, b = (c / 255 for c in MEDAL_COLOURS[index])
    material = "Materials/Medal %d" % index
    content.write_asset(os.path.join(RESOURCES, material + ".asset"),
                        content.asset("engine::Material", "Medal %d" % index,
                                      content.material("UnlitColor", colors={"_Color": content.color(r, g, b)})))
    coin = plain("Coin", [component("engine::MeshRenderer", {"sharedMaterials": [content.resource(material)],
                                                             "mesh": content.resource("Meshes/Medal")})])
    spin = {"name": "Spin", "clip": {"frameRate": 60, "wrapMode": 2, "curves": [
        {"path": "", "type": "Transform", "property": "localEulerAngles.y", "curve": curve((0, 0.0), (2.0, 360.0))}]}}
    turning = plain("Turning", [component("engine::Animation", {"playAutomatically": False, "clips": [spin]})],
                    [coin])
    root = plain("Medal Model %d" % index, [], [turning])
    root["transform"]["localScale"] = v3(80, 80, 80)
    name = "Medal Model %d" % index
    return name, {"type": "engine::ObjectTemplate", "name": name, "data": {"root": root}}


def medal_particle():
    """The burst when a medal is won: gold sparks and a soft flash, sized in interface units (the conductor
    makes it at half scale under the medal slot)."""
    def system(lifetime, speed, size, count, start, end):
        return component("engine::ParticleSystem", {
            "main": {"duration": 0.1, "loop": False, "startLifetime": lifetime, "startSpeed": speed,
                     "startSize": size, "startColor": WHITE, "maxParticles": count, "playOnAwake": True},
            "emission": {"enabled": True, "rateOverTime": count * 10.0},
            "shape": {"shapeType": 1, "radius": 20.0},
            "colorOverLifetime": {"enabled": True, "color": {
                "colorKeys": [{"color": content.color(*start), "time": 0.0},
                              {"color": content.color(*end), "time": 1.0}],
                "alphaKeys": [{"alpha": 1.0, "time": 0.0}, {"alpha": 0.0, "time": 1.0}], "mode": 0}}})
    sparks = plain("Sparks", [system(0.9, 260.0, 10.0, 48, (1.0, 0.95, 0.7), (1.0, 0.7, 0.2))])
    flash = plain("Flash", [system(0.35, 10.0, 160.0, 4, (1.0, 1.0, 0.9), (1.0, 0.85, 0.4))])
    root = plain("Medal Particle", [], [sparks, flash])
    return {"type": "engine::ObjectTemplate", "name": "Medal Particle", "data": {"root": root}}


def write_json(path, value):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(value, f, indent=1)
        f.write("\n")


def update_build_settings():
    """Names the medal content in the tour build settings. The HUD template stays unnamed: its types
    belong to the layers above the framework, which reads these settings without them, so the game
    start takes the built-in "Hud" resource."""
    path = os.path.join(SETTINGS, "Build Settings.json")
    with open(path, encoding="utf-8") as f:
        build = json.load(f)
    for part in build["data"]["root"]["components"]:
        if part["type"] == "vurn::BuildSettingsAsset":
            part["data"]["albumCoverTemplate"] = {"bundle": "common/menus_b", "assetName": "Album Cover", "m_guid": ""}
        if part["type"] == "vurn::BuildSettingsTour":
            part["data"].update({
                "medalMeshes": [content.resource("Medal Model %d" % i) for i in range(len(MEDAL_COLOURS))],
                "medalParticle": content.resource("Medal Particle"),
                "tourMedalFilledSprites": [content.resource(medal_sprite_name(i)) for i in range(len(MEDAL_COLOURS))],
                "difficultyBackingColours": [content.color(*(c / 255 for c in rgb)) for rgb in MEDAL_COLOURS]})
    with open(path, "w", encoding="utf-8") as f:
        json.dump(build, f, indent=2)
        f.write("\n")


def update_settings():
    fonts_path = os.path.join(SETTINGS, "Font Asset System Settings.json")
    with open(fonts_path) as f:
        fonts = json.load(f)
    # The layers draw with the fonts' own atlas materials.
    fonts["data"]["fonts"] = [{"name": name, "font": content.resource("Fonts/" + name)}
                              for name in ("Default", "Number", "Number_Outline")]
    write_json(fonts_path, fonts)
    references_path = os.path.join(SETTINGS, "Global References.json")
    with open(references_path) as f:
        references = json.load(f)
    # A multiplier of the layer spacing: rests at 1, jumps out and settles within 0.3 s.
    references["data"]["fontCharacterChangeJumpAnimation"] = curve((0, 1.0), (0.06, 2.5), (0.3, 1.0))
    with open(references_path, "w") as f:
        json.dump(references, f, indent=2)
        f.write("\n")


def main():
    write_json(os.path.join(RESOURCES, "Hud.asset"), hud_template())
    write_json(os.path.join(RESOURCES, "Score Over Time Effect.asset"), score_pop_up_template())
    write_json(os.path.join(RESOURCES, "Pause Panel.asset"), pause_panel_template())
    write_json(os.path.join(RESOURCES, "Animators", "Hud Medals.asset"), medals_controller())
    content.write_asset(os.path.join(RESOURCES, "Meshes", "Medal.asset"), medal_mesh())
    write_sprite("Sprites/Medal Backing", medal_pixels(None))
    for i, rgb in enumerate(MEDAL_COLOURS):
        write_sprite(medal_sprite_name(i), medal_pixels(rgb))
        name, model = medal_model(i)
        write_json(os.path.join(RESOURCES, name + ".asset"), model)
    write_json(os.path.join(RESOURCES, "Medal Particle.asset"), medal_particle())
    update_settings()
    write_json(os.path.join(RESOURCES, "Track Screen Canvas.asset"), screen_canvas_template())
    content.write_asset(os.path.join(ASSETS, "common", "menus_b", "Album Cover.json"), album_cover_template())
    update_build_settings()


if __name__ == "__main__":
    main()
