#!/usr/bin/env python3
"""Writes the gameplay particle effects into assets/common/particles_b: one
object template per effect (a burst system with "Glow", "Sparks" or "Ring"
children whose names the gameplay colour palettes' gradients match), and the
template "Gameplay Particles" holding the particle pool and the references to
all 25 effects with their kill times.

Run from the repository root: python3 tools/make_gameplay_particles.py
"""

import json
import os

FOLDER = os.path.join("assets", "common", "particles_b")
BUNDLE = "common/particles_b"

# name: (kill time in seconds, burst lifetime, speed, size, children). Effects
# spawned for a note colour are recoloured by the palettes; the others keep the
# gradients written here (white fading out, or red for failures).
EFFECTS = {
    "invalidatedEffect": (0.8, 0.6, 1.5, 0.4, ["Ring"]),
    "tutorialMiss": (1.0, 0.8, 1.0, 0.5, ["Ring"]),
    "colourWedgeNoteBurst": (0.7, 0.5, 3.0, 0.3, ["Glow", "Sparks"]),
    "matchSuccess": (0.8, 0.6, 2.5, 0.35, ["Glow", "Sparks"]),
    "matchFail": (0.8, 0.6, 1.0, 0.4, ["Ring"]),
    "holdStartSuccess": (1.0, 0.7, 2.0, 0.35, ["Glow", "Ring"]),
    "holdReleaseSuccess": (1.0, 0.7, 2.5, 0.35, ["Glow", "Sparks"]),
    "holdReleaseFail": (0.8, 0.6, 1.0, 0.35, ["Ring"]),
    "freestyleSectionEdgeParticle": (1.5, 1.2, 0.8, 0.25, ["Sparks"]),
    "freestyleSectionParticle": (2.0, 1.5, 1.2, 0.3, ["Glow", "Sparks"]),
    "tapSuccess": (0.6, 0.4, 3.0, 0.3, ["Glow"]),
    "tapFail": (0.6, 0.4, 1.0, 0.3, ["Ring"]),
    "drumHitParticle": (0.7, 0.5, 3.5, 0.4, ["Glow", "Ring"]),
    "drumHitHoldEndParticle": (0.9, 0.7, 2.5, 0.4, ["Glow", "Sparks"]),
    "drumMissParticle": (0.8, 0.6, 1.0, 0.4, ["Ring"]),
    "drumHitHoldReleasedEarlyParticle": (0.8, 0.6, 1.0, 0.35, ["Ring"]),
    "drumHitHoldDidntReleaseParticle": (0.8, 0.6, 1.0, 0.35, ["Ring"]),
    "spinLeftParticle": (1.2, 0.9, 2.0, 0.35, ["Glow", "Sparks"]),
    "spinTapConfirmLeft": (0.8, 0.6, 2.5, 0.3, ["Ring"]),
    "spinLeftFailParticle": (0.9, 0.7, 1.0, 0.35, ["Ring"]),
    "spinRightParticle": (1.2, 0.9, 2.0, 0.35, ["Glow", "Sparks"]),
    "spinTapConfirmRight": (0.8, 0.6, 2.5, 0.3, ["Ring"]),
    "spinRightFailParticle": (0.9, 0.7, 1.0, 0.35, ["Ring"]),
    "scratchConfirm": (1.0, 0.8, 2.0, 0.3, ["Glow", "Sparks"]),
    "scratchSectionMiss": (1.0, 0.8, 1.0, 0.35, ["Ring"]),
}
FAILURES = {"invalidatedEffect", "matchFail", "holdReleaseFail", "tapFail", "drumMissParticle",
            "drumHitHoldReleasedEarlyParticle", "drumHitHoldDidntReleaseParticle", "spinLeftFailParticle",
            "spinRightFailParticle", "scratchSectionMiss", "tutorialMiss"}


def template_name(effect):
    return effect[0].upper() + effect[1:]


def color(r, g, b, a=1.0):
    return {"r": r, "g": g, "b": b, "a": a}


