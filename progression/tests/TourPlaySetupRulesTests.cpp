// The tour's play set-up user data over real play states: medals and bests
// carried in, attempts, progress and the last-played values.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "chart/metadata/MetadataHandle.h"
#include "engine/ProcessInstance.h"
#include "engine/testing/LogCapture.h"
#include "framework/custom/CustomContentFolder.h"
#include "play/TourSetupUserDataHelpers.h"
#include "play/ITrackTour.h"
#include "play/tests/TrackConductorTestSupport.h"
#include "play/tests/TrackRulesTestSupport.h"
#include "progression/ProgressionServices.h"
#include "playerdata/PlayerServiceManager.h"
#include "playerdata/PlayerValueHelper.h"
#include "playerdata/save/MemoryProvider.h"
#include "progression/TourData.h"
#include "progression/setup/TourPlaySetupRules.h"

namespace vurn {
namespace {

using H = PlayerValueHelper;

// A custom content file held in memory with a single TrackInfo. GetAsset goes by name only and
// returns a pointer into this object, so the file must outlive whoever uses the asset.
class InfoFile : public IMultiAssetSaveFile {
public:
    void MarkDirty() override {}
    std::string FileNameNoExtension() const override { return "Song"; }
    engine::Object* GetAsset(const engine::TypeInfo*, std::string_view name) override {
        return name == "TrackInfo" ? &info : nullptr;
    }
    TrackInfo info{"TrackInfo"};
};

// Gives each test an in-memory player store, installed rules and a loaded custom track with id 12,
// so medals and bests can be written to the track's values and read back through the user data.
class TourPlaySetupRulesTest : public testing::TrackRulesTest {
protected:
    void SetUp() override {
        TrackRulesTest::SetUp();
        // The provider list must be filled before CreateInstance, which builds the store from it.
        // Using memory keeps the tests away from a real save.
        PlayerServiceManager::PlatformServiceTypes() = {
            PlayerServiceManager::ServiceType::Of<MemoryProvider>("vurn::MemoryProvider")};
        PlayerServiceManager::CreateInstance();
        // The user data records through the installed rules. Without them its callbacks write
        // nothing, as the last test of this fixture checks.
        engine::ProcessInstance<IPlayableTrackSetupRules>::Install(rules);
        file->info.trackId = 12;
        file->info.title = "Song";
        // The asset name has to match the one InfoFile answers to, and the custom file must be set
        // before the handle is made from the reference.
        TrackInfoAssetReference reference("CUSTOM", "TrackInfo");
        reference.SetCustomFile(file);
        metadata = std::make_shared<MetadataHandle>(reference);
        metadata->LoadIfNeeded();
        // The load has to be finished here, since the tests read the track's values straight away.
        ASSERT_EQ(metadata->State(), HandleState::Loaded);
        userData = std::make_shared<StandardPlayableTrackSetupUserData>(metadata);
    }
    void TearDown() override {
        engine::ProcessInstance<IPlayableTrackSetupRules>::Clear();
        // The user data holds the metadata handle, so it goes first, and both go before the base
        // fixture is taken down.
        userData.reset();
        metadata.reset();
        TrackRulesTest::TearDown();
        PlayerServiceManager::PlatformServiceTypes().clear();
    }

    // Three checkpoint sections, played with the user data.
    PlayState& Play() {
        // The user data has to be in the set-up before PlaySongs starts the play from it.
        setup.userData = userData;
        return PlaySongs({{10, 20}, {10, 20}, {10, 20}});
    }
    std::shared_ptr<MetadataHandlePlayerValuesCollection> Values() { return metadata->PlayerValues(); }

