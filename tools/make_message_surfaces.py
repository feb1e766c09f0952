#!/usr/bin/env python3
"""Writes the menu framework's screen cover and message surfaces into assets/common/menus_b:

- "Letterbox And Transitioner" (the global references' letterboxAndTransitionerTemplate): an overlay
  canvas with the letterbox (two bars, a demonstration text, the show curve), the toast manager with
  its pooled toast, the overlay message (text and busy indicator) and, drawn last, the screen
  transitioner's cover (an image shaped by a CustomUIShape);
- "Modal Message Dialog" (the build settings' modalMessageDialogCanvas): blocker, mover, title, text,
  spinner, the affirmative, alt and cancel buttons and the hidden triple-click button;
- "Notification Canvas" (the build settings' notificationCanvasTemplate): the notice system, its
  notice template and fadeCurve.

Run from the repository root: python3 tools/make_message_surfaces.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import content  # noqa: E402
from content import component, rect_node, v2  # noqa: E402

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
BUNDLE = os.path.join(ASSETS, "common", "menus_b")
SETTINGS = os.path.join(ASSETS, "tour", "settings_b")

BLACK = content.color(0, 0, 0)
WHITE = content.color(1, 1, 1)
PANEL = content.color(0.1, 0.1, 0.16, 0.95)
STRETCH = {"anchor_min": (0, 0), "anchor_max": (1, 1)}


def ref(thing):
    return {"fileID": thing["fileID"]}


def transform_ref(node):
    return {"fileID": node["transform"]["fileID"]}


def curve(*keys):
    """An animation curve of (time, value, in tangent, out tangent) keys."""
    return {"keys": [{"time": t, "value": v, "inTangent": i, "outTangent": o} for t, v, i, o in keys]}


EASE_IN_OUT = curve((0, 0, 0, 0), (1, 1, 0, 0))


def label(name, value, size, font_size=40, color=WHITE, position=(0, 0, 0), active=True):
    text = component("engine::RichTextUI", {"text": value, "fontSize": font_size, "color": color,
                                            "raycastTarget": False})
    return rect_node(name, [text], size=size, position=position, active=active), text


def image(name, color, size=(0, 0), raycast=False, active=True, position=(0, 0, 0), extra=(), **anchors):
    picture = component("engine::Image", {"color": color, "raycastTarget": raycast})
    return rect_node(name, [picture, *extra], size=size, position=position, active=active, **anchors), picture


def overlay_canvas(order):
    return [component("engine::Canvas", {"renderMode": 0, "overrideSorting": True, "sortingOrder": order}),
            component("engine::CanvasScaler", {"uiScaleMode": 1, "referenceResolution": v2(1920, 1080),
                                               "matchWidthOrHeight": 0.5}),
            component("engine::GraphicRaycaster", {})]


def letterbox():
    # Bars grow from the screen's top and bottom edges.
    top, top_image = image("Top Bar", BLACK, anchor_min=(0, 1), anchor_max=(1, 1), pivot=(0.5, 1))
    bottom, bottom_image = image("Bottom Bar", BLACK, anchor_min=(0, 0), anchor_max=(1, 0), pivot=(0.5, 0))
    text, text_component = label("Demonstration Text", "", size=(1200, 40), font_size=28,
                                 position=(0, -500, 0))
    box = component("vurn::ScreenLetterbox", {
        "images": [ref(top_image), ref(bottom_image)], "demonstrationText": ref(text_component),
        "letterBoxHeight": 40, "letterBoxOffset": 40, "duration": 0.3, "showCurve": EASE_IN_OUT,
        "scaleObjectOnSize": 2, "scaleObjectOffSize": 1})
    return rect_node("Letterbox", [box], [top, bottom, text], **STRETCH)


def toasts():
    backing, _ = image("Backing", PANEL, **STRETCH)
    text_node, text = label("Label", "", size=(760, 70), font_size=34)
    group = component("engine::CanvasGroup", {"alpha": 0, "interactable": False, "blocksRaycasts": False})
    toast = rect_node("Toast", [group], [backing, text_node], size=(800, 80), active=False)
    message = component("vurn::ToastMessage", {"rectTransform": transform_ref(toast), "text": ref(text),
                                               "canvasGroup": ref(group)})
    toast["components"].append(message)
    manager = component("vurn::ToastMessageManager", {
        "toastMessageTemplate": ref(message), "startCount": 3, "defaultStartPos": v2(0, -105),
        "defaultUpAmount": v2(0, 30)})
    return rect_node("Toasts", [manager], [toast], **STRETCH)


def overlay_message():
    indicator_image, _ = image("Indicator Image", WHITE, size=(96, 96))
    indicator = rect_node("Busy Indicator", [], [indicator_image], size=(96, 96))
    message_node, message_text = label("Message", "", size=(1200, 200), font_size=44)
    dim, _ = image("Dim", content.color(0, 0, 0, 0.7), raycast=True, **STRETCH)
    overlay = component("vurn::OverlayMessage", {
        "indicatorImage": transform_ref(indicator_image), "indicatorTransform": ref(indicator),
        "messageText": ref(message_text), "messageTransform": ref(message_node)})
    return rect_node("Overlay Message", [overlay], [dim, indicator, message_node], **STRETCH)


def transitioner():
    # The transitioner pins the cover to the canvas's lower left corner and writes its vertices in canvas units.
    shape = component("vurn::CustomUIShape", {"useLocalVertexPosition": False})
    cover, _ = image("Cover", BLACK, raycast=True, extra=[shape], anchor_min=(0, 0), anchor_max=(1, 1), pivot=(0, 0))
    sweep = curve((0, 0, 0, 0), (0.2, 1, 0, 0))
    screen = component("vurn::ScreenTransitioner", {
        "color": BLACK, "customUIShape": ref(shape), "defaultInCurve": sweep, "defaultHoldDuration": 0.1,
        "defaultOutCurve": sweep})
    return rect_node("Screen Transitioner", [screen], [cover], **STRETCH)


def letterbox_and_transitioner():
    root = rect_node("Letterbox And Transitioner", overlay_canvas(900),
                     [letterbox(), toasts(), overlay_message(), transitioner()])
    return content.asset("engine::ObjectTemplate", "Letterbox And Transitioner", {"root": root})


def button(name, caption, position, size=(320, 90)):
    text_node, text = label("Label", caption, size=size, font_size=36)
    press = component("engine::Button", {})
    node, _ = image(name, content.color(0.22, 0.22, 0.3), size=size, raycast=True, position=position,
                    extra=[press])
    node["children"].append(text_node)
    return node, press, text


def modal_dialog():
    blocker, _ = image("Blocker", content.color(0, 0, 0, 0.6), raycast=True, **STRETCH)
    title_node, title = label("Title", "", size=(900, 80), font_size=48, position=(0, 170, 0))
    text_node, text = label("Text", "", size=(900, 220), position=(0, 20, 0))
    spinner, _ = image("Spinner", WHITE, size=(72, 72), position=(0, -80, 0), active=False)
    affirmative, affirmative_button, affirmative_text = button("Affirmative Button", "OK", (-340, -170, 0))
    alt, alt_button, alt_text = button("Alt Button", "", (0, -170, 0))
    cancel, cancel_button, cancel_text = button("Cancel Button", "Cancel", (340, -170, 0))
    # Three presses within half a second show the message's hidden text.
    hidden = rect_node("Hidden Button", [component("engine::Image", {"color": content.color(1, 1, 1, 0),
                                                                     "raycastTarget": True}),
                                         component("engine::Button", {})],
                       size=(120, 120), position=(440, 220, 0), anchor_min=(0.5, 0.5), anchor_max=(0.5, 0.5))
    mover, _ = image("Mover", PANEL, size=(1000, 540))
    mover["children"] += [title_node, text_node, spinner, affirmative, alt, cancel, hidden]
    container = rect_node("Container", [], [mover], **STRETCH)
    dialog = component("vurn::ModalMessageDialog", {
        "mover": transform_ref(mover), "container": ref(container), "blocker": ref(blocker),
        "tittle": ref(title), "text": ref(text), "spinner": ref(spinner),
        "affirmativeButton": ref(affirmative_button), "affirmativeText": ref(affirmative_text),
        "altButton": ref(alt_button), "altButtonText": ref(alt_text),
        "cancelButton": ref(cancel_button), "cancelText": ref(cancel_text)})
    root = rect_node("Modal Message Dialog", overlay_canvas(950) + [dialog], [blocker, container])
    return content.asset("engine::ObjectTemplate", "Modal Message Dialog", {"root": root})


def notification_canvas():
    backing, backing_image = image("Backing", PANEL, size=(700, 70))
    text_node, text = label("Text", "", size=(680, 60), font_size=30)
    backing["children"].append(text_node)
    notice = component("vurn::NotificationMessage", {
        "backingMessageTransform": transform_ref(backing), "backingImage": ref(backing_image),
        "notificationText": ref(text), "startLifeSpan": 3})
    template = rect_node("Notification", [notice], [backing], size=(700, 70), anchor_min=(0, 0),
                         anchor_max=(0, 0), pivot=(0, 0), position=(20, 20, 0), active=False)
    # By the share of its life gone: fully shown, fading out over the last fifth.
    fade = curve((0, 1, 0, 0), (0.8, 1, 0, 0), (1, 0, 0, 0))
    system = component("vurn::NotificationSystemGUI", {"templateNotification": ref(notice), "fadeCurve": fade})
    holder = rect_node("Notifications", [system], [template], **STRETCH)
    root = rect_node("Notification Canvas", overlay_canvas(980), [holder])
    return content.asset("engine::ObjectTemplate", "Notification Canvas", {"root": root})


def reference(name):
    return {"bundle": "common/menus_b", "assetName": name, "m_guid": ""}


def point_settings_at_templates():
    """The global references and the build settings name the templates written here."""
    path = os.path.join(SETTINGS, "Global References.json")
    with open(path, encoding="utf-8") as f:
        references = json.load(f)
    references["data"]["letterboxAndTransitionerTemplate"] = reference("Letterbox And Transitioner")
    with open(path, "w", encoding="utf-8") as f:
        json.dump(references, f, indent=2)
        f.write("\n")
    path = os.path.join(SETTINGS, "Build Settings.json")
    with open(path, encoding="utf-8") as f:
        build = json.load(f)
    for part in build["data"]["root"]["components"]:
        if part["type"] == "vurn::BuildSettingsAsset":
            part["data"]["modalMessageDialogCanvas"] = reference("Modal Message Dialog")
            part["data"]["notificationCanvasTemplate"] = reference("Notification Canvas")
    with open(path, "w", encoding="utf-8") as f:
        json.dump(build, f, indent=2)
        f.write("\n")


def main():
    for document in (letterbox_and_transitioner(), modal_dialog(), notification_canvas()):
        content.write_asset(os.path.join(BUNDLE, document["name"] + ".json"), document)
    point_settings_at_templates()


if __name__ == "__main__":
    main()
