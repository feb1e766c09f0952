// Tests of the bundle manager: open slots, manifests and ending the manager.
#include <gtest/gtest.h>


#include <atomic>
#include <chrono>
#include <thread>

#include "engine/bundles/Caching.h"
#include "engine/content/Asset.h"
#include "engine/testing/LogCapture.h"
#include "framework/bundles/AssetBundleSystem.h"
#include "engine/testing/LoopbackBundleServer.h"
#include "engine/testing/Results.h"
#include "engine/testing/ZipArchive.h"
#include "framework/tests/bundles/BundleFixture.h"

namespace {

using engine::testing::Take;

namespace fs = std::filesystem;
using vurn::AssetBundleManager;

// Adds numbered bundles to the scratch folders of BundleTest. A test writes its source folders
// first, then Build() packs them with the manifest, and only then is an AssetBundleManager
// constructed, because HasManifest() already holds right after construction. The static calls work
// on the state of that live manager, and Frame() moves it along.
class AssetBundleManagerTest : public fwtest::BundleTest {
protected:
    // Bundles "b0_b".."b<n-1>_b" with one text asset each; `bigBytes` makes them slow to open.
    void AddNumbered(int count, size_t bigBytes = 0) {
        // The text differs per index, so a test can tell where an asset came from: b0_b holds
        // "text 0", b1_b holds "text 1".
        for (int i = 0; i < count; ++i)
            AddBundle("b" + std::to_string(i) + "_b",
                      {{"thing.txt", "text " + std::to_string(i)}, {"pad.bin", fwtest::Incompressible(bigBytes)}});
    }
    // Must spell names exactly as AddNumbered does: Name(5) is "b5_b". It is static so that
    // lambdas without a capture can call it.
    static std::string Name(int i) { return "b" + std::to_string(i) + "_b"; }
};

TEST_F(AssetBundleManagerTest, SixBundlesOpenFiveAtATimeAndTheSixthTakesTheFirstFreeSlot) {
    AddNumbered(6);
    Build();
    AssetBundleManager manager;
    ASSERT_TRUE(AssetBundleManager::HasManifest());

    // No frame runs inside the loop, so the first five requests fill the slots and b5_b can only
    // wait in the queue.
    for (int i = 0; i < 6; ++i) AssetBundleManager::LoadAssetBundle(Name(i));
    EXPECT_EQ(AssetBundleManager::DownloadingCount(), 5);
    EXPECT_EQ(AssetBundleManager::BundleDownloadQueue(), std::vector<std::string>{Name(5)});

    // The five finish in this frame; the queue is looked at before they are taken.
    Frame();
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(AssetBundleManager::IsAssetBundleLoaded(Name(i))) << i;
    EXPECT_EQ(AssetBundleManager::BundleDownloadQueue().size(), 1u);
    // Here the freed slots are seen and b5_b leaves the queue. It may still be opening, so the
    // next check runs frames until it is open.
    Frame();
    EXPECT_TRUE(AssetBundleManager::BundleDownloadQueue().empty());
    EXPECT_TRUE(FramesUntil([] { return AssetBundleManager::IsAssetBundleLoaded(Name(5)); }));

    // Asking again for an open bundle only counts it.
    AssetBundleManager::LoadAssetBundle(Name(0));
    // One hold comes from the loop and one from the call above. The zero below shows that no
    // second open was started.
    EXPECT_EQ(AssetBundleManager::ReferenceCount(Name(0)), 2);
    EXPECT_EQ(AssetBundleManager::DownloadingCount(), 0);
}

TEST_F(AssetBundleManagerTest, AManifestBundleWhoseManifestIsRawDataLeavesTheManagerWithoutAManifest) {
    // Its index calls raw bytes a manifest: taking them for one crashed start-up.
    fwtest::WriteFile(root / "streaming" / "Linux",
              engine::testing::ZipOf({{".vurnbundle", R"({"format":1,"name":"Linux","assets":[{"name":)"
                                                      R"("AssetBundleManifest","type":"engine::AssetBundleManifest",)"
                                                      R"("file":"m","raw":true}]})"},
                                      {"m", std::string(64, 'x')}}));
    // Must exist before the manager does: no frame runs in this test, so the error is logged
    // during construction.
    engine::testing::LogCapture log;
    AssetBundleManager manager;
    EXPECT_TRUE(AssetBundleManager::IsInitialized());
    EXPECT_FALSE(AssetBundleManager::HasManifest());
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "is raw data, not a engine::AssetBundleManifest"), 1);
}

