// MobileNetworkDiagnoseMenu: the panels, the status check, its report and the support mail.
#include "server/diagnose/MobileNetworkDiagnoseMenu.h"

#include <cctype>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/ProcessInstance.h"
#include "engine/application/Application.h"
#include "engine/crypto/Crypto.h"
#include "engine/platform/NetworkReachability.h"
#include "framework/game/VurnBuildInfo.h"
#include "playerdata/PlayerServiceManager.h"
#include "playerdata/graphics/HardwareSettings.h"
#include "playerdata/settings/PlayerSettingsData.h"
#include "server/ServerSettings.h"
#include "server/net/Http.h"
#include "server/session/QelmoGM.h"

namespace vurn {
namespace {

std::string NewCaseId() {
    std::uint8_t bytes[16] = {};
    if (!engine::crypto::RandomBytes(bytes).Ok()) engine::Log::Warning("The case id has no random bytes");
    static constexpr char digits[] = "0123456789abcdef";
    std::string id;
    for (std::uint8_t b : bytes) {
        id += digits[b >> 4];
        id += digits[b & 15];
    }
    return id;
}

std::string Host() {
    const ServerSettings* settings = engine::ProcessInstance<ServerSettings>::Get();
    return settings ? settings->httpsHost : std::string();
}

// The timing entries of a completion; an error while making them is the error.
engine::Result<MobileNetworkDiagnoseMenu::Report> Timing(const HttpsCompletion& completion) {
    auto map = ConnectTimeInfo::GetResultDictionary(completion.startTime, completion.timing);
    if (!map) return engine::Result<MobileNetworkDiagnoseMenu::Report>::Failure(map.status);
    return engine::Result<MobileNetworkDiagnoseMenu::Report>::Success({map.value.begin(), map.value.end()});
}

} // namespace

std::string MobileNetworkDiagnoseMenu::CheckUrl() {
    return NETWORK_CHECK_URL.empty() ? Host() + StatusPath : NETWORK_CHECK_URL;
}

std::string MobileNetworkDiagnoseMenu::CollectUrl() {
    return TEST_RESULT_COLLECT_URL.empty() ? Host() + CollectPath : TEST_RESULT_COLLECT_URL;
}

void MobileNetworkDiagnoseMenu::Show(const engine::Handle<engine::GameObject>& panel, bool on) {
    if (engine::GameObject* object = panel.Get()) object->SetActive(on);
}

void MobileNetworkDiagnoseMenu::InitMenus() {
    Show(StartMenu, true);
    Show(WaitingMenu, false);
    Show(CheckSystemSettingMenu, false);
    Show(GMApiCheckSucessMenu, false);
    Show(GMApiCheckFailedMenu, false);
    gameObject()->SetActive(true);
    auto wire = [this](const engine::Handle<engine::Button>& button, void (MobileNetworkDiagnoseMenu::*handler)()) {
        if (engine::Button* b = button.Get()) wired.push_back(b->onClick.Subscribe([this, handler] { (this->*handler)(); }));
    };
    wire(StartCheckButton, &MobileNetworkDiagnoseMenu::CheckNetworkState);
    wire(GoToSystemSettingButton, &MobileNetworkDiagnoseMenu::GoToSystemSetting);
    wire(ContactUsButtonOnSuccess, &MobileNetworkDiagnoseMenu::ContactUsClick);
    wire(ContactUsButtonOnFailed, &MobileNetworkDiagnoseMenu::ContactUsClick);
    // The settings page is not offered.
    if (engine::Button* b = GoToSystemSettingButton.Get()) b->gameObject()->SetActive(false);
}

void MobileNetworkDiagnoseMenu::ResetMenus() {
    Show(StartMenu, true);
    Show(WaitingMenu, false);
    Show(CheckSystemSettingMenu, false);
    Show(GMApiCheckSucessMenu, false);
    Show(GMApiCheckFailedMenu, false);
}

void MobileNetworkDiagnoseMenu::OpenMenu() {
    ResetMenus();
    gameObject()->SetActive(true);
}

void MobileNetworkDiagnoseMenu::CloseMenu() { engine::Destroy(gameObject()); }

void MobileNetworkDiagnoseMenu::CheckNetworkState() {
    ResetMenus();
    if (engine::NetworkReachability::Current() == engine::NetworkReachability::Kind::NotReachable) {
        Show(StartMenu, false);
        Show(CheckSystemSettingMenu, true);
        return;
    }
    TryToConnectToGMStatus();
}

void MobileNetworkDiagnoseMenu::TryToConnectToGMStatus() {
    Show(WaitingMenu, true);
    Show(StartMenu, false);
    _lastNetworkTestMessage.clear();
    Get(
        CheckUrl(), [this](const Report& result) { OnCheckSuccess(result); },
        [this](const Report& result) { OnCheckFailed(result); });
}

HttpsRequest MobileNetworkDiagnoseMenu::createGetRequest(const std::string& url) const {
    HttpsRequest request;
    request.url = url;
    request.method = HttpsRequest::Method::Get;
    request.timeoutSeconds = RequestTimeoutSeconds;
    return request;
}

void MobileNetworkDiagnoseMenu::Get(const std::string& url, std::function<void(const Report&)> callback,
                                    std::function<void(const Report&)> onError) {
    IHttpsTransport* transport = engine::ProcessInstance<IHttpsTransport>::Get();
    if (!transport) {
        onError({{"ErrorMessage", engine::crypto::Base64Encode(std::span<const std::uint8_t>(
                                      reinterpret_cast<const std::uint8_t*>("No HTTPS client"), 15))}});
        return;
    }
    engine::Handle<MobileNetworkDiagnoseMenu> self(this);
    transport->Send(createGetRequest(url), [self, callback, onError](const HttpsCompletion& done) {
        if (!self.Get()) return;  // the menu was closed meanwhile
        auto timing = Timing(done);
        if (Http::IsSuccess(done)) {
            if (!timing) return onError({{"Exception", timing.status.message}});
            return callback(timing.value);
        }
        Report result = timing ? timing.value : Report{};
        const std::string text = Http::ErrorText(done);
        result.emplace_back("ErrorMessage",
                            engine::crypto::Base64Encode(std::span<const std::uint8_t>(
                                reinterpret_cast<const std::uint8_t*>(text.data()), text.size())));
        onError(result);
    });
}

MobileNetworkDiagnoseMenu::Report MobileNetworkDiagnoseMenu::CreateNetworkTestMessage(const Report& extra) const {
    const VurnBuildInfo* build = VurnBuildInfo::Instance();
    const HardwareSettings hardware = HardwareSettings::Settings();
    const PlayerSettingsData* player = PlayerSettingsData::Instance();
    const int quality = player && player->GraphicsQuality ? player->GraphicsQuality->Value() : 0;
    const QelmoGM* gm = QelmoGM::Instance();
    Report report = {
        {"CaseID", NewCaseId()},
        {"Version", build ? build->bundleVersion : std::string()},
        {"Build", build ? build->buildNumber : std::string()},
        {"UserId", gm && gm->UserId ? *gm->UserId : std::string()},
        {"Graphics", std::to_string(quality) + " (" + std::to_string(hardware.defaultQuality) + ")"},
        {"Hardware", hardware.hardwareIdentifier},
        {"SystemInfo", engine::Application::operatingSystem()},
        {"InternetReachability", std::string(engine::EnumToName(engine::NetworkReachability::Current()))},
    };
    report.insert(report.end(), extra.begin(), extra.end());
    return report;
}

std::string MobileNetworkDiagnoseMenu::ReportJson(const Report& report) {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const auto& [key, value] : report) json[key] = value;
    return json.dump();
}

