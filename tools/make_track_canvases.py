#!/usr/bin/env python3
"""Writes the track canvases-and-camera template, its region animators, the region materials
("Materials/Track/Spin Arrow" on the SpinArrow shader, "Materials/Track/Scratch Zig Zag" on the
TrackZigZag shader) and the camera rig's shake styles into assets/resources."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import content  # noqa: E402
from content import component, ids, v2, v3  # noqa: E402,F401

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "resources")
TEXTURE_WIDTH, TEXTURE_HEIGHT = 256, 1024


plain = content.node
rect = content.rect_node


def ref(node_or_component):
    return {"fileID": node_or_component["fileID"]}


def image(name, **placement):
    graphic = component("engine::Image", {"raycastTarget": False})
    return rect(name, [graphic], anchor_min=(0, 0), anchor_max=(1, 1), **placement), graphic


SPIN_ARROW = "Materials/Track/Spin Arrow"
SCRATCH_ZIG_ZAG = "Materials/Track/Scratch Zig Zag"


def region_materials():
    # The colours are the widgets' to set; these are what shows before they do.
    spin = content.material("SpinArrow", colors={"_ArrowColor": content.color(1, 1, 1),
                                                 "_GradientColor": content.color(1, 1, 1, 0.25)}, render_queue=3000)
    zig_zag = content.material("TrackZigZag", colors={"_Color": content.color(1, 1, 1),
                                                        "_FrontHeatColor": content.color(1, 0.6, 0.2),
                                                        "_GuideLineColor": content.color(1, 1, 1, 0.5)},
                               render_queue=3000)
    return {SPIN_ARROW: spin, SCRATCH_ZIG_ZAG: zig_zag}


def region(name, kind, controller, fields, extra=()):
    """A region template spanning the canvas's width; the collection sets its vertical offsets."""
    backing, backing_graphic = image("Backing")
    top, top_graphic = image("Top", active=True)
    extras = [make() for make in extra]
    data = dict(fields(backing_graphic, top_graphic, *extras))
    widget = component(kind, data)
    animator = component("engine::Animator", {"controller": controller})
    track_animator = component("vurn::TrackAnimator", {"timeScaleType": 1})
    node = rect(name, [widget, animator, track_animator], [backing, *[e[0] for e in extras], top],
                anchor_min=(0, 0.5), anchor_max=(1, 0.5), pivot=(0.5, 0))
    return node


def zig_zag_image():
    graphic = component("engine::Image", {"raycastTarget": False, "material": content.resource(SCRATCH_ZIG_ZAG)})
    # Over the whole region: the shader draws the band between the extents the renderer sets.
    return rect("Zig Zag", [graphic], anchor_min=(0, 0), anchor_max=(1, 1)), graphic


def arrow_scroll():
    """The rectangle the spin arrows are drawn over."""
    return rect("Arrow Scroll", [], anchor_min=(0, 0), anchor_max=(1, 1)), None


def spin_fields(note_color_type, scroll):
    return {"noteColorType": note_color_type, "spinArrowMaterial": content.resource(SPIN_ARROW),
            "scrollRect": {"fileID": scroll[0]["transform"]["fileID"]}}


