#!/usr/bin/env python3
"""Writes the privacy-consent pop-up template, the resource "GDPR Popup" (assets/resources), and its texts:

- a screen canvas above the menus with a dim and a panel (`vurn::GDPRPopup`): the title, the body and the
  privacy-policy, terms-of-service and agree buttons, each text a translation key;
- the keys in English and Simplified Chinese in the translation table.

The two page addresses are the deployment's (assets/resources/"Deployment Settings.asset").

Run from the repository root: python3 tools/make_consent_popup.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import content  # noqa: E402
from content import component  # noqa: E402
from make_hud import PANEL, RESOURCES, WHITE, rect, ref  # noqa: E402
from make_results_screen import DARK, STRETCH, button, translated  # noqa: E402
from make_tour_settings import add_texts  # noqa: E402

TEXTS = [
    ("GDPR_Title", "Your privacy", "您的隐私"),
    ("GDPR_Body", "We use your data to run the game and to show adverts. Read how in our privacy policy and "
                  "terms of service. By continuing you agree to them.",
     "我们使用您的数据来运行游戏和展示广告。详情请阅读我们的隐私政策和服务条款。继续即表示您同意。"),
    ("GDPR_PrivacyPolicy", "Privacy policy", "隐私政策"),
    ("GDPR_TermsService", "Terms of service", "服务条款"),
    ("GDPR_Confirm", "Agree", "同意"),
]


def deployment_pages():
    with open(os.path.join(RESOURCES, "Deployment Settings.asset"), encoding="utf-8") as f:
        data = json.load(f)["data"]
    return data["privacyPolicyAddress"], data["termsOfServiceAddress"]


def consent_popup_template():
    privacy, terms = deployment_pages()
    title, _ = translated("Title", "GDPR_Title", (860, 90), 54, (0, 330, 0))
    body, _ = translated("Body", "GDPR_Body", (860, 360), 36, (0, 80, 0))
    privacy_node, privacy_press = button("Privacy Policy Button", "GDPR_PrivacyPolicy", (-220, -200, 0),
                                         size=(400, 100))
    terms_node, terms_press = button("Terms Of Service Button", "GDPR_TermsService", (220, -200, 0),
                                     size=(400, 100))
    confirm_node, confirm_press = button("Confirm Button", "GDPR_Confirm", (0, -340, 0), size=(500, 110),
                                         color=content.color(0.35, 0.75, 0.45))
    popup = component("vurn::GDPRPopup", {
        "btn_privacyPolicy": ref(privacy_press), "btn_termsService": ref(terms_press),
        "btn_confirm": ref(confirm_press), "privacyPolicyAddress": privacy, "termsServiceAddress": terms})
    panel = rect("Panel", [component("engine::Image", {"color": PANEL, "raycastTarget": True})],
                 [title, body, privacy_node, terms_node, confirm_node], size=(960, 860))
    dim = rect("Dim", [component("engine::Image", {"color": content.color(0, 0, 0, 0.65), "raycastTarget": True})],
               [], **STRETCH)
    canvas = component("engine::Canvas", {"renderMode": 0, "sortingOrder": 60})
    scaler = component("engine::CanvasScaler", {"uiScaleMode": 1, "referenceResolution": {"x": 1080.0, "y": 1920.0},
                                                "screenMatchMode": 0, "matchWidthOrHeight": 1.0})
    root = rect("GDPR Popup", [canvas, scaler, component("engine::GraphicRaycaster", {}), popup], [dim, panel],
                **STRETCH)
    return {"type": "engine::ObjectTemplate", "name": "GDPR Popup", "data": {"root": root}}


def main():
    content.write_asset(os.path.join(RESOURCES, "GDPR Popup.asset"), consent_popup_template())
    add_texts(TEXTS)


if __name__ == "__main__":
    main()
