// Tests of the fallback album art: the global references' authored sprite for a track without its own.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "chart/metadata/MetadataHandle.h"
#include "engine/ProcessInstance.h"
#include "engine/content/AssetCodec.h"
#include "engine/content/Sprite.h"
#include "engine/platform/FileSystem.h"
#include "framework/bundles/AssetBundleManager.h"
#include "framework/bundles/AssetReferenceMappings.h"
#include "framework/game/GlobalReferences.h"
#include "framework/tests/bundles/BundleFixture.h"
#include "ui/disc/FallbackAlbumArt.h"

namespace vurn {
namespace {

// The album-art bundle as it stands in the repository (tests run from ui/), packed.
class FallbackAlbumArtTest : public fwtest::BundleTest {
protected:
    void SetUp() override {
        BundleTest::SetUp();
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator("../assets/common/art_b")) {
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            files[entry.path().filename().string()] = bytes.str();
        }
        AddBundle("common/art_b", files);
        Build();
        manager.emplace();
        AssetReferenceMappings::InitialiseFrom(nullptr);
        GlobalReferencesFallbackAlbumArt::InstallServices();
    }
    void TearDown() override {
        engine::ProcessInstance<GlobalReferences>::Clear();
        engine::ProcessInstance<IFallbackAlbumArt>::Clear();
        references.reset();
        manager.reset();
        BundleTest::TearDown();
    }
    std::unique_ptr<GlobalReferences> references;
    std::optional<AssetBundleManager> manager;
};

TEST_F(FallbackAlbumArtTest, ATrackWithoutArtShowsTheAuthoredFallbackOnceItLoads) {
    // None and no fault before the global references are there.
    EXPECT_EQ(MetadataHandleHelpers::GetAlbumArt(nullptr), nullptr);

    auto text = engine::FileSystem::ReadAllText("../assets/tour/settings_b/Global References.json");
    ASSERT_TRUE(text);
    auto read = engine::ReadAssetJson<GlobalReferences>(text.value);
    ASSERT_TRUE(read) << read.status.message;
    references = std::move(read.value);
    GlobalReferences::SetInstance(references.get());

    engine::Sprite* art = nullptr;
    // The image is decoded on a worker: give it real time between frames.
    ASSERT_TRUE(FramesUntil([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return (art = MetadataHandleHelpers::GetAlbumArt(nullptr)) != nullptr;
    })) << "load state " << static_cast<int>(references->fallbackAlbumArt.assetLoadState());
    ASSERT_NE(art->texture.Get(), nullptr);
    EXPECT_EQ(art->texture->width(), 128);
    EXPECT_EQ(art->texture->height(), 128);
}

} // namespace
} // namespace vurn
