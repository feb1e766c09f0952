// The world context's base answers from the installed build settings.
#include <gtest/gtest.h>

#include "chart/WorldReferences.h"
#include "engine/ProcessInstance.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/SceneTest.h"
#include "framework/game/BuildSettingsSystem.h"
#include "framework/game/GlobalReferences.h"
#include "world/background/BackgroundManager.h"
#include "world/background/BackgroundSeams.h"

namespace vurn {
namespace {

// The bundle is the same for each reference, so the tests tell backgrounds apart by asset name
// alone.
AssetReference<> Named(const std::string& name) {
    AssetReference<> reference;
    reference.Bundle("common/backgrounds_b");
    reference.AssetName(name);
    return reference;
}

// Only the debug tools' override is answered here; the rest is the base's.
class OverrideContext : public IBackgroundWorldContext {
public:
    int DebugBackgroundOverride() override { return index; }
    // Starts at -1, which the override test expects to mean that no background is picked.
    int index = -1;
};

class BuildSettingsBackgroundsTest : public engine::testing::SceneTest {
protected:
    void TearDown() override {
        // The context is a member of the fixture and was installed by address, so it has to leave
        // the process slot before the fixture is destroyed. The call also runs after tests that
        // never installed it.
        engine::ProcessInstance<IBackgroundWorldContext>::Remove(&context);
        engine::ProcessInstance<BuildSettingsAsset>::Clear();
        engine::ProcessInstance<BuildSettingsTour>::Clear();
        SceneTest::TearDown();
    }
    BuildSettingsAsset* InstallSettings(const std::string& worldSelect, const std::vector<std::string>& debug) {
        BuildSettingsAsset* settings = engine::GameObject::Create("Build Settings")->AddComponent<BuildSettingsAsset>();
        settings->worldSelectBackground = Named(worldSelect);
        for (const std::string& name : debug) settings->debugBackgrounds.push_back(Named(name));
        // The backgrounds are filled in first, so the settings are complete when they become the
        // current ones. A second call in one test replaces the first settings.
        BuildSettingsAsset::SetInstance(settings);
        return settings;
    }
    // Turns a missing reference into text, so null can stand in the same string comparison as a
    // name and a failure prints readably.
    static std::string NameOf(BackgroundAssetReference* reference) {
        return reference ? reference->AssetName() : "<none>";
    }

    OverrideContext context;
    GlobalReferences globalReferences;
};

TEST_F(BuildSettingsBackgroundsTest, WithoutBuildSettingsOrManagerTheBaseAnswersNothing) {
    IBackgroundWorldContext& base = engine::ProcessInstance<IBackgroundWorldContext>::GetOrBase();
    EXPECT_FALSE(base.HasBuildSettings());
    EXPECT_EQ(base.BackgroundSkyboxMaterial(), nullptr);
    // No manager exists in this test. Installing settings is enough for HasBuildSettings, but the
    // typed backgrounds stay null because the base takes those from the manager.
    InstallSettings("Star Field", {"Dusk Dunes"});
    EXPECT_TRUE(base.HasBuildSettings());
    EXPECT_EQ(base.WorldSelectBackground(), nullptr) << "the manager holds the typed copies";
    EXPECT_EQ(base.DebugBackgrounds(), nullptr);
    EXPECT_EQ(base.BackgroundSkyboxMaterial(), nullptr) << "the settings name no sky material";
}

TEST_F(BuildSettingsBackgroundsTest, TheManagerCopiesTheSettingsBackgroundsTypedAndFollowsNewSettings) {
    // The manager is created before any settings exist, so the backgrounds found further down
    // prove that it picks up settings installed later.
    BackgroundManager::CreateInstance(&globalReferences);
    IBackgroundWorldContext& base = engine::ProcessInstance<IBackgroundWorldContext>::GetOrBase();
    EXPECT_EQ(base.DebugBackgrounds(), nullptr);
    InstallSettings("Star Field", {"Dusk Dunes", "Neon Grid"});
    BackgroundAssetReference* worldSelect = base.WorldSelectBackground();
    EXPECT_EQ(NameOf(worldSelect), "Star Field");
    EXPECT_EQ(worldSelect->Bundle(), "common/backgrounds_b");
    // Compares pointers, not names: a second question has to return the same copy, so callers can
    // recognise a background by its address.
    EXPECT_EQ(base.WorldSelectBackground(), worldSelect) << "copied once per installed settings";
    ASSERT_NE(base.DebugBackgrounds(), nullptr);
    ASSERT_EQ(base.DebugBackgrounds()->size(), 2u);
    EXPECT_EQ(NameOf((*base.DebugBackgrounds())[1]), "Neon Grid");

    InstallSettings("", {});
    EXPECT_EQ(base.WorldSelectBackground(), nullptr) << "the new settings name none";
    // An empty debug list is still a list. The pointer is null only while there are no settings,
    // so callers have to tell null from empty.
    ASSERT_NE(base.DebugBackgrounds(), nullptr);
    EXPECT_TRUE(base.DebugBackgrounds()->empty());
}

TEST_F(BuildSettingsBackgroundsTest, TheDebugOverridePicksFromTheSettingsBackgroundsWrappingAround) {
    BackgroundManager::CreateInstance(&globalReferences);
    // Only the address is installed; the fixture keeps the ownership and takes the context out
    // again in TearDown.
    engine::ProcessInstance<IBackgroundWorldContext>::InstallSelf(&context);
    InstallSettings("Star Field", {"Dusk Dunes", "Neon Grid"});
    BackgroundManager* manager = BackgroundManager::Instance();
    // With two backgrounds the index wraps by its remainder: 2 gives 0 and so Dusk Dunes, 5 gives
    // 1 and so Neon Grid. A negative index does not wrap but means no override.
    const struct {
        int index;
        const char* expected;
    } cases[] = {{-1, "<none>"}, {0, "Dusk Dunes"}, {1, "Neon Grid"}, {2, "Dusk Dunes"}, {5, "Neon Grid"}};
    for (const auto& c : cases) {
        context.index = c.index;
        EXPECT_EQ(NameOf(manager->GetBackgroundOverride()), c.expected) << c.index;
    }
}

} // namespace
} // namespace vurn