TEST_F(AssetBundleManagerTest, AnEndedManagerLeavesNoCountsQueueOrOperationsBehind) {
    AddNumbered(6);
    Build();
    {
        // The inner scope ends the manager while it still holds counts and, as one frame does not
        // empty the queue, the waiting name b5_b.
        AssetBundleManager manager;
        for (int i = 0; i < 6; ++i) AssetBundleManager::LoadAssetBundle(Name(i));
        Frame();
        ASSERT_TRUE(AssetBundleManager::IsAssetBundleLoaded(Name(0)));
    }
    // The static calls stay usable with no manager alive and answer as if nothing had ever been
    // requested.
    EXPECT_FALSE(AssetBundleManager::IsInitialized());
    EXPECT_FALSE(AssetBundleManager::HasManifest());
    EXPECT_FALSE(AssetBundleManager::IsAssetBundleLoaded(Name(0)));
    EXPECT_EQ(AssetBundleManager::ReferenceCount(Name(0)), 0);
    EXPECT_EQ(AssetBundleManager::DownloadingCount(), 0);
    EXPECT_TRUE(AssetBundleManager::BundleDownloadQueue().empty());
    EXPECT_EQ(AssetBundleManager::InProgressOperationCount(), 0);
}

TEST_F(AssetBundleManagerTest, AReleasedBundleStaysOpenUntilAFrameInWhichNothingLoads) {
    AddNumbered(1);
    // 64 KiB of data that does not compress needs about 64 steps at the 1024 bytes set below, so
    // this bundle keeps the manager busy for many frames.
    AddBundle("slow_b", {{"pad.bin", fwtest::Incompressible(64 * 1024)}});
    Build();
    AssetBundleManager manager;
    AssetBundleManager::LoadAssetBundle(Name(0));
    ASSERT_TRUE(FramesUntil([] { return AssetBundleManager::IsAssetBundleLoaded(Name(0)); }));

    // Lowered only after b0_b is open, which therefore opened with the fixture's large step.
    // TearDown puts the large step back.
    engine::AssetBundle::SetBytesPerStep(1024);
    AssetBundleManager::LoadAssetBundle("slow_b");
    // The count of b0_b drops to 0, but slow_b is still opening, so the frame below is not idle
    // and closes nothing.
    AssetBundleManager::UnloadAssetBundle(Name(0));
    Frame();
    EXPECT_TRUE(AssetBundleManager::IsAssetBundleLoaded(Name(0)));

    // Asked for again before the idle frame: it is not closed.
    AssetBundleManager::LoadAssetBundle(Name(0));
    ASSERT_TRUE(FramesUntil([] { return AssetBundleManager::IsAssetBundleLoaded("slow_b"); }));
    // Nothing loads any more, so this frame would close a bundle without holders; the renewed hold
    // on b0_b keeps it open.
    Frame();
    EXPECT_TRUE(AssetBundleManager::IsAssetBundleLoaded(Name(0)));

    // Released twice (once more than held): the count goes below zero and the
    // bundle closes in the next idle frame.
    AssetBundleManager::UnloadAssetBundle(Name(0));
    AssetBundleManager::UnloadAssetBundle(Name(0));
    // The count over the whole test runs 1, 0, 1, 0, -1. It is not clamped at zero, so one later
    // load would only bring it back to 0.
    EXPECT_EQ(AssetBundleManager::ReferenceCount(Name(0)), -1);
    Frame();
    EXPECT_FALSE(AssetBundleManager::IsAssetBundleLoaded(Name(0)));
    // Asks the engine as well, since the manager could have dropped its own entry while the bundle
    // stayed open.
    EXPECT_EQ(engine::AssetBundle::FindLoaded(Name(0)), nullptr);
}

