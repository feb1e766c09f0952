#pragma once
// Shared by the bundle and asset-reference tests: bundles packed from small
// folders into a scratch streaming-assets folder, a scratch persistent-data
// folder (download cache), a fake clock and a frame step that drives the
// engine's bundle operations and the manager.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/time/FakeTime.h"
#include "core/time/Time.h"
#include "engine/bundles/AssetBundle.h"
#include "engine/bundles/BundleBuilder.h"
#include "engine/bundles/BundleOperation.h"
#include "engine/content/Resources.h"
#include "engine/testing/SceneTest.h"
#include "engine/testing/TestFiles.h"
#include "framework/assets/AssetReference.h"
#include "framework/bundles/AssetBundleManager.h"
#include "framework/tests/bundles/RecordingAnalyticsFront.h"
#include "engine/testing/Results.h"

namespace fwtest {

using engine::testing::Take;

namespace fs = std::filesystem;

using engine::testing::Incompressible;
using engine::testing::WriteFile;

inline std::string ReadFileBytes(const fs::path& path) { return engine::testing::ReadFile(path); }

// Boots a virtual-clock engine (for the real-time budget), points the
// streaming-assets and persistent-data folders at scratch folders and
// installs a fake unscaled clock.
class BundleTest : public engine::testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        scratch.emplace("fw");
        root = scratch->path;
        fs::create_directories(root / "src");
        fs::create_directories(root / "streaming");
        fs::create_directories(root / "persistent");
        streaming.emplace("VURN_STREAMING_ASSETS", (root / "streaming").string());
        persistent.emplace("VURN_PERSISTENT_DATA", (root / "persistent").string());
        vurn::Time::SetCurrentImplementationForTests(&clock);
        engine::AssetBundle::SetBytesPerStep(4 * 1024 * 1024);
        vurn::AssetBundleManager::FindExternalAssetBundleReferenceFunction = nullptr;
        vurn::AssetBundleManager::GetURLForExternalAssetBundleReferenceFunction = nullptr;
        vurn::AssetReference<>::Initialise();
        vurn::AssetReference<>::LoadsSinceFrameStart = 0;
        vurn::AssetReference<>::LastFrameStartTime = -3.4028235e38f;
    }

    void TearDown() override {
        for (int i = 0; i < 10000 && engine::BundleOperation::PendingCount() > 0; ++i)
            engine::BundleOperation::UpdateAll();
        for (engine::AssetBundle* bundle : engine::AssetBundle::GetAllLoadedAssetBundles()) bundle->Unload(true);
        vurn::AssetBundleManager::FindExternalAssetBundleReferenceFunction = nullptr;
        vurn::AssetBundleManager::GetURLForExternalAssetBundleReferenceFunction = nullptr;
        vurn::AssetReference<>::Initialise();
        vurn::testing::RecordingAnalyticsFront::SetInstance(nullptr);
        vurn::Time::SetCurrentImplementationForTests(nullptr);
        engine::AssetBundle::SetBytesPerStep(4 * 1024 * 1024);
        persistent.reset();
        streaming.reset();
        scratch.reset();
        SceneTest::TearDown();
    }

    // A bundle folder "<name>" (a "_b" path below the source root) with files.
    void AddBundle(const std::string& name, const std::map<std::string, std::string>& files,
                   const std::vector<std::string>& dependencies = {}) {
        for (const auto& [file, bytes] : files) WriteFile(root / "src" / name / file, bytes);
        if (!dependencies.empty()) {
            std::string list;
            for (const auto& dependency : dependencies) list += (list.empty() ? "\"" : ",\"") + dependency + "\"";
            WriteFile(root / "src" / name / "bundle.json", "{\"dependencies\":[" + list + "]}");
        }
    }

    // Packs every added bundle and the manifest into the streaming folder.
    void Build() {
        std::vector<engine::PackedBundle> built;
        std::string error;
        ASSERT_TRUE(Take(engine::BuildBundles((root / "src").string(), (root / "streaming").string(), "Linux"), built, error))
            << error;
        packed = built;
    }

    std::string BundlePath(const std::string& name) const { return (root / "streaming" / name).string(); }

    // One frame of bundle work: the engine's operations, then the manager.
    void Frame(float seconds = 1.0f / 60.0f) {
        clock.Advance(seconds);
        vurn::AssetReference<>::OnUpdateStarted();
        engine::BundleOperation::UpdateAll();
        vurn::AssetBundleManager::Update();
    }
    template <class Done>
    bool FramesUntil(Done done, int maxFrames = 2000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }

    fs::path root;
    vurn::FakeTime clock;
    std::vector<engine::PackedBundle> packed;
    std::optional<engine::testing::ScratchFolder> scratch;
    std::optional<engine::testing::ScopedEnv> streaming;
    std::optional<engine::testing::ScopedEnv> persistent;
};

} // namespace fwtest
