// VurnDebugPanelWrapper: the setters' wrapping and clamping, what saves, the
// gifts and the reset, over an in-memory save; and the panel's view of it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "core/debug/DebugOptions.h"
#include "debug/VurnDebugPanelWrapper.h"
#include "debug/panel/DebugOptionsPanel.h"
#include "debug/panel/DebugPanelAttributes.h"
#include "engine/ProcessInstance.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/QualitySettings.h"
#include "engine/scene/Time.h"
#include "playerdata/graphics/GraphicsQualitySettingsCollection.h"
#include "playerdata/settings/PlayerSettingsData.h"
#include "progression/tests/ProgressionFixture.h"

namespace vurn::testing {
namespace {

using engine::PlayerPrefs;

// Drives VurnDebugPanelWrapper's setters and actions and reads the result back from the player
// settings, the progression store, PlayerPrefs and engine statics. The fixture empties PlayerPrefs
// and reloads DebugOptions around each of its tests, because both are shared by the whole process,
// and installs a quality collection with four levels. The layout tests at the end need none of
// that state: they look at the wrapper's reflected type and at a panel of their own.
class WrapperTest : public progression_testing::ProgressionTest {
protected:
    void SetUp() override {
        ProgressionTest::SetUp();
        PlayerPrefs::DeleteAll();
        // Load comes after DeleteAll so that the options start from an empty store and not from
        // values an earlier test saved.
        DebugOptions::Load();
        collection = std::make_unique<GraphicsQualitySettingsCollection>();
        // The number of entries sets the range the render pipeline wraps over, here levels 0 to 3.
        collection->graphicsSettings.resize(4);
        engine::ProcessInstance<GraphicsQualitySettingsCollection>::Install(collection.get());
    }
    void TearDown() override {
        // ProcessInstance was given a plain pointer while the fixture owns the collection, so the
        // registration is cleared before the collection is destroyed.
        engine::ProcessInstance<GraphicsQualitySettingsCollection>::Clear();
        PlayerPrefs::DeleteAll();
        DebugOptions::Load();
        ProgressionTest::TearDown();
    }

public:
    // Public because the case lambdas call it through a WrapperTest reference, which C++ refuses
    // for a protected member even inside a derived test class. It dereferences the instance, so a
    // test needs the settings to exist.
    PlayerSettingsData& Settings() { return *PlayerSettingsData::Instance(); }

protected:

