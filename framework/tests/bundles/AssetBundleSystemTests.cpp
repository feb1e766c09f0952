// Tests of the bundle system: bundle naming, external bundles and content from bundles.
#include <gtest/gtest.h>

#include "engine/bundles/AssetBundle.h"
#include "engine/bundles/BundleOperation.h"
#include "framework/bundles/AssetBundleSystem.h"
#include "framework/bundles/Utility.h"
#include "framework/tests/bundles/BundleFixture.h"

namespace {

using vurn::AssetBundleSystem;

TEST(AssetBundleNaming, BundleOfAnAssetDirectory) {
    struct Case {
        const char* directory;
        const char* bundle;
    };
    // The path below Assets/AssetBundles is lower-cased and gets "_b"; the root itself gives
    // common_b. A folder such as _Old ends the name early, so its content belongs to the parent's
    // bundle, while a folder named exactly _ref gives no bundle at all. x_ref is an ordinary
    // folder, and backslashes separate like slashes.
    const Case cases[] = {
        {"Assets/AssetBundles", "common_b"},
        {"Assets/AssetBundles/Tour/Settings", "tour/settings_b"},
        {"Assets/AssetBundles/Tour/Settings/_Old", "tour/settings_b"},
        {"Assets\\AssetBundles\\Tour\\Scenes", "tour/scenes_b"},
        {"Assets/AssetBundles/_Old", "common_b"},
        {"Assets/AssetBundles/tour/x_ref/y", "tour/x_ref/y_b"},
        {"Assets/AssetBundles/tour/_ref/y", ""},
        {"Assets/AssetBundles/tour/_ref", ""},
        {"Assets/Other/Thing", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AssetBundleSystem::GetAssetBundleFromAssetDirectoryOrEmpty(c.directory), c.bundle) << c.directory;
    // The file name is dropped first and the directory rule then applies. A bare file name has no
    // directory and so no bundle.
    EXPECT_EQ(AssetBundleSystem::GetAssetBundleFromAssetPath("Assets/AssetBundles/Tour/Settings/_Old/x.asset"),
              "tour/settings_b");
    EXPECT_EQ(AssetBundleSystem::GetAssetBundleFromAssetPath("x.asset"), "");
}

TEST(AssetBundleNaming, CategoriesAndLabels) {
    struct Case {
        const char* path;
        const char* category;
        const char* label;
    };
    // The category is the first part below Assets/AssetBundles in lower case, and the label adds
    // "_bl". For a file directly in that folder the file name is this part and gains "_b".
    // Elsewhere below Assets the extension decides, whatever its case: thing.PNG is unassigned,
    // thing.txt has no category.
    const Case cases[] = {
        {"", "", ""},
        {"Assets/AssetBundles/Tour/Settings/a.asset", "tour", "tour_bl"},
        {"Assets/AssetBundles/x.asset", "x.asset_b", "x.asset_b_bl"},
        {"Assets/Loose/thing.PNG", "unassigned", "unassigned_bl"},
        {"Assets/Loose/thing.txt", "", ""},
        {"Other/thing.png", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AssetBundleSystem::GetCategoryForAssetPath(c.path), c.category) << c.path;
        EXPECT_EQ(AssetBundleSystem::GetCategoryLabelForAssetPath(c.path), c.label) << c.path;
    }
    EXPECT_TRUE(AssetBundleSystem::IsCategoryLabel("tour_bl"));
    EXPECT_FALSE(AssetBundleSystem::IsCategoryLabel("tour_b"));
    EXPECT_TRUE(AssetBundleSystem::CanBeCategorised("a/b.ASSET"));
}

TEST(AssetBundleNaming, PathsAndPlatformNames) {
    // Drops a trailing "_b" if there is one. This does not undo the naming fully, as the capitals
    // in Tour/Settings are already lost.
    EXPECT_EQ(AssetBundleSystem::GetPathFromAssetBundle("tour/settings_b"), "Assets/AssetBundles/tour/settings");
    EXPECT_EQ(AssetBundleSystem::GetPathFromAssetBundle("tour/settings"), "Assets/AssetBundles/tour/settings");
    EXPECT_EQ(AssetBundleSystem::GetPathFromAssetBundle(""), "");
    EXPECT_EQ(AssetBundleSystem::GetBundleNameForPlatformName("Android"), "platform/android/assetbundle_b");
    EXPECT_EQ(AssetBundleSystem::GetValidBundlePaths("Linux"),
              (std::array<std::string, 3>{"common/", "platform/linux/", "tour/"}));
    // Holds only when the tests run on Linux. The line below passes its platform explicitly and
    // shows that the bundle name can differ from the enum's name.
    EXPECT_EQ(vurn::Utility::GetPlatformName(), "Linux");
    EXPECT_EQ(vurn::Utility::GetPlatformForAssetBundles(engine::RuntimePlatform::IPhonePlayer), "iOS");
}

class AssetBundleSystemTest : public fwtest::BundleTest {
protected:
    void TearDown() override {
        // The static pointer outlives the test, while the settings it refers to are a local of the
        // test body.
        AssetBundleSystem::systemSettings = nullptr;
        BundleTest::TearDown();
    }
};

TEST_F(AssetBundleSystemTest, ExternalBundlesAreFoundInTheSettingsAndMissingSettingsMakeNoneExternal) {
    Build();
    AssetBundleSystem system;
    EXPECT_TRUE(system.BlockSubsequentSystemsFromInitialising());
    auto settings = engine::CreateAsset<vurn::AssetBundleSystemSettings>();
    settings->externalURL = "https://example.invalid/";
    // Sized before any address is taken, since growing the vector later could move the entries
    // that the checks below point at.
    settings->externalAssetBundleReferences.resize(2);
    settings->externalAssetBundleReferences[0].bundleName = "tour/music/a_b";
    settings->externalAssetBundleReferences[0].hashString = "000102030405060708090a0b0c0d0e0f";
    // Both entries share one name, and the lookup has to return the first, which is the one with a
    // hash.
    settings->externalAssetBundleReferences[1].bundleName = "tour/music/a_b";
    system.Init(settings.get());
    // Until this call the system holds back the systems after it; Init and this call together end
    // that.
    system.SetHasAppliedSettings(true);
    EXPECT_TRUE(system.IsInitialized());
    EXPECT_FALSE(system.BlockSubsequentSystemsFromInitialising());

    auto* found = vurn::AssetBundleManager::GetExternalReferences("tour/music/a_b");
    EXPECT_EQ(found, &settings->externalAssetBundleReferences[0]);
    EXPECT_EQ(vurn::AssetBundleManager::GetExternalReferences("tour/music/b_b"), nullptr);
    // The address is built from externalURL, the platform, the bundle name, an underscore and the
    // hash. The entry has no overrideURL, so the shared one is used.
    EXPECT_EQ(AssetBundleSystem::HandleGetURLForExternalAssetBundleReference(*found),
              "https://example.invalid/Linux/tour/music/a_b_000102030405060708090a0b0c0d0e0f");

    system.Init(nullptr);
    EXPECT_EQ(vurn::AssetBundleManager::GetExternalReferences("tour/music/a_b"), nullptr);
    // Without settings the bundle is not external, so there is nothing to download and the answer
    // is true.
    EXPECT_TRUE(vurn::AssetBundleManager::IsAssetBundleDownloaded("tour/music/a_b"));
}

// The built-in settings, as the normal build packs them into the streaming-assets folder.
TEST(AssetBundleSystemContent, TheSettingsLoadFromThePlatformBundle) {
    {
        AssetBundleSystem system;
        ASSERT_TRUE(vurn::AssetBundleManager::HasManifest());
        std::shared_ptr<vurn::IGameSettingsAssetReference> settingsRef = system.RequiredGameSettingsRef();
        settingsRef->FindAndApplyAssetReference(nullptr);
        vurn::AssetReference<>* reference = settingsRef->GetAssetReference();
        EXPECT_EQ(reference->Bundle(), "platform/linux/assetbundle_b");
        EXPECT_EQ(reference->AssetName(), "Asset Bundle System Settings");
        bool loaded = false;
        // Loading spans several frames: the engine's operations run first, then the system, then
        // the reference tries again. The limit of 1000 frames turns a load that never ends into a
        // failure.
        for (int frame = 0; frame < 1000 && !loaded; ++frame) {
            engine::BundleOperation::UpdateAll();
            system.UpdateInitialising();
            loaded = reference->AttemptLoad();
        }
        ASSERT_TRUE(loaded) << static_cast<int>(reference->assetLoadState());
        system.Init(settingsRef->GetGameSettings());
        system.SetHasAppliedSettings(true);
        EXPECT_TRUE(system.IsInitialized());
        ASSERT_NE(AssetBundleSystem::systemSettings.Get(), nullptr);
        EXPECT_TRUE(AssetBundleSystem::systemSettings->externalURL.starts_with("https://"));
        EXPECT_EQ(AssetBundleSystem::systemSettings->selfReference.Bundle(), "platform/linux/assetbundle_b");
        // Given back while the system is still running, before Shutdown.
        reference->Unload();
        system.Shutdown();
    }
    // This test has no fixture, so it clears the static pointer and the two hooks by hand, and
    // closes what is still open, to keep later tests from seeing them.
    AssetBundleSystem::systemSettings = nullptr;
    vurn::AssetBundleManager::FindExternalAssetBundleReferenceFunction = nullptr;
    vurn::AssetBundleManager::GetURLForExternalAssetBundleReferenceFunction = nullptr;
    for (engine::AssetBundle* bundle : engine::AssetBundle::GetAllLoadedAssetBundles()) bundle->Unload(true);
}

} // namespace
