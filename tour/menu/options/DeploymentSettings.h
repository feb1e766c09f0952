#pragma once
// The deployment's own addresses: the support mail of the feedback mail and
// the privacy-policy and terms-of-service pages, and the game's store page
// the rating prompt opens. A built-in resource.
#include <string>

#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "framework/game/GameSettings.h"

namespace vurn {

class DeploymentSettings : public GameSettings {
public:
    std::string supportEmailAddress;
    std::string privacyPolicyAddress;
    std::string termsOfServiceAddress;
    std::string storePageAddress;

    // The resource "Deployment Settings"; null (looked for again next time) when it is missing.
    static DeploymentSettings* Instance();

    static void DescribeFields(engine::FieldList<DeploymentSettings>& f) {
        f.Base<GameSettings>();
        f.Add("supportEmailAddress", &DeploymentSettings::supportEmailAddress);
        f.Add("privacyPolicyAddress", &DeploymentSettings::privacyPolicyAddress);
        f.Add("termsOfServiceAddress", &DeploymentSettings::termsOfServiceAddress);
        f.Add("storePageAddress", &DeploymentSettings::storePageAddress);
    }
};

namespace detail {
inline const engine::RegisterType<DeploymentSettings, GameSettings> deploymentSettingsRegistration{
    "vurn::DeploymentSettings"};
} // namespace detail

} // namespace vurn