def gradient(start, end):
    return {"colorKeys": [{"color": color(*start), "time": 0.0}, {"color": color(*end), "time": 1.0}],
            "alphaKeys": [{"alpha": 1.0, "time": 0.0}, {"alpha": 0.0, "time": 1.0}], "mode": 0}


def system(file_id, lifetime, speed, size, shape, fade):
    return {"fileID": file_id, "type": "engine::ParticleSystem", "enabled": True, "data": {
        "main": {"duration": 0.1, "loop": False, "startLifetime": lifetime, "startSpeed": speed,
                 "startSize": size, "startColor": color(1.0, 1.0, 1.0), "maxParticles": 64, "playOnAwake": True},
        "emission": {"enabled": True, "rateOverTime": 200.0},
        "shape": {"shapeType": shape, "radius": 0.2},
        "colorOverLifetime": {"enabled": True, "color": fade}}}


def effect_template(effect):
    _, lifetime, speed, size, children = EFFECTS[effect]
    failed = effect in FAILURES
    fade = gradient((1.0, 0.35, 0.3) if failed else (1.0, 1.0, 1.0), (0.5, 0.1, 0.1) if failed else (0.8, 0.8, 0.8))
    name = template_name(effect)
    kids = []
    for i, child in enumerate(children):
        base = 10 * (i + 1)
        child_speed = {"Glow": 0.2, "Sparks": speed * 1.6, "Ring": speed * 0.6}[child]
        child_size = {"Glow": size * 2.5, "Sparks": size * 0.3, "Ring": size * 1.5}[child]
        kids.append({"fileID": base, "name": child, "active": True, "transform": {"fileID": base + 1},
                     "components": [system(base + 2, lifetime, child_speed, child_size, 1, fade)], "children": []})
    return {"type": "engine::ObjectTemplate", "name": name, "data": {"root": {
        "fileID": 1, "name": name, "active": True, "transform": {"fileID": 2},
        "components": [system(3, lifetime, speed, size, 1, fade)], "children": kids}}}


def pool_template():
    references = {effect: {"bundle": BUNDLE, "assetName": template_name(effect), "m_guid": "",
                           "killAfterTimerDefault": EFFECTS[effect][0]} for effect in EFFECTS}
    return {"type": "engine::ObjectTemplate", "name": "Gameplay Particles", "data": {"root": {
        "fileID": 1, "name": "Gameplay Particles", "active": True, "transform": {"fileID": 2},
        "components": [{"fileID": 3, "type": "vurn::ParticlesPool", "enabled": True, "data": {}},
                       {"fileID": 4, "type": "vurn::ParticleReferences", "enabled": True, "data": references}],
        "children": []}}}


def write_json(path, value):
    with open(path, "w", encoding="utf-8") as out:
        json.dump(value, out, indent=1)
        out.write("\n")


def main():
    os.makedirs(FOLDER, exist_ok=True)
    for effect in EFFECTS:
        write_json(os.path.join(FOLDER, template_name(effect) + ".json"), effect_template(effect))
    write_json(os.path.join(FOLDER, "Gameplay Particles.json"), pool_template())
    with open(os.path.join(FOLDER, "bundle.json"), "w", encoding="utf-8") as out:
        out.write('{"dependencies": []}\n')
    name_in_build_settings()


def name_in_build_settings():
    """The build settings' particle references template is "Gameplay Particles"."""
    path = os.path.join("assets", "tour", "settings_b", "Build Settings.json")
    with open(path, encoding="utf-8") as f:
        build = json.load(f)
    for part in build["data"]["root"]["components"]:
        if part["type"] == "vurn::BuildSettingsAsset":
            part["data"]["particleReferencesTemplate"] = {"bundle": BUNDLE, "assetName": "Gameplay Particles",
                                                          "m_guid": ""}
    with open(path, "w", encoding="utf-8") as f:
        json.dump(build, f, indent=2)
        f.write("\n")


if __name__ == "__main__":
    assert len(EFFECTS) == 25
    main()
