// Tests of bundle downloads: caching, hash mismatches, time-outs and unsafe requests.
#include "engine/bundles/AssetBundleWebRequest.h"

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/bundles/BundleBuilder.h"
#include "engine/bundles/Caching.h"
#include "engine/tests/BundleTestSupport.h"
#include "engine/testing/LoopbackBundleServer.h"
#include "engine/testing/Results.h"

namespace {

using engine::testing::Take;

using namespace bundletest;
using engine::AssetBundle;
using engine::AssetBundleWebRequest;
using engine::Caching;
using engine::Hash128;

using LoopbackServer = engine::testing::LoopbackBundleServer;

// Drives bundle requests against sockets on the loopback interface. SetUp packs a one-file bundle
// and keeps its bytes, its hash and a URL path ending in that hash; the tests then serve those
// bytes intact, damaged or not at all. Each test creates its requests with
// AssetBundleWebRequest::Get, steps them with RunUntilDone and checks the outcome, mostly against
// what Caching holds as well.
class BundleDownloadTest : public ::testing::Test {
protected:
    void SetUp() override {
        WriteFile(scratch.path / "source" / "note.txt", "downloaded note");
        const auto file = scratch.path / "packed";
        std::string error;
        ASSERT_TRUE(Take(engine::PackBundle((scratch.path / "source").string(), "tour/music_b", file.string()), hash, error))
            << error;
        bundleBytes = ReadFile(file);
        pathAtURL = "tour/music_b_" + hash.ToString();
    }
    void TearDown() override {
        // Open bundles are found through static calls, so one left open would still hold its name
        // when the next test in this process runs.
        for (auto* bundle : AssetBundle::GetAllLoadedAssetBundles()) bundle->Unload(true);
    }