TEST_F(AssetBundleManagerTest, AFailedBundleHasAnExactErrorAndDoesNotStartAgainUntilCleared) {
    AddNumbered(1);
    Build();
    AssetBundleManager manager;
    AssetBundleManager::LoadAssetBundle("missing_b");
    ASSERT_TRUE(FramesUntil([] { return AssetBundleManager::HasError("missing_b"); }));
    // The message is compared in full, so this must be the same path string the manager builds; it
    // appears twice in the text.
    const std::string path = BundlePath("missing_b");
    EXPECT_EQ(AssetBundleManager::GetDownloadingErrors().at("missing_b"),
              "Failed downloading bundle missing_b from " + path + ": Failed to load " + path);
    // The lookup gives no bundle, and its status carries the very text stored in the error table,
    // so a caller needs only one of the two.
    auto found = AssetBundleManager::GetLoadedAssetBundle("missing_b");
    EXPECT_EQ(found.value, nullptr);
    EXPECT_EQ(found.status.message, AssetBundleManager::GetDownloadingErrors().at("missing_b"));

    // While the error is recorded a new request takes no slot. After the clear below, the same
    // call takes one at once, before any frame.
    AssetBundleManager::LoadAssetBundle("missing_b");
    EXPECT_EQ(AssetBundleManager::DownloadingCount(), 0);
    AssetBundleManager::ClearErrorForBundle("missing_b");
    AssetBundleManager::LoadAssetBundle("missing_b");
    EXPECT_EQ(AssetBundleManager::DownloadingCount(), 1);
}

TEST_F(AssetBundleManagerTest, HasErrorFollowsRecordedDependencies) {
    AddBundle("dep_b", {{"d.txt", "dependency"}});
    AddBundle("main_b", {{"m.txt", "main"}}, {"dep_b"});
    Build();
    // Removed after packing, so the manifest still names dep_b as a dependency of main_b while its
    // file is gone.
    fs::remove(BundlePath("dep_b"));
    AssetBundleManager manager;

    AssetBundleManager::LoadAssetBundle("main_b");
    ASSERT_TRUE(FramesUntil([] { return AssetBundleManager::HasError("dep_b"); }));
    // main_b itself did open, and IsAssetBundleLoaded looks at nothing else. HasError and
    // GetLoadedAssetBundle also take the dependencies into account, so both report the failure of
    // dep_b.
    EXPECT_TRUE(AssetBundleManager::IsAssetBundleLoaded("main_b"));
    EXPECT_TRUE(AssetBundleManager::HasError("main_b"));
    EXPECT_FALSE(AssetBundleManager::HasError(""));
    auto found = AssetBundleManager::GetLoadedAssetBundle("main_b");
    EXPECT_EQ(found.value, nullptr);
    EXPECT_EQ(found.status.message, AssetBundleManager::GetDownloadingErrors().at("dep_b"));

    AssetBundleManager::UnloadAssetBundle("main_b");
    // Giving up the only hold on main_b ends the link to the failure of dep_b at once, with no
    // frame in between.
    EXPECT_FALSE(AssetBundleManager::HasError("main_b"));
}

TEST_F(AssetBundleManagerTest, DependenciesStayCountedWhileAnyHolderOfTheBundleRemains) {
    AddBundle("dep_b", {{"d.txt", "dependency"}});
    AddBundle("main_b", {{"m.txt", "main"}}, {"dep_b"});
    Build();
    AssetBundleManager manager;
    AssetBundleManager::LoadAssetBundle("main_b");
    AssetBundleManager::LoadAssetBundle("main_b");
    // Each load of main_b also counts dep_b, not just the first one. The releases below must
    // therefore match the loads one for one: 2, 1, 0.
    EXPECT_EQ(AssetBundleManager::ReferenceCount("dep_b"), 2);
    ASSERT_TRUE(FramesUntil([] { return AssetBundleManager::IsAssetBundleLoaded("dep_b"); }));

    AssetBundleManager::UnloadAssetBundle("main_b");
    EXPECT_EQ(AssetBundleManager::ReferenceCount("dep_b"), 1);
    AssetBundleManager::UnloadAssetBundle("main_b");
    EXPECT_EQ(AssetBundleManager::ReferenceCount("dep_b"), 0);
    // Both bundles are now without holders and nothing is loading, so a single frame closes the
    // pair.
    Frame();
    EXPECT_FALSE(AssetBundleManager::IsAssetBundleLoaded("dep_b"));
    EXPECT_FALSE(AssetBundleManager::IsAssetBundleLoaded("main_b"));
}

