// Tests of the network diagnosis menu against the loopback game test server.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ProcessInstance.h"
#include "engine/crypto/Crypto.h"
#include "engine/platform/NetworkReachability.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/SceneTest.h"
#include "engine/testing/TestFiles.h"
#include "server/ServerSettings.h"
#include "server/diagnose/MobileNetworkDiagnoseMenu.h"
#include "server/net/EngineHttpsTransport.h"
#include "server/testing/GameTestServer.h"

namespace vurn {
namespace {

using engine::GameObject;
using Menu = MobileNetworkDiagnoseMenu;
using testing::GameTestServer;

// The check on the decoding is an EXPECT, so a bad string is printed and marks the test failed
// while the test goes on with whatever the result holds.
std::string Decoded(const std::string& base64) {
    auto bytes = engine::crypto::Base64Decode(base64);
    EXPECT_TRUE(bytes.Ok()) << base64;
    return std::string(bytes.value.begin(), bytes.value.end());
}

// Searches from the front and returns the first match. A key that is absent and a key with an
// empty value both give an empty string, so a caller that must tell them apart has to walk the
// report itself.
std::string Find(const Menu::Report& report, const std::string& key) {
    for (const auto& [k, v] : report)
        if (k == key) return v;
    return {};
}

// Gives each test its own server, settings, transport and menu. The link opener, the request
// timeout, the reachability override and the two installed instances are shared by the whole
// process, so whatever SetUp or a test changes there has to be undone in TearDown, or it leaks
// into the next test.
class NetworkDiagnoseTest : public engine::testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // The server comes first because the host and the certificate path put into the settings
        // below are read from it.
        server = std::make_unique<GameTestServer>(folder.path.string());
        settings->httpsHost = server->Host();
        settings->caFile = server->Certificate().pemPath;
        engine::ProcessInstance<ServerSettings>::Install(settings);
        engine::ProcessInstance<IHttpsTransport>::Install(transport);
        engine::NetworkReachability::SetOverride(engine::NetworkReachability::Kind::ReachableViaLocalAreaNetwork);
        // The lambda captures the fixture, which dies after the test while the opener lives on.
        // That is why TearDown resets it.
        Menu::LinkOpener = [this](const std::string& link) { links.push_back(link); };

        GameObject* root = Make("NetworkDiagnoseMenu");
        menu = root->AddComponent<Menu>();
        auto panel = [root](const char* name) { return Make(name, root->transform()); };
        // A button gets its own rect object under the root, so hiding it through its game object
        // leaves the panels and the other buttons as they were.
        auto button = [root](const char* name) {
            return MakeRect(name, root->transform())->gameObject()->AddComponent<engine::Button>();
        };
        menu->StartMenu = panel("StartMenu");
        menu->WaitingMenu = panel("WaitingMenu");
        menu->CheckSystemSettingMenu = panel("CheckSystemSettingMenu");
        menu->GMApiCheckSucessMenu = panel("GMApiCheckSucessMenu");
        menu->GMApiCheckFailedMenu = panel("GMApiCheckFailedMenu");
        menu->StartCheckButton = button("StartCheckButton");
        menu->GoToSystemSettingButton = button("GoToSystemSettingButton");
        menu->ContactUsButtonOnSuccess = button("ContactUsButtonOnSuccess");
        menu->ContactUsButtonOnFailed = button("ContactUsButtonOnFailed");
        // One frame runs after all panels and buttons are assigned. Tests that look at the menu
        // without pressing anything see the state after this frame.
        Step();
    }
    void TearDown() override {
        Menu::LinkOpener = nullptr;
        // Puts back the limit that the slow reply test lowers to 0.3.
        Menu::RequestTimeoutSeconds = 30;
        engine::NetworkReachability::SetOverride(std::nullopt);
        engine::ProcessInstance<IHttpsTransport>::Clear();
        engine::ProcessInstance<ServerSettings>::Clear();
        SceneTest::TearDown();
    }
    // Pumps the client on the test's own thread until nothing is pending or the limit is reached.
    // With no request pending the loop is skipped and the check passes at once, as in the test
    // without a network. The tests expect the collector's report to have arrived when this
    // returns, so the menu must start that upload before the pending count has dropped to zero.
    void Complete(double limitSeconds = 10) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
        engine::HttpsClient& client = transport->Client();
        while (client.PendingCount() > 0 && std::chrono::steady_clock::now() < deadline) {
            client.Update();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_EQ(client.PendingCount(), 0);
    }
    // The panels that are on, by name.
    std::vector<std::string> Shown() const {
        // Names come in the order of the list below, not in the order the panels were turned on.
        // Comparing with a list of one name therefore also proves that the other panels are off.
        std::vector<std::string> on;
        for (const auto* panel : {&menu->StartMenu, &menu->WaitingMenu, &menu->CheckSystemSettingMenu,
                                  &menu->GMApiCheckSucessMenu, &menu->GMApiCheckFailedMenu})
            if (panel->Get()->activeSelf()) on.push_back(panel->Get()->name());
        return on;
    }
    // Keeps only what was sent to the collector, so the status request of the same check is not
    // counted.
    std::vector<GameTestServer::Request> Collected() const {
        std::vector<GameTestServer::Request> reports;
        for (const auto& request : server->Requests())
            if (request.path == GameTestServer::CollectorPath) reports.push_back(request);
        return reports;
    }
    // The waiting panel is checked between the press and the first pumping of the client in this
    // method, so the menu has to switch to it during the press itself.
    void Check() {
        menu->StartCheckButton->Press();
        EXPECT_EQ(Shown(), std::vector<std::string>{"WaitingMenu"});
        Complete();
    }

