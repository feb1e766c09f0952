#!/usr/bin/env python3
"""Writes the options page of the home menu into assets/common/menus_b/"Options Page.json", the deployment
settings into assets/resources/"Deployment Settings.asset", and the page's texts in English and Simplified
Chinese into the translation table.

The page (`vurn::OptionsMenu`) holds, top to bottom: the title; the master volume and audio latency sliders
(the latency title carries the appended " (Nms)"); the calibrate and tweak-settings buttons; the graphics
dropdown (one option per graphics level from level 1); the hidden buffer-size row; the note tick, vibration
and clear-notes toggles; the three MIDI rows (enable, phone speaker, sensitivity); the controls button (the
binding menu); the hidden language row; the feedback, privacy-policy and terms buttons; the user id row with
its copy button; the version text, which is a button for the diagnosis taps; and the close button. Buttons
the layout binds are found by their names (`OptionsMenu::LayoutButtonNames`).

Authored for a 1080 x 1920 screen. Running it again writes the same bytes.

Run from the repository root: python3 tools/make_options_page.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import content  # noqa: E402
from content import component, rect_node  # noqa: E402
from make_tour_settings import add_texts  # noqa: E402

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
BUNDLE = os.path.join(ASSETS, "common", "menus_b")
RESOURCES = os.path.join(ASSETS, "resources")

WHITE = content.color(1, 1, 1)
DIM = content.color(0.72, 0.75, 0.88)
BACKDROP = content.color(0.07, 0.07, 0.13)
ROW = content.color(0.16, 0.17, 0.27)
BUTTON = content.color(0.24, 0.26, 0.42)
ACCENT = content.color(0.95, 0.72, 0.25)
TRACK = content.color(0.3, 0.32, 0.45)
STRETCH = {"anchor_min": (0, 0), "anchor_max": (1, 1)}
LEFT, CENTER = 513, 514
FONT = content.resource("Fonts/Default")

TEXTS = [
    ("OptionsTitle", "Options", "设置"),
    ("OptionsMasterVolume", "Master volume", "主音量"),
    ("OptionsAudioLatency", "Audio latency", "音频延迟"),
    ("OptionsCalibrate", "Calibrate", "校准"),
    ("OptionsTweakGameplay", "Try settings in a track", "在曲目中调整设置"),
    ("OptionsGraphics", "Graphics", "画质"),
    ("GraphicsLevelLow", "Low", "低"),
    ("GraphicsLevelMedium", "Medium", "中"),
    ("GraphicsLevelHigh", "High", "高"),
    ("OptionsBufferSize", "Audio buffer size", "音频缓冲区大小"),
    ("OptionsNoteTick", "Note tick sound", "音符提示音"),
    ("OptionsHaptics", "Vibration", "振动反馈"),
    ("OptionsClearNotes", "Clear notes after misses", "连续失误后清除音符"),
    ("OptionsMidiEnable", "MIDI input", "MIDI 输入"),
    ("OptionsMidiSpeakers", "Phone speaker", "使用手机扬声器"),
    ("OptionsMidiSensitivity", "MIDI sensitivity", "MIDI 灵敏度"),
    ("OptionsControls", "Controls", "按键设置"),
    ("OptionsLanguage", "Language", "语言"),
    ("OptionsFeedback", "Send feedback", "发送反馈"),
    ("OptionsPrivacyPolicy", "Privacy policy", "隐私政策"),
    ("OptionsTermsOfService", "Terms of service", "服务条款"),
    ("OptionsUserId", "User ID: {0}", "用户 ID：{0}"),
    ("OptionsCopyUserId", "Copy", "复制"),
    ("OptionsClose", "Close", "关闭"),
]
GRAPHICS_LEVELS = ["GraphicsLevelLow", "GraphicsLevelMedium", "GraphicsLevelHigh"]

DEPLOYMENT = {
    "supportEmailAddress": "support@vurn.game",
    "privacyPolicyAddress": "https://vurn.game/privacy",
    "termsOfServiceAddress": "https://vurn.game/terms",
    "storePageAddress": "https://play.google.com/store/apps/details?id=game.vurn",
}

ROW_HEIGHT = 84
ROW_SPACING = 12


def ref(thing):
    return {"fileID": thing["fileID"]}


def transform_ref(node):
    return {"fileID": node["transform"]["fileID"]}


def image(name, color, size=(0, 0), raycast=False, position=(0, 0, 0), extra=(), children=(), active=True, **anchors):
    picture = component("engine::Image", {"color": color, "raycastTarget": raycast})
    return rect_node(name, [picture, *extra], children, size=size, position=position, active=active,
                     **anchors), picture


def label(name, value, size, font_size=40, color=WHITE, position=(0, 0, 0), alignment=CENTER, **anchors):
    text = component("engine::RichTextUI", {"text": value, "font": FONT, "fontSize": font_size, "color": color,
                                            "raycastTarget": False, "alignment": alignment})
    return rect_node(name, [text], size=size, position=position, **anchors), text


def translated(name, key, size, font_size=40, color=WHITE, position=(0, 0, 0), alignment=CENTER, param=None,
               **anchors):
    node, text = label(name, "", size, font_size, color, position, alignment, **anchors)
    data = {"text": ref(text), "translation": {"key": key}}
    if param is not None:
        data["paramType"] = 3  # String
    node["components"].append(component("vurn::TranslatedRichTextUI", data))
    return node, node["components"][-1]


def button(name, key, position, size=(460, 84), color=BUTTON):
    press = component("engine::Button", {})
    words, _ = translated("Label", key, (size[0] - 20, size[1] - 10), 36)
    node, picture = image(name, color, size=size, raycast=True, position=position, extra=[press], children=[words])
    press["data"]["targetGraphic"] = ref(picture)
    return node, press


def laid_out(node, height=ROW_HEIGHT):
    """A row of the page's column: the column stacks its shown rows, so hidden ones leave no gap."""
    node["components"].append(component("engine::LayoutElement", {"preferredHeight": height}))
    return node


