// OptionsMenu: the version text, the user id, the feedback mail and the privacy and terms links.
#include <cctype>

#include "engine/Log.h"
#include "engine/ProcessInstance.h"
#include "engine/application/Application.h"
// The deployment settings are read from a resource file: their field readers are made here.
#include "engine/content/JsonTraits.h"
#include "engine/content/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/LayoutElement.h"
#include "framework/game/VurnBuildInfo.h"
#include "playerdata/PlayerServiceManager.h"
#include "playerdata/PlayerValueHelper.h"
#include "playerdata/graphics/HardwareSettings.h"
#include "playerdata/settings/PlayerSettingsData.h"
#include "progression/QelmoGMVurn.h"
#include "text/Strings.h"
#include "tour/menu/options/DeploymentSettings.h"
#include "tour/menu/options/OptionsMenu.h"
#include "ui/messages/ToastMessageManager.h"

namespace vurn {

// Builds the texts and links of the options page and hands the links to one opener. The privacy,
// terms and feedback actions first fetch the deployment settings, which are loaded from resources
// on first use, registered for the process and then answered from there; the result can be null,
// so each caller tests it and logs a warning instead of opening a link. Feedback runs the longest
// path: version, user id and hardware details become a text block, the block becomes the mail
// body, and subject and body are escaped into a mail link. The user id and version lookups fall
// back to empty strings, so these texts can be built while services are absent.
DeploymentSettings* DeploymentSettings::Instance() {
    if (DeploymentSettings* loaded = engine::ProcessInstance<DeploymentSettings>::Get()) return loaded;
    DeploymentSettings* found = engine::Resources::Load<DeploymentSettings>("Deployment Settings");
    engine::ProcessInstance<DeploymentSettings>::Install(found);
    return found;
}

// Keeps two cases apart: no id at all (no facade or no server client) gives an empty string at
// once, while a client whose id is still empty falls through to the stored "LastUserId" value. The
// stored id is therefore never shown when there is no server client.
std::string OptionsMenu::UserId() {
    IQelmoGMVurn* facade = engine::ProcessInstance<IQelmoGMVurn>::Get();
    std::optional<std::string> id = facade ? facade->ServerClientUserId() : std::nullopt;
    if (!id) return {};
    if (!id->empty()) return *id;
    PlayerServiceManager* manager = PlayerServiceManager::Instance();
    PlayerStringValuePtr last = manager ? manager->GetStringValue("LastUserId") : nullptr;
    return last ? last->Value() : std::string();
}

// With bundle version "1.4.0" and build number "52" the result is "1.4.0 (52)"; with an empty
// build number it is just "1.4.0", and without build info it is empty.
std::string OptionsMenu::VersionText() {
    VurnBuildInfo* build = VurnBuildInfo::Instance();
    if (!build) return {};
    if (build->buildNumber.empty()) return build->bundleVersion;
    return build->bundleVersion + " (" + build->buildNumber + ")";
}

void OptionsMenu::CopyUserIdToClipboard() {
    engine::Application::SetSystemCopyBuffer(UserId());
    ToastMessageManager::ShowToast(Strings::CopyUserIdToClipboard.Translation(), CopiedToastSeconds);
}

// An installed LinkOpener replaces the player services completely, so they are not called as well.
// With neither of the two present the call does nothing.
void OptionsMenu::OpenLink(const std::string& url) {
    if (LinkOpener) return LinkOpener(url);
    if (PlayerServiceManager* services = PlayerServiceManager::Instance()) services->OpenURL(url, true);
}

void OptionsMenu::OpenPrivacyPolicy() {
    if (DeploymentSettings* deployment = DeploymentSettings::Instance())
        OpenLink(deployment->privacyPolicyAddress);
    else
        engine::Log::Warning("Options: no deployment settings, so no privacy policy address");
}

void OptionsMenu::OpenTermsOfService() {
    if (DeploymentSettings* deployment = DeploymentSettings::Instance())
        OpenLink(deployment->termsOfServiceAddress);
    else
        engine::Log::Warning("Options: no deployment settings, so no terms of service address");
}

std::string OptionsMenu::FeedbackInformation() {
    VurnBuildInfo* build = VurnBuildInfo::Instance();
    PlayerSettingsData* settings = PlayerSettingsData::Instance();
    const HardwareSettings hardware = HardwareSettings::Settings();
    // Falls back to 0 without player settings. The line below prints this stored level first and
    // the hardware default in brackets, so level 2 on a device with default 1 reads "Graphics: 2
    // (1)".
    const int graphics = settings ? PlayerValueHelper::GetValue(settings->GraphicsQuality, 0) : 0;
    std::string block;
    block += (build ? build->bundleVersion : std::string()) + "\n";
    block += "Build: " + (build ? build->buildNumber : std::string()) + "\n";
    block += "UserId: " + UserId() + "\n";
    block += "Graphics: " + std::to_string(graphics) + " (" + std::to_string(hardware.defaultQuality) + ")\n";
    block += "Hardware: " + hardware.hardwareIdentifier + "\n";
    block += "SystemInfo: " + engine::Application::operatingSystem();
    return block;
}

// Escaping the two texts keeps their own "&", "?" and "=" from being read as link syntax: a
// subject "A&B" goes in as "A%26B" and cannot start a new field.
std::string OptionsMenu::FeedbackMailLink(const std::string& address, const std::string& subject,
                                          const std::string& body) {
    return "mailto:" + address + "?subject=" + MyEscapeURL(subject) + "&body=" + MyEscapeURL(body);
}

// The settings are tested before any text is built, because without them there is no address to
// send to.
void OptionsMenu::ProvideFeedback() {
    DeploymentSettings* deployment = DeploymentSettings::Instance();
    if (!deployment) {
        engine::Log::Warning("Options: no deployment settings, so no support address for the feedback mail");
        return;
    }
    const std::string subject = Strings::Feedback_Subject.Translation();
    const std::string information = FeedbackInformation();
    // Without its text the mail still carries what support needs.
    const std::string body = Strings::Feedback_Body.Translation().empty()
                                 ? information
                                 : Strings::Feedback_Body.Formatted(std::string_view(information));
    OpenLink(FeedbackMailLink(deployment->supportEmailAddress, subject, body));
}

// Works byte by byte, so a UTF-8 character of several bytes becomes several groups: "é" is stored
// as C3 A9 and comes out as "%C3%A9".
std::string OptionsMenu::MyEscapeURL(const std::string& text) {
    // Form escaping: letters, digits and "-_.*" stay, blanks become "+" (then "%20"), the rest "%XX".
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    // Only a lower bound for the length, since an escaped byte takes three characters or more; the
    // string grows past it when needed.
    out.reserve(text.size());
    // The bytes must be read as unsigned: a negative char would be invalid input for isalnum, and
    // the shift further down would give a negative index into the digits.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '*') {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += "%20";
        } else if (c == '\r') {
            // Dropped because the line feed writes the whole pair by itself. "\r\n" and "\n" thus
            // both give exactly one "%0D%0A".
            continue;
        } else if (c == '\n') {
            out += "%0D%0A";
        } else {
            out += '%';
            // High half first, then the low half: "&" is 0x26, so digits[2] and digits[6] give
            // "%26".
            out += digits[c >> 4];
            out += digits[c & 15];
        }
    }
    return out;
}

engine::GameObject* OptionsMenu::GetParentLayoutElementSceneObject(engine::Component* component) {
    // The search starts at the parent, so a layout element on the component's own object is not
    // the answer. A null component or one without a parent gives null.
    engine::Transform* parent = component ? component->transform()->parent() : nullptr;
    engine::LayoutElement* element =
        parent ? parent->gameObject()->GetComponentInParent<engine::LayoutElement>(true) : nullptr;
    return element ? element->gameObject() : nullptr;
}

}  // namespace vurn