    ScratchFolder scratch{"download"};
    // Members are initialised in declaration order, so this has to stay below scratch, whose path
    // it reads.
    PersistentDataOverride persistent{scratch.path / "persistent"};
    Hash128 hash;
    std::string bundleBytes;
    std::string pathAtURL;
};

TEST_F(BundleDownloadTest, DownloadLandsInTheCacheAndIsReportedCachedForItsHash) {
    LoopbackServer server;
    server.bodies[pathAtURL] = bundleBytes;
    const std::string address = server.Address(pathAtURL);
    ASSERT_TRUE(Caching::ready());
    EXPECT_FALSE(Caching::IsVersionCached(address, hash));

    auto request = AssetBundleWebRequest::Get(address, hash);
    // The sleep flag pauses 2 ms per frame while the server works on its own. RunUntilDone also
    // returns after its 10 seconds, hence the isDone check that follows.
    RunUntilDone(*request, 10.0, true);
    ASSERT_TRUE(request->isDone());
    ASSERT_EQ(request->error(), "");
    EXPECT_EQ(request->responseCode(), 200);
    EXPECT_FALSE(request->fromCache());
    EXPECT_EQ(request->downloadProgress(), 1.0f);
    ASSERT_TRUE(request->assetBundle());
    EXPECT_EQ(request->assetBundle()->bundleName(), "tour/music_b");
    EXPECT_EQ(request->assetBundle()->LoadAsset<engine::TextAsset>("note").value->GetText(), "downloaded note");

    // The full address and the path it ends in name the same cached version.
    EXPECT_TRUE(Caching::IsVersionCached(address, hash));
    EXPECT_TRUE(Caching::IsVersionCached("Linux/" + pathAtURL, hash));
    // Address and hash together pick a version: the same address under a different hash counts as
    // not cached.
    EXPECT_FALSE(Caching::IsVersionCached(address, Hash128::Compute("another version")));
    EXPECT_EQ(ReadFile(Caching::CachedFilePath(address, hash)), bundleBytes);

    // A cached version is opened without asking the server again.
    request->assetBundle()->Unload(true);
    // The first copy had to be unloaded before this, since a second bundle of the same name is
    // refused while one is open.
    auto again = AssetBundleWebRequest::Get(address, hash);
    RunUntilDone(*again);
    EXPECT_EQ(again->error(), "");
    EXPECT_TRUE(again->fromCache());
    EXPECT_TRUE(again->assetBundle());
    // Still the count from the first download, which proves that the second request did not reach
    // the server.
    EXPECT_EQ(server.requests.load(), 1);

    EXPECT_TRUE(Caching::ClearCache());
    EXPECT_FALSE(Caching::IsVersionCached(address, hash));
}

TEST_F(BundleDownloadTest, ABodyWhoseHashDiffersIsRefusedAndNotCached) {
    LoopbackServer server;
    // Replaces the last byte and keeps the length, so comparing sizes could not detect the change.
    server.bodies[pathAtURL] = bundleBytes.substr(0, bundleBytes.size() - 1) + "x";
    const std::string address = server.Address(pathAtURL);

    auto request = AssetBundleWebRequest::Get(address, hash);
    RunUntilDone(*request, 10.0, true);
    ASSERT_TRUE(request->isDone());
    // rfind with position 0 matches only at the start of the message. The received hash comes
    // after the compared part and is left open.
    EXPECT_EQ(request->error().rfind("Download of " + address + " does not match its version hash: expected " +
                                         hash.ToString() + ", received ",
                                     0),
              0u)
        << request->error();
    EXPECT_FALSE(request->assetBundle());
    EXPECT_FALSE(Caching::IsVersionCached(address, hash));
    // Nothing half-written is left behind.
    for (const auto& entry : fs::recursive_directory_iterator(Caching::CacheFolder()))
        EXPECT_FALSE(entry.is_regular_file()) << entry.path();
}

TEST_F(BundleDownloadTest, AServerThatNeverAnswersTimesOut) {
    // Accepts connections (through the listen queue) but never sends a byte.
    int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    // The port stays zero, so bind picks a free one; getsockname then writes the chosen port back
    // into this struct for the address below.
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&where), sizeof where), 0);
    // The kernel completes connections for a listening socket without accept being called, so the
    // client connects and then waits for a reply.
    ASSERT_EQ(::listen(listener, 4), 0);
    socklen_t length = sizeof where;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&where), &length);
    const std::string address =
        "http://127.0.0.1:" + std::to_string(ntohs(where.sin_port)) + "/Linux/" + pathAtURL;

    engine::BundleDownloadSettings settings;
    settings.lowSpeedTimeSeconds = 1;
    // Both limits are set to one second, far below the 10 seconds RunUntilDone allows, so the
    // request has to end itself.
    settings.totalTimeoutMs = 1000;
    const auto started = std::chrono::steady_clock::now();
    auto request = AssetBundleWebRequest::Get(address, hash, settings);
    RunUntilDone(*request, 10.0, true);
    const auto took = std::chrono::steady_clock::now() - started;
    ::close(listener);

    // The listener is closed before the first ASSERT after the wait, because a failing ASSERT
    // leaves the test body at once.
    ASSERT_TRUE(request->isDone());
    EXPECT_EQ(request->error().rfind("Download of " + address + " timed out: ", 0), 0u) << request->error();
    EXPECT_LT(took, std::chrono::seconds(5));
    EXPECT_FALSE(Caching::IsVersionCached(address, hash));
}

TEST_F(BundleDownloadTest, UnsafeOrBrokenRequestsFailWithoutFetching) {
    LoopbackServer server;
    struct Case {
        std::string address;
        Hash128 hash;
        std::string error;
    };
    // Plain HTTP fails here for a remote host, while the loopback server's own address is accepted
    // in the other tests. The default-constructed Hash128 is refused even though its address is
    // good.
    const Case cases[] = {
        {"http://example.com/Linux/" + pathAtURL, hash, "Bundles are only downloaded over HTTPS: "},
        {"ftp://127.0.0.1/Linux/" + pathAtURL, hash, "Bundles are only downloaded over HTTPS: "},
        {"not an address", hash, "Invalid bundle address: "},
        {server.Address(pathAtURL), Hash128(), "No valid version hash for bundle "},
        {server.Address("missing_b"), hash, "HTTP status 404"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        auto request = AssetBundleWebRequest::Get(c.address, c.hash);
        RunUntilDone(*request, 10.0, true);
        ASSERT_TRUE(request->isDone());
        EXPECT_NE(request->error().find(c.error), std::string::npos) << request->error();
        EXPECT_FALSE(request->assetBundle());
    }
    // Of the five cases just missing_b gets as far as the server, which counts the request
    // although it answers 404.
    EXPECT_EQ(server.requests.load(), 1) << "only the well-formed loopback request reaches the server";
}

} // namespace
