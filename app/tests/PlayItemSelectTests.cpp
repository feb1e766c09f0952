// A play opens on the item select menu: a play without player input is
// started by the command once the menu is ready and its camera has arrived;
// a player's play, with input scripted through the engine's display, waits
// for a press of the mouse on the wheel made after the menu became ready.
#include <gtest/gtest.h>

#include <memory>

#include "app/PlaySession.h"
#include "engine/ProcessInstance.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/ScriptedTouches.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/states/GameStates.h"
#include "play/PlayState.h"
#include "playmenus/itemselect/ItemSelectMenu.h"

namespace vurn {
namespace {

ItemSelectMenu* PlacedItemSelectMenu() { return engine::ProcessInstance<ItemSelectMenu>::Get(); }

TEST(PlayItemSelectTest, TheComputerPlayersPlayOpensOnTheMenuWhichTheCommandStartsAtTheFirstCheckpoint) {
    engine::testing::LogCapture log;
    PlaySession::Options options;
    options.difficulty = "Easy";
    options.computerPlayer = true;
    PlaySession session(options);
    ASSERT_TRUE(session.Start());
    ItemSelectMenu* menu = PlacedItemSelectMenu();
    ASSERT_NE(menu, nullptr);
    // The menu is the item select state's, through the group the game scene was given.
    EXPECT_EQ(GameStates::GetMenu<ItemSelectMenu>(GameStates::ItemSelectMenu.Get()), menu);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Info, "the game scene has no item select menu of its own"), 1);
    EXPECT_TRUE(menu->GameStarted()) << "the play was confirmed without the menu's start";
    EXPECT_TRUE(menu->CanStartGame());
    EXPECT_TRUE(menu->isTrackAtRightTime);
    EXPECT_EQ(session.FirstPlayState()->startedFromCheckpoint, 0);
    while (session.StepFrame()) {
    }
    const PlayResult result = session.Result();
    EXPECT_TRUE(result.completed);
    EXPECT_EQ(result.judged, result.notes);
    EXPECT_EQ(result.score, 5450) << "the menu changed the computer player's play";
}

TEST(PlayItemSelectTest, AScriptedMousePressBeforeTheMenuIsReadyStartsNothingAndOneAfterStartsThePlay) {
    engine::testing::LogCapture quiet;
    std::unique_ptr<engine::testing::ScriptedTouches> display;
    int frame = 0;
    bool startedEarly = false;
    float openingAlpha = -1.0f, readyAlpha = -1.0f, readySelectionsAlpha = -1.0f;
    constexpr int kEarlyTap = 3, kReadyTap = 60;
    PlaySession::Options options;
    options.difficulty = "Easy";
    options.itemSelectFrame = [&] {
        if (!display) display = std::make_unique<engine::testing::ScriptedTouches>(1280, 720);
        ++frame;
        ItemSelectMenu* menu = PlacedItemSelectMenu();
        if (frame < kReadyTap && GameStates::ShouldBeActive(GameStates::PlayingTrack.Get())) startedEarly = true;
        if (menu && frame == 1 && menu->canvasGroup) openingAlpha = menu->canvasGroup->alpha();
        if (menu && frame == kReadyTap) {
            if (menu->canvasGroup) readyAlpha = menu->canvasGroup->alpha();
            if (menu->selectionsCanvasGroup) readySelectionsAlpha = menu->selectionsCanvasGroup->alpha();
        }
        // The mouse presses on the wheel (bottom middle): once within the first 0.2 s, once a second in.
        const double now = frame / 60.0;
        if (frame == kEarlyTap || frame == kReadyTap) display->MouseDown(now, {640.0f, 600.0f});
        if (frame == kEarlyTap + 2 || frame == kReadyTap + 2) display->MouseUp(now, {660.0f, 600.0f});
        display->Frame();
    };
    auto session = std::make_unique<PlaySession>(options);
    const engine::Status started = session->Start();
    ASSERT_TRUE(started) << started.message;
    EXPECT_FALSE(startedEarly) << "the press within the first 0.2 s started the play";
    EXPECT_GT(frame, kReadyTap);
    EXPECT_LT(frame, kReadyTap + 10) << "the press a second in did not start the play at once";
    // The widgets fade in: faint as the menu opens, whole once the camera rests.
    EXPECT_LT(openingAlpha, 0.9f);
    EXPECT_FLOAT_EQ(readyAlpha, 1.0f);
    EXPECT_GT(readySelectionsAlpha, 0.99f);
    ItemSelectMenu* menu = PlacedItemSelectMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->GameStarted());
    EXPECT_EQ(session->FirstPlayState()->startedFromCheckpoint, 0);
    display.reset();
    session.reset();
}

} // namespace
} // namespace vurn
