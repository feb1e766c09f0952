// GDPRPopup: the click handlers, the stored answer and the two consent questions.
#include "server/consent/GDPRPopup.h"

#include "engine/Log.h"
#include "engine/application/OpenURL.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"

namespace vurn {

void GDPRPopup::OnEnable() {
    // The handlers capture a handle instead of the raw pointer and look the pop-up up at each
    // click, so a click after its destruction does nothing.
    const engine::Handle<GDPRPopup> self(this);
    auto add = [&](const engine::Handle<engine::Button>& button, void (GDPRPopup::*handler)()) {
        if (engine::Button* b = button.Get())
            clickSubscriptions.push_back(b->onClick.SubscribeScoped([self, handler] {
                if (GDPRPopup* popup = self.Get()) (popup->*handler)();
            }));
    };
    add(btn_privacyPolicy, &GDPRPopup::OnClickPrivacyPolicy);
    add(btn_termsService, &GDPRPopup::OnClickTermsService);
    add(btn_confirm, &GDPRPopup::OnClickConfirm);
}

void GDPRPopup::OnDestroy() { clickSubscriptions.clear(); }

// A page that fails to open is only logged; the pop-up stays and can still be confirmed.
void GDPRPopup::OpenPage(const std::string& address) {
    if (const engine::Status status = engine::OpenURL(address); !status.Ok())
        engine::Log::Warning("GDPRPopup: the page \"" + address + "\" was not opened: " + status.message);
}

void GDPRPopup::OnClickPrivacyPolicy() { OpenPage(privacyPolicyAddress); }

void GDPRPopup::OnClickTermsService() { OpenPage(termsServiceAddress); }

void GDPRPopup::OnClickConfirm() {
    // The answer and the flag are set before the pop-up's object is destroyed.
    engine::PlayerPrefs::SetInt(KEY_AGREE_GDPR, 1);
    GDPRIsChecked = true;
    engine::Destroy(gameObject());
}

// Marks the question as settled but, unlike OnClickConfirm, writes nothing to the preference
// store.
bool GDPRPopup::IsAgreeGDPR() {
    GDPRIsChecked = true;
    return true;
}

bool GDPRPopup::IsNeedGDPR(std::optional<bool> state) {
    // While the region is unknown nothing is stored and the flag stays as it is, so a later call
    // with a known answer can still settle the question.
    if (!state) return false;
    // Consent is needed, so the question stays open here; OnClickConfirm settles it.
    if (*state) return true;
    engine::PlayerPrefs::SetInt(KEY_AGREE_GDPR, 0);
    GDPRIsChecked = true;
    return false;
}

} // namespace vurn