    VurnDebugPanelWrapper wrapper;
    std::unique_ptr<GraphicsQualitySettingsCollection> collection;
};

TEST_F(WrapperTest, SettersWrapClampAndSaveAsTheirOptionsSay) {
    ASSERT_NE(PlayerSettingsData::Instance(), nullptr);
    // One row of the table: a setter call, a way to read its effect back as an int, and the value
    // expected.
    struct Case {
        const char* name;
        std::function<void(VurnDebugPanelWrapper&)> set;
        std::function<int(WrapperTest&)> read;
        int expected;
    };
    // Pipeline and anti-aliasing wrap over four values: -1 becomes 3 and 5 becomes 1. VSync and
    // frame rate clamp instead: 9 becomes 4, 500 becomes 144 and -5 becomes -1. The HideHud row
    // packs two facts into one number: a stored 1 gives 10, and the presence of the Invincible
    // key, which was never set, adds 1. The default of 7 would reveal a missing HideHud key.
    const Case cases[] = {
        {"RenderPipeline -1 over 4 levels", [](auto& w) { w.SetRenderPipeline(-1); },
         [](WrapperTest& t) { return PlayerValueHelper::GetValue(t.Settings().GraphicsQuality.get(), 0); }, 3},
        {"AntiAliasing 5", [](auto& w) { w.SetAntiAliasing(5); },
         [](WrapperTest& t) { return PlayerValueHelper::GetValue(t.Settings()._AntiAliasing.get(), 0); }, 1},
        {"AntiAliasing -1", [](auto& w) { w.SetAntiAliasing(-1); },
         [](WrapperTest& t) { return PlayerValueHelper::GetValue(t.Settings()._AntiAliasing.get(), 0); }, 3},
        {"VSyncCount 9", [](auto& w) { w.SetVSyncCount(9); }, [](WrapperTest&) { return engine::QualitySettings::vSyncCount(); }, 4},
        {"TargetFramerate 500", [](auto& w) { w.SetTargetFramerate(500); }, [](WrapperTest&) { return engine::Time::targetFrameRate(); }, 144},
        {"TargetFramerate -5", [](auto& w) { w.SetTargetFramerate(-5); }, [](WrapperTest&) { return engine::Time::targetFrameRate(); }, -1},
        {"DebugTrackSpeed writes no key", [](auto& w) { w.SetDebugTrackSpeed(2.0f); },
         [](WrapperTest&) { return static_cast<int>(PlayerPrefs::HasKey("DebugOptions.DebugTrackSpeed")); }, 0},
        {"HideHud saves every option", [](auto& w) { w.SetHideHud(true); },
         [](WrapperTest&) { return PlayerPrefs::GetInt("DebugOptions.HideHud", 7) * 10 + PlayerPrefs::HasKey("DebugOptions.Invincible"); }, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts with an empty store, so the key checks see only what that row's setter
        // wrote.
        PlayerPrefs::DeleteAll();
        c.set(wrapper);
        EXPECT_EQ(c.read(*this), c.expected);
    }
    // The speed was not saved, yet it holds in memory, even after the HideHud row wrote the
    // options out.
    EXPECT_FLOAT_EQ(DebugOptions::DebugTrackSpeed, 2.0f);
    // The frame rate is engine-wide and this fixture's own teardown does not touch it, so it is
    // put back here.
    engine::Time::SetTargetFrameRate(-1);
}

TEST_F(WrapperTest, RenderPipelineWaitsForTheQualityCollection) {
    engine::ProcessInstance<GraphicsQualitySettingsCollection>::Clear();
    // The stored 2 differs from both the requested level and the read's fallback, which are 0, so
    // reading 2 proves that the setter left it alone.
    PlayerValueHelper::SetValue(Settings().GraphicsQuality.get(), 2);
    wrapper.SetRenderPipeline(0);
    EXPECT_EQ(PlayerValueHelper::GetValue(Settings().GraphicsQuality.get(), 0), 2);
}

TEST_F(WrapperTest, LevelUpShowsOneLevelAndGiftsAddToTheTour) {
    // Both levels start equal, so the display level falling to 6 shows that the action makes the
    // shown level lag one behind. The real level stays at 7, which is why twenty more give 27
    // further down.
    SetValue(Store().Level, 7);
    SetValue(Store().DisplayLevel, 7);
    wrapper.DisplayLevelUp();
    EXPECT_EQ(Value(Store().DisplayLevel), 6);
    // Gold and shields are compared with their values before the gift, so the test does not depend
    // on what the fixture starts with.
    const int gold = Value(Store().Gold);
    wrapper.Give100000Gold();
    EXPECT_EQ(Value(Store().Gold), gold + 100000);
    const int shields = Value(Store().Shield);
    wrapper.Give5Item();
    EXPECT_EQ(Value(Store().Shield), shields + 5);
    wrapper.Give20Levels();
    EXPECT_EQ(Value(Store().Level), 27);
    // Gifted levels do not move the display level, so the gap is left for the level-up display.
    EXPECT_EQ(Value(Store().DisplayLevel), 6);
}

TEST_F(WrapperTest, ResetPlayerPrefsDeletesTheStoreAndRestoresTheRememberedOptions) {
    DebugOptionsPanel panel;
    // The panel is a local, so it is taken out of the process-wide slot again at the end of the
    // test.
    engine::ProcessInstance<DebugOptionsPanel>::InstallSelf(&panel);
    panel.AddOptionContainer(wrapper);
    // This saves the options, so there is a HideHud key for the reset to delete. The unrelated key
    // shows that the whole store goes and not only the debug options.
    wrapper.SetHideHud(true);
    PlayerPrefs::SetString("Unrelated", "x");
    wrapper.ResetPlayerPrefs();
    EXPECT_FALSE(PlayerPrefs::HasKey("Unrelated"));
    EXPECT_FALSE(PlayerPrefs::HasKey("DebugOptions.HideHud"));
    EXPECT_FALSE(DebugOptions::HideHud);
    // The reset keeps the wrapper registered with the panel.
    EXPECT_TRUE(panel.HasOptionContainer(&wrapper));
    engine::ProcessInstance<DebugOptionsPanel>::Remove(&panel);
}

TEST(DebugOptionsPanelLayout, TheWrapperShowsItsOptionsByCategoryAndItsActionsAsButtons) {
    const ReflectedType* type = ReflectionRegistry::Of<VurnDebugPanelWrapper>();
    ASSERT_NE(type, nullptr);
    // The layout is built from the reflected type alone, with no wrapper or panel instance.
    const auto layout = DebugOptionsPanel::Layout(*type);
    int options = 0;
    int actions = 0;
    for (const auto& category : layout) {
        options += static_cast<int>(category.options.size());
        actions += static_cast<int>(category.actions.size());
    }
    // The totals cover every category, so adding or removing an option or action on the wrapper
    // means changing these numbers too.
    EXPECT_EQ(options, 83);
    EXPECT_EQ(actions, 15);
    ASSERT_FALSE(layout.empty());
    // The order counts as well as the content: this category comes first, with this option at its
    // head.
    EXPECT_EQ(layout.front().name, "Expo Controls");
    EXPECT_EQ(layout.front().options.front()->name, "Invincible");
    const auto color = std::find_if(layout.begin(), layout.end(), [](const auto& c) { return c.name == "Color"; });
    ASSERT_NE(color, layout.end());
    // Stops the test before front() is called on an empty list.
    ASSERT_EQ(color->options.size(), 6u);
    const auto* range = color->options.front()->GetAttribute<OptionRangeAttribute>();
    ASSERT_NE(range, nullptr);
    EXPECT_FLOAT_EQ(range->step, 1.0f / 6.0f);
    const auto schemes = std::find_if(layout.begin(), layout.end(), [](const auto& c) { return c.name == "Control Schemes"; });
    ASSERT_NE(schemes, layout.end());
    EXPECT_EQ(DebugOptionsPanel::DisplayName(*schemes->options.front()), "Allow Drum Taps With Wheel");
    const ReflectedMember* platform = type->FindMember("EditorTrackFilteringPlatform", false);
    ASSERT_NE(platform, nullptr);
    ASSERT_NE(platform->GetAttribute<OptionEnumAttribute>(), nullptr);
}

TEST(DebugOptionsPanelLayout, ContainersComeAndGoAndTheVisibleTestFollowsThePanel) {
    DebugOptionsPanel panel;
    VurnDebugPanelWrapper wrapper;
    EXPECT_FALSE(panel.IsPanelVisible());
    panel.AddOptionContainer(wrapper);
    EXPECT_TRUE(panel.HasOptionContainer(&wrapper));
    // The panel starts hidden, so a single toggle shows it.
    panel.ToggleVisible();
    EXPECT_TRUE(panel.IsPanelVisible());
    panel.RemoveOptionContainer(&wrapper);
    EXPECT_FALSE(panel.HasOptionContainer(&wrapper));
}

} // namespace
} // namespace vurn::testing