def row(name, key, control, active=True):
    """A row: its title on the left, its control on the right; the control's parent is the row."""
    title, title_text = translated("Title", key, (520, 80), 36, alignment=LEFT, position=(-230, 0, 0))
    node, _ = image(name, ROW, size=(1000, ROW_HEIGHT), children=[title, control], active=active)
    return laid_out(node), title_text


def pair(name, left, right):
    """Two buttons side by side in one row."""
    return laid_out(rect_node(name, [], [left, right], size=(1000, ROW_HEIGHT)))


def slider(name, low, high, whole, value):
    fill, _ = image("Fill", ACCENT, anchor_min=(0, 0), anchor_max=(0, 1))
    fill_area = rect_node("Fill Area", [], [fill], **STRETCH)
    handle, _ = image("Handle", WHITE, size=(36, 56), anchor_min=(0, 0.5), anchor_max=(0, 0.5))
    handle_area = rect_node("Handle Slide Area", [], [handle], **STRETCH)
    moved = component("engine::Slider", {"fillRect": transform_ref(fill), "handleRect": transform_ref(handle),
                                         "minValue": low, "maxValue": high, "wholeNumbers": whole,
                                         "value": value})
    node, picture = image(name, TRACK, size=(420, 24), raycast=True, position=(260, 0, 0), extra=[moved],
                          children=[fill_area, handle_area])
    moved["data"]["targetGraphic"] = ref(picture)
    return node, moved


def toggle(name):
    check, check_picture = image("Checkmark", ACCENT, size=(44, 44))
    switch = component("engine::Toggle", {"graphic": ref(check_picture), "isOn": False})
    node, picture = image(name, TRACK, size=(64, 64), raycast=True, position=(420, 0, 0), extra=[switch],
                          children=[check])
    switch["data"]["targetGraphic"] = ref(picture)
    return node, switch


