// UpgradePopup: the update prompt and the check of the server's update link.
#include "tour/menu/prompts/UpgradePopup.h"

#include <cctype>

#include "chart/TranslationReference.h"
#include "engine/Log.h"
#include "engine/application/OpenURL.h"
#include "engine/content/JsonTraits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichTextUI.h"
#include "text/Strings.h"

namespace vurn {

namespace {

// Shows a soft or forced update prompt and opens the server's link when the player accepts. Show
// picks the message, binds the buttons, stores the link and scales the panel in; Close scales it
// out and only then deactivates it. The link is checked when the upgrade button is pressed, not
// when it is stored. UpgradeIsChecked is static, so the answer is shared across instances: it
// turns true for an ignored soft update or when there is nothing to ask.
bool StartsWithNoCaseForUpgrade(const std::string& text, std::string_view prefix) {
    // Keeps the loop below from reading past the end of a text shorter than the prefix.
    if (text.size() < prefix.size()) return false;
    // Only the text is lowered, so the prefix must be passed in lower case. The cast to unsigned
    // char is needed because tolower is undefined for negative char values.
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

// The link comes from the server: only an absolute web link with a host is handed to the platform.
bool IsAbsoluteWebLink(const std::string& link) {
    std::size_t hostStart = 0;
    if (StartsWithNoCaseForUpgrade(link, "https://")) hostStart = 8;
    else if (StartsWithNoCaseForUpgrade(link, "http://")) hostStart = 7;
    else return false;
    if (hostStart >= link.size()) return false;
    const char first = link[hostStart];
    if (first == '/' || first == '?' || first == '#' || first == ':' || first == '@') return false;
    for (char c : link)
        if (std::isspace(static_cast<unsigned char>(c)) || std::iscntrl(static_cast<unsigned char>(c))) return false;
    return engine::IsOpenableURL(link);
}

} // namespace

void UpgradePopup::BindButtons() {
    // Show can run more than once on the same pop-up; without this guard a single press would run
    // its handler once per Show.
    if (_bound) return;
    _bound = true;
    // The callbacks hold a handle instead of this, so a press that arrives after the pop-up is
    // gone finds null and does nothing.
    const engine::Handle<UpgradePopup> self(this);
    if (engine::Button* button = UpgradeButton.Get())
        button->onClick.Subscribe([self] {
            if (UpgradePopup* popup = self.Get()) popup->OnUpgradeClick();
        });
    if (engine::Button* button = IgnoreButton.Get())
        button->onClick.Subscribe([self] {
            if (UpgradePopup* popup = self.Get()) popup->OnIgnoreClick();
        });
}

void UpgradePopup::Show(UpgradeType upgradeType, const std::string& upgradeURI) {
    TranslationReference* message = nullptr;
    switch (upgradeType) {
        case UpgradeType::Soft: message = &Strings::UpgradeCheck_Message_Soft; break;
        case UpgradeType::Force: message = &Strings::UpgradeCheck_Message_Force; break;
        // None and unknown values count as settled: the flag is set and the pop-up's objects are
        // left untouched.
        default: UpgradeIsChecked = true; return;
    }
    BindButtons();
    if (engine::RichTextUI* text = Message.Get()) text->SetText(message->Translation());
    // A forced update hides the ignore button, so the press that would settle the question and
    // close the prompt is not offered.
    if (engine::Button* button = IgnoreButton.Get()) button->gameObject()->SetActive(upgradeType == UpgradeType::Soft);
    _currentUpgradeURI = upgradeURI;
    gameObject()->SetActive(true);
    if (engine::Transform* mover = Mover.Get()) {
        // A scale tween from an earlier Show or Close may still be running on this mover and would
        // compete with the new one.
        engine::Tween::Kill(mover);
        mover->SetLocalScale(engine::Vector3::zero);
        engine::Tween::DOScale(*mover, engine::Vector3::one, kScaleSeconds)->SetEase(engine::Ease::OutBack).SetUpdate(true);
        mover->gameObject()->SetActive(true);
    }
    if (engine::GameObject* dim = Dim.Get()) dim->SetActive(true);
}

void UpgradePopup::OnUpgradeClick() {
    if (!IsAbsoluteWebLink(_currentUpgradeURI)) {
        engine::Log::Warning("The update link is not an absolute http or https link; not opened: " + _currentUpgradeURI);
        return;
    }
    if (engine::Status opened = engine::OpenURL(_currentUpgradeURI); !opened)
        engine::Log::Warning("Could not open the update link: " + opened.message);
}

void UpgradePopup::OnIgnoreClick() {
    // Set before the closing animation, so the question is settled at the press and not 0.3
    // seconds later.
    UpgradeIsChecked = true;
    Close();
}

void UpgradePopup::Close() {
    const engine::Handle<UpgradePopup> self(this);
    // Runs when the shrink ends, by which time the pop-up may be gone, hence the handle lookup.
    auto hide = [self] {
        UpgradePopup* popup = self.Get();
        if (!popup) return;
        if (engine::Transform* mover = popup->Mover.Get()) mover->gameObject()->SetActive(false);
        if (engine::GameObject* dim = popup->Dim.Get()) dim->SetActive(false);
        popup->gameObject()->SetActive(false);
    };
    engine::Transform* mover = Mover.Get();
    // With no mover there is no tween to wait for, so the prompt is hidden at once.
    if (!mover) {
        hide();
        return;
    }
    engine::Tween::Kill(mover);
    engine::Tween::DOScale(*mover, engine::Vector3::zero, kScaleSeconds)
        ->SetEase(engine::Ease::InBack)
        .SetUpdate(true)
        .OnComplete(hide);
}

void UpgradePopup::DescribeFields(engine::FieldList<UpgradePopup>& f) {
    f.Add("Mover", &UpgradePopup::Mover);
    f.Add("Dim", &UpgradePopup::Dim);
    f.Add("Message", &UpgradePopup::Message);
    f.Add("UpgradeButton", &UpgradePopup::UpgradeButton);
    f.Add("IgnoreButton", &UpgradePopup::IgnoreButton);
}

} // namespace vurn