def canvases_template():
    beat = region("Beat Hold Region", "vurn::TrackCanvasBeatRegion", "Animators/Beat Region States",
                  lambda back, top: {"edgeGraphics": [ref(back)], "backingGlowGraphic": ref(back), "topGraphic": ref(top)})
    scratch = region("Scratch Region", "vurn::TrackCanvasScratchRegion", "Animators/Scratch Region States",
                     lambda back, top, zig: {"backingGraphic": ref(back), "topGraphic": ref(top),
                                             "zigZagGraphic": ref(zig[1]), "zigZagImage": ref(zig[1])},
                     extra=[zig_zag_image])
    left = region("Left Spin Region", "vurn::TrackCanvasSpinRegion", "Animators/Spin Region States",
                  lambda back, top, scroll: spin_fields(4, scroll), extra=[arrow_scroll])
    right = region("Right Spin Region", "vurn::TrackCanvasSpinRegion", "Animators/Spin Region States",
                   lambda back, top, scroll: spin_fields(5, scroll), extra=[arrow_scroll])
    invalidated_animation = component("engine::Animation", {"playAutomatically": False})
    invalidated = rect("Invalidated Region", [invalidated_animation, component("engine::Image", {"raycastTarget": False})],
                       anchor_min=(0, 0.5), anchor_max=(1, 0.5), size=(0, 48))
    shield_animation = component("engine::Animation", {"playAutomatically": False})
    shield = rect("Invalidated Shield Region", [shield_animation, component("engine::Image", {"raycastTarget": False})],
                  anchor_min=(0, 0.5), anchor_max=(1, 0.5), size=(0, 48))
    bonus_animator = component("engine::Animator", {"controller": "Animators/Bonus Region"})
    bonus_rect = rect("Bonus Rect", [component("engine::Image", {"raycastTarget": False})], anchor_min=(0, 0.5),
                      anchor_max=(1, 0.5), pivot=(0.5, 0), size=(0, 0))
    bonus_widget = component("vurn::BonusRegion", {})
    bonus = rect("Bonus Region", [bonus_widget, bonus_animator], [bonus_rect], anchor_min=(0, 0), anchor_max=(1, 1))
    bonus_widget["data"] = {"bonusRect": {"fileID": bonus_rect["transform"]["fileID"]}, "bonusAnimator": ref(bonus_animator)}
    # The grade template: copies of it play one of the clips written by make_feedback_objects.py.
    feedback_animation = component("engine::Animation", {"playAutomatically": False, "clips": [
        {"name": name, "clip": content.resource("Animations/Feedback/" + name)}
        for name in ("TrackAccuracyPerfect", "TrackAccuracyEarly", "TrackAccuracyLate", "TrackAccuracyFailed")]})
    feedback = rect("Timing Feedback", [feedback_animation], anchor_min=(0, 0.5), anchor_max=(1, 0.5), active=False)
    canvas = rect("World Track Canvas", [component("engine::Canvas", {"renderMode": 2})],
                  [invalidated, shield, bonus, beat, scratch, left, right, feedback], size=(TEXTURE_WIDTH, TEXTURE_HEIGHT),
                  position=(0, 0, 100))
    # Orthographic: exactly 256 x 1024 world units around the camera, one unit a texture pixel, looking along +z.
    camera = component("engine::Camera", {"orthographic": True, "orthographicSize": TEXTURE_HEIGHT / 2,
                                          "nearClipPlane": 0.3, "farClipPlane": 1000, "clearFlags": 0,
                                          "backgroundColor": {"r": 0, "g": 0, "b": 0, "a": 0}, "allowMSAA": False})
    camera_node = plain("Track Camera", [camera], [canvas])
    damage = component("engine::Animation", {"playAutomatically": False})
    root_component = component("vurn::TrackCanvasesAndCamera", {})
    root = plain("Track Canvases And Camera", [root_component, damage], [camera_node])
    root_component["data"] = {
        "trackCamera": ref(camera), "trackTimingFeedbackObject": ref(feedback),
        "worldTrackCanvas": {"fileID": canvas["transform"]["fileID"]},
        "invalidatedRegion": {"fileID": invalidated["transform"]["fileID"]},
        "invalidatedRegionAnimator": ref(invalidated_animation),
        "invalidatedShieldRegion": {"fileID": shield["transform"]["fileID"]},
        "invalidatedShieldRegionAnimator": ref(shield_animation), "trackDamageAnimation": ref(damage),
        "bonusRegion": ref(bonus_widget), "beatHoldRegion": ref(beat), "scratchRegion": ref(scratch),
        "leftSpinRegion": ref(left), "rightSpinRegion": ref(right)}
    return {"type": "engine::ObjectTemplate", "name": "Track Canvases And Camera", "data": {"root": root}}


def constant(value):
    return {"keys": [{"time": 0, "value": value}]}


