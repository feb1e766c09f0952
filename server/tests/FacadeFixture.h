/*
 * Runs a whole client against a loopback game server, so that a test can drive the facade frame by
 * frame and then check what arrived. SetUp clears static state, starts the server, points the
 * shared settings at it and installs the process-wide seams; TearDown drains the transport and
 * undoes this. A test scripts the server first, then calls GameReady and pumps until a condition
 * holds. The request helpers read the server's own log, so they see what reached it and not what
 * the client tried to send.
 */
#pragma once
// The server facade over a game with the asset loading system, a primary track list, the tour data
// and the loopback game server, and helpers that pump frames and read what the server saw.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "chart/lists/TrackListHelpers.h"
#include "chart/tests/TrackListTestSupport.h"
#include "core/settings/EditorSettings.h"
#include "core/time/Time.h"
#include "engine/net/Ping.h"
#include "engine/platform/NetworkReachability.h"
#include "framework/game/StartupScene.h"
#include "playerdata/PlayerValueHelper.h"
#include "playerdata/settings/PlayerSettingsData.h"
#include "progression/LevelUpUnlockManager.h"
#include "progression/TourData.h"
#include "server/facade/FacadeSeams.h"
#include "server/facade/QelmoGMVurn.h"
#include "server/tests/SessionFixture.h"
#include "text/TranslationSystem.h"
#include "framework/game/UnlockType.h"

namespace vurn::facade_testing {

// SetUp does not install this; a test that wants the facade held back installs it before the game
// becomes ready.
struct NoLogin : EditorSettings {
    bool AllowQelmoLogin() override { return false; }
};

// Both toast vectors grow in the same call, so index i of one belongs to index i of the other.
// Nothing here empties them; a test with several steps clears them itself.
struct RecordingMenus : IServerFacadeMenus {
    void ShowUpgradePopup(QelmoConfig::UpgradeType type, const std::string&) override { prompts.push_back(type); }
    void ShowToast(const std::string& key, float seconds) override {
        toasts.push_back(key);
        toastSeconds.push_back(seconds);
    }
    void OpenCoinsRequiredMenu() override { ++coinsMenus; }
    std::vector<QelmoConfig::UpgradeType> prompts;
    std::vector<std::string> toasts;
    std::vector<float> toastSeconds;
    int coinsMenus = 0;
};

class FacadeTest : public chart_testing::TrackListTest {
protected:
    void SetUp() override {
        TrackListTest::SetUp();
        dataFolder.emplace("VURN_PERSISTENT_DATA", folder.path.string());
        Http::ResetPendingForTests();
        QelmoGM::ResetClassStateForTests();
        OfflineRequestManager::ResetForTests();
        StartupScene::userDataLoaded = false;
        engine::NetworkReachability::SetOverride(engine::NetworkReachability::Kind::ReachableViaLocalAreaNetwork);
        QelmoGMVurn::PingAddress = "127.0.0.1";
        server = std::make_unique<testing::GameTestServer>(folder.path.string());
        // Host, certificate and keys are read from the running server, so it must be built before
        // these lines. The installed settings are the same shared object, which lets a test
        // redirect httpsHost later.
        settings->httpsHost = server->Host();
        settings->caFile = server->Certificate().pemPath;
        settings->serverPublicKey = server->ServerKey().publicBase64;
        settings->clientPrivateKey = server->ClientKey().privateBase64;
        engine::ProcessInstance<ServerSettings>::Install(settings);
        engine::ProcessInstance<IHttpsTransport>::Install(transport);
        engine::ProcessInstance<IServerFacadeMenus>::Install(menus);
        AddTrack(*primary, "Three", 3, 1, "three", TrackUnlockType::Activity);
        AddTrack(*primary, "Four", 4, 2, "four", TrackUnlockType::Activity);
        InstallPrimary();
    }
    void TearDown() override {
        // Lets requests in flight finish while their targets still exist. The result is ignored:
        // after 5 seconds the teardown goes on anyway.
        Pump([this] { return transport->client.Client().PendingCount() == 0; }, 5);
        engine::ProcessInstance<IServerFacadeMenus>::Clear();
        engine::ProcessInstance<IEditorSettings>::Clear();
        engine::NetworkReachability::SetOverride(std::nullopt);
        engine::Ping::SetUnansweredOverride(false);
        Time::SetTimeScale(1);
        LevelUpUnlockManager::Instance = nullptr;
        TrackListTest::TearDown();
        engine::ProcessInstance<ServerSettings>::Clear();
        engine::ProcessInstance<IHttpsTransport>::Clear();
        Http::ResetPendingForTests();
        QelmoGM::ResetClassStateForTests();
        OfflineRequestManager::ResetForTests();
    }
    // The handles built and the game initialised, as after the start-up.
    void GameReady() {
        // A fatal assertion returns from this helper only, so the calling test continues after a
        // failure here.
        ASSERT_NE(QelmoGMVurn::Instance(), nullptr);
        for (int frame = 0; frame < 20 && !primary->AreHandlesLoaded(); ++frame) {
            primary->UpdateHandles();
            system->Update();
            Step();
        }
        ASSERT_TRUE(primary->AreHandlesLoaded());
        // The loading system alone never finishes initialising without its settings.
        Game::Instance()->SetState(Game::GameState::Initialised);
        ASSERT_GT(Game::Instance()->State(), Game::GameState::Initialising);
    }
    // The condition is tested before the first frame, so one that already holds steps nothing. The
    // limit is wall-clock time, because the loopback exchange takes real time whatever the frame's
    // delta is.
    static bool Pump(const std::function<bool()>& done, double limitSeconds = 10) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    std::vector<std::string> Paths() const {
        std::vector<std::string> paths;
        for (const auto& request : server->Requests()) paths.push_back(request.path);
        return paths;
    }
    int Count(const std::string& path) const {
        const auto paths = Paths();
        return static_cast<int>(std::count(paths.begin(), paths.end(), path));
    }
    // The fallback of -1 keeps an unreadable value from passing for zero gold.
    static int Gold() { return PlayerValueHelper::GetValue(TourData::Instance->Gold.get(), -1); }
    static int TourValue(const PlayerValuePtr& value) { return PlayerValueHelper::GetValue(value.get(), -1); }
    // The last request the server saw on `path`.
    std::optional<testing::GameTestServer::Request> Last(const std::string& path) const {
        // Later matches overwrite earlier ones; the result stays empty if the path was never
        // requested.
        std::optional<testing::GameTestServer::Request> last;
        for (const auto& request : server->Requests())
            if (request.path == path) last = request;
        return last;
    }

    // Declared before the server and the environment override, so it is destroyed after both.
    engine::testing::ScratchFolder folder{"vurn_facade"};
    std::optional<engine::testing::ScopedEnv> dataFolder;
    std::unique_ptr<testing::GameTestServer> server;
    std::shared_ptr<ServerSettings> settings = std::make_shared<ServerSettings>();
    std::shared_ptr<testing::TimedTransport> transport = std::make_shared<testing::TimedTransport>();
    std::shared_ptr<RecordingMenus> menus = std::make_shared<RecordingMenus>();
    std::shared_ptr<NoLogin> noLogin = std::make_shared<NoLogin>();
};

} // namespace vurn::facade_testing