TEST_F(AssetBundleManagerTest, AQueuedBundleThatFailedLeavesTheQueueAndTheNextOneStarts) {
    // At 256 bytes a step this small bundle is open after a few steps, while the four larger ones
    // need more than 1024 steps each. So exactly one slot frees early and the others stay taken.
    AddBundle("b0_b", {{"pad.bin", fwtest::Incompressible(512)}});
    for (int i = 1; i < 5; ++i)
        AddBundle(Name(i), {{"pad.bin", fwtest::Incompressible(256 * 1024 + static_cast<size_t>(i))}});
    AddBundle("next_b", {{"n.txt", "next"}});
    Build();
    AssetBundleManager manager;
    engine::AssetBundle::SetBytesPerStep(256);
    for (int i = 0; i < 5; ++i) AssetBundleManager::LoadAssetBundle(Name(i));
    AssetBundleManager::LoadAssetBundle("missing_b");
    AssetBundleManager::LoadAssetBundle("next_b");
    // The order matters: missing_b stands in front, so next_b can only start once the queue gets
    // past it.
    ASSERT_EQ(AssetBundleManager::BundleDownloadQueue(), (std::vector<std::string>{"missing_b", "next_b"}));

    // A slot frees and a direct request takes it while the name is still queued.
    ASSERT_TRUE(FramesUntil([] { return AssetBundleManager::DownloadingCount() < 5; }));
    // The frame that freed the slot had looked at the queue beforehand, so missing_b is still
    // listed there. It is now both queued and being opened, and its failure must not leave the
    // queued name stuck.
    AssetBundleManager::LoadAssetBundle("missing_b");
    ASSERT_TRUE(FramesUntil([] { return AssetBundleManager::HasError("missing_b"); }));
    Frame();
    // An empty queue means that missing_b was dropped and next_b was taken.
    EXPECT_TRUE(AssetBundleManager::BundleDownloadQueue().empty());
    EXPECT_FALSE(AssetBundleManager::HasError("next_b"));
    // Either next_b has made progress, or it holds the fifth slot next to b1_b to b4_b. Both prove
    // that it started, however far it has got.
    EXPECT_TRUE(AssetBundleManager::AssetBundleDownloadProgress("next_b") > 0.0f ||
                AssetBundleManager::DownloadingCount() == 5);
}

TEST_F(AssetBundleManagerTest, AnAssetLoadOnAFailedBundleLeavesTheUpdateListSoIdleClosingGoesOn) {
    AddNumbered(1);
    Build();
    AssetBundleManager manager;
    AssetBundleManager::LoadAssetBundle(Name(0));
    ASSERT_TRUE(FramesUntil([] { return AssetBundleManager::IsAssetBundleLoaded(Name(0)); }));
    // Leaves b0_b open with a count of 0, so it shows below whether the manager became idle.
    AssetBundleManager::UnloadAssetBundle(Name(0));

    auto operation = AssetBundleManager::LoadAssetAsync("missing_b", "thing", engine::TypeRegistry::Of<engine::TextAsset>());
    ASSERT_TRUE(FramesUntil([&] { return operation->hasBundleError; }));
    // The error is noticed in one frame; this further one lets the manager run with the operation
    // off its list and close b0_b.
    Frame();
    // A failed operation counts as done too, so code that waits on IsDone() does not wait forever
    // and has to look at the error itself.
    EXPECT_TRUE(operation->IsDone());
    EXPECT_EQ(AssetBundleManager::InProgressOperationCount(), 0);
    EXPECT_FALSE(AssetBundleManager::IsAssetBundleLoaded(Name(0)));
}