def dropdown(name, options):
    caption_text = component("engine::Text", {"raycastTarget": False, "text": "", "fontSize": 30, "alignment": 4,
                                              "color": WHITE})
    caption = rect_node("Caption", [caption_text], **STRETCH)
    item_check, item_check_picture = image("Item Checkmark", ACCENT, size=(28, 28), position=(24, 0, 0),
                                           anchor_min=(0, 0.5), anchor_max=(0, 0.5))
    item_text = component("engine::Text", {"raycastTarget": False, "text": "", "fontSize": 28, "alignment": 3,
                                           "color": WHITE})
    item_label = rect_node("Item Label", [item_text], size=(-56, 0), position=(20, 0, 0), **STRETCH)
    item_toggle = component("engine::Toggle", {"graphic": ref(item_check_picture), "isOn": True})
    item, item_picture = image("Item", BUTTON, size=(0, 56), extra=[item_toggle], children=[item_check, item_label],
                               anchor_min=(0, 0.5), anchor_max=(1, 0.5))
    item_toggle["data"]["targetGraphic"] = ref(item_picture)
    list_content = rect_node("Content", [], [item], size=(0, 60), anchor_min=(0, 1), anchor_max=(1, 1),
                             pivot=(0.5, 1))
    viewport = rect_node("Viewport", [], [list_content], **STRETCH)
    scroll = component("engine::ScrollRect", {"content": transform_ref(list_content),
                                              "viewport": transform_ref(viewport), "horizontal": False})
    template, _ = image("Template", ROW, size=(0, 200), extra=[scroll], children=[viewport], active=False,
                        anchor_min=(0, 0), anchor_max=(1, 0))
    template["transform"]["rect"]["pivot"] = content.v2(0.5, 1)
    chooser = component("engine::Dropdown", {"template": transform_ref(template), "captionText": ref(caption_text),
                                             "itemText": ref(item_text),
                                             "options": [{"text": text} for text in options]})
    node, picture = image(name, BUTTON, size=(420, 70), raycast=True, position=(260, 0, 0),
                          extra=[chooser, component("vurn::QZDropdown", {})], children=[caption, template])
    chooser["data"]["targetGraphic"] = ref(picture)
    return node, chooser


