// The tour game: the game scene's DoraRevi, the preview track, the tour
// settings' level table and daily rewards, and the reward icon helpers.
#include <gtest/gtest.h>

#include <memory>

#include "chart/metadata/MetadataHandle.h"
#include "engine/testing/LogCapture.h"
#include "framework/game/BuildSettingsSystem.h"
#include "framework/states/GameStates.h"
#include "framework/states/LoadIntoPlayingGameState.h"
#include "framework/tests/states/StateTestSupport.h"
#include "play/Track.h"
#include "progression/LevelUpUnlockManager.h"
#include "progression/game/DoraRevi.h"
#include "progression/game/PreviewTrack.h"
#include "progression/rewards/RewardsManager.h"
#include "progression/settings/BuildSettingsTourExtension.h"
#include "progression/settings/TourSettings.h"
#include "progression/tests/ProgressionFixture.h"
#include "ui/disc/SetRawImageFromRenderTexture.h"

namespace vurn {
namespace {

using engine::LogLevel;

// Counts the calls DoraRevi passes on and lets a test set the two answers it reads back.
struct FakeOverlay : ILevelUpOverlay {
    void GameSceneInstantiated() override { ++told; }
    void DisplayLevelUp() override { ++displayed; }
    bool IsDisplayed() const override { return shown; }
    bool IsPerformingLevelUp() const override { return performing; }
    int told = 0, displayed = 0;
    bool shown = false, performing = false;
};

class TourGameTest : public progression_testing::ProgressionTest {
protected:
    // The settings and the installed BuildSettingsTour are process-wide, so they are dropped here,
    // before the base fixture takes down what it owns. Otherwise the next test would begin with
    // this one's settings.
    void TearDown() override {
        TourSettings::Reset();
        engine::ProcessInstance<BuildSettingsTour>::Clear();
        ProgressionTest::TearDown();
    }
};

TEST_F(TourGameTest, TheGameScenesDoraReviBecomesTheInstanceAndAnswersForTheOverlay) {
    EXPECT_EQ(DoraRevi::Instance(), nullptr);
    engine::GameObject* scene = Make("DoraRevi");
    auto* own = scene->AddComponent<DoraRevi>();
    FakeOverlay overlay;
    // The overlay has to be attached before the scene is announced, because the announcement is
    // passed on to it once, as the count of 1 below checks.
    own->levelUpOverlayMenu = &overlay;
    // Goes through TourSettings and not DoraRevi itself, so the test also covers that TourSettings
    // forwards the scene.
    TourSettings().GameSceneInstantiated(scene);
    ASSERT_EQ(DoraRevi::Instance(), own);
    EXPECT_EQ(overlay.told, 1);
    EXPECT_FALSE(own->AnyBlockingMenusUp());
    own->DisplayLevelUp();
    EXPECT_EQ(overlay.displayed, 1);
    // Both flags were false when AnyBlockingMenusUp answered false above, so the change to true
    // comes from the overlay alone.
    overlay.shown = overlay.performing = true;
    EXPECT_TRUE(own->IsDisplayingLevelUp());
    EXPECT_TRUE(own->IsPerformingLevelUp());
    EXPECT_TRUE(own->AnyBlockingMenusUp());

    // Without an overlay nothing is displayed; a scene without the component is given one.
    own->levelUpOverlayMenu = nullptr;
    own->DisplayLevelUp();
    // The fake still has shown set to true, so a false here proves that the detached overlay is no
    // longer asked.
    EXPECT_FALSE(own->IsDisplayingLevelUp());
    engine::GameObject* bare = Make("Bare Scene");
    // The scene has no DoraRevi, so one is added to it and takes over as the instance from the
    // first scene's.
    DoraRevi::GameSceneInstantiated(bare);
    EXPECT_EQ(DoraRevi::Instance(), bare->GetComponent<DoraRevi>());
    engine::DestroyImmediate(bare);
    // Destroying the object must also clear the static instance, or callers would be left with a
    // pointer to a destroyed component.
    EXPECT_EQ(DoraRevi::Instance(), nullptr);
}

TEST_F(TourGameTest, SettingsWithoutALevelTableOrDailyRewardsSayEachOnceAndKeepLevelOne) {
    engine::testing::LogCapture log;
    engine::GameObject* root = engine::GameObject::CreateDetached("Build Settings");
    auto* settings = root->AddComponent<BuildSettingsTour>();
    TourSettings tour;
    // These settings name neither a level table nor daily rewards. The tour must still count as
    // ready, as there is nothing to wait for.
    tour.TourSettingsCreated(*settings);
    EXPECT_TRUE(tour.TourSettingsReady());
    // Resolving again must not repeat the complaints: both errors are counted as exactly one
    // further down.
    TourSettings::ResolvePending();
    EXPECT_EQ(LevelUpUnlockManager::Instance, nullptr);
    EXPECT_EQ(RewardsManager::Instance(), nullptr);
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "no level table template is named; the level stays 1"), 1);
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "no daily rewards settings is named"), 1);
    // A large crystal balance can't raise the level without a table to compare it with, so the
    // level stays 1 even when an update is asked for.
    Store().AwardCrystal(500);
    Store().UpdateLevelBasedOnCrystals(true);
    EXPECT_EQ(Store().LevelValue(), 1);
    engine::DestroyImmediate(root);
}