TEST_F(AssetBundleManagerTest, AnAssetLoadsOutOfItsBundleAndProgressIsReported) {
    AddNumbered(1);
    Build();
    AssetBundleManager manager;
    EXPECT_EQ(AssetBundleManager::AssetBundleDownloadProgress(Name(0)), 0.0f);
    // No LoadAssetBundle call comes first: the asset request opens the bundle itself. The asset is
    // named without the extension of thing.txt.
    auto operation = AssetBundleManager::LoadAssetAsync(Name(0), "thing", engine::TypeRegistry::Of<engine::TextAsset>());
    ASSERT_TRUE(FramesUntil([&] { return operation->IsDone(); }));
    // GetAsset() returns a base type, so the cast gives null both for a missing asset and for one
    // of another type.
    auto* text = dynamic_cast<engine::TextAsset*>(operation->GetAsset());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetText(), "text 0");
    EXPECT_EQ(AssetBundleManager::AssetBundleDownloadProgress(Name(0)), 1.0f);
}

TEST_F(AssetBundleManagerTest, AnOpenThatTakesTooLongIsAskedForAgainAndFindsTheBundleOnceOpen) {
    AddBundle("slow_b", {{"pad.bin", fwtest::Incompressible(64 * 1024)}});
    Build();
    AssetBundleManager manager;
    engine::AssetBundle::SetBytesPerStep(1024);
    AssetBundleManager::LoadAssetBundle("slow_b");
    // One frame at 1024 bytes a step leaves the 64 KiB bundle far from open, so it is still in
    // progress when the clock jumps.
    Frame();
    // Moves the fake clock 11 seconds in a single frame, so the open looks overdue without any
    // real waiting.
    Frame(11.0f);
    ASSERT_TRUE(FramesUntil([] { return AssetBundleManager::IsAssetBundleLoaded("slow_b"); }));
    EXPECT_FALSE(AssetBundleManager::HasError("slow_b"));
}

TEST_F(AssetBundleManagerTest, ReloadAllClosesEverythingAndForgetsErrorsAndTheQueue) {
    AddNumbered(6);
    Build();
    AssetBundleManager manager;
    // Fails first, which frees its slot again. The six loads below then fill all five slots and
    // leave one name queued, so the reload has an error, a queue and open bundles to deal with.
    AssetBundleManager::LoadAssetBundle("missing_b");
    ASSERT_TRUE(FramesUntil([] { return AssetBundleManager::HasError("missing_b"); }));
    for (int i = 0; i < 6; ++i) AssetBundleManager::LoadAssetBundle(Name(i));
    Frame();
    ASSERT_EQ(AssetBundleManager::BundleDownloadQueue().size(), 1u);

    AssetBundleManager::ReloadAllAssetBundles();
    // No frame runs after the reload, so closing happens within the call and does not wait for an
    // idle frame.
    EXPECT_FALSE(AssetBundleManager::IsAssetBundleLoaded(Name(0)));
    EXPECT_EQ(engine::AssetBundle::FindLoaded(Name(0)), nullptr);
    EXPECT_TRUE(AssetBundleManager::GetDownloadingErrors().empty());
    EXPECT_TRUE(AssetBundleManager::BundleDownloadQueue().empty());
    // The hold survives the reload: b0_b is closed but still counted once.
    EXPECT_EQ(AssetBundleManager::ReferenceCount(Name(0)), 1);
}

// ---- External bundles ----

using LoopbackServer = engine::testing::LoopbackBundleServer;