    std::shared_ptr<TourPlaySetupRules> rules = std::make_shared<TourPlaySetupRules>();
    std::shared_ptr<InfoFile> file = std::make_shared<InfoFile>();
    std::shared_ptr<MetadataHandle> metadata;
    std::shared_ptr<StandardPlayableTrackSetupUserData> userData;
    engine::testing::LogCapture log;
};

TEST_F(TourPlaySetupRulesTest, AStartingCheckpointOfMinusOneIsTheTracksDefaultElseItsOwn) {
    H::SetValue(Values()->Medals[0], 3);  // more than 2 medals on section 0: the default starts at 1
    // startingCheckpoint is still -1 here, so the track's medals decide. Once it is set to 2
    // below, the medals are no longer considered.
    EXPECT_EQ(userData->GetStartingCheckpoint(), 1);
    userData->startingCheckpoint = 2;
    EXPECT_EQ(userData->GetStartingCheckpoint(), 2);
    // Without a track there are no medals to go by, and the start falls back to 0.
    EXPECT_EQ(StandardPlayableTrackSetupUserData(nullptr).GetStartingCheckpoint(), 0);
    EXPECT_EQ(userData->GetId(), 12);
    // The stage name is the asset's name and not the title, which is "Song".
    EXPECT_EQ(userData->GetStageName(), "TrackInfo");
    EXPECT_EQ(userData->GetBestScoreValue(), Values()->BestTotalScore);
}

TEST_F(TourPlaySetupRulesTest, APlayStartedAtCheckpointTwoBeginsWithTheBestScoreOfSectionOne) {
    PlayState& p = Play();
    ASSERT_EQ(p.checkpointSectionStates().size(), 3u);
    // Distinct values per section show which one is read: medals 1, 2, 3, scores 100, 200, 300 and
    // accuracies 90, 91, 92.
    for (int k = 0; k < 3; ++k) {
        H::SetValue(Values()->Medals[static_cast<std::size_t>(k)], k + 1);
        H::SetValue(Values()->BestScore[static_cast<std::size_t>(k)], 100 * (k + 1));
        H::SetValue(Values()->BestAccuracy[static_cast<std::size_t>(k)], 90 + k);
    }
    H::SetValue(Values()->BestTotalScore, 777);
    H::SetValue(Values()->TotalTimesAttempted, 2);
    p.startedFromCheckpoint = 2;
    userData->SetupPlayState(p);
    // The starting total is the best of the section just before the start, 200, and not the sum
    // 100 + 200.
    EXPECT_EQ(p.totalScore(), 200);
    EXPECT_EQ(p.topScoreWas, 777);
    // Follows from the two attempts stored above.
    EXPECT_TRUE(p.hasPlayedBefore);
    const auto& sections = p.checkpointSectionStates();
    EXPECT_EQ(sections[0].finalScore, 100);
    EXPECT_EQ(sections[1].finalAccuracy, 91);
    // Section 2 is about to be played, so its best of 300 is not carried in as a result. Its
    // medals are still noted, so that the end of the play can be compared with them.
    EXPECT_EQ(sections[2].finalScore, 0);
    EXPECT_EQ(sections[2].medalsAtStart, 3);

    // From the start nothing is carried in.
    p.startedFromCheckpoint = 0;
    // The first set-up left 200 in the total, which must be cleared for the second one to show
    // that it adds nothing.
    p.SetTotalScore(0);
    userData->SetupPlayState(p);
    EXPECT_EQ(p.totalScore(), 0);
    // This was 100 after the first call, so setting up again also clears results carried in
    // earlier.
    EXPECT_EQ(p.checkpointSectionStates()[0].finalScore, 0);
}

TEST_F(TourPlaySetupRulesTest, LoadStartAndCheckpointsRecordOnTheTrackAndTheStore) {
    PlayState& p = Play();
    H::SetValue(Values()->Medals[1], 2);
    userData->LoadedIntoTrack({&p});
    // One entry per section as the medals stood at load, with only section 1 having any.
    EXPECT_EQ(userData->rewardedMedalsAtGameState, (std::vector<int>{0, 2, 0}));
    ASSERT_NE(TourData::Instance, nullptr);
    EXPECT_EQ(H::GetValue(TourData::Instance->LastPlayedTrackID, 0), 12);
    EXPECT_EQ(H::GetValue(TourData::Instance->LastOpenedMainMenuTab.get()).value_or(""), "LevelSelect");

    p.startedFromCheckpoint = 1;
    userData->StartedPlaying({&p});
    // One start adds one to the track's total and one to the section the play began at. Section 0
    // was skipped, so its count stays 0.
    EXPECT_EQ(H::GetValue(Values()->TotalTimesAttempted, 0), 1);
    EXPECT_EQ(H::GetValue(Values()->TimesAttempted[1], 0), 1);
    EXPECT_EQ(H::GetValue(Values()->TimesAttempted[0], 0), 0);

    // One best lies below 100 and one above. After both advances section 1 has risen from 40 to
    // 100, while section 2 keeps its 150, because a best must not be lowered.
    H::SetValue(Values()->BestProgress[1], 40);
    H::SetValue(Values()->BestProgress[2], 150);
    p.currentCheckpoint = 1;
    userData->AdvancedCheckpoint(p);
    p.currentCheckpoint = 2;
    userData->AdvancedCheckpoint(p);
    EXPECT_EQ(H::GetValue(Values()->BestProgress[1], 0), 100);
    EXPECT_EQ(H::GetValue(Values()->BestProgress[2], 0), 150);

    EXPECT_EQ(IPlayableTrackSetupUserDataHelpers::GetTourSetupUserData(&p), userData.get());
    EXPECT_EQ(StandardPlayableTrackSetupUserDataHelper::GetStandardSetupUserData(&p), userData.get());
    // The play carries a track's user data, so asking for the career kind gives null and not a
    // wrongly typed pointer.
    EXPECT_EQ(PlayableTrackSetupUserDataHelper::GetCareerSetupUserData(&p), nullptr);
    EXPECT_EQ(IPlayableTrackSetupUserDataHelpers::GetTourSetupUserData(nullptr), nullptr);
}

TEST_F(TourPlaySetupRulesTest, CareerPlaysStartAtZeroCostOneAndRecordTheirSetList) {
    // The id is padded to at least two digits: 7 becomes "07", while 123 is kept whole.
    for (const auto& [id, name] : {std::pair{7, "setList_07"}, std::pair{123, "setList_123"}}) {
        PlayableTrackSetupUserData career(id);
        EXPECT_EQ(career.GetStageName(), name);
        EXPECT_EQ(career.GetStartingCheckpoint(), 0);
        EXPECT_EQ(career.GetEnergyUsage(), 1);
    }
    PlayableTrackSetupUserData career(7);
    PlayState& p = Play();
    career.LoadedIntoTrack({&p});
    EXPECT_EQ(H::GetValue(TourData::Instance->LastOpenedMainMenuTab.get()).value_or(""), "TourCareer");
    EXPECT_EQ(H::GetValue(TourData::Instance->LastPlayedSetListID, 0), 7);
    // The starts are recorded before the set-up, as SetupPlayState reads hasPlayedBefore from what
    // was stored.
    career.StartedPlaying({&p});
    career.StartedPlaying({&p});
    career.SetupPlayState(p);
    EXPECT_TRUE(p.hasPlayedBefore);
}

TEST_F(TourPlaySetupRulesTest, WithoutTheRulesNothingIsRecorded) {
    // Takes away what SetUp installed. The callbacks must then return quietly, with no attempt
    // counted and no medals noted.
    engine::ProcessInstance<IPlayableTrackSetupRules>::Clear();
    PlayState& p = Play();
    userData->StartedPlaying({&p});
    userData->LoadedIntoTrack({&p});
    EXPECT_EQ(H::GetValue(Values()->TotalTimesAttempted, 0), 0);
    EXPECT_TRUE(userData->rewardedMedalsAtGameState.empty());
}

// The conductor over the tour's rules and store: when a play's battery goes.
class TourPlayEnergyTest : public testing::TrackConductorTest {
protected:
    void SetUp() override {
        TrackConductorTest::SetUp();
        PlayerServiceManager::PlatformServiceTypes() = {
            PlayerServiceManager::ServiceType::Of<MemoryProvider>("vurn::MemoryProvider")};
        PlayerServiceManager::CreateInstance();
        engine::ProcessInstance<IPlayableTrackSetupRules>::Install(rules);
        // The conductor reaches the tour through ITrackTour, so this connects it to the real
        // services and with them to the battery store.
        seams.Install<ITrackTour, ProgressionServices>();
        file->info.trackId = 12;
        TrackInfoAssetReference reference("CUSTOM", "TrackInfo");
        reference.SetCustomFile(file);
        metadata = std::make_shared<MetadataHandle>(reference);
        metadata->LoadIfNeeded();
    }
    void TearDown() override {
        engine::ProcessInstance<IPlayableTrackSetupRules>::Clear();
        metadata.reset();
        TrackConductorTest::TearDown();
        PlayerServiceManager::PlatformServiceTypes().clear();
    }

