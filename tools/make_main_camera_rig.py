#!/usr/bin/env python3
"""Writes the game scene's main camera rig template into assets/resources: the track camera
on the rig, the two background cameras, the second player's camera, the main directional
light and the rig's shake styles (the same styles as the "Camera Shake Styles" resource)."""
import math
import os

from make_track_canvases import ROOT, component, ids, ref, shake_styles, v3, write_json


def node(name, components=(), children=(), active=True, rotation=(0, 0, 0, 1)):
    x, y, z, w = rotation
    return {"fileID": ids(), "name": name, "active": active,
            "transform": {"fileID": ids(), "localPosition": v3(0, 0, 0),
                          "localRotation": {"x": x, "y": y, "z": z, "w": w}, "localScale": v3(1, 1, 1)},
            "components": list(components), "children": list(children)}


def camera(enabled=True, clear_flags=3, depth=0):
    made = component("engine::Camera", {"fieldOfView": 110, "nearClipPlane": 0.3, "farClipPlane": 2000,
                                        "depth": depth, "clearFlags": clear_flags,
                                        "backgroundColor": {"r": 0, "g": 0, "b": 0, "a": 1}})
    made["enabled"] = enabled
    return made


def about_x(degrees):
    half = math.radians(degrees) / 2
    return (round(math.sin(half), 6), 0, 0, round(math.cos(half), 6))


def rig_template():
    background = camera(enabled=False, depth=-2)
    background2 = camera(enabled=False, depth=-2)
    player2 = camera()
    light = component("engine::Light", {"type": 0, "color": {"r": 1, "g": 0.96, "b": 0.9, "a": 1}, "intensity": 1})
    track = camera()
    children = [node("Background Camera", [background]), node("Background Camera 2", [background2]),
                node("Player 2 Camera", [player2], active=False),
                node("Main Directional Light", [light], rotation=about_x(50))]
    rig = component("vurn::MainCamera", {
        "mainDirectionLight": ref(light), "useCameraStackForBackgrounds": False,
        "player2Camera": ref(player2), "backgroundCamera": ref(background), "backgroundCamera2": ref(background2),
        "shakeStyles": shake_styles()["data"]["cameraShakeStyles"],
        "cameraSplineOffset": 0.1, "landscapeFieldOfViewScale": 0.85})
    # The track camera's skies: the main background's render, or the portal to the next one.
    effect = component("vurn::BackgroundEffect", {
        "mainCameraSkyboxMaterial": {"shader": "BackgroundTextureSky", "textures": []},
        "portalSkyboxMaterial": {"shader": "PortalSky", "textures": []}})
    root = node("Main Camera", [track, rig, effect], children)
    return {"type": "engine::ObjectTemplate", "name": "Main Camera Rig", "data": {"root": root}}


def main():
    write_json(os.path.join(ROOT, "Main Camera Rig.asset"), rig_template())


if __name__ == "__main__":
    main()
