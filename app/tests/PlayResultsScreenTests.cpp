// The play command's results screen, headless: a play with its results set up
// ends as any other (the same result line) and, stepped on, its screen
// tallies, pays and counts up the play's crystals and records the play.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/PlaySession.h"
#include "engine/testing/LogCapture.h"
#include "chart/metadata/MetadataHandle.h"
#include "play/PlayState.h"
#include "play/TourSetupUserDataHelpers.h"
#include "playerdata/PlayerValueHelper.h"
#include "progression/TourData.h"
#include "tour/results/TourResultsServices.h"
#include "tour/results/TourSongCompletedMenu.h"

namespace vurn {
namespace {

TEST(PlayResultsScreenTest, AHeadlessPlayEndsAsBeforeAndItsResultsScreenReachesDone) {
    engine::testing::LogCapture quiet;
    PlaySession::Options plain;
    plain.computerPlayer = true;
    std::string expectedLine;
    {
        PlaySession reference(plain);
        auto expected = reference.Run();
        ASSERT_TRUE(expected) << expected.status.message;
        expectedLine = expected.value.ToJsonLine();
    }

    PlaySession::Options options = plain;
    options.results = true;
    PlaySession session(options);
    auto result = session.Run();
    ASSERT_TRUE(result) << result.status.message;
    EXPECT_EQ(result.value.ToJsonLine(), expectedLine);
    EXPECT_EQ(result.value.score, 78750);
    EXPECT_EQ(result.value.notes, 156);

    TourSongCompletedMenu* menu = TourResultsServices::ResultsMenu();
    ASSERT_NE(menu, nullptr) << "the play placed no results screen";
    session.StayOnResults(20 * PlaySession::FramesPerSecond);
    // The play's crystals pass a level: once counted up the screen waits on the level-up overlay
    // (its buttons come after it, which app/tests/PlayLevelUpTests.cpp follows).
    EXPECT_EQ(menu->state.progressState, TourSongCompletedMenu::ProgressState::ShowingLevelUp);
    EXPECT_TRUE(menu->gameObject()->activeInHierarchy());
    EXPECT_FALSE(menu->hidden);
    EXPECT_NE(menu->state.standardTrackSetupUserData, nullptr) << "the built-in chart plays as its track";
    ASSERT_NE(TourData::Instance, nullptr);
    EXPECT_GT(menu->state.rewardedWithBonusAmount, 0) << "a tour play pays crystals";
    // The level-up overlay may add the gained levels' crystals on top.
    EXPECT_GE(PlayerValueHelper::GetValue(TourData::Instance->Crystal.get(), 0), menu->state.rewardedWithBonusAmount);
    // The play is recorded in the track's values.
    const auto values = StandardPlayableTrackSetupUserDataHelper::GetPlayerValues(menu->state.standardTrackSetupUserData);
    ASSERT_NE(values, nullptr);
    EXPECT_EQ(PlayerValueHelper::GetValue(values->BestTotalScore.get(), 0), 78750);
    EXPECT_EQ(PlayerValueHelper::GetValue(values->BestTotalCombo.get(), 0), 156);
    int medals = 0;
    for (const auto& value : values->Medals) medals = std::max(medals, PlayerValueHelper::GetValue(value.get(), 0));
    EXPECT_EQ(medals, 4) << "the play's medals are kept";
    EXPECT_EQ(menu->rewardedAmountCurrent, menu->state.rewardedWithBonusAmount);
}

} // namespace
} // namespace vurn
