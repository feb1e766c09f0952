// The tour data in a play from the command line: the play counts as a game
// started in the temporary save's day snapshot.
#include <gtest/gtest.h>

#include "app/PlaySession.h"
#include "engine/testing/LogCapture.h"
#include "playerdata/PlayerServiceManager.h"
#include "playerdata/PlayerValueHelper.h"
#include "chart/PlayableTrackDataHandle.h"
#include "chart/lists/TrackList.h"
#include "chart/metadata/MetadataHandle.h"
#include "chart/metadata/TrackInfoMetadata.h"
#include "play/PlayState.h"
#include "play/Track.h"
#include "progression/game/DoraRevi.h"
#include "progression/game/PreviewTrack.h"
#include "play/TourSetupUserDataHelpers.h"
#include "progression/LevelUpUnlockManager.h"
#include "progression/TourData.h"
#include "progression/rewards/RewardsManager.h"

namespace vurn {
namespace {

// The session is started and stepped before anything is read, because the values come from the
// global PlayerServiceManager while the session is still in scope. The default of 0 given with
// each read would fail its check, so a value that falls back to it cannot pass.
TEST(PlayTourDataTest, AComputerPlayCountsOneGameStartedInTheTemporarySave) {
    engine::testing::LogCapture quiet;
    PlaySession::Options options;
    options.difficulty = "Easy";
    options.computerPlayer = true;
    PlaySession session(options);
    ASSERT_TRUE(session.Start());
    // Each of the 30 frames has to report that the play goes on; a play that ended early would
    // stop the test here, before the counters are read.
    for (int frame = 0; frame < 30; ++frame) ASSERT_TRUE(session.StepFrame());
    PlayerServiceManager* manager = PlayerServiceManager::Instance();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(TourData::Instance, nullptr);
    EXPECT_EQ(PlayerValueHelper::GetValue(manager->GetValue("CurrentDay.GamesStarted").get(), 0), 1);
    // The per-frame update has seen today.
    EXPECT_GT(PlayerValueHelper::GetValue(manager->GetValue("CurrentDay.CalendarDay").get(), 0), 0);
    // Only a lower bound, since the time counted over 30 frames is not fixed here.
    EXPECT_GT(PlayerValueHelper::GetValue(manager->GetValue("CurrentDay.SecondsInGame").get(), 0), 0);
}

TEST(PlayTourDataTest, ATourSetUpPlaySpendsOneBatteryAtTheMusicAndRecordsTheAttempt) {
    engine::testing::LogCapture quiet;
    PlaySession::Options options;
    options.computerPlayer = true;
    options.tourSetup = true;
    PlaySession session(options);
    ASSERT_TRUE(session.Start());
    for (int frame = 0; frame < 30; ++frame) ASSERT_TRUE(session.StepFrame());
    PlayerServiceManager* manager = PlayerServiceManager::Instance();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(TourData::Instance, nullptr);
    // The count left after the one battery is spent, so the 30 frames above have to carry the play
    // past that point.
    EXPECT_EQ(TourData::Instance->NumBatteries(), 9);
    // Read without a default, the value may be empty; value_or turns that into a failed comparison
    // instead of a read of an empty optional.
    const auto tab = PlayerValueHelper::GetValue(TourData::Instance->LastOpenedMainMenuTab.get());
    EXPECT_EQ(tab.value_or(""), "LevelSelect");
    PlayState* playState = session.FirstPlayState();
    ASSERT_NE(playState, nullptr);
    auto* tour = StandardPlayableTrackSetupUserDataHelper::GetStandardSetupUserData(playState);
    ASSERT_NE(tour, nullptr);
    EXPECT_EQ(PlayerValueHelper::GetValue(tour->PlayerValues()->TotalTimesAttempted, 0), 1);
    // Compared with the set-up's own id rather than a fixed number, so the check holds whichever
    // track the tour picks.
    EXPECT_EQ(PlayerValueHelper::GetValue(TourData::Instance->LastPlayedTrackID, 0), tour->GetId());
    // The medal list runs parallel to the play's checkpoint sections, so the two sizes have to
    // match.
    EXPECT_EQ(tour->rewardedMedalsAtGameState.size(), playState->checkpointSectionStates().size());
    // The tour settings' level table and daily rewards are in.
    EXPECT_NE(LevelUpUnlockManager::Instance, nullptr);
    ASSERT_NE(RewardsManager::Instance(), nullptr);
    EXPECT_EQ(TourData::Instance->CurrentDayData()->MissionReceivedOnDay.size(), 2u);
    EXPECT_NE(DoraRevi::Instance(), nullptr);
    // The calendar's track day names the daily-reward list's track, which the list gives its day and price.
    TrackList::FilteredTrackList* rewardTracks = RewardsManager::RewardTracks();
    ASSERT_NE(rewardTracks, nullptr);
    // Asserted, not just expected, because the next line indexes the first element.
    ASSERT_EQ(rewardTracks->FilteredHandles().size(), 1u);
    MetadataHandle* dailyTrack = rewardTracks->FilteredHandles()[0].get();
    const RewardsManager::Day* trackDay = RewardsManager::Instance()->GetRewardsForDay(2);
    ASSERT_NE(trackDay, nullptr);
    ASSERT_FALSE(trackDay->rewards.empty());
    ASSERT_EQ(trackDay->rewards[0].unlockType, UnlockType::NEW_TRACK);
    // This compares addresses: the reward and the daily list must share one handle, and an equal
    // copy would fail.
    EXPECT_EQ(trackDay->rewards[0].Metadata(), dailyTrack);
    ASSERT_NE(dailyTrack->TrackInfoMetadata(), nullptr);
    // The whole struct is compared, so all three numbers must match. The outer parentheses keep
    // the macro from splitting its arguments at the commas inside the braces.
    EXPECT_EQ(dailyTrack->TrackInfoMetadata()->tourLevelInfo, (TrackInfoMetadata::TourLevelInfo{300, 0, 2}));

    // The loaded track as the preview: the conductor gets a preview chart of it; none clears it.
    Track* track = Track::Instance();
    ASSERT_NE(track, nullptr);
    PreviewTrack::Handle(tour->trackMetaData);
    // The cast gives null both for an empty handle and for one of another type, so the assert
    // below covers the two cases. The raw pointer is used only until the preview is cleared
    // further down.
    auto* preview = dynamic_cast<PlayableTrackDataHandle*>(track->WantedPreviewHandle.get());
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->Setup()->setupParameters.previewState, PreviewState::Preview);
    EXPECT_EQ(preview->Setup()->setupParameters.playType, PlayType::Standard);
    PreviewTrack::Handle(nullptr);
    EXPECT_EQ(track->WantedPreviewHandle, nullptr);
}

} // namespace
} // namespace vurn
