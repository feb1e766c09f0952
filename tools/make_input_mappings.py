#!/usr/bin/env python3
"""Writes the built-in keyboard and mouse mapping assets (player 0) into
assets/resources/Input: the keys and buttons that play and steer the menus
before the player rebinds anything. Commands, action sets and key codes are
the stored integers the game reads (engine/input/KeyCodes.h)."""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "resources", "Input")

NONE, GAMEPLAY, MENU = 0, 1, 2
COMMANDS = {"TapDrumButton": 26, "CursorWheelDelta": 31, "CursorGrabWheel": 32, "Submit": 33, "Cancel": 34,
            "ControllerTapWheel": 38, "Up": 52, "Down": 53, "Right": 54, "Left": 55, "Exit": 58,
            "ControllerWheelDelta_Left": 75, "ControllerWheelDelta_Right": 76}
KEYS = {"Return": 13, "Escape": 27, "Space": 32, "A": 97, "D": 100, "J": 106, "K": 107,
        "UpArrow": 273, "DownArrow": 274, "RightArrow": 275, "LeftArrow": 276}
BUTTON, CURSOR = 0, 1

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
]

MOUSE = [
    (NONE, "CursorWheelDelta", CURSOR, 0),
    (NONE, "CursorGrabWheel", BUTTON, 0),
    (NONE, "TapDrumButton", BUTTON, 1),
]


def write(name, type_name, controls):
    os.makedirs(ROOT, exist_ok=True)
    asset = {"type": type_name, "name": name, "data": {"defaultPlayerId": 0, "serializableControls": controls}}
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


if __name__ == "__main__":
    main()
