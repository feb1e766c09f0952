// Tests of the saved-settings loader (volumes, build bookkeeping, command line, note colours) and the mixer settings.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioSettings.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/SceneTest.h"
#include "engine/testing/TestFiles.h"
#include "playerdata/tests/save/SaveTestSupport.h"
#include "framework/game/GlobalReferences.h"
#include "framework/game/SaveDataLoader.h"
#include "framework/game/VurnBuildInfo.h"
#include "playerdata/PlayerServiceManager.h"
#include "playerdata/PlayerServiceManagerData.h"
#include "playerdata/graphics/GraphicsQualitySettings.h"
#include "playerdata/graphics/GraphicsQualitySettingsCollection.h"
#include "playerdata/save/Player_Offline.h"
#include "playerdata/settings/MixerSettings.h"
#include "playerdata/settings/PlayerSettingsData.h"
#include "input/InputMapping.h"

namespace vurn {
namespace {


class RecordingBlenders final : public INoteColorBlenders {
public:
    std::vector<int> set;
    std::vector<int> changed;
    void SetHSL(int type, float, float, float) override { set.push_back(type); }
    void NoteColorChanged(int type) override { changed.push_back(type); }
};

// Player services over the offline provider, and everything the loader waits for.
class SaveDataLoaderTest : public engine::testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        saveFolder.emplace("VURN_PERSISTENT_DATA", folder.path.string());
        engine::PlayerPrefs::DeleteAll();
        Player_Offline::UserCacheKeys::ResetState();
        platformServiceTypes = PlayerServiceManager::PlatformServiceTypes();
        PlayerServiceManager::PlatformServiceTypes() = {
            PlayerServiceManager::ServiceType::Of<Player_Offline>(typeid(Player_Offline).name())};
        PlayerServiceManager::CreateInstance();
        GraphicsQualitySettings::ResetActiveSettings();
    }
    void TearDown() override {
        SceneTest::TearDown();
        // The list is the process's: later tests start their managers from it.
        PlayerServiceManager::PlatformServiceTypes() = platformServiceTypes;
        engine::PlayerPrefs::DeleteAll();
        Player_Offline::UserCacheKeys::ResetState();
        saveFolder.reset();
        GraphicsQualitySettings::ResetActiveSettings();
        engine::AudioSettings::mixer().ClearFloats();
        engine::ProcessInstance<GlobalReferences>::Clear();
        engine::ProcessInstance<VurnBuildInfo>::Clear();
        engine::ProcessInstance<GraphicsQualitySettingsCollection>::Clear();
    }
    // Installs the prerequisites, the build numbered `build`.
    void Ready(const std::string& build) {
        engine::ProcessInstance<GlobalReferences>::Install(&references);
        buildInfo.buildNumber = build;
        engine::ProcessInstance<VurnBuildInfo>::Install(&buildInfo);
        engine::ProcessInstance<GraphicsQualitySettingsCollection>::Install(&collection);
        if (!MixerSettings::Instance()) Make("Mixer")->AddComponent<MixerSettings>();
    }
    static PlayerServiceManager::PlayerServiceManagerData& Values() { return *PlayerServiceManager::Settings; }
    static float Decibels(const char* parameter) { return engine::AudioSettings::mixer().GetFloat(parameter).value; }

    vurn::testing::TempFolder folder;
    std::optional<engine::testing::ScopedEnv> saveFolder;
    std::vector<PlayerServiceManager::ServiceType> platformServiceTypes;
    GlobalReferences references;
    VurnBuildInfo buildInfo;
    GraphicsQualitySettingsCollection collection;
};

TEST_F(SaveDataLoaderTest, WaitsForItsPrerequisitesAndThenAppliesOnce) {
    SaveDataLoader loader;
    EXPECT_FALSE(loader.TryAndLoadData());
    engine::ProcessInstance<GlobalReferences>::Install(&references);
    EXPECT_FALSE(loader.TryAndLoadData());
    Ready("7");
    loader.UpdateInitialised();
    EXPECT_TRUE(loader.dataLoaded);
    EXPECT_EQ(Values().LastBuildExecutedOnThisInstall->Value(), 7);
}

