#pragma once
// Shared by the bundle and asset-reference tests: bundles packed from small
// folders into a scratch streaming-assets folder, a scratch persistent-data
// folder (download cache), a fake clock and a frame step that drives the
// engine's bundle operations and the manager.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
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
#include "framework/assets/AssetReference.h"
#include "framework/bundles/AssetBundleManager.h"
#include "framework/bundles/VurnTGA.h"

namespace fwtest {

namespace fs = std::filesystem;

class EnvOverride {
public:
    EnvOverride(const char* name, const std::string& value) : name(name) {
        if (const char* old = std::getenv(name)) previous = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~EnvOverride() {
        if (previous) ::setenv(name, previous->c_str(), 1);
        else ::unsetenv(name);
    }

private:
    const char* name;
    std::optional<std::string> previous;
};

inline void WriteFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline std::string ReadFileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Bytes that do not compress, to make a bundle slow to open in small steps.
inline std::string Incompressible(size_t size) {
    std::string bytes(size, '\0');
    unsigned state = 7;
    for (auto& b : bytes) {
        state = state * 1103515245u + 12345u;
        b = static_cast<char>(state >> 16);
    }
    return bytes;
}

// Boots a virtual-clock engine (for the real-time budget), points the
// streaming-assets and persistent-data folders at scratch folders and
// installs a fake unscaled clock.
class BundleTest : public engine::testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root = fs::path(::testing::TempDir()) / ("fw_" + std::string(info->test_suite_name()) + "_" + info->name());
        fs::remove_all(root);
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
        vurn::VurnTGA::SetInstance(nullptr);
        vurn::Time::SetCurrentImplementationForTests(nullptr);
        engine::AssetBundle::SetBytesPerStep(4 * 1024 * 1024);
        persistent.reset();
        streaming.reset();
        fs::remove_all(root);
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
        ASSERT_TRUE(engine::BuildBundles((root / "src").string(), (root / "streaming").string(), "Linux", built, error))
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
    std::optional<EnvOverride> streaming;
    std::optional<EnvOverride> persistent;
};

} // namespace fwtest
