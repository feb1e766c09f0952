// Tests of the item select menu: items at the start, the start by the wheel,
// sections and multipliers, the camera's travel and the temporary health offer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "chart/PlayableTrackCheckpoints.h"
#include "chart/PlayableTrackData.h"
#include "chart/SplineTractDataHelper.h"
#include "framework/game/BuildSettingsSystem.h"
#include "play/PlayStateHelpers.h"
#include "playmenus/itemselect/ItemSelectMenuServices.h"
#include "playmenus/tests/itemselect/ItemSelectTestSupport.h"

namespace vurn::testing {
namespace {

using S = Track::TrackGameState;

// The whole list of requests is searched, so a state counts even if others were requested after
// it.
bool Requested(const StateTrack& track, S state) {
    return std::find(track.requested.begin(), track.requested.end(), state) != track.requested.end();
}

// A missing component counts as hidden. Only the object's own active flag is read, so an inactive
// parent does not matter here.
bool Shown(const engine::Component* component) { return component && component->gameObject()->activeSelf(); }

// The checkpoint is first turned into the time at which it begins and then into a distance along
// the chart's spline. This is the unit the menu's currentUnwrappedDistance uses, so the two can be
// compared directly.
float DistanceAtCheckpoint(const PlayState& playState, int checkpoint) {
    const PlayableTrackData* chart = playState.trackData();
    return SplineTractDataHelper::GetUnwrappedDistance(
        chart->Spline(), PlayableTrackCheckpoints::GetCheckpointBeginTime(chart->TrackDataSections(), checkpoint));
}

class ItemSelectMenuTest : public ItemSelectTest {
protected:
    // The menu opened over the play, and its first frame.
    PlayState& Open(int checkpoint, bool career = false) {
        // The play has to exist before the menu is made and opened, since opening reads its
        // checkpoint and shields. The single frame lets the menu start up before OpenMenu is
        // called.
        PlayState& playState = PlayAt(checkpoint, career);
        MakeMenu();
        Frames(1);
        menu->OpenMenu(true);
        return playState;
    }
};

// ---- Items ----

TEST_F(ItemSelectMenuTest, AShieldFromAnAdvertIsUsedWithoutSpendingAnOwnedOneAndStaysOnForThePlay) {
    // One shield is owned on purpose: if the start spent it in place of the advert's, the count at
    // the end would be 0 and not 1.
    SetShields(1);
    PlayState& playState = Open(0);
    selector->WatchAdAndGetItem();
    EXPECT_TRUE(selector->AdWatching());
    ASSERT_EQ(ads->asked, 1);
    // The advert has only been asked for so far. The test plays the part of the ad service by
    // calling the success callback itself, and then gives the selector a few frames to react.
    ads->success();
    Frames(3);
    EXPECT_TRUE(selector->IsOn());
    EXPECT_TRUE(toggle->isOn());
    EXPECT_FALSE(toggle->interactable());  // no second shield on top of the advert's

    menu->StartGame();
    EXPECT_TRUE(playState.shieldIsEnabled);
    EXPECT_TRUE(playState.hasShield);
    EXPECT_EQ(playState.shieldUsedCount, 0);
    EXPECT_EQ(Shields(), 1);
}

TEST_F(ItemSelectMenuTest, AToggleOnWithoutAnOwnedShieldGrantsNothing) {
    SetShields(0);
    PlayState& playState = Open(0);
    // The toggle can be set from code even with no shield owned, so the start must look at what
    // the player has and not trust the toggle alone.
    toggle->SetIsOn(true);
    menu->StartGame();
    EXPECT_FALSE(playState.shieldIsEnabled);
    EXPECT_FALSE(playState.hasShield);
    EXPECT_EQ(playState.shieldUsedCount, 0);
    EXPECT_EQ(Shields(), 0);
}

TEST_F(ItemSelectMenuTest, WithTwoShieldsOwnedTheStartSpendsOne) {
    SetShields(2);
    PlayState& playState = Open(0);
    EXPECT_TRUE(toggle->interactable());
    toggle->SetIsOn(true);
    // The toggle gives the play its shield at once, but nothing is paid until the start. Only
    // StartGame takes the count from 2 to 1 and records one use.
    EXPECT_TRUE(playState.hasShield);
    menu->StartGame();
    EXPECT_EQ(Shields(), 1);
    EXPECT_TRUE(playState.shieldIsEnabled);
    EXPECT_TRUE(playState.hasShield);
    EXPECT_EQ(playState.shieldUsedCount, 1);
    EXPECT_TRUE(Requested(*track, S::PlayingTrack));
}

TEST_F(ItemSelectMenuTest, TheShieldSoundsWaitForTheFirstTenthOfASecond) {
    SetShields(2);
    Open(0);
    // Clearing after the menu has opened leaves only the sounds caused by the toggles below.
    sounds->played.clear();
    toggle->SetIsOn(true);
    EXPECT_TRUE(sounds->played.empty());
    // Seven frames at 1/60 s are about 0.117 s, while six would only just reach the limit. The
    // first toggle came too early and stays silent for good; its sound is not played late.
    Frames(7);  // past 0.1 s
    toggle->SetIsOn(false);
    toggle->SetIsOn(true);
    EXPECT_EQ(sounds->played, (std::vector<std::string>{"off", "on"}));
}

TEST_F(ItemSelectMenuTest, ASelectorOfAnotherTypeIsRefusedWithoutChangingTheShield) {
    SetShields(2);
    PlayState& playState = Open(0);
    // The type is changed after opening, so the toggle is still connected but no longer stands for
    // a shield.
    selector->itemType = ItemSelectorType::None;
    toggle->SetIsOn(true);
    EXPECT_FALSE(playState.hasShield);
}

// ---- Starting ----

TEST_F(ItemSelectMenuTest, OnlyAWheelInputAfterTheMenuIsReadyStartsThePlay) {
    PlayState& playState = Open(1);
    // Three frames are 0.05 s, and the three after the turn make 0.1 s, still inside the 0.2 s in
    // which the menu ignores the wheel.
    Frames(3);
    TurnWheel();  // within 0.2 s of opening
    Frames(3);
    EXPECT_FALSE(menu->GameStarted());
    // The total is now 18 frames, or 0.3 s, so the menu is ready. The early turn must not have
    // been kept: a start needs a turn made after this moment.
    Frames(12);  // ready now, but no new input
    EXPECT_TRUE(menu->CanStartGame());
    EXPECT_FALSE(menu->GameStarted());

    TurnWheel();
    Frames(1);
    EXPECT_TRUE(menu->GameStarted());
    EXPECT_EQ(playState.startedFromCheckpoint, 1);
    EXPECT_TRUE(Requested(*track, S::PlayingTrack));
}

TEST_F(ItemSelectMenuTest, AWheelInputWhileTheCameraTravelsStartsNothing) {
    PlayState& playState = Open(1);
    // The checkpoints have to lie far enough apart for the camera to be still on its way when the
    // wheel turns. At full speed it covers 500 / 60, about 8.3, in a frame, so a distance above 10
    // takes more than one.
    ASSERT_GT(std::fabs(DistanceAtCheckpoint(playState, 1) - DistanceAtCheckpoint(playState, 0)), 10.0f);
    // This waits out the 0.2 s after opening, so that only the camera's travel can hold back the
    // start below.
    Frames(20);
    menu->ChangeTrackSection(-1);
    Frames(1);
    TurnWheel();
    Frames(1);
    EXPECT_FALSE(menu->GameStarted());
    EXPECT_FALSE(menu->isTrackAtRightTime);
    // Arrived: the next input starts the play from the chosen checkpoint.
    Frames(240);
    EXPECT_TRUE(menu->isTrackAtRightTime);
    // The turn made during the travel is not remembered on arrival; the play waits for a new one.
    EXPECT_FALSE(menu->GameStarted());
    TurnWheel();
    Frames(1);
    EXPECT_TRUE(menu->GameStarted());
    EXPECT_EQ(playState.startedFromCheckpoint, 0);
}

TEST_F(ItemSelectMenuTest, BackToMenuMarksThePlayAwardedSoALaterStartDoesNothing) {
    PlayState& playState = Open(1);
    menu->BackToMenu();
    EXPECT_TRUE(playState.hasAwardedProgress);
    // No checkpoint has the index -5, so if StartGame wrote to the field at all, the check below
    // would show it.
    playState.startedFromCheckpoint = -5;
    menu->StartGame();
    EXPECT_FALSE(menu->GameStarted());
    EXPECT_EQ(playState.startedFromCheckpoint, -5);
    EXPECT_FALSE(Requested(*track, S::PlayingTrack));
}

// ---- Sections ----

TEST_F(ItemSelectMenuTest, SectionsStayBetweenTheFirstAndTheLastReachedCheckpoint) {
    // With checkpoint 0 the first and the last selectable section are the same, so neither button
    // has anywhere to lead.
    Open(0);
    EXPECT_FALSE(Shown(menu->previousSectionButton.Get()));
    EXPECT_FALSE(Shown(menu->nextSectionButton.Get()));
    menu->ChangeTrackSection(-1);
    EXPECT_EQ(menu->desiredCheckpointIndex, 0);

    // The last selectable checkpoint is worked out when the menu opens, so it has to be opened
    // again after the play's progress is changed by hand.
    track->playStates.front()->currentCheckpoint = 2;
    menu->OpenMenu(true);
    EXPECT_EQ(menu->lastSelectableCheckpoint, 2);
    menu->ChangeTrackSection(-2);
    EXPECT_EQ(menu->desiredCheckpointIndex, 0);
    EXPECT_TRUE(Shown(menu->nextSectionButton.Get()));
    // A step may be larger than the range: 0 + 5 is held at 2, the last reached checkpoint.
    menu->ChangeTrackSection(5);
    EXPECT_EQ(menu->desiredCheckpointIndex, 2);
    EXPECT_TRUE(Shown(menu->previousSectionButton.Get()));
    EXPECT_FALSE(Shown(menu->nextSectionButton.Get()));
}

TEST_F(ItemSelectMenuTest, ACareerPlayIsFixedAtTheFirstCheckpoint) {
    // The play stands at checkpoint 2, yet in a career play that counts neither as the chosen
    // section nor as the last selectable one; both are 0.
    Open(2, true);
    EXPECT_EQ(menu->desiredCheckpointIndex, 0);
    EXPECT_EQ(menu->lastSelectableCheckpoint, 0);
    EXPECT_FALSE(Shown(menu->previousSectionButton.Get()));
    EXPECT_FALSE(Shown(menu->nextSectionButton.Get()));
    menu->ChangeTrackSection(1);
    EXPECT_EQ(menu->desiredCheckpointIndex, 0);
}

TEST_F(ItemSelectMenuTest, TheMultiplierShowsTheCheckpointsGoldMultiplier) {
    engine::GameObject* owner = engine::GameObject::CreateDetached("Build Settings");
    auto* settings = owner->AddComponent<BuildSettingsTour>();
    settings->goldMultiplierForDifficulty = {1.0f, 1.5f, 2.0f};
    // The settings must be installed before the menu opens, because opening already fills in the
    // multiplier. The list is indexed by checkpoint: index 2 gives 2.0, shown as "2", and index 1
    // gives "1.5".
    engine::ProcessInstance<BuildSettingsTour>::Install(settings);
    Open(2);
    EXPECT_EQ(menu->multiplierText->text(), "2");
    menu->ChangeTrackSection(-1);
    EXPECT_EQ(menu->multiplierText->text(), "1.5");
    // The instance belongs to the whole process and would carry over into later tests. The checks
    // above are EXPECTs, which do not leave the test early, so this line is reached even when one
    // fails.
    engine::ProcessInstance<BuildSettingsTour>::Clear();
}

// ---- The camera ----

TEST_F(ItemSelectMenuTest, TheCameraJumpsAtFirstThenTravelsAtMostItsSpeedAFrame) {
    PlayState& playState = Open(2);
    Frames(1);  // the first update after opening
    // The first update places the camera exactly at the checkpoint, with no travel from wherever
    // it was before.
    EXPECT_FLOAT_EQ(menu->currentUnwrappedDistance, DistanceAtCheckpoint(playState, 2));
    EXPECT_FLOAT_EQ(menu->currentCheckpointSmoothed, 2.0f);

    menu->ChangeTrackSection(-2);
    const float target = DistanceAtCheckpoint(playState, 0);
    bool moved = false;
    for (int frame = 0; frame < 120; ++frame) {
        const float before = menu->currentUnwrappedDistance;
        Frames(1);
        const float step = std::fabs(menu->currentUnwrappedDistance - before);
        // The limit follows the current speed clamp: at 1 a frame may cover 500 / 60, about 8.3,
        // and at 0.5 half of that. The small extra allows for float rounding.
        EXPECT_LE(step, 1.0f / 60.0f * menu->currentSpeedClamp * 500.0f + 1e-3f) << frame;
        // The selections fade as the camera speeds up: a clamp of 0.25 leaves an alpha of 0.75,
        // and they are fully visible again when it stands still.
        EXPECT_NEAR(menu->selectionsCanvasGroup->alpha(), 1.0f - menu->currentSpeedClamp, 1e-5f) << frame;
        // A camera that never moved would pass every step limit above, so the test also asks for
        // at least one real step.
        moved = moved || step > 0.0f;
    }
    EXPECT_TRUE(moved);
    EXPECT_NEAR(menu->currentUnwrappedDistance, target, 0.05f);
    EXPECT_NEAR(menu->currentCheckpointSmoothed, 0.0f, 0.01f);
}

TEST_F(ItemSelectMenuTest, TheSeamsAnswerForTheActiveMenuOnly) {
    ItemSelectMenuServices services;
    // With no menu there is no desired checkpoint, hence -1, but a start is not blocked either. A
    // caller can therefore ask without first checking for a menu.
    EXPECT_EQ(services.DesiredCheckpoint(), -1);
    EXPECT_TRUE(services.ItemSelectMenuCanStartGame());
    Open(1);
    EXPECT_EQ(services.DesiredCheckpoint(), 1);
    // The menu has only just opened, so its 0.2 s wait is still running.
    EXPECT_FALSE(services.ItemSelectMenuCanStartGame());
    EXPECT_EQ(services.ItemSelectUnwrappedDistance(), menu->currentUnwrappedDistance);
    EXPECT_EQ(services.UpdateCameraTransform(), menu->cameraOverrideTransform.Get());
    // The menu object still exists here; only the track's active state has changed. The services
    // must go by that state and give no answers, rather than return the menu's old values.
    track->active = {S::PlayingTrack};
    EXPECT_FALSE(services.ItemSelectSmoothedCheckpoint().has_value());
    EXPECT_EQ(services.UpdateCameraTransform(), nullptr);
}

// ---- The temporary maximum health offer ----

TEST_F(ItemSelectMenuTest, TheOfferShowsAtTheIntervalForTheSameSongAndResetsTheCount) {
    PlayAt(0, true);
    const int id = PlayStateHelpers::GetTrackOrSetID(track->FirstPlayState());
    ASSERT_GT(id, 0);
    // The offer needs both values: enough plays, and the same track or set as last time. They are
    // set before opening because OpenMenu is what reads them.
    tour->values = {{"SameSongPlayTimes", 2}, {"LastPlayTrackOrSetID", id}};
    MakeMenu();
    Frames(1);
    menu->OpenMenu(true);
    EXPECT_EQ(tour->shownAfter, (std::vector<float>{0.8f}));
    EXPECT_TRUE(menu->TempHpAdShown());
    EXPECT_EQ(tour->values["SameSongPlayTimes"], 0);

    // After an ignored offer the interval is 4.
    tour->shownAfter.clear();
    tour->ignored = true;
    // Two plays were enough before, but an ignored offer raises the interval to 4. No offer
    // appears, and the count is left at 2 so that it can go on growing.
    tour->values["SameSongPlayTimes"] = 2;
    menu->OpenMenu(true);
    EXPECT_TRUE(tour->shownAfter.empty());
    EXPECT_EQ(tour->values["SameSongPlayTimes"], 2);
    tour->values["SameSongPlayTimes"] = 4;
    menu->OpenMenu(true);
    EXPECT_EQ(tour->shownAfter.size(), 1u);
    // Shown: the start does not count the play.
    menu->StartGame();
    EXPECT_EQ(tour->values["SameSongPlayTimes"], 0);
}

TEST_F(ItemSelectMenuTest, AStartOfAnotherTrackResetsTheCountAndTheIgnoredOfferThenCountsOne) {
    PlayAt(0, true);
    const int id = PlayStateHelpers::GetTrackOrSetID(track->FirstPlayState());
    // id + 1 stands for some other track, so the three counted plays do not belong to this one.
    tour->values = {{"SameSongPlayTimes", 3}, {"LastPlayTrackOrSetID", id + 1}};
    tour->ignored = true;
    MakeMenu();
    Frames(1);
    menu->OpenMenu(true);
    EXPECT_TRUE(tour->shownAfter.empty());
    menu->StartGame();
    EXPECT_EQ(tour->values["LastPlayTrackOrSetID"], id);
    EXPECT_FALSE(tour->ignored);
    // Starting a different track first clears the old count and the ignored flag and then counts
    // this play. The result is 1, where simply adding to the old count would give 4.
    EXPECT_EQ(tour->values["SameSongPlayTimes"], 1);
}

TEST_F(ItemSelectMenuTest, NoOfferWithoutNetworkAndAdvert) {
    PlayAt(0, true);
    const int id = PlayStateHelpers::GetTrackOrSetID(track->FirstPlayState());
    tour->values = {{"SameSongPlayTimes", 2}, {"LastPlayTrackOrSetID", id}};
    // The values are the ones that bring up the offer in the test above, so only this flag can
    // hold it back. The count stays at 2, which leaves the offer due for a later opening.
    tour->ready = false;
    MakeMenu();
    Frames(1);
    menu->OpenMenu(true);
    EXPECT_TRUE(tour->shownAfter.empty());
    EXPECT_EQ(tour->values["SameSongPlayTimes"], 2);
}

} // namespace
} // namespace vurn::testing
