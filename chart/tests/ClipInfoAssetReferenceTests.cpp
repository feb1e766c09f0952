// Tests of the clip info reference: the last holder lets the clip's audio go.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "chart/ClipInfoAssetReference.h"
#include "framework/tests/bundles/BundleFixture.h"

namespace {

class ClipInfoAssetReferenceTest : public fwtest::BundleTest {
protected:
    // The base class is set up before the bundle is added, and the manager is created last, once
    // the bundle has been built.
    void SetUp() override {
        BundleTest::SetUp();
        AddBundle("clips_b", {{"Song.json", R"({"type":"vurn::ClipInfo","name":"Song","data":{)"
                                            R"("clipAssetReference":{"bundle":"music_b","assetName":"song","m_guid":""}}})"}});
        Build();
        manager.emplace();
    }
    // Optional so that the manager's construction can wait until SetUp has built the bundle.
    std::optional<vurn::AssetBundleManager> manager;
};

TEST_F(ClipInfoAssetReferenceTest, TheLastHolderLetsTheClipsAudioGo) {
    vurn::ClipInfoAssetReference first("clips_b", "Song");
    vurn::ClipInfoAssetReference second("clips_b", "Song");
    ASSERT_TRUE(FramesUntil([&] {
        // Stored first so that the second reference is asked in every frame too; a plain && would
        // skip it while the first is still loading.
        bool done = first.isDoneLoading();
        return second.isDoneLoading() && done;
    }));
    ASSERT_EQ(first.assetLoadState(), vurn::AssetReference<>::AssetLoadState::Loaded) << first.ToString();
    vurn::ClipInfo* clipInfo = first.asset();
    ASSERT_NE(clipInfo, nullptr);
    ASSERT_NE(clipInfo->clipAssetReference, nullptr);
    // A shared copy keeps the audio reference alive after the clip is let go, so its state can
    // still be read below.
    std::shared_ptr<vurn::AudioClipAssetReference> audio = clipInfo->clipAssetReference;
    // Set by hand as a marker: it has to survive the first Unload and be cleared by the second.
    audio->loadedClipLength = 90.0f;

    first.Unload();
    EXPECT_EQ(audio->loadedClipLength, 90.0f);  // still held
    second.Unload();
    EXPECT_FALSE(audio->loadedClipLength.has_value());
}

}  // namespace