def options_page():
    rows = []
    volume_control, volume = slider("Volume Slider", 0, 100, True, 100)
    rows.append(row("Volume Row", "OptionsMasterVolume", volume_control)[0])
    latency_control, latency = slider("Latency Slider", 0, 500, True, 100)
    latency_row, latency_title = row("Latency Row", "OptionsAudioLatency", latency_control)
    rows.append(latency_row)
    calibrate, calibrate_press = button("Calibrate", "OptionsCalibrate", (-255, 0, 0))
    tweak, tweak_press = button("Tweak Settings", "OptionsTweakGameplay", (255, 0, 0))
    rows.append(pair("Track Buttons", calibrate, tweak))

    graphics_control, graphics = dropdown("Graphics Dropdown", [])
    rows.append(row("Graphics Row", "OptionsGraphics", graphics_control)[0])
    buffer_control, buffer_dropdown = dropdown("Buffer Size Dropdown", ["256", "340", "480", "512", "1024", "2048",
                                                                        "4096"])
    rows.append(row("Buffer Size Row", "OptionsBufferSize", buffer_control, active=False)[0])

    toggles = {}
    for name, key in [("Note Tick", "OptionsNoteTick"), ("Haptics", "OptionsHaptics"),
                      ("Clear Notes", "OptionsClearNotes")]:
        control, toggles[name] = toggle(name + " Toggle")
        rows.append(row(name + " Row", key, control)[0])

    midi_enable_control, midi_enable = toggle("Midi Toggle")
    midi_enable_row = row("Midi Row", "OptionsMidiEnable", midi_enable_control, active=False)[0]
    speakers_control, speakers = toggle("Phone Speaker Toggle")
    speakers_row = row("Phone Speaker Row", "OptionsMidiSpeakers", speakers_control, active=False)[0]
    sensitivity_control, sensitivity = slider("Midi Sensitivity Slider", 0.25, 3.0, False, 1.0)
    sensitivity_row = row("Midi Sensitivity Row", "OptionsMidiSensitivity", sensitivity_control, active=False)[0]
    rows += [midi_enable_row, speakers_row, sensitivity_row]

    controls, _ = button("Controls", "OptionsControls", (-255, 0, 0))
    feedback, feedback_press = button("Feedback", "OptionsFeedback", (255, 0, 0))
    rows.append(pair("Controls And Feedback", controls, feedback))
    language_control, language = dropdown("Language Dropdown", [])
    rows.append(row("Language Row", "OptionsLanguage", language_control, active=False)[0])
    privacy, _ = button("Privacy Policy", "OptionsPrivacyPolicy", (-255, 0, 0))
    terms, _ = button("Terms Of Service", "OptionsTermsOfService", (255, 0, 0))
    rows.append(pair("Policies", privacy, terms))

    user_text_node, user_text = translated("User Id Text", "OptionsUserId", (700, 70), 32, color=DIM,
                                           alignment=LEFT, position=(-130, 0, 0), param=True)
    copy, _ = button("Copy User Id", "OptionsCopyUserId", (380, 0, 0), size=(200, 70))
    user_row = laid_out(rect_node("User Id Row", [], [user_text_node, copy], size=(1000, ROW_HEIGHT), active=False))
    rows.append(user_row)

    version_press = component("engine::Button", {"transition": 0})
    version_node, version_text = label("Version", "", (600, 60), 30, color=DIM)
    version_text["data"]["raycastTarget"] = True
    version_node["components"].append(version_press)
    rows.append(laid_out(version_node, 60))
    hardware_node, hardware_text = label("Hardware Info", "", (600, 50), 24, color=DIM)
    hardware_node["active"] = False
    rows.append(laid_out(hardware_node, 50))

    column = component("engine::VerticalLayoutGroup", {"spacing": ROW_SPACING, "childAlignment": 1,
                                                        "childForceExpandWidth": True,
                                                        "childForceExpandHeight": False,
                                                        "childControlWidth": True, "childControlHeight": True})
    column_node = rect_node("Rows", [column], rows, size=(1000, 1560), position=(0, -160, 0), anchor_min=(0.5, 1),
                            anchor_max=(0.5, 1), pivot=(0.5, 1))
    backdrop, _ = image("Backdrop", BACKDROP, raycast=True, **STRETCH)
    title, _ = translated("Page Title", "OptionsTitle", (800, 110), 64, color=ACCENT, position=(0, -90, 0),
                          anchor_min=(0.5, 1), anchor_max=(0.5, 1))
    close, close_press = button("Close Options", "OptionsClose", (0, 90, 0), size=(360, 90), color=ACCENT)
    close["transform"]["rect"]["anchorMin"] = content.v2(0.5, 0)
    close["transform"]["rect"]["anchorMax"] = content.v2(0.5, 0)
    nodes = [backdrop, title, column_node, close]

    page = rect_node("Options Page", [], nodes, **STRETCH)
    menu = component("vurn::OptionsMenu", {
        "gameStateToChangeToOnExitPress": "WorldMenu",
        "dspDropdown": ref(buffer_dropdown), "graphicsQualityDropdown": ref(graphics),
        "graphicsQualityLevelStrings": [{"key": key} for key in GRAPHICS_LEVELS],
        "graphicsQualityLevelSimpleStrings": [{"key": key} for key in GRAPHICS_LEVELS],
        "audioLatencyTitle": ref(latency_title), "audioLatencySlider": ref(latency), "volumeSlider": ref(volume),
        "calibrateButton": ref(calibrate_press), "tweakSettingsInGameButton": ref(tweak_press),
        "playNoteSfxToggle": ref(toggles["Note Tick"]), "hapticFeedbackToggle": ref(toggles["Haptics"]),
        "clearNotesAfterMissesToggle": ref(toggles["Clear Notes"]),
        "debugInfo": ref(version_text), "hardwareInfo": ref(hardware_text),
        "userIdContainer": ref(user_row), "userIdText": ref(user_text), "languageDropdown": ref(language),
        "feedbackButton": ref(feedback_press), "CloseOptionsButton": ref(close_press),
        "midiHookups": {"enableToggle": ref(midi_enable), "forcePhoneSpeakersToggle": ref(speakers),
                        "sensitivitySlider": ref(sensitivity), "midiToggleObject": ref(midi_enable_row),
                        "midiForceSpeakersSceneObject": ref(speakers_row),
                        "midiSensitivitySliderSceneObject": ref(sensitivity_row)},
    })
    page["components"].append(menu)
    return content.asset("engine::ObjectTemplate", "Options Page", {"root": page})


def main():
    document = options_page()
    content.write_asset(os.path.join(BUNDLE, document["name"] + ".json"), document)
    content.write_asset(os.path.join(RESOURCES, "Deployment Settings.asset"),
                        content.asset("vurn::DeploymentSettings", "Deployment Settings", DEPLOYMENT))
    add_texts(TEXTS)


if __name__ == "__main__":
    main()