def state_controller(name, kind, fields, states):
    """Integer "State" picks a clip; each clip holds one field's weight at 1 and the others at 0."""
    clips, layer_states, any_state = [], [], []
    for number, (state, values) in enumerate(states):
        curves = [{"path": "", "type": kind, "property": field, "curve": constant(values.get(field, 0.0))}
                  for field in fields]
        clips.append({"name": state, "clip": {"frameRate": 60, "curves": curves}})
        layer_states.append({"name": state, "clip": state})
        any_state.append({"destination": state, "duration": 0.1, "canTransitionToSelf": False,
                          "conditions": [{"mode": 4, "parameter": "State", "threshold": number}]})
    return {"type": "engine::AnimatorController", "name": name,
            "data": {"parameters": [{"name": "State", "type": 1}, {"name": "beat", "type": 0}], "clips": clips,
                     "layers": [{"name": "Base Layer", "defaultWeight": 1.0, "defaultState": states[0][0],
                                 "states": layer_states, "anyStateTransitions": any_state}]}}


def bonus_controller():
    return {"type": "engine::AnimatorController", "name": "Bonus Region",
            "data": {"parameters": [{"name": "Intensity", "type": 0}, {"name": "IsFinished", "type": 2}],
                     "layers": [{"name": "Base Layer", "states": [{"name": "Building"}, {"name": "Finished"}],
                                 "anyStateTransitions": [
                                     {"destination": "Finished", "canTransitionToSelf": False,
                                      "conditions": [{"mode": 0, "parameter": "IsFinished"}]}]}]}}


def shake(direction, points):
    keys = [{"time": t, "value": value} for t, value in points]
    return {"direction": v3(*direction), "curve": {"keys": keys}}


def shake_styles():
    styles = [
        ("HitNote", [shake((0, -1, 0), [(0, 0), (0.03, 4), (0.15, 0)])]),
        ("HitBeat", [shake((0, -1, 0), [(0, 0), (0.04, 8), (0.2, 0)])]),
        ("Failed", [shake((1, 0, 0), [(0, 0), (0.05, 10), (0.15, -8), (0.25, 5), (0.4, 0)])]),
        ("BonusBuildup", [shake((1, 0, 0), [(0, 0), (0.125, 2), (0.375, -2), (0.5, 0)]),
                          shake((0, 1, 0), [(0, 0), (0.25, 1.5), (0.5, 0)])]),
        ("BonusComplete", [shake((0, 1, 0), [(0, 0), (0.05, 12), (0.3, -4), (0.6, 0)])]),
    ]
    return {"type": "vurn::CameraShakeStyles", "name": "Camera Shake Styles",
            "data": {"cameraShakeStyles": [{"name": name, "shakes": shakes} for name, shakes in styles]}}


def write_json(path, value):
    with open(path, "w", encoding="utf-8") as f:
        json.dump(value, f, indent=1)
        f.write("\n")


def main():
    animators = os.path.join(ROOT, "Animators")
    write_json(os.path.join(ROOT, "Track Canvases And Camera.asset"), canvases_template())
    write_json(os.path.join(ROOT, "Camera Shake Styles.asset"), shake_styles())
    write_json(os.path.join(animators, "Beat Region States.asset"),
               state_controller("Beat Region States", "vurn::TrackCanvasBeatRegion",
                                ["Idle", "Active", "ActivePulse", "Failed"],
                                [("Idle", {"Idle": 1}), ("Active", {"Active": 1}), ("Failed", {"Failed": 1}),
                                 ("Invalidated", {"Failed": 1}), ("ActivePulse", {"ActivePulse": 1})]))
    write_json(os.path.join(animators, "Scratch Region States.asset"),
               state_controller("Scratch Region States", "vurn::TrackCanvasScratchRegion",
                                ["Idle", "Active", "Failed", "ActiveFull"],
                                [("Idle", {"Idle": 1}), ("Active", {"Active": 1}), ("Failed", {"Failed": 1}),
                                 ("ActiveFull", {"ActiveFull": 1})]))
    write_json(os.path.join(animators, "Spin Region States.asset"),
               state_controller("Spin Region States", "vurn::TrackCanvasSpinRegion", ["animationArrowAlpha"],
                                [("Idle", {"animationArrowAlpha": 0.5}), ("Spinning", {"animationArrowAlpha": 1}),
                                 ("Failed", {"animationArrowAlpha": 0.25}), ("Invalidated", {})]))
    write_json(os.path.join(animators, "Bonus Region.asset"), bonus_controller())
    for name, data in region_materials().items():
        content.write_asset(os.path.join(ROOT, name + ".asset"), content.asset("engine::Material", name.split("/")[-1], data))


if __name__ == "__main__":
    main()