    engine::testing::LogCapture log;
    // Declared before the server, which works in this folder. Members are destroyed in reverse
    // order, so the server is gone before the folder is.
    engine::testing::ScratchFolder folder{"diagnose"};
    std::unique_ptr<GameTestServer> server;
    std::shared_ptr<ServerSettings> settings = std::make_shared<ServerSettings>();
    std::shared_ptr<EngineHttpsTransport> transport = std::make_shared<EngineHttpsTransport>();
    Menu* menu = nullptr;
    // Links in the order the menu opened them; nothing is really opened during the tests.
    std::vector<std::string> links;
};

TEST_F(NetworkDiagnoseTest, StartsOnTheStartPanelWithTheSettingsButtonHidden) {
    EXPECT_EQ(Shown(), std::vector<std::string>{"StartMenu"});
    EXPECT_FALSE(menu->GoToSystemSettingButton->gameObject()->activeSelf());
    EXPECT_TRUE(menu->StartCheckButton->gameObject()->activeSelf());
}

TEST_F(NetworkDiagnoseTest, AServerErrorShowsTheFailurePanelAndReportsTheErrorInBase64) {
    testing::LoopbackHttpsServer::Reply reply;
    reply.status = 500;
    reply.raw = "database down";
    server->ScriptRaw(GameTestServer::StatusPath, reply);
    Check();
    EXPECT_EQ(Shown(), std::vector<std::string>{"GMApiCheckFailedMenu"});
    const std::string error = Decoded(Find(menu->LastNetworkTestMessage(), "ErrorMessage"));
    // rfind with position 0 can match only at the start, so this is a prefix test. The text after
    // the status code is left open, apart from the server's message looked for below.
    EXPECT_EQ(error.rfind("Request finished Successfully, but the server sent an error. Status Code: 500-", 0), 0u)
        << error;
    EXPECT_NE(error.find("Message: database down"), std::string::npos) << error;

    const auto reports = Collected();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].contentType, "application/json; charset=UTF-8");
    // The ordered variant keeps the keys as they stand in the body. The plain json type would sort
    // them and make the order check below meaningless.
    const auto json = nlohmann::ordered_json::parse(reports[0].body);
    std::vector<std::string> keys;
    for (const auto& item : json.items()) keys.push_back(item.key());
    const std::vector<std::string> fixed = {"CaseID",   "Version",  "Build",      "UserId",
                                            "Graphics", "Hardware", "SystemInfo", "InternetReachability"};
    // Eight fixed keys and the error make at least nine. This has to be an ASSERT, since the next
    // line takes an iterator eight places in. Entries between the fixed ones and the last are
    // allowed.
    ASSERT_GE(keys.size(), fixed.size() + 1);
    EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + 8), fixed);
    EXPECT_EQ(keys.back(), "ErrorMessage");
    const std::string caseId = json["CaseID"];
    EXPECT_EQ(caseId.size(), 32u);
    // The case id is 32 lower-case hex digits without dashes; an upper-case digit would fail here.
    EXPECT_EQ(caseId.find_first_not_of("0123456789abcdef"), std::string::npos) << caseId;
    EXPECT_EQ(json["InternetReachability"], "ReachableViaLocalAreaNetwork");
    EXPECT_FALSE(std::string(json["SystemInfo"]).empty());
}

