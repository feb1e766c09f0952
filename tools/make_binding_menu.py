#!/usr/bin/env python3
"""Writes the controls binding menu into assets/resources/"Binding Menu.asset", its wheel tutorial animator into
assets/resources/Animators/"Input Wheel Tutorial.asset", and the menu's texts in English and Simplified Chinese
into the translation table.

The menu (`vurn::InteractiveInputBindingMenu`) holds: the controller's name, the next-profile, default and close
buttons and the MIDI help mark along the top; a scrolled column receiving one group per bindable command; the
inactive templates of a group, its header (name and add button), a binding row (key name, remove button and
sensitivity field), a spacer and a divider; and the wizard (`vurn::InputMappingWizard`, hidden), with its
tutorial text, the turning-wheel picture and its animator, the column of heard controls and its tracker
template, the sensitivity label and value, and the submit and cancel buttons. The menu edits the keyboard,
the mouse and MIDI devices.

Authored for a 1080 x 1920 screen. Running it again writes the same bytes.

Run from the repository root: python3 tools/make_binding_menu.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import content  # noqa: E402
from content import component, rect_node  # noqa: E402
from make_options_page import (ACCENT, BACKDROP, BUTTON, DIM, LEFT, ROW, STRETCH, TRACK, WHITE, button, image,  # noqa: E402
                               label, ref, transform_ref, translated)
from make_tour_settings import add_texts  # noqa: E402

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
RESOURCES = os.path.join(ASSETS, "resources")
ANIMATORS = os.path.join(RESOURCES, "Animators")

KEYBOARD, MOUSE, MIDI = 1, 2, 3

COMMAND_TEXTS = [
    ("Command_SpinWheel", "Turn the wheel", "转动转盘"),
    ("Command_GrabWheel", "Hold the wheel", "按住转盘"),
    ("Command_TapWheel", "Tap the wheel", "轻触转盘"),
    ("Command_Beat", "Beat", "节拍"),
    ("Command_Submit", "Confirm", "确认"),
    ("Command_Cancel", "Back", "返回"),
    ("Command_ReplaySong", "Replay the track", "重玩曲目"),
    ("Command_ChangeDifficulty", "Change difficulty", "切换难度"),
    ("Command_Pause", "Pause", "暂停"),
    ("Command_Exit", "Exit", "退出"),
    ("Command_Context", "More options", "更多选项"),
    ("Command_SpinWheelLeft", "Turn left", "向左转"),
    ("Command_SpinWheelRight", "Turn right", "向右转"),
]
WIZARD_TEXTS = [
    ("BindingWizardClockwise", "clockwise", "顺时针"),
    ("BindingWizardCounterClockwise", "counter-clockwise", "逆时针"),
    ("BindingWizardSpinCounterClockwise", "Turn the wheel {0}", "请{0}转动转盘"),
    ("BindingWizardPressAButton", "Press the button for {0}", "请按下用于{0}的按键"),
    ("BindingWizardAlreadyBound", "Already bound", "已绑定"),
    ("BindingWizardSpinAndSubmit", "Turn the wheel {0} {1}, then confirm", "请{0}转动转盘{1}，然后确认"),
    ("BindingWizardSpinFiveTimes", "five times", "五圈"),
    ("BindingWizardWaitingForInput", "Waiting for the wheel…", "等待转盘输入……"),
]
CONTROLLER_TEXTS = [
    ("KeyboardVideoGameController", "Keyboard", "键盘"),
    ("MouseVideoGameController", "Mouse", "鼠标"),
]
LABEL_TEXTS = [
    ("BindingMenuNextProfile", "Next device", "下一个设备"),
    ("BindingMenuDefaults", "Restore defaults", "恢复默认"),
    ("BindingWizardSensitivity", "Sensitivity", "灵敏度"),
]
TEXTS = COMMAND_TEXTS + WIZARD_TEXTS + CONTROLLER_TEXTS + LABEL_TEXTS

COUNTER_CLOCKWISE_ANIMATION = "InputWheelSpinCounterClockwiseTutorial"
CLOCKWISE_ANIMATION = "InputWheelSpinClockwiseTutorial"


def layout_element(height, min_height=-1):
    return component("engine::LayoutElement", {"preferredHeight": height, "minHeight": min_height})


def column(name, children=(), spacing=8, fit=False, **placement):
    parts = [component("engine::VerticalLayoutGroup", {"spacing": spacing, "childAlignment": 1,
                                                        "childForceExpandWidth": True,
                                                        "childForceExpandHeight": False,
                                                        "childControlWidth": True, "childControlHeight": True})]
    if fit:
        parts.append(component("engine::ContentSizeFitter", {"verticalFit": 2}))
    return rect_node(name, parts, children, **placement)


def small_button(name, caption, position, size=(90, 64), color=BUTTON):
    press = component("engine::Button", {})
    words, _ = label("Label", caption, (size[0] - 10, size[1] - 8), 40)
    node, picture = image(name, color, size=size, raycast=True, position=position, extra=[press], children=[words])
    press["data"]["targetGraphic"] = ref(picture)
    return node, press


def templates():
    group = column("Group Template", spacing=4, size=(1000, 0))
    group["components"].append(component("vurn::ControlMappingGroup", {}))
    group["active"] = False

    header_text_node, header_text = label("Command Name", "", (760, 64), 38, color=ACCENT, alignment=LEFT,
                                          position=(-110, 0, 0))
    add, _ = small_button("Add Binding", "+", (440, 0, 0))
    header = rect_node("Header Template", [layout_element(72, 72)], [header_text_node, add], size=(1000, 72),
                       active=False)

    input_text_node, input_text = label("Input Text", "", (520, 56), 34, alignment=LEFT, position=(-200, 0, 0))
    control_text_node, control_text = label("Control Text", "", (520, 56), 30, color=DIM, alignment=LEFT,
                                            position=(-200, 0, 0))
    control_text_node["active"] = False
    remove, _ = small_button("Remove Binding", "-", (440, 0, 0))
    field_text = component("engine::Text", {"raycastTarget": False, "text": "", "fontSize": 30, "alignment": 4,
                                            "color": WHITE})
    field_text_node = rect_node("Text", [field_text], size=(140, 50))
    field = component("engine::InputField", {"textComponent": ref(field_text), "contentType": 2})
    options, options_picture = image("Sensitivity Field", TRACK, size=(160, 56), raycast=True, position=(290, 0, 0),
                                     extra=[field], children=[field_text_node])
    field["data"]["targetGraphic"] = ref(options_picture)
    check, check_picture = image("Checkmark", ACCENT, size=(30, 30))
    signed = component("engine::Toggle", {"graphic": ref(check_picture), "isOn": False})
    signed_node, _ = image("Signed Toggle", TRACK, size=(44, 44), position=(170, 0, 0), extra=[signed],
                           children=[check], active=False)
    row_node, _ = image("Row Template", ROW, size=(1000, 64),
                        extra=[layout_element(64)],
                        children=[input_text_node, control_text_node, options, signed_node, remove], active=False)
    row_node["components"].append(component("vurn::InputMappingUIElement", {
        "controlText": ref(control_text), "inputText": ref(input_text), "removeButton": ref(remove),
        "optionsInput": ref(options), "signedToggle": ref(signed)}))

    spacer = rect_node("Spacer Template", [layout_element(28)], size=(1000, 28), active=False)
    divider, _ = image("Divider Template", DIM, size=(1000, 4), extra=[layout_element(4)], active=False)
    holder = rect_node("Templates", [], [group, header, row_node, spacer, divider])
    return holder, group, header, row_node, spacer, divider


def tracker_template():
    control_node, control_text = label("Control Text", "", (560, 56), 34, alignment=LEFT, position=(-200, 0, 0))
    activated_node, activated_text = label("Activated Text", "", (300, 50), 28, color=ACCENT, position=(300, 0, 0))
    fill, _ = image("Fill", ACCENT, anchor_min=(0, 0), anchor_max=(0, 1))
    fill_area = rect_node("Fill Area", [], [fill], **STRETCH)
    progress = component("engine::Slider", {"fillRect": transform_ref(fill), "minValue": 0, "maxValue": 1,
                                            "value": 0, "interactable": False})
    slider_node, _ = image("Progress", TRACK, size=(300, 16), position=(300, -24, 0), extra=[progress],
                           children=[fill_area], active=False)
    node, _ = image("Tracker Template", ROW, size=(900, 72), extra=[layout_element(72)],
                    children=[control_node, activated_node, slider_node], active=False)
    node["components"].append(component("vurn::ActiveInputTracker", {
        "controlText": ref(control_text), "activatedText": ref(activated_text), "progressSlider": ref(progress)}))
    return node


def wizard():
    backdrop, _ = image("Wizard Backdrop", content.color(0.03, 0.03, 0.08, 0.94), raycast=True, **STRETCH)
    tutorial_node, tutorial = label("Tutorial Text", "", (960, 160), 44, position=(0, -260, 0),
                                    anchor_min=(0.5, 1), anchor_max=(0.5, 1))
    rim, _ = image("Wheel Rim", TRACK, size=(260, 260))
    marker, _ = image("Wheel Marker", ACCENT, size=(30, 110), position=(0, 75, 0))
    animator = component("engine::Animator", {"controller": "Animators/Input Wheel Tutorial", "updateMode": 2})
    wheel = rect_node("Wheel Tutorial", [animator], [rim, marker], size=(260, 260), position=(0, -520, 0),
                      anchor_min=(0.5, 1), anchor_max=(0.5, 1))
    trackers = column("Heard Controls", [tracker_template()], spacing=8, size=(900, 600), position=(0, 80, 0),
                      pivot=(0.5, 1))
    trackers["transform"]["rect"]["anchoredPosition"] = content.v3(0, 80, 0)
    sensitivity_label_node, sensitivity_label = translated("Sensitivity Label", "BindingWizardSensitivity",
                                                           (400, 60), 36, color=DIM, position=(-200, 320, 0),
                                                           anchor_min=(0.5, 0), anchor_max=(0.5, 0))
    sensitivity_label_text = sensitivity_label_node["components"][0]
    value_node, value_text = label("Sensitivity Value", "", (400, 60), 40, color=ACCENT, position=(200, 320, 0),
                                   anchor_min=(0.5, 0), anchor_max=(0.5, 0))
    submit, submit_press = button("Submit", "Accept", (200, 160, 0), size=(360, 90), color=ACCENT)
    cancel, cancel_press = button("Cancel", "Cancel", (-200, 160, 0), size=(360, 90))
    for part in (submit, cancel):
        part["transform"]["rect"]["anchorMin"] = content.v2(0.5, 0)
        part["transform"]["rect"]["anchorMax"] = content.v2(0.5, 0)
    node = rect_node("Binding Wizard", [], [backdrop, tutorial_node, wheel, trackers, sensitivity_label_node,
                                             value_node, submit, cancel], **STRETCH)
    tracker = trackers["children"][0]
    menu = component("vurn::InputMappingWizard", {
        "isSubMenu": True, "hideParentWhenOpen": False,
        "rootLayoutGroup": transform_ref(trackers), "activeInputTrackerTemplate": ref(tracker),
        "submitButton": ref(submit_press), "cancelButton": ref(cancel_press), "tutorialText": ref(tutorial),
        "spinWheelTutorial": ref(animator), "sensitivityValueText": ref(value_text),
        "sensitivityLabel": ref(sensitivity_label_text),
        "clockwiseTranslation": {"key": "BindingWizardClockwise"},
        "counterClockwiseTranslation": {"key": "BindingWizardCounterClockwise"},
        "spinTheWheelCounterClockwiseTranslation": {"key": "BindingWizardSpinCounterClockwise"},
        "pressAButtonToMapToControlTranslation": {"key": "BindingWizardPressAButton"},
        "inputAlreadyBoundTranslation": {"key": "BindingWizardAlreadyBound"},
        "spinTheWheelAndSubmitTranslation": {"key": "BindingWizardSpinAndSubmit"},
        "spinFiveTimesTranslation": {"key": "BindingWizardSpinFiveTimes"},
        "waitingForInputTranslation": {"key": "BindingWizardWaitingForInput"},
    })
    node["components"].append(menu)
    return node, menu


def binding_menu():
    backdrop, _ = image("Backdrop", BACKDROP, raycast=True, **STRETCH)
    profile_node, profile = label("Controller Name", "", (900, 90), 56, color=ACCENT, position=(0, -80, 0),
                                  anchor_min=(0.5, 1), anchor_max=(0.5, 1))
    next_profile, next_press = button("Next Profile", "BindingMenuNextProfile", (-255, -190, 0))
    defaults, defaults_press = button("Defaults", "BindingMenuDefaults", (255, -190, 0))
    for part in (next_profile, defaults):
        part["transform"]["rect"]["anchorMin"] = content.v2(0.5, 1)
        part["transform"]["rect"]["anchorMax"] = content.v2(0.5, 1)
    help_mark, _ = small_button("Midi Help", "?", (-80, -80, 0), size=(80, 80))
    help_mark["transform"]["rect"]["anchorMin"] = content.v2(1, 1)
    help_mark["transform"]["rect"]["anchorMax"] = content.v2(1, 1)

    groups = column("Groups", spacing=6, fit=True, anchor_min=(0, 1), anchor_max=(1, 1), pivot=(0.5, 1))
    viewport = rect_node("Viewport", [component("engine::RectMask2D", {})], [groups], **STRETCH)
    scroll = component("engine::ScrollRect", {"content": transform_ref(groups), "viewport": transform_ref(viewport),
                                              "horizontal": False})
    scroll_node = rect_node("Bindings", [scroll], [viewport], size=(1000, 1400), position=(0, -260, 0),
                            anchor_min=(0.5, 1), anchor_max=(0.5, 1), pivot=(0.5, 1))
    close, close_press = button("Close Bindings", "OptionsClose", (0, 90, 0), size=(360, 90), color=ACCENT)
    close["transform"]["rect"]["anchorMin"] = content.v2(0.5, 0)
    close["transform"]["rect"]["anchorMax"] = content.v2(0.5, 0)
    holder, group, header, row, spacer, divider = templates()
    wizard_node, wizard_menu = wizard()

    page = rect_node("Binding Menu", [], [backdrop, profile_node, next_profile, defaults, help_mark, scroll_node,
                                          close, holder, wizard_node], **STRETCH)
    page["components"].append(component("vurn::InteractiveInputBindingMenu", {
        "childrenMenu": [ref(wizard_menu)], "menuScrollRect": ref(scroll),
        "controlGroupTemplate": ref(group), "controlMappingHeaderUIElement": ref(header),
        "inputMappingUIElementTemplate": ref(row), "spacerElementTemplate": ref(spacer),
        "uiDividerTemplate": ref(divider), "currentControlProfile": ref(profile),
        "nextInputProfile": ref(next_press), "defaultButton": ref(defaults_press), "closeButton": ref(close_press),
        "midiHelpButton": ref(help_mark), "inputMappingWizard": ref(wizard_menu),
        "rootVerticalLayout": transform_ref(groups), "allowedGameControllerTypes": [KEYBOARD, MOUSE, MIDI],
    }))
    return content.asset("engine::ObjectTemplate", "Binding Menu", {"root": page})


def wheel_tutorial_controller():
    def turn(name, direction):
        curve = {"path": "", "type": "Transform", "property": "localEulerAngles.z",
                 "curve": {"keys": [{"time": 0, "value": 0}, {"time": 1.5, "value": 360 * direction}]}}
        return {"name": name, "clip": {"frameRate": 60, "wrapMode": 2, "curves": [curve]}}

    states = [{"name": COUNTER_CLOCKWISE_ANIMATION, "clip": COUNTER_CLOCKWISE_ANIMATION, "transitions": []},
              {"name": CLOCKWISE_ANIMATION, "clip": CLOCKWISE_ANIMATION, "transitions": []}]
    return {"type": "engine::AnimatorController", "name": "Input Wheel Tutorial",
            "data": {"parameters": [],
                     "clips": [turn(COUNTER_CLOCKWISE_ANIMATION, 1), turn(CLOCKWISE_ANIMATION, -1)],
                     "layers": [{"name": "Base Layer", "defaultWeight": 1.0,
                                 "defaultState": COUNTER_CLOCKWISE_ANIMATION, "states": states}]}}


def main():
    document = binding_menu()
    content.write_asset(os.path.join(RESOURCES, "Binding Menu.asset"), document)
    with open(os.path.join(ANIMATORS, "Input Wheel Tutorial.asset"), "w", encoding="utf-8") as f:
        json.dump(wheel_tutorial_controller(), f, indent=1)
        f.write("\n")
    add_texts(TEXTS)


if __name__ == "__main__":
    main()