void MobileNetworkDiagnoseMenu::UploadTestResult() { PostResultJson(CollectUrl(), ReportJson(_lastNetworkTestMessage)); }

void MobileNetworkDiagnoseMenu::PostResultJson(const std::string& url, const std::string& json) {
    IHttpsTransport* transport = engine::ProcessInstance<IHttpsTransport>::Get();
    if (!transport) return;
    HttpsRequest request;
    request.url = url;
    request.method = HttpsRequest::Method::Post;
    request.body.assign(json.begin(), json.end());
    request.SetHeader("Content-Type", "application/json; charset=UTF-8");
    request.timeoutSeconds = RequestTimeoutSeconds;
    engine::Handle<MobileNetworkDiagnoseMenu> self(this);
    transport->Send(std::move(request), [self](const HttpsCompletion& done) {
        if (MobileNetworkDiagnoseMenu* menu = self.Get()) menu->OnUploadResultFinish(done);
    });
}

void MobileNetworkDiagnoseMenu::OnUploadResultFinish(const HttpsCompletion& response) {
    // Sent once; the outcome changes nothing.
    static_cast<void>(response);
}

void MobileNetworkDiagnoseMenu::OnCheckSuccess(const Report& result) {
    _lastNetworkTestMessage = CreateNetworkTestMessage(result);
    UploadTestResult();
    Show(WaitingMenu, false);
    Show(GMApiCheckSucessMenu, true);
}

void MobileNetworkDiagnoseMenu::OnCheckFailed(const Report& result) {
    _lastNetworkTestMessage = CreateNetworkTestMessage(result);
    UploadTestResult();
    Show(WaitingMenu, false);
    Show(GMApiCheckFailedMenu, true);
}

void MobileNetworkDiagnoseMenu::GoToSystemSetting() { MobileNetworkDiagnoseUtil::ShowAppSettingPage(); }

std::string MobileNetworkDiagnoseMenu::MyEscapeURL(const std::string& text) {
    // Form escaping: letters, digits and "-_.*" stay, blanks become "+", the rest "%XX".
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string escaped;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '*') escaped += static_cast<char>(c);
        else if (c == ' ') escaped += '+';
        // Line breaks stay as they are, for the replacement below.
        else if (c == '\n' || c == '\r') escaped += static_cast<char>(c);
        else {
            escaped += '%';
            escaped += digits[c >> 4];
            escaped += digits[c & 15];
        }
    }
    std::string out;
    for (char c : escaped) {
        if (c == '+') out += "%20";
        else if (c == '\r') continue;
        else if (c == '\n') out += "%0D%0A";
        else out += c;
    }
    return out;
}

std::string MobileNetworkDiagnoseMenu::MailLink(const std::string& address, const Report& report) {
    std::string caseId;
    for (const auto& [key, value] : report)
        if (key == "CaseID") caseId = value;
    const std::string subject = MyEscapeURL("Technical Auto Report [" + caseId + "]");
    std::string body = "\n\nPlease do not edit the below content as it would provide us with technical details to help "
                       "solve your issue.\n" +
                       std::string(96, '-') + "\n";
    for (const auto& [key, value] : report) body += key + ": " + value + "\n";
    return "mailto:" + address + "?subject=" + subject + "&body=" + MyEscapeURL(body);
}

void MobileNetworkDiagnoseMenu::ContactUsClick() {
    const std::string link = MailLink(SUPPORT_MAIL_ADDRESS, _lastNetworkTestMessage);
    if (LinkOpener) return LinkOpener(link);
    if (PlayerServiceManager* services = PlayerServiceManager::Instance()) services->OpenURL(link, true);
}

} // namespace vurn