TEST_F(NetworkDiagnoseTest, ASlowReplyTimesOut) {
    // The limit of 0.3 s lies well below the reply's delay of 1.5 s, and both lie well below the
    // 10 s that Complete waits, so the timeout is what ends the request.
    Menu::RequestTimeoutSeconds = 0.3f;
    testing::LoopbackHttpsServer::Reply reply;
    reply.delayMilliseconds = 1500;
    server->ScriptRaw(GameTestServer::StatusPath, reply);
    Check();
    EXPECT_EQ(Shown(), std::vector<std::string>{"GMApiCheckFailedMenu"});
    EXPECT_EQ(Decoded(Find(menu->LastNetworkTestMessage(), "ErrorMessage")), "Processing the request Timed Out!");
}

TEST_F(NetworkDiagnoseTest, ASuccessShowsTheSuccessPanelWithTimingEntries) {
    Check();
    EXPECT_EQ(Shown(), std::vector<std::string>{"GMApiCheckSucessMenu"});
    int timing = 0;
    // Adds 1 for each key that begins with "Req_". Only their presence is checked, since their
    // number and values can vary.
    for (const auto& [key, value] : menu->LastNetworkTestMessage()) timing += key.rfind("Req_", 0) == 0;
    EXPECT_GT(timing, 0);
    EXPECT_TRUE(Find(menu->LastNetworkTestMessage(), "ErrorMessage").empty());
    // A successful check is reported too, with exactly one upload.
    EXPECT_EQ(Collected().size(), 1u);
}

TEST_F(NetworkDiagnoseTest, WithoutANetworkTheSettingsPanelShowsAndNothingIsSent) {
    engine::NetworkReachability::SetOverride(engine::NetworkReachability::Kind::NotReachable);
    menu->StartCheckButton->Press();
    Complete();
    EXPECT_EQ(Shown(), std::vector<std::string>{"CheckSystemSettingMenu"});
    // Looks at all requests, not just the collector's, so neither the status check nor a report
    // may have gone out.
    EXPECT_TRUE(server->Requests().empty());
}

TEST_F(NetworkDiagnoseTest, TheMailLinkCarriesTheCaseIdAndTheEscapedReport) {
    const std::string fixedBody = "body=%0D%0A%0D%0APlease%20do%20not%20edit%20the%20below%20content%20as%20it%20would%20"
                                  "provide%20us%20with%20technical%20details%20to%20help%20solve%20your%20issue.%0D%0A" +
                                  std::string(96, '-') + "%0D%0A";
    // Pressed before any check has run, so there is no case id: the brackets in the subject stay
    // empty and the body ends after the dashed line. The whole link can be compared here because
    // nothing in it varies.
    menu->ContactUsButtonOnFailed->Press();
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0], "mailto:" + Menu::SUPPORT_MAIL_ADDRESS + "?subject=Technical%20Auto%20Report%20%5B%5D&" + fixedBody);

    Check();
    menu->ContactUsButtonOnSuccess->Press();
    ASSERT_EQ(links.size(), 2u);
    const std::string caseId = Find(menu->LastNetworkTestMessage(), "CaseID");
    EXPECT_NE(links[1].find("?subject=Technical%20Auto%20Report%20%5B" + caseId + "%5D&"), std::string::npos);
    // After a check the report follows the fixed text as "key: value" lines, with the colon, the
    // blank and the line break escaped. The same case id has to appear in subject and body.
    EXPECT_NE(links[1].find(fixedBody + "CaseID%3A%20" + caseId + "%0D%0AVersion%3A%20"), std::string::npos) << links[1];
    EXPECT_EQ(links[1].find(' '), std::string::npos);
    EXPECT_EQ(links[1].find('\n'), std::string::npos);
}

// The second case mixes both kinds of line break: "\r\n" and a lone "\n" each become one %0D%0A,
// so an existing carriage return is not doubled. The last case shows that a letter outside ASCII
// is escaped byte by byte in UTF-8.
TEST(NetworkDiagnoseEscape, FormEscapingWithBlanksAndLineBreaksMended) {
    struct Case {
        std::string text, escaped;
    } cases[] = {
        {"a b", "a%20b"},
        {"line\r\nnext\nlast", "line%0D%0Anext%0D%0Alast"},
        {"x+y&z=[1]", "x%2By%26z%3D%5B1%5D"},
        {"A-z_0.9*", "A-z_0.9*"},
        {"é", "%C3%A9"},
    };
    for (const auto& c : cases) EXPECT_EQ(Menu::MyEscapeURL(c.text), c.escaped) << c.text;
}

} // namespace
} // namespace vurn
