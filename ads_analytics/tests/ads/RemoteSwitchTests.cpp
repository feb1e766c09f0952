// The remote advert switches: their file format and their fetch over verified HTTPS.
#include <unistd.h>

#include <chrono>
#include <thread>

#include "ads_analytics/ads/AdsRequestHelper.h"
#include "ads_analytics/tests/ads/AdsTestSupport.h"
#include "server/testing/LoopbackHttpsServer.h"

namespace vurn::testing {
namespace {

// The text is cut at the first comma and trimmed, and what is left must be a number as a whole. So
// "1, x" gives 1 because the second part is ignored, while "2x" and ",2" give nothing.
TEST(RemoteSwitchText, OnlyTheFirstTrimmedPartCountsAsANumber) {
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"2", 2}, {" 1\n", 1}, {"3,7", 3}, {"0", 0}, {"-1", -1}, {"  \n\t", std::nullopt}, {"", std::nullopt},
        {",2", std::nullopt}, {"two", std::nullopt}, {"2x", std::nullopt}, {"1, x", 1},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(AdsRequestHelper::ParseSwitch(text), expected) << text;
}

class RemoteSwitches : public AdsTest {
protected:
    // The host and the certificate file are static settings, so they are put back for the tests
    // that follow. The helper goes first, while its SDK is idle.
    void TearDown() override {
        if (sdk) sdk->WaitIdle();
        if (AdsRequestHelper* helper = AdsRequestHelper::inst()) engine::DestroyImmediate(helper->gameObject());
        AdsRequestHelper::configHost = kDefaultHost;
        AdsRequestHelper::caFileForTests.clear();
        AdsTest::TearDown();
    }
    static const TestCertificate& Certificate() {
        // The certificate is made once per process and shared by the tests. The process id in the
        // file name keeps runs at the same time from overwriting each other's file.
        static const TestCertificate cert = TestCertificate::Make(
            "localhost", ::testing::TempDir() + "vurn-ads-" + std::to_string(::getpid()) + ".pem");
        return cert;
    }
    static const RsaKeyPair& Keys() {
        static const RsaKeyPair pair = RsaKeyPair::Make(512);
        return pair;
    }
    static LoopbackHttpsServer::Reply Text(const std::string& text) {
        LoopbackHttpsServer::Reply reply;
        reply.raw = text;
        return reply;
    }
    // Starts the helper against `host` and waits for its fetch to end.
    void StartAndFetch(const std::string& host) {
        // Host and certificate file must be set before Init, which begins the fetch.
        AdsRequestHelper::configHost = host;
        AdsRequestHelper::caFileForTests = Certificate().pemPath;
        AdsRequestHelper::Init();
        // The frames let the helper take in the answer on this thread, and the pauses give the
        // network real time. It is a fixed wait of at least 300 * 5 ms = 1.5 s, whether or not the
        // answer came earlier.
        for (int frame = 0; frame < 300; ++frame) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    // This is read when the fixture is built, before a test can change the host.
    const std::string kDefaultHost = AdsRequestHelper::configHost;
};

// A blank reply holds no number, so the stored level 1 stays in force and in the preferences.
TEST_F(RemoteSwitches, AFetchedLevelIsTakenAndStoredForTheNextRun) {
    const struct {
        const char* reply;
        int level;
    } cases[] = {{"2", 2}, {"3,7", 3}, {"   ", 1}};
    for (const auto& c : cases) {
        LoopbackHttpsServer server(Certificate(), Keys(), Keys());
        server.Script("/cfg/adlog.txt", Text(c.reply));
        // Each round starts from level 1 again, since the round before stored its own level.
        engine::PlayerPrefs::SetInt(AdsRequestHelper::debugPrefsKey, 1);
        StartAndFetch(server.Host());
        EXPECT_EQ(services->logEnabled.load(), c.level) << c.reply;
        EXPECT_EQ(engine::PlayerPrefs::GetInt(AdsRequestHelper::debugPrefsKey), c.level) << c.reply;
        ASSERT_FALSE(server.Requests().empty());
        EXPECT_EQ(server.Requests()[0].path, "/cfg/adlog.txt");
        // The next round's Init has to build a new helper, which then fetches from the new server.
        engine::DestroyImmediate(AdsRequestHelper::inst()->gameObject());
    }
}

// No server is started for this address. The fetch fails, and the level stored by an earlier run
// is used unchanged.
TEST_F(RemoteSwitches, WithTheHostDownTheStoredLevelStays) {
    engine::PlayerPrefs::SetInt(AdsRequestHelper::debugPrefsKey, 2);
    StartAndFetch("https://localhost:1");
    EXPECT_EQ(services->logEnabled.load(), 2);
}

} // namespace
} // namespace vurn::testing
