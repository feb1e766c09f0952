// The play command's continue offer, headless: a play without input fails, the
// continue menu of the results play shows once the failure has played out, and
// either a revival item revives the play or the countdown declines it, after
// which the play ends failed on its results screen.
#include <gtest/gtest.h>

#include <memory>

#include "app/PlaySession.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/LogCapture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "framework/states/GameState.h"
#include "framework/states/GameStateManager.h"
#include "framework/states/GameStates.h"
#include "play/PlayState.h"
#include "play/Track.h"
#include "playerdata/PlayerValueHelper.h"
#include "progression/TourData.h"
#include "progression/revival/ContinueMenuInfo.h"
#include "tour/results/TourResultsServices.h"
#include "tour/results/TourSongCompletedMenu.h"

namespace vurn {
namespace {

using H = PlayerValueHelper;

class PlayContinueMenuTest : public ::testing::Test {
protected:
    // The built-in Expert chart without input fails within a minute; the save may lose once and holds
    // one revival item (there is no advert headless).
    void StartFailingPlay() {
        PlaySession::Options options;
        options.difficulty = "Expert";
        options.results = true;
        session = std::make_unique<PlaySession>(options);
        ASSERT_TRUE(session->Start());
        ASSERT_NE(TourData::Instance, nullptr);
        H::SetValue(TourData::Instance->LoseCount.get(), 1);
        H::SetValue(TourData::Instance->Revival.get(), 1);
        GameStateManager* manager = GameStateManager::Instance();
        ASSERT_NE(manager, nullptr);
        menu = dynamic_cast<ContinueMenuInfo*>(manager->continueMenu());
        ASSERT_NE(menu, nullptr) << "the results play placed no continue menu";
    }
    bool MenuShown() const { return menu->gameObject()->activeInHierarchy() && !menu->hidden; }
    // Frames until the menu shows; false when the play ended first.
    bool StepUntilMenuShows() {
        for (int frame = 0; frame < 120 * PlaySession::FramesPerSecond; ++frame) {
            if (MenuShown()) return true;
            if (!session->StepFrame()) return false;
        }
        return false;
    }
    // Frames until the play ends; the frames taken.
    int StepUntilEnded() {
        int frames = 0;
        while (session->StepFrame() && frames < 120 * PlaySession::FramesPerSecond) ++frames;
        return frames;
    }
    static int ContinueMenusOpened() { return GameStates::ContinueMenu->activationCount(); }

    engine::testing::LogCapture quiet;
    std::unique_ptr<PlaySession> session;
    ContinueMenuInfo* menu = nullptr;
};

TEST_F(PlayContinueMenuTest, AFailedPlayIsRevivedByItsItemAndFailsAtOnceTheSecondTime) {
    StartFailingPlay();
    const int openedBefore = ContinueMenusOpened();
    ASSERT_TRUE(StepUntilMenuShows()) << session->Result().ToJsonLine();
    EXPECT_FALSE(session->Ended()) << "the offer is the menu's to answer";
    EXPECT_TRUE(GameStates::IsActive(GameStates::ContinueMenu.Get()));
    EXPECT_TRUE(menu->continueByItemButton->gameObject()->activeSelf());
    EXPECT_FALSE(menu->continueByAdButton->gameObject()->activeSelf());
    EXPECT_FALSE(menu->continueFree->gameObject()->activeSelf());
    EXPECT_TRUE(menu->_isCounting);

    menu->continueByItemButton->Press();
    EXPECT_EQ(H::GetValue(TourData::Instance->Revival.get(), 0), 0);
    bool revived = false;
    while (!revived && session->StepFrame()) revived = GameStates::IsActive(GameStates::ReviveState.Get());
    ASSERT_TRUE(revived);
    EXPECT_FALSE(menu->gameObject()->activeInHierarchy());
    const PlayState* play = session->FirstPlayState();
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->revivalUsedCount, 1);

    // Played on without input it fails again; a second continue is not offered.
    StepUntilEnded();
    const PlayResult result = session->Result();
    EXPECT_TRUE(result.failed) << result.ToJsonLine();
    EXPECT_EQ(ContinueMenusOpened() - openedBefore, 1);
}

TEST_F(PlayContinueMenuTest, ADeclinedOfferCountsDownAndTheFailedPlayEndsOnItsResults) {
    StartFailingPlay();
    ASSERT_TRUE(StepUntilMenuShows()) << session->Result().ToJsonLine();
    const int frames = StepUntilEnded();
    // The countdown of 5.5 s ran out and refused.
    EXPECT_GE(frames, static_cast<int>(5.4 * PlaySession::FramesPerSecond));
    EXPECT_LE(frames, static_cast<int>(6.0 * PlaySession::FramesPerSecond));
    const PlayResult result = session->Result();
    EXPECT_TRUE(result.failed) << result.ToJsonLine();
    EXPECT_EQ(result.health, 0) << "no health comes back behind the menu";
    EXPECT_EQ(H::GetValue(TourData::Instance->Revival.get(), 0), 1) << "declining spends nothing";

    session->StayOnResults(5 * PlaySession::FramesPerSecond);
    TourSongCompletedMenu* results = TourResultsServices::ResultsMenu();
    ASSERT_NE(results, nullptr);
    EXPECT_TRUE(GameStates::IsActive(GameStates::LevelComplete.Get()));
    EXPECT_TRUE(results->gameObject()->activeInHierarchy());
    EXPECT_FALSE(results->hidden) << "shown once the camera has turned";
    EXPECT_FALSE(Track::Instance()->WaitCameraRotate);
    // The screen is drawn by the track camera that turned to the ship.
    const auto* canvas = results->GetComponentInParent<engine::Canvas>(true);
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->renderMode(), engine::RenderMode::ScreenSpaceCamera);
    EXPECT_NE(canvas->worldCamera(), nullptr);
    EXPECT_NE(results->state.progressState, TourSongCompletedMenu::ProgressState::None);
    EXPECT_FALSE(menu->gameObject()->activeInHierarchy());
}

} // namespace
} // namespace vurn
