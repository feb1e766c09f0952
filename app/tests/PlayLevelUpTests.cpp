// The level-up overlay after the play command's play, headless: the built-in
// Easy chart's crystals pass level 1's need, so once the results have counted
// up the overlay walks through each level gained and claims it; Escape on the
// free strip closes it, and the results buttons follow.
#include <gtest/gtest.h>

#include "app/PlaySession.h"
#include "engine/input/KeyCodes.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/ScriptedTouches.h"
#include "playerdata/PlayerValueHelper.h"
#include "progression/TourData.h"
#include "progression/game/DoraRevi.h"
#include "tour/menu/levelup/OverlayMenu.h"
#include "tour/results/TourResultsServices.h"
#include "tour/results/TourSongCompletedMenu.h"

namespace vurn {
namespace {

int Stored(PlayerValuePtr TourData::*value) { return PlayerValueHelper::GetValue((TourData::Instance->*value).get(), 0); }

TEST(PlayLevelUpTest, AfterTheResultsCountUpTheOverlayShowsLevelTwoAndEscapeOnTheFreeStripEndsIt) {
    engine::testing::LogCapture quiet;
    PlaySession::Options options;
    options.computerPlayer = true;
    options.difficulty = "Easy";
    options.results = true;
    PlaySession session(options);
    auto result = session.Run();
    ASSERT_TRUE(result) << result.status.message;
    TourSongCompletedMenu* menu = TourResultsServices::ResultsMenu();
    ASSERT_NE(menu, nullptr);
    OverlayMenu* overlay = OverlayMenu::Instance();
    ASSERT_NE(overlay, nullptr) << "the game scene carries the overlay";
    ASSERT_NE(TourData::Instance, nullptr);
    session.StayOnResults(20 * PlaySession::FramesPerSecond);
    EXPECT_GE(Stored(&TourData::Level), 2) << "the play's crystals pass level 1's need";
    ASSERT_TRUE(DoraRevi::Instance() && DoraRevi::Instance()->IsDisplayingLevelUp());
    EXPECT_TRUE(overlay->state.useUserPosition) << "the run of one level is over and the strip is free";
    EXPECT_EQ(Stored(&TourData::DisplayLevel), Stored(&TourData::Level));

    // Escape, as the display reports it, for one frame.
    engine::testing::ScriptedTouches keys;
    keys.Key(engine::KeyCode::Escape, true);
    keys.Frame();
    session.StayOnResults(1);
    keys.Key(engine::KeyCode::Escape, false);
    keys.Frame();
    session.StayOnResults(5 * PlaySession::FramesPerSecond);
    EXPECT_FALSE(DoraRevi::Instance()->IsDisplayingLevelUp());
    EXPECT_TRUE(menu->buttonsContainerDesiredIn);
    EXPECT_FLOAT_EQ(menu->buttonsContainerInAmount, 1.0f);
}

} // namespace
} // namespace vurn
