#!/usr/bin/env python3
"""Writes the mailbox page template into assets/common/menus_b/"Mailbox Page.json":

- the page (`vurn::MailboxMenu`): a backdrop, the title, the list of rows (a vertical layout) inside the
  scroll view, the no-mail message and the close button;
- the row template (`vurn::VurnMailItem`, kept inactive inside the page): a panel button with the title,
  the expiry and the unread badge;
- the content view (`vurn::MailContentUI`, inactive until a row opens it): a dim, the scaled mover with
  the title, the text, the reward area with its inactive reward item template (`vurn::MailRewardItem`)
  and the claim, delete and close buttons.

The texts are placeholders until the mailbox's translation keys are authored.

Run from the repository root: python3 tools/make_mailbox_page.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import content  # noqa: E402
from content import component, rect_node  # noqa: E402

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
BUNDLE = os.path.join(ASSETS, "common", "menus_b")

WHITE = content.color(1, 1, 1)
BACKDROP = content.color(0.08, 0.08, 0.14)
ROW = content.color(0.2, 0.22, 0.34)
PANEL = content.color(0.12, 0.12, 0.2, 0.97)
BADGE = content.color(0.9, 0.2, 0.25)
GOLD = content.color(0.95, 0.75, 0.2)
STRETCH = {"anchor_min": (0, 0), "anchor_max": (1, 1)}


def ref(thing):
    return {"fileID": thing["fileID"]}


def transform_ref(node):
    return {"fileID": node["transform"]["fileID"]}


LEFT, CENTER = 513, 514


def label(name, value, size, font_size=40, color=WHITE, position=(0, 0, 0), active=True, alignment=CENTER,
          **anchors):
    text = component("engine::RichTextUI", {"text": value, "fontSize": font_size, "color": color,
                                            "raycastTarget": False, "alignment": alignment})
    return rect_node(name, [text], size=size, position=position, active=active, **anchors), text


def image(name, color, size=(0, 0), raycast=False, active=True, position=(0, 0, 0), extra=(), **anchors):
    picture = component("engine::Image", {"color": color, "raycastTarget": raycast})
    return rect_node(name, [picture, *extra], size=size, position=position, active=active, **anchors), picture


def button(name, caption, position, size=(300, 90), color=ROW, **anchors):
    press = component("engine::Button", {})
    node, _ = image(name, color, size=size, raycast=True, position=position, extra=[press], **anchors)
    text_node, _ = label("Label", caption, size=size, font_size=36)
    node["children"].append(text_node)
    return node, press


def mail_row():
    press = component("engine::Button", {})
    title, title_text = label("Title", "", size=(-200, 60), font_size=40, position=(-60, 18, 0), alignment=LEFT,
                              anchor_min=(0, 0.5), anchor_max=(1, 0.5))
    expiry, expiry_text = label("Expiry", "", size=(-200, 40), font_size=28, position=(-60, -30, 0), alignment=LEFT,
                                color=content.color(0.75, 0.78, 0.9), anchor_min=(0, 0.5), anchor_max=(1, 0.5))
    badge, _ = image("Badge", BADGE, size=(36, 36), position=(-40, 0, 0), anchor_min=(1, 0.5), anchor_max=(1, 0.5))
    row = rect_node("Mail Row", [component("engine::Image", {"color": ROW, "raycastTarget": True}), press],
                    [title, expiry, badge], size=(0, 150), active=False)
    item = component("vurn::VurnMailItem", {"title": ref(title_text), "expiry": ref(expiry_text),
                                            "badge": ref(badge), "openButton": ref(press)})
    row["components"].append(item)
    return row, item


def reward_item():
    icon = component("vurn::SetRawImageFromRenderTexture", {})
    picture, _ = image("Icon", GOLD, size=(110, 110), position=(0, 20, 0), extra=[icon])
    number, number_text = label("Number", "X 0", size=(180, 50), font_size=32, position=(0, -70, 0))
    node = rect_node("Mail Reward Item", [], [picture, number], size=(180, 200), active=False)
    item = component("vurn::MailRewardItem", {"ItemImage": ref(icon), "ItemNum": ref(number_text),
                                              "NumFormat": "X {0}"})
    node["components"].append(item)
    return node, item


def content_view():
    dim, _ = image("Dim", content.color(0, 0, 0, 0.6), raycast=True, **STRETCH)
    title, title_text = label("Title", "", size=(860, 80), font_size=48, position=(0, 330, 0))
    text, body_text = label("Text", "", size=(860, 260), font_size=34, position=(0, 150, 0))
    layout = component("engine::HorizontalLayoutGroup", {"spacing": 20, "childAlignment": 4,
                                                          "childForceExpandWidth": False,
                                                          "childForceExpandHeight": False})
    item_node, item = reward_item()
    rewards = rect_node("Rewards", [layout], [item_node], size=(860, 220), position=(0, -90, 0))
    claim, claim_press = button("Claim Button", "Claim", (0, -320, 0), color=content.color(0.25, 0.55, 0.3))
    delete, delete_press = button("Delete Button", "Delete", (0, -320, 0), color=content.color(0.55, 0.25, 0.25))
    close, close_press = button("Close Button", "X", (420, 400, 0), size=(80, 80))
    mover = rect_node("Mover", [component("engine::Image", {"color": PANEL, "raycastTarget": True})],
                      [title, text, rewards, claim, delete, close], size=(940, 940))
    view = rect_node("Mail Content", [], [dim, mover], active=False, **STRETCH)
    ui = component("vurn::MailContentUI", {
        "Mover": transform_ref(mover), "MailTitle": ref(title_text), "MailContentText": ref(body_text),
        "CloseButton": ref(close_press), "ClaimButton": ref(claim_press), "DeleteButton": ref(delete_press),
        "MailRewardItem": ref(item), "MailRewardItemContainer": transform_ref(rewards),
        "MailRewardGameobject": ref(rewards)})
    view["components"].append(ui)
    return view, ui


def mailbox_page():
    backdrop, _ = image("Backdrop", BACKDROP, **STRETCH)
    title, _ = label("Title", "Mailbox", size=(0, 110), font_size=64, position=(0, -80, 0),
                     anchor_min=(0, 1), anchor_max=(1, 1))
    layout = component("engine::VerticalLayoutGroup", {"spacing": 16, "childAlignment": 1,
                                                        "childForceExpandWidth": True,
                                                        "childForceExpandHeight": False,
                                                        "childControlWidth": True, "childControlHeight": False})
    rows = rect_node("Rows", [layout], [], anchor_min=(0, 0), anchor_max=(1, 1))
    scroll = rect_node("Mail Scroll View", [], [rows], anchor_min=(0.05, 0.12), anchor_max=(0.95, 0.86))
    empty, _ = label("No Mail", "No mail", size=(0, 80), font_size=44, color=content.color(0.7, 0.72, 0.85),
                     anchor_min=(0, 0.5), anchor_max=(1, 0.5))
    close, close_press = button("Close Mailbox Button", "Close", (0, 110, 0), anchor_min=(0.5, 0), anchor_max=(0.5, 0))
    row, row_item = mail_row()
    view, view_ui = content_view()
    page = rect_node("Mailbox Page", [], [backdrop, title, scroll, empty, close, row, view], **STRETCH)
    menu = component("vurn::MailboxMenu", {
        "gameStateToChangeToOnExitPress": "WorldMenu",
        "MailItemTemplate": ref(row_item), "MailItemContainer": transform_ref(rows), "MailContentUI": ref(view_ui),
        "MailScrollView": ref(scroll), "NoMailMessage": ref(empty), "CloseMailboxButton": ref(close_press)})
    page["components"].append(menu)
    return content.asset("engine::ObjectTemplate", "Mailbox Page", {"root": page})


def main():
    document = mailbox_page()
    content.write_asset(os.path.join(BUNDLE, document["name"] + ".json"), document)


if __name__ == "__main__":
    main()