    std::shared_ptr<TourPlaySetupRules> rules = std::make_shared<TourPlaySetupRules>();
    std::shared_ptr<InfoFile> file = std::make_shared<InfoFile>();
    std::shared_ptr<MetadataHandle> metadata;
    engine::testing::LogCapture log;
};

TEST_F(TourPlayEnergyTest, OneBatteryGoesWhenTheMusicStartsUnlessThePlayIsFree) {
    // The paid play comes first. Both passes share the metadata and the store, so attempts add up
    // from one pass to the next.
    for (const bool free : {false, true}) {
        SCOPED_TRACE(free);
        auto userData = std::make_shared<StandardPlayableTrackSetupUserData>(metadata);
        userData->forceNoEnergyCost = free;
        setup.userData = userData;
        HoldSong({testing::MakeNote(4.0f, 1)});
        ASSERT_NE(TourData::Instance, nullptr);
        // Read again on each pass, since the paid play has already spent a battery by the time the
        // free one begins.
        const int before = TourData::Instance->NumBatteries();
        track->PlayTrack();
        EXPECT_EQ(TourData::Instance->NumBatteries(), before) << "nothing is spent at load";
        EXPECT_EQ(H::GetValue(TourData::Instance->LastPlayedTrackID, 0), 12);
        // This is the point where the battery goes. Spending at load would charge for a play whose
        // music never started.
        track->TrackStartedPlaying();
        EXPECT_EQ(TourData::Instance->NumBatteries(), before - (free ? 0 : 1));
        // A free play still counts as an attempt, which makes the total 2 on the second pass.
        EXPECT_EQ(H::GetValue(userData->PlayerValues()->TotalTimesAttempted, 0), free ? 2 : 1);
        // Ends this play before the next pass sets up another on the same conductor.
        track->StopTrack();
    }
}

} // namespace
} // namespace vurn
