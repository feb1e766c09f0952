#pragma once
// The privacy-consent pop-up (a template the server facade instantiates) and
// the two questions the advert front asks at start-up. The answer is stored
// in the preference store under "AgreeGDPR" (1 agreed, 0 not needed).
#include <optional>
#include <string>
#include <vector>

#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/ui/Button.h"

namespace vurn {

class GDPRPopup : public engine::MonoBehaviour {
public:
    static constexpr const char* KEY_AGREE_GDPR = "AgreeGDPR";
    // The consent question was settled in this run.
    static inline bool GDPRIsChecked = false;

    engine::Handle<engine::Button> btn_privacyPolicy;
    engine::Handle<engine::Button> btn_termsService;
    engine::Handle<engine::Button> btn_confirm;
    // The publisher's two pages, set in the template.
    std::string privacyPolicyAddress;
    std::string termsServiceAddress;

    void OnClickPrivacyPolicy();
    void OnClickTermsService();
    void OnClickConfirm();

    // Consent counts as given: the stored answer is not consulted.
    static bool IsAgreeGDPR();
    // `state` is the consent-region answer, none while unknown.
    static bool IsNeedGDPR(std::optional<bool> state);

    static void DescribeFields(engine::FieldList<GDPRPopup>& f) {
        f.Add("btn_privacyPolicy", &GDPRPopup::btn_privacyPolicy);
        f.Add("btn_termsService", &GDPRPopup::btn_termsService);
        f.Add("btn_confirm", &GDPRPopup::btn_confirm);
        f.Add("privacyPolicyAddress", &GDPRPopup::privacyPolicyAddress);
        f.Add("termsServiceAddress", &GDPRPopup::termsServiceAddress);
    }

protected:
    // Each enabling adds the three handlers again.
    void OnEnable() override;
    void OnDestroy() override;

private:
    static void OpenPage(const std::string& address);
    std::vector<engine::EventSubscription> clickSubscriptions;
};

namespace detail {
inline const engine::RegisterType<GDPRPopup, engine::MonoBehaviour> gdprPopupRegistration{"vurn::GDPRPopup"};
} // namespace detail

} // namespace vurn