// Runs the manager through an AssetBundleSystem with one external bundle. SetUpExternal needs the
// server's address, so a test starts its server first and calls it before using Reference().
class ExternalBundleTest : public AssetBundleManagerTest {
protected:
    // Packs "tour/music/song_b" aside (not into the streaming folder) and lists
    // it as external with its real hash.
    void SetUpExternal(const std::string& baseURL, const std::string& overrideURL = "") {
        AddNumbered(1);
        Build();
        fs::path aside = root / "aside";
        std::string error;
        engine::Hash128 hash;
        fwtest::WriteFile(root / "external" / "song.txt", "la la");
        ASSERT_TRUE(Take(engine::PackBundle((root / "external").string(), bundleName, (aside / "song").string()), hash, error))
            << error;
        // Keeps the exact packed bytes, which the tests put behind the server or straight into the
        // cache. They match the hash listed below.
        bundleBytes = fwtest::ReadFileBytes(aside / "song");
        settings = engine::CreateAsset<vurn::AssetBundleSystemSettings>();
        settings->externalURL = baseURL;
        vurn::ExternalAssetBundleReference reference;
        reference.bundleName = bundleName;
        reference.hashString = hash.ToString();
        reference.overrideURL = overrideURL;
        settings->externalAssetBundleReferences.push_back(reference);
        // Created only after Build(), so that the manifest is already in the streaming folder.
        // Init gets a raw pointer, so the settings must outlive the system.
        system.emplace();
        system->Init(settings.get());
        vurn::testing::RecordingAnalyticsFront::SetInstance(analytics);
    }
    void TearDown() override {
        // The order matters: the system goes first because it was given a pointer to the settings,
        // then the static pointer is cleared, and only then are the settings destroyed. The base
        // class comes last, as it closes bundles and drops the scratch folders.
        system.reset();
        vurn::AssetBundleSystem::systemSettings = nullptr;
        settings.reset();
        AssetBundleManagerTest::TearDown();
    }
    std::vector<std::string> Results() const {
        std::vector<std::string> results;
        // Checks the name and stage of each event on the way and returns only the results in
        // recorded order, so callers can compare a plain list such as START, SUCCESS.
        for (const auto& event : analytics->recordedEvents) {
            EXPECT_EQ(event.eventName, "track_request");
            EXPECT_EQ(event.stage, bundleName);
            results.push_back(event.result);
        }
        return results;
    }
    // Returns the entry inside the settings, not a copy, because one test compares its address. It
    // needs SetUpExternal to have run, as there is no entry 0 before.
    vurn::ExternalAssetBundleReference& Reference() { return settings->externalAssetBundleReferences[0]; }

    const std::string bundleName = "tour/music/song_b";
    std::string bundleBytes;
    std::unique_ptr<vurn::AssetBundleSystemSettings> settings;
    std::optional<vurn::AssetBundleSystem> system;
    std::shared_ptr<vurn::testing::RecordingAnalyticsFront> analytics = std::make_shared<vurn::testing::RecordingAnalyticsFront>();
};

TEST_F(ExternalBundleTest, AMusicBundleDownloadReportsStartAndSuccess) {
    LoopbackServer server;
    SetUpExternal(server.Base());
    // The key is the bundle name, an underscore and the hash, so a request for any other hash
    // would not find this body.
    server.bodies["tour/music/song_b_" + Reference().hash().ToString()] = bundleBytes;
    EXPECT_FALSE(AssetBundleManager::IsAssetBundleDownloaded(bundleName));

    engine::testing::LogCapture log;
    AssetBundleManager::RequestAssetBundleDownload(bundleName, false);
    EXPECT_EQ(AssetBundleManager::DownloadingCount(), 1);
    // The transfer runs in real time while frames pass quickly, so the limit is raised from the
    // default 2000 frames to 20000.
    ASSERT_TRUE(FramesUntil([&] { return AssetBundleManager::DownloadingCount() == 0; }, 20000));
    EXPECT_EQ(server.requests.load(), 1);
    EXPECT_EQ(Results(), (std::vector<std::string>{"START", "SUCCESS"}));
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "logTrackRequest - tour/music/song_b SUCCESS"), 1);
    // Fetched for later, so closed again as soon as the manager is idle.
    EXPECT_FALSE(AssetBundleManager::HasError(bundleName));
    EXPECT_FALSE(AssetBundleManager::IsAssetBundleLoaded(bundleName));
    // Closing does not remove the cached file, so the answer changed from false before the request
    // to true here.
    EXPECT_TRUE(AssetBundleManager::IsAssetBundleDownloaded(bundleName));
}

