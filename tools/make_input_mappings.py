#!/usr/bin/env python3
"""Writes the built-in keyboard, mouse and turntable mapping assets (player 0) into
assets/resources/Input: the keys and buttons that play and steer the menus
before the player rebinds anything. Commands, action sets and key codes are
the stored integers the game reads (engine/input/KeyCodes.h)."""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "resources", "Input")

NONE, GAMEPLAY, MENU = 0, 1, 2
COMMANDS = {"TapWheelButton": 25, "TapDrumButton": 26, "MidiWheelDelta": 29, "MidiGrabWheel": 30, "CursorWheelDelta": 31, "CursorGrabWheel": 32, "Submit": 33, "Cancel": 34,
            "ControllerTapWheel": 38, "Up": 52, "Down": 53, "Right": 54, "Left": 55, "Exit": 58,
            "ControllerWheelDelta_Left": 75, "ControllerWheelDelta_Right": 76,
            # The track editor's.
            "GoToNextCuePoint": 2, "GoToPreviousCuePoint": 3, "ReturnToCuePoint": 4, "CycleDifficultyLayer": 5,
            "EditorPlayPause": 6, "PlaybackSlow": 9, "OpenEditor": 10, "DeleteNote": 14, "QuantizeNote": 15,
            "SpreadNotesEqually": 16, "AddTapNote": 17, "AddNote": 18, "AddDrumBeat": 19, "AddSpinLeft": 20,
            "AddWorm": 21, "MirrorNotes": 22, "AlternatePress": 23, "DebugPause": 36, "SwapColours": 40,
            "MinuteMovementModifier": 41, "ChangeEditorMode": 43, "StartTappingBPM": 45, "TapBPM": 46,
            "AddBarToBeginningOfClipSection": 59, "RemoveBarFromBeginningOfClipSection": 60,
            "AddBarToEndOfClipSection": 61, "RemoveBarFromEndOfClipSection": 62, "InsertClipSection": 63,
            "IncreaseBeginningClipSectionFade": 64, "DecreaseBeginningClipSectionFade": 65,
            "ChangeBeginningClipSectionFadeType": 66, "IncreaseEndClipSectionFade": 67,
            "DecreaseEndClipSectionFade": 68, "ChangeEndClipSectionFadeType": 69, "ToggleSpectrumData": 70,
            "AddScratchSection": 77}
KEYS = {"Return": 13, "Escape": 27, "Space": 32, "A": 97, "D": 100, "J": 106, "K": 107,
        "UpArrow": 273, "DownArrow": 274, "RightArrow": 275, "LeftArrow": 276,
        "Backspace": 8, "Tab": 9, "Quote": 39, "Comma": 44, "Minus": 45, "Period": 46, "Slash": 47,
        "Alpha1": 49, "Alpha2": 50, "Alpha3": 51, "Alpha4": 52, "Alpha5": 53, "Alpha6": 54, "Semicolon": 59,
        "Equals": 61, "LeftBracket": 91, "RightBracket": 93, "B": 98, "C": 99, "E": 101, "F": 102, "G": 103,
        "L": 108, "M": 109, "N": 110, "P": 112, "Q": 113, "R": 114, "T": 116, "Delete": 127, "Insert": 277,
        "Home": 278, "End": 279, "PageUp": 280, "PageDown": 281, "RightShift": 303, "LeftShift": 304}
BUTTON, CURSOR = 0, 1
# The engine's key codes of joystick 1's buttons; the service renumbers them per joystick slot.
JOYSTICK1_BUTTON0 = 350

