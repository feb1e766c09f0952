#!/usr/bin/env python3
# Writes engine/input/KeyCodes.h: the key codes with their fixed values and name table.
entries = [("None", 0), ("Backspace", 8), ("Tab", 9), ("Clear", 12), ("Return", 13), ("Pause", 19), ("Escape", 27),
           ("Space", 32), ("Quote", 39), ("Comma", 44), ("Minus", 45), ("Period", 46), ("Slash", 47)]
entries += [(f"Alpha{d}", 48 + d) for d in range(10)]
entries += [("Semicolon", 59), ("Equals", 61), ("LeftBracket", 91), ("Backslash", 92), ("RightBracket", 93),
            ("BackQuote", 96)]
entries += [(chr(ord('A') + i), 97 + i) for i in range(26)]
entries += [("Delete", 127)]
entries += [(f"Keypad{d}", 256 + d) for d in range(10)]
entries += [("KeypadPeriod", 266), ("KeypadDivide", 267), ("KeypadMultiply", 268), ("KeypadMinus", 269),
            ("KeypadPlus", 270), ("KeypadEnter", 271), ("KeypadEquals", 272),
            ("UpArrow", 273), ("DownArrow", 274), ("RightArrow", 275), ("LeftArrow", 276),
            ("Insert", 277), ("Home", 278), ("End", 279), ("PageUp", 280), ("PageDown", 281)]
entries += [(f"F{i}", 281 + i) for i in range(1, 16)]
entries += [("Numlock", 300), ("CapsLock", 301), ("ScrollLock", 302), ("RightShift", 303), ("LeftShift", 304),
            ("RightControl", 305), ("LeftControl", 306), ("RightAlt", 307), ("LeftAlt", 308),
            ("RightCommand", 309), ("LeftCommand", 310), ("Print", 316), ("Menu", 319)]
entries += [(f"Mouse{i}", 323 + i) for i in range(7)]
for j in range(1, 11):
    entries += [(f"Joystick{j}Button{b}", 350 + 20 * (j - 1) + b) for b in range(20)]
limit = entries[-1][1] + 1
out = []
out.append("#pragma once")
out.append("// The engine's key codes. Mapping assets and the player's stored bindings keep")
out.append("// them as integers, so every value is fixed for good. Written by")
out.append("// tools/make_key_codes.py; change the script, not this file.")
out.append('#include "engine/EnumNames.h"')
out.append("")
out.append("namespace engine {")
out.append("")
out.append("// Keys of the keyboard, mouse buttons (\"Mouse\" + button) and joystick buttons")
out.append("// (\"Joystick\" + joystick from 1 + \"Button\" + button from 0: 20 codes a joystick).")
out.append("enum class KeyCode : int {")
for n, v in entries:
    out.append(f"    {n} = {v},")
out.append("};")
out.append("")
out.append(f"// One past the largest code.")
out.append(f"inline constexpr int kKeyCodeLimit = {limit};")
out.append("inline constexpr int kMouseButtonCodes = 7;")
out.append("inline constexpr int kJoystickCount = 10;")
out.append("inline constexpr int kJoystickButtonCodes = 20;")
out.append("constexpr KeyCode MouseButtonKeyCode(int button) { return static_cast<KeyCode>(323 + button); }")
out.append("// `joystick` from 1.")
out.append("constexpr KeyCode JoystickButtonKeyCode(int joystick, int button) {")
out.append("    return static_cast<KeyCode>(350 + 20 * (joystick - 1) + button);")
out.append("}")
out.append("")
out.append("} // namespace engine")
out.append("")
out.append("template <>")
out.append("struct engine::EnumNames<engine::KeyCode> {")
out.append("    using K = engine::KeyCode;")
out.append("    static constexpr EnumEntry<K> table[] = {")
line = "       "
for n, _ in entries:
    item = f" {{K::{n}, \"{n}\"}},"
    if len(line) + len(item) > 118:
        out.append(line)
        line = "       "
    line += item
out.append(line)
out.append("    };")
out.append("};")
import pathlib, sys
pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "engine/input/KeyCodes.h").write_text("\n".join(out) + "\n")
