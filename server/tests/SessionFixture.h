/*
 * Gives each test its own game session and takes it down afterwards. QelmoGM's requests pass
 * through the installed TimedTransport to the GameTestServer, which records them for the tests to
 * read back. Replies arrive only while frames run: Pump steps the scene until a condition holds,
 * and Settle uses it to wait until no request is left. Much of the state is process-wide, so
 * set-up resets it before installing its own objects, and teardown resets it again after waiting
 * for the client to go idle.
 */
#pragma once
// A fresh engine, player data over the offline provider, the game test server
// on the loopback address and QelmoGM talking to it through the engine's HTTPS client.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/ProcessInstance.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/testing/SceneTest.h"
#include "engine/testing/TestFiles.h"
#include "playerdata/PlayerServiceManager.h"
#include "playerdata/save/Player_Offline.h"
#include "protocol/MessageWire.h"
#include "server/ServerSettings.h"
#include "server/net/EngineHttpsTransport.h"
#include "server/net/Http.h"
#include "server/offline/OfflineRequestManager.h"
#include "server/session/QelmoGM.h"
#include "server/testing/GameTestServer.h"

namespace vurn::testing {

// The engine's client with the whole-request limit lowered where a test asks.
struct TimedTransport : IHttpsTransport {
    void Send(HttpsRequest request, std::function<void(const HttpsCompletion&)> completed) override {
        // Read at each send, so a test can lower the limit after its login has gone through. Left
        // unset, the request keeps its own limit.
        if (timeoutSeconds) request.timeoutSeconds = *timeoutSeconds;
        ++sent;
        client.Send(std::move(request), std::move(completed));
    }
    EngineHttpsTransport client;
    std::optional<float> timeoutSeconds;
    int sent = 0;
};

class SessionTest : public engine::testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // Set before the preferences are cleared and the player data is created, so that both work
        // in the scratch folder.
        dataFolder.emplace("VURN_PERSISTENT_DATA", folder.path.string());
        engine::PlayerPrefs::DeleteAll();
        Player_Offline::UserCacheKeys::ResetState();
        // The provider list is kept for TearDown and then cut down to the offline one. This has to
        // come before CreateInstance, which works from that list.
        platformServiceTypes = PlayerServiceManager::PlatformServiceTypes();
        PlayerServiceManager::PlatformServiceTypes() = {
            PlayerServiceManager::ServiceType::Of<Player_Offline>(typeid(Player_Offline).name())};
        PlayerServiceManager::CreateInstance();
        Http::ResetPendingForTests();
        QelmoGM::ResetClassStateForTests();
        OfflineRequestManager::ResetForTests();
        server = std::make_unique<GameTestServer>(folder.path.string());
        // The settings object is shared with the installed instance, so a later change to it, such
        // as the host in TakeServerDown, applies to requests sent from then on.
        settings->httpsHost = server->Host();
        settings->caFile = server->Certificate().pemPath;
        settings->serverPublicKey = server->ServerKey().publicBase64;
        settings->clientPrivateKey = server->ClientKey().privateBase64;
        engine::ProcessInstance<ServerSettings>::Install(settings);
        engine::ProcessInstance<IHttpsTransport>::Install(transport);
        gm = QelmoGM::Instance();
        Step();
    }
    void TearDown() override {
        // Nothing may answer into the next test.
        Pump([this] { return transport->client.Client().PendingCount() == 0; }, 5);
        SceneTest::TearDown();
        engine::ProcessInstance<ServerSettings>::Clear();
        engine::ProcessInstance<IHttpsTransport>::Clear();
        Http::ResetPendingForTests();
        QelmoGM::ResetClassStateForTests();
        OfflineRequestManager::ResetForTests();
        PlayerServiceManager::PlatformServiceTypes() = platformServiceTypes;
        engine::PlayerPrefs::DeleteAll();
        Player_Offline::UserCacheKeys::ResetState();
    }

    // Frames of 1/60 s until `done` or `limitSeconds` of real time.
    static bool Pump(const std::function<bool()>& done, double limitSeconds = 10) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
        // The condition is tested before the first frame and again before the deadline, so one
        // that already holds costs no frame and one met in the last frame still counts. The short
        // sleep gives the network real time between frames.
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Until the client holds no request, pending or in flight.
    void Settle(double limitSeconds = 10) {
        // Both places are checked because a request may still wait in Http before the client holds
        // it. One more frame then runs for whatever the last completion left behind.
        Pump([this] { return Http::mPending.empty() && transport->client.Client().PendingCount() == 0; },
             limitSeconds);
        Step();
    }
    void LogIn() {
        bool done = false;
        // Either callback ends the wait, so a refused login fails at once on the LogedIn check
        // instead of running into the time limit.
        gm->Login([&](DateTime) { done = true; }, [&](int) { done = true; });
        ASSERT_TRUE(Pump([&] { return done; }));
        ASSERT_TRUE(gm->LogedIn());
    }
    // Nothing is expected to listen on port 1, so new requests fail in the transport. The server
    // object itself keeps running, and its recorded requests stay readable.
    void TakeServerDown() { settings->httpsHost = "https://localhost:1"; }
    std::vector<std::string> Paths() const {
        std::vector<std::string> paths;
        for (const auto& request : server->Requests()) paths.push_back(request.path);
        return paths;
    }
    static OfflineRequestQueue Stored() {
        // A missing or unreadable queue becomes an empty one here. Tests that need to tell them
        // apart ask the manager directly.
        return OfflineRequestManager::GetOfflineRequestListFromPrefs().value_or(OfflineRequestQueue{});
    }
    template <class T>
    static T ParseStored(const OfflineRequest& entry) {
        auto parsed = protocol::Parse<T>(entry.requestBytes);
        EXPECT_TRUE(parsed) << entry.type;
        return parsed ? parsed.value : T{};
    }

    // Declared before the server and the environment override, so it is destroyed after both:
    // members go in reverse order, and the server was given this path.
    engine::testing::ScratchFolder folder{"vurn_session"};
    std::optional<engine::testing::ScopedEnv> dataFolder;
    std::vector<PlayerServiceManager::ServiceType> platformServiceTypes;
    std::unique_ptr<GameTestServer> server;
    std::shared_ptr<ServerSettings> settings = std::make_shared<ServerSettings>();
    std::shared_ptr<TimedTransport> transport = std::make_shared<TimedTransport>();
    QelmoGM* gm = nullptr;
};

} // namespace vurn::testing
