#!/usr/bin/env python3
"""Writes the resource template "Track Editor" into assets/resources: one
object with the TrackEditorGUI component, which the game scene puts under its
conductor when the scene has no editor of its own. The conductor hides it
until a play enters the editor.

Run from the repository root: python3 tools/make_track_editor.py
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import content  # noqa: E402

PATH = os.path.join("assets", "resources", "Track Editor.asset")


def editor_template():
    gui = content.component("vurn::TrackEditorGUI", {
        "EnableClapNotes": False,
        "GUIEditorZoom": 4.0,
        "Quantization": 1.0 / 32.0,
        "webSiteAddress": "https://vurn.game",
    })
    root = content.node("Track Editor", [gui])
    return content.asset("engine::ObjectTemplate", "Track Editor", {"root": root})


def main():
    content.write_asset(PATH, editor_template())


if __name__ == "__main__":
    main()