TEST_F(TourGameTest, TheUnlockIconHelpersDoNothingWithoutSettingsAndShowNothingForALevelWithoutGrants) {
    engine::GameObject* object = Make("Icon");
    auto* image = object->AddComponent<SetRawImageFromRenderTexture>();
    // A marker value: if either helper touched the image without installed settings, the name
    // would no longer be "Kept".
    image->objectToRender = SceneObjectAssetReference("menus_b", "Kept");
    BuildSettingsTourExtension::SetupUnlockIcon(image, UnlockType::GET_GOLD);
    BuildSettingsTourExtension::SetupUnlockIconForLevel(image, 1);
    EXPECT_EQ(image->objectToRender.AssetName(), "Kept");
    EXPECT_FALSE(image->useAssetOverride);

    engine::GameObject* root = engine::GameObject::CreateDetached("Build Settings");
    auto* settings = root->AddComponent<BuildSettingsTour>();
    settings->rewardSettingTypes.getGoldItem.icon3d = SceneObjectAssetReference("menus_b", "Gold");
    settings->rewardSettingTypes.getEnergy.icon3d = SceneObjectAssetReference("menus_b", "Energy");
    // The helpers find the icons through the process instance, so the same call that did nothing
    // above now picks the gold icon.
    engine::ProcessInstance<BuildSettingsTour>::Install(settings);
    BuildSettingsTourExtension::SetupUnlockIcon(image, UnlockType::GET_GOLD);
    EXPECT_EQ(image->objectToRender.AssetName(), "Gold");

    // The first entry is level 1 and grants energy, and the second is level 2 and grants nothing.
    // Levels count from 1, so level 1 reads the first entry.
    auto table = progression_testing::MakeTable({{10, {progression_testing::Grant(UnlockType::GET_ENERGY, 2)}}, {20, {}}});
    LevelUpUnlockManager::Instance = table.get();
    BuildSettingsTourExtension::SetupUnlockIconForLevel(image, 1);
    EXPECT_EQ(image->objectToRender.AssetName(), "Energy");
    EXPECT_FALSE(image->useAssetOverride);
    // Level 2 has no grants, while 0 and 3 lie on either side of the two-entry table. All three
    // must show nothing, which is expressed as an override that is switched on and holds no asset.
    for (int level : {2, 0, 3}) {
        // Cleared on each pass so that the flag seen below was set by this call and not by the one
        // before.
        image->useAssetOverride = false;
        BuildSettingsTourExtension::SetupUnlockIconForLevel(image, level);
        EXPECT_TRUE(image->useAssetOverride) << level;
        EXPECT_EQ(image->assetOverride.Get(), nullptr) << level;
    }
    engine::DestroyImmediate(root);
}

TEST_F(TourGameTest, ThePreviewTrackHoldsOneHandleAndClearsTheConductorsPreviewForNone) {
    EXPECT_EQ(PreviewTrack::Handle(), nullptr);
    TrackInfoAssetReference reference("tracks_b", "Song");
    auto handle = std::make_shared<MetadataHandle>(reference);
    PreviewTrack::Handle(handle);
    EXPECT_EQ(PreviewTrack::Handle(), handle.get());
    // The count taken while the preview holds the handle is the baseline. Setting the same handle
    // again must not add a second owner, and setting none must give up exactly one.
    const long held = handle.use_count();
    PreviewTrack::Handle(handle);
    EXPECT_EQ(handle.use_count(), held);
    PreviewTrack::Handle(nullptr);
    EXPECT_EQ(PreviewTrack::Handle(), nullptr);
    EXPECT_EQ(handle.use_count(), held - 1);
}

// Uses the state fixture and not TourGameTest, as the test needs a running state manager with a
// real LoadIntoPlayingGameState in it.
class TourGameLoadTest : public vurn::testing::StateTest {};

TEST_F(TourGameLoadTest, ALoadIntoPlayBeingAttemptedCountsAsABlockingMenu) {
    ASSERT_NE(CreateManager({"Root", {{"WorldMenu"}, {"LoadIntoPlayingGameState"}}}), nullptr);
    LoadScenesAndSettle();
    engine::GameObject* scene = engine::GameObject::CreateDetached("DoraRevi");
    DoraRevi::GameSceneInstantiated(scene);
    ASSERT_NE(DoraRevi::Instance(), nullptr);
    ASSERT_NE(GameStates::LoadIntoPlayingGameState.Get(), nullptr);
    // No overlay is attached to this DoraRevi, so its answer can change only through the load
    // state that becomes active next.
    EXPECT_FALSE(DoraRevi::Instance()->AnyBlockingMenusUp());
    GameStates::LoadIntoPlayingGameState->BecomeActive();
    EXPECT_TRUE(GameStates::LoadIntoPlayingGameState->IsAttemptingLoadIntoLevel());
    EXPECT_TRUE(DoraRevi::Instance()->AnyBlockingMenusUp());
    engine::DestroyImmediate(scene);
}

} // namespace
} // namespace vurn