TEST_F(ExternalBundleTest, AnExternalBundleCachedForItsHashNeedsNoRequest) {
    LoopbackServer server;
    SetUpExternal(server.Base());
    // Puts the file where the cache looks for this path and hash. The server gets no body, so a
    // request would be both counted and unsuccessful.
    fwtest::WriteFile(engine::Caching::CachedFilePath(Reference().PathAtURL(), Reference().hash()), bundleBytes);

    EXPECT_TRUE(AssetBundleManager::IsAssetBundleDownloaded(bundleName));
    AssetBundleManager::RequestAssetBundleDownload(bundleName, false);
    AssetBundleManager::ExternalReferenceSet required;
    AssetBundleManager::AddRequiredExternalReferences(bundleName, required, true);
    AssetBundleManager::AddRequiredExternalReferences(Name(0), required, true);
    // A cached bundle is still listed as required, while b0_b is not external and adds nothing.
    // The set holds pointers, so the entry must be the very one in the settings.
    EXPECT_EQ(required, AssetBundleManager::ExternalReferenceSet{&Reference()});
    EXPECT_EQ(AssetBundleManager::DownloadingCount(), 0);

    // Opened anyway: served from the cache, and no START or SUCCESS is reported.
    AssetBundleManager::LoadAssetBundle(bundleName);
    ASSERT_TRUE(FramesUntil([&] { return AssetBundleManager::IsAssetBundleLoaded(bundleName); }, 20000));
    EXPECT_EQ(server.requests.load(), 0);
    EXPECT_TRUE(Results().empty());
}

TEST_F(ExternalBundleTest, ContentThatDoesNotMatchItsHashFailsAndReportsFailed) {
    LoopbackServer server;
    SetUpExternal(server.Base());
    // The address still carries the real hash, but eight extra bytes change the content behind it.
    server.bodies["tour/music/song_b_" + Reference().hash().ToString()] = bundleBytes + "tampered";

    AssetBundleManager::LoadAssetBundle(bundleName);
    ASSERT_TRUE(FramesUntil([&] { return AssetBundleManager::HasError(bundleName); }, 20000));
    const std::string url = server.Base() + Reference().PathAtURL();
    // rfind with position 0 returns 0 only if the message starts with this text, which leaves the
    // reason at its end open.
    EXPECT_EQ(AssetBundleManager::GetDownloadingErrors().at(bundleName).rfind(
                  "Failed downloading bundle " + bundleName + " from " + url + ": ", 0),
              0u);
    EXPECT_EQ(Results(), (std::vector<std::string>{"START", "FAILED"}));
    // A rejected download must not stay in the cache, where a later load would take it as the
    // bundle for this hash.
    EXPECT_FALSE(fs::exists(engine::Caching::CachedFilePath(Reference().PathAtURL(), Reference().hash())));
}

TEST_F(ExternalBundleTest, APlainHttpAddressOfAnotherHostIsRefusedAndTheOverrideAddressIsUsed) {
    // The two addresses name different hosts, so the URL in the error shows which one was used.
    SetUpExternal("https://unused.invalid/", "http://example.com/");
    const std::string url = "http://example.com/" + Reference().PathAtURL();
    EXPECT_EQ(vurn::AssetBundleSystem::HandleGetURLForExternalAssetBundleReference(Reference()), url);

    AssetBundleManager::LoadAssetBundle(bundleName);
    ASSERT_TRUE(FramesUntil([&] { return AssetBundleManager::HasError(bundleName); }, 20000));
    EXPECT_EQ(AssetBundleManager::GetDownloadingErrors().at(bundleName).rfind(
                  "Failed downloading bundle " + bundleName + " from " + url + ": ", 0),
              0u);
    // Even a refused address is reported as started before it is reported as failed.
    EXPECT_EQ(Results(), (std::vector<std::string>{"START", "FAILED"}));
}

TEST_F(AssetBundleManagerTest, TheDiagnosticLogsPrintNothing) {
    AddNumbered(1);
    Build();
    AssetBundleManager manager;
    AssetBundleManager::LoadAssetBundle(Name(0));
    // Starts after the load request, so only the diagnostic calls below can add messages.
    engine::testing::LogCapture log;
    for (auto mode : {AssetBundleManager::LogMode::All, AssetBundleManager::LogMode::JustErrors})
        AssetBundleManager::Log(mode, "text");
    AssetBundleManager::LogLoadingAndQueuedBundles();
    AssetBundleManager::LogAllCurrentlyLoadedBundles();
    AssetBundleManager::LogAnyBundleDiscrepancies();
    EXPECT_TRUE(log.Messages().empty());
}

} // namespace