TEST_F(SaveDataLoaderTest, AFirstRunRecordsTheBuildEverywhere) {
    Ready("120");
    SaveDataLoader loader;
    ASSERT_TRUE(loader.TryAndLoadData());
    EXPECT_EQ(SaveDataLoader::PreviousBuildNumberWas, 0);
    EXPECT_EQ(Values().FirstBuildExecutedOnThisInstall->Value(), 120);
    EXPECT_EQ(Values().LastBuildExecutedOnThisInstall->Value(), 120);
    EXPECT_EQ(Values().HighestBuildExecutedOnThisInstall->Value(), 120);
    EXPECT_EQ(Values().HighestBuildExecutedByThisUser->Value(), 120);
}

TEST_F(SaveDataLoaderTest, AnOlderBuildAfterANewerOneKeepsTheHighestAndFirstOfTheInstall) {
    Ready("90");
    ASSERT_TRUE(SaveDataLoader().TryAndLoadData());
    buildInfo.buildNumber = "120";
    ASSERT_TRUE(SaveDataLoader().TryAndLoadData());
    buildInfo.buildNumber = "110";
    SaveDataLoader older;
    ASSERT_TRUE(older.TryAndLoadData());
    EXPECT_EQ(SaveDataLoader::PreviousBuildNumberWas, 120);
    EXPECT_EQ(Values().LastBuildExecutedOnThisInstall->Value(), 110);
    EXPECT_EQ(Values().HighestBuildExecutedByThisUser->Value(), 110);
    EXPECT_EQ(Values().HighestBuildExecutedOnThisInstall->Value(), 120);
    EXPECT_EQ(Values().FirstBuildExecutedOnThisInstall->Value(), 90);
}

TEST_F(SaveDataLoaderTest, ABuildNumberThatIsNotWholeSkipsOnlyTheBookkeeping) {
    Ready("12a");
    PlayerSettingsData::Instance()->MusicVolume->Value(0);
    ASSERT_TRUE(SaveDataLoader().TryAndLoadData());
    EXPECT_EQ(Values().LastBuildExecutedOnThisInstall->Value(), 0);
    EXPECT_FLOAT_EQ(Decibels("MusicVolume"), -80.0f);
}

TEST_F(SaveDataLoaderTest, StoredVolumesBecomeDecibelsOnTheNamedParameters) {
    Ready("1");
    PlayerSettingsData& store = *PlayerSettingsData::Instance();
    store.MasterVolume->Value(100);
    store.MusicVolume->Value(50);
    store.SFXVolume->Value(0);
    store.GameplayVolume->Value(25);
    ASSERT_TRUE(SaveDataLoader().TryAndLoadData());
    EXPECT_NEAR(Decibels("MasterVolume"), 0.0f, 1e-4f);
    EXPECT_NEAR(Decibels("MusicVolume"), -6.0206f, 1e-3f);
    EXPECT_FLOAT_EQ(Decibels("SFXVolume"), -80.0f);
    EXPECT_NEAR(Decibels("GameplayVolume"), -12.041f, 1e-3f);
}

TEST(SaveDataLoaderCommandLineTest, OnlyTheExactPenTabletArgumentDisablesPenInput) {
    InputMapping::Reset();
    SaveDataLoader::ProcessCommandLineArguments({"vurn", "-DisableWacom", "--disableWacom", "-disablewacom"});
    EXPECT_FALSE(InputMapping::disableWacom);
    SaveDataLoader::ProcessCommandLineArguments({"vurn", "--play", "-disableWacom", "x"});
    EXPECT_TRUE(InputMapping::disableWacom);
    InputMapping::Reset();
}

TEST_F(SaveDataLoaderTest, StoredNoteColoursGoToTheBlendersInOrder) {
    auto blenders = std::make_shared<RecordingBlenders>();
    engine::ProcessInstance<INoteColorBlenders>::Install(blenders);
    SaveDataLoader::ApplyNoteColors();
    EXPECT_EQ(blenders->set, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(blenders->changed, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    engine::ProcessInstance<INoteColorBlenders>::Clear();
}

using MixerSettingsTest = engine::testing::SceneTest;

TEST_F(MixerSettingsTest, ASecondMixerSettingsDestroysItselfAndTheFirstSurvivesSceneChanges) {
    engine::GameObject* first = Make("First");
    MixerSettings* kept = first->AddComponent<MixerSettings>();
    engine::GameObject* second = Make("Second");
    second->AddComponent<MixerSettings>();
    Step();
    EXPECT_EQ(MixerSettings::Instance(), kept);
    EXPECT_EQ(second->GetComponent<MixerSettings>(), nullptr);
    EXPECT_EQ(first->scene().name(), "DontDestroyOnLoad");
}

} // namespace
} // namespace vurn
