#!/usr/bin/env python3
"""Writes the track effect templates into assets/common/effects_b: the track's
fever-time and section-change effects ("Track Effect"), the atmosphere's fog and
dust ("Atmosphere"), and one tutorial text that rides along the track
("Tutorial Text").

Run from the repository root: python3 tools/make_track_effects.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import content  # noqa: E402
from content import component  # noqa: E402

FOLDER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "common", "effects_b")
# The scene object whose particle systems make the halo.
HALO_NAME = "Fever Halo"
SECTION_CHANGE_INTERVAL = 0.15


def ref(node_or_component):
    return {"fileID": node_or_component["fileID"]}


def system(color, lifetime, speed, size, rate, loop, burst=False):
    """A particle system that waits to be played."""
    data = {"main": {"duration": 1.0 if loop else 0.2, "loop": loop, "startLifetime": lifetime,
                     "startSpeed": speed, "startSize": size, "startColor": content.color(*color),
                     "maxParticles": 256, "playOnAwake": False},
            "emission": {"enabled": True, "rateOverTime": 0.0 if burst else rate},
            "shape": {"shapeType": 1, "radius": 1.5 if loop else 0.4},
            "colorOverLifetime": {"enabled": True, "color": {
                "colorKeys": [{"color": content.color(*color), "time": 0.0},
                              {"color": content.color(*color), "time": 1.0}],
                "alphaKeys": [{"alpha": 0.0, "time": 0.0}, {"alpha": 0.8, "time": 0.2},
                              {"alpha": 0.0, "time": 1.0}], "mode": 0}}}
    if burst:
        data["emission"]["bursts"] = [{"time": 0.0, "count": rate}]
    return component("engine::ParticleSystem", data)


def track_effect():
    strap_system = system((1.0, 0.85, 0.4), 0.8, 4.0, 0.2, 60, False, burst=True)
    strap = content.node("Section Strap", [strap_system], position=(0, -1.2, 0))
    changes, change_systems = [], []
    for i, tint in enumerate([(1.0, 1.0, 1.0), (1.0, 0.9, 0.5), (1.0, 0.75, 0.3)]):
        s = system(tint, 0.6, 3.0 + i, 0.25, 40, False, burst=True)
        change_systems.append(s)
        changes.append(content.node("Section Change %d" % (i + 1), [s], position=(0, 0, 0.5 * i)))
    effect = component("vurn::TrackEffect", {
        "feverTimeEffect_strap": ref(strap_system),
        "feverTimeEffect_halo_name": HALO_NAME,
        "feverTimeEffect_halo_speed_current": 1.0, "feverTimeEffect_halo_speed_target": 1.0,
        "feverTimeEffect_halo_speed_changeTime": 1.0,
        "sectionChangeEffectsList": [ref(s) for s in change_systems],
        "scEffectInterval": SECTION_CHANGE_INTERVAL,
        "trackBackgroundChangeDuration": 0.9})
    root = content.node("Track Effect", [effect], [strap] + changes)
    return content.asset("engine::ObjectTemplate", "Track Effect", {"root": root})


def atmosphere():
    normal = system((0.6, 0.7, 1.0), 4.0, 0.2, 1.2, 6, True)
    dust = system((1.0, 0.9, 0.6), 3.0, 0.4, 0.05, 40, True)
    fog_normal = system((1.0, 0.8, 0.35), 5.0, 0.1, 2.5, 4, True)
    fog_hard = system((1.0, 0.5, 0.25), 5.0, 0.1, 2.5, 4, True)
    hard = content.node("Hard Mode Atmosphere", [], active=False)
    controller = component("vurn::AtmosphereController", {
        "normalModeAtmosphereEffect": ref(normal), "hardModeAtmosphereEffect": ref(hard),
        "feverTimeEffect_dust": ref(dust), "feverTimeEffect_goldenFog_normal": ref(fog_normal),
        "feverTimeEffect_goldenFog_hard": ref(fog_hard)})
    children = [content.node("Normal Mode Atmosphere", [normal]), hard, content.node("Fever Dust", [dust]),
                content.node("Golden Fog", [fog_normal]), content.node("Golden Fog Hard", [fog_hard]),
                content.node(HALO_NAME, [system((1.0, 0.95, 0.7), 2.0, 0.3, 0.4, 12, True)])]
    root = content.node("Atmosphere", [controller], children)
    return content.asset("engine::ObjectTemplate", "Atmosphere", {"root": root})


def tutorial_text():
    """A text on the track; the HUD layer writes the text and its colour."""
    fade = component("engine::CanvasGroup", {"alpha": 1.0})
    text = content.node("Text", [component("engine::RichTextMesh", {})])
    root = content.node("Tutorial Text", [fade], [text])
    return content.asset("engine::ObjectTemplate", "Tutorial Text", {"root": root})


def main():
    content.write_asset(os.path.join(FOLDER, "Track Effect.json"), track_effect())
    content.write_asset(os.path.join(FOLDER, "Atmosphere.json"), atmosphere())
    content.write_asset(os.path.join(FOLDER, "Tutorial Text.json"), tutorial_text())
    with open(os.path.join(FOLDER, "bundle.json"), "w", encoding="utf-8") as out:
        out.write('{"dependencies": []}\n')


if __name__ == "__main__":
    main()
