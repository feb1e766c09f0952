// The tour data in a play from the command line: the play counts as a game
// started in the temporary save's day snapshot.
#include <gtest/gtest.h>

#include "app/PlaySession.h"
#include "engine/testing/LogCapture.h"
#include "playerdata/PlayerServiceManager.h"
#include "playerdata/PlayerValueHelper.h"
#include "progression/TourData.h"

namespace vurn {
namespace {

TEST(PlayTourDataTest, AComputerPlayCountsOneGameStartedInTheTemporarySave) {
    engine::testing::LogCapture quiet;
    PlaySession::Options options;
    options.difficulty = "Easy";
    options.computerPlayer = true;
    PlaySession session(options);
    ASSERT_TRUE(session.Start());
    for (int frame = 0; frame < 30; ++frame) ASSERT_TRUE(session.StepFrame());
    PlayerServiceManager* manager = PlayerServiceManager::Instance();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(TourData::Instance, nullptr);
    EXPECT_EQ(PlayerValueHelper::GetValue(manager->GetValue("CurrentDay.GamesStarted").get(), 0), 1);
    // The per-frame update has seen today.
    EXPECT_GT(PlayerValueHelper::GetValue(manager->GetValue("CurrentDay.CalendarDay").get(), 0), 0);
    EXPECT_GT(PlayerValueHelper::GetValue(manager->GetValue("CurrentDay.SecondsInGame").get(), 0), 0);
}

} // namespace
} // namespace vurn