KEYBOARD = [
    (GAMEPLAY, "ControllerWheelDelta_Left", "LeftArrow"),
    (GAMEPLAY, "ControllerWheelDelta_Left", "A"),
    (GAMEPLAY, "ControllerWheelDelta_Right", "RightArrow"),
    (GAMEPLAY, "ControllerWheelDelta_Right", "D"),
    (GAMEPLAY, "ControllerTapWheel", "Space"),
    (GAMEPLAY, "TapDrumButton", "J"),
    (GAMEPLAY, "TapDrumButton", "K"),
    (NONE, "Exit", "Escape"),
    (NONE, "Cancel", "Escape"),
    (NONE, "Submit", "Return"),
    (MENU, "Up", "UpArrow"),
    (MENU, "Down", "DownArrow"),
    (MENU, "Left", "LeftArrow"),
    (MENU, "Right", "RightArrow"),
] + [(NONE, command, key) for command, key in (
    # The track editor, in every action set: a play runs the menu set while
    # editing and the gameplay set while playing. The legend's keys first.
    ("OpenEditor", "R"),
    ("EditorPlayPause", "Space"),
    ("EditorPlayPause", "T"),
    ("PlaybackSlow", "P"),
    ("AlternatePress", "LeftShift"),
    ("AlternatePress", "RightShift"),
    ("MinuteMovementModifier", "F"),
    ("AddNote", "Alpha1"),
    ("AddTapNote", "Alpha2"),
    ("AddDrumBeat", "Alpha3"),
    ("AddWorm", "Alpha4"),
    ("AddSpinLeft", "Alpha5"),
    ("AddScratchSection", "Alpha6"),
    ("SwapColours", "C"),
    ("MirrorNotes", "M"),
    ("DeleteNote", "Delete"),
    ("QuantizeNote", "Q"),
    ("SpreadNotesEqually", "E"),
    # The rest are ours.
    ("DebugPause", "Backspace"),
    ("ChangeEditorMode", "Tab"),
    ("GoToPreviousCuePoint", "Comma"),
    ("GoToNextCuePoint", "Period"),
    ("ReturnToCuePoint", "Slash"),
    ("CycleDifficultyLayer", "L"),
    ("ToggleSpectrumData", "G"),
    ("TapBPM", "B"),
    ("StartTappingBPM", "N"),
    ("AddBarToBeginningOfClipSection", "LeftBracket"),
    ("RemoveBarFromBeginningOfClipSection", "RightBracket"),
    ("AddBarToEndOfClipSection", "Equals"),
    ("RemoveBarFromEndOfClipSection", "Minus"),
    ("InsertClipSection", "Insert"),
    ("IncreaseBeginningClipSectionFade", "Home"),
    ("DecreaseBeginningClipSectionFade", "End"),
    ("IncreaseEndClipSectionFade", "PageUp"),
    ("DecreaseEndClipSectionFade", "PageDown"),
    ("ChangeBeginningClipSectionFadeType", "Semicolon"),
    ("ChangeEndClipSectionFadeType", "Quote"),
)]

MOUSE = [
    (NONE, "CursorWheelDelta", CURSOR, 0),
    (NONE, "CursorGrabWheel", BUTTON, 0),
    (NONE, "TapDrumButton", BUTTON, 1),
]

# A turntable (a joystick whose name holds one of these): the platter's axis turns the wheel, its buttons tap.
TURNTABLE_NAMES = ["DJ Hero", "Turntable"]
# The platter's axis goes once round -1..1, so 180 turns it into degrees.
TURNTABLE = [
    (NONE, "MidiWheelDelta", 0, "analog 0", 180.0, True),
    (NONE, "TapWheelButton", JOYSTICK1_BUTTON0, "", 1.0, False),
    (NONE, "TapDrumButton", JOYSTICK1_BUTTON0 + 1, "", 1.0, False),
    (NONE, "MidiGrabWheel", JOYSTICK1_BUTTON0 + 2, "", 1.0, False),
]


def write(name, type_name, controls, **extra):
    os.makedirs(ROOT, exist_ok=True)
    data = {"defaultPlayerId": 0, "serializableControls": controls}
    data.update(extra)
    asset = {"type": type_name, "name": name, "data": data}
    with open(os.path.join(ROOT, name + ".asset"), "w", encoding="utf-8") as out:
        json.dump(asset, out, indent=1)
        out.write("\n")


def main():
    write("Keyboard Mapping", "vurn::KeyboardMappingAsset",
          [{"actionSet": s, "command": COMMANDS[c], "keyCode": KEYS[k], "negateValue": False}
           for s, c, k in KEYBOARD])
    write("Mouse Mapping", "vurn::MouseMappingAsset",
          [{"actionSet": s, "command": COMMANDS[c], "buttonId": b, "mouseKeyType": t, "mouseWheelAxis": 0,
            "sensitivity": 1.0} for s, c, t, b in MOUSE])
    write("Turntable Mapping", "vurn::DJHeroMappingAsset",
          [{"actionSet": s, "command": COMMANDS[c], "buttonCode": b, "axis": a, "sensitivity": k, "useAxisDelta": d}
           for s, c, b, a, k, d in TURNTABLE], acceptableJoystickNames=TURNTABLE_NAMES)


if __name__ == "__main__":
    main()
