#pragma once
// The hidden support menu: checks that the game server answers, sends the
// check's report to the test-report collector and lets the player mail it to
// support. Main thread only.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "server/net/HttpsTransport.h"

namespace vurn {

class MobileNetworkDiagnoseMenu : public engine::MonoBehaviour {
public:
    // An ordered report of text values.
    using Report = std::vector<std::pair<std::string, std::string>>;

    // Settings. Empty addresses follow the server settings' host.
    static inline std::string NETWORK_CHECK_URL;
    static inline std::string TEST_RESULT_COLLECT_URL;
    static inline std::string SUPPORT_MAIL_ADDRESS = "support@vurn.game";
    static inline float RequestTimeoutSeconds = 30;
    static constexpr const char* StatusPath = "/status";
    static constexpr const char* CollectPath = "/generic_services/client_test_report";
    // Opens a link; none: the player services' link opener.
    static inline std::function<void(const std::string&)> LinkOpener;

    engine::Handle<engine::GameObject> StartMenu, WaitingMenu, CheckSystemSettingMenu, GMApiCheckSucessMenu,
        GMApiCheckFailedMenu;
    engine::Handle<engine::Button> StartCheckButton, GoToSystemSettingButton, ContactUsButtonOnSuccess,
        ContactUsButtonOnFailed;

    void Start() override { InitMenus(); }

    void OpenMenu();
    void CloseMenu();
    void CheckNetworkState();
    void GoToSystemSetting();
    void ContactUsClick();

    void InitMenus();
    void ResetMenus();
    void TryToConnectToGMStatus();
    // Sends a GET with the request timeout; exactly one of the two runs, on the main thread.
    void Get(const std::string& url, std::function<void(const Report&)> callback,
             std::function<void(const Report&)> onError);
    HttpsRequest createGetRequest(const std::string& url) const;
    Report CreateNetworkTestMessage(const Report& extra) const;
    void UploadTestResult();
    void PostResultJson(const std::string& url, const std::string& json);
    void OnCheckSuccess(const Report& result);
    void OnCheckFailed(const Report& result);
    void OnUploadResultFinish(const HttpsCompletion& response);

    // Form escaping, then blanks as "%20" and line breaks as "%0D%0A".
    static std::string MyEscapeURL(const std::string& text);
    // The mailto link the contact buttons open for a report.
    static std::string MailLink(const std::string& address, const Report& report);
    // The report as a flat JSON object, keys in order.
    static std::string ReportJson(const Report& report);
    static std::string CheckUrl();
    static std::string CollectUrl();

    const Report& LastNetworkTestMessage() const { return _lastNetworkTestMessage; }

private:
    void Show(const engine::Handle<engine::GameObject>& panel, bool on);
    Report _lastNetworkTestMessage;
    std::vector<engine::EventToken> wired;
};

// The platform's settings pages; this platform has none, so nothing opens.
class MobileNetworkDiagnoseUtil {
public:
    static void ShowAppSettingPage() {}
    static void ShowSystemSettingPage() {}
};

} // namespace vurn
