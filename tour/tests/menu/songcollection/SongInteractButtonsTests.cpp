// Tests of a song's button group: the group and badges each song state shows,
// the fades between groups, the download bar, coin purchases through a fake
// facade, the play and trial requests, and retrying a failed download.
#include <gtest/gtest.h>

#include <cmath>

#include "chart/PlayableTrackDataSetup.h"
#include "core/time/Time.h"
#include "engine/ui/RichTextUI.h"
#include "framework/states/GameStates.h"
#include "framework/states/LoadIntoPlayingGameState.h"
#include "framework/tests/states/LoadIntoPlayTestSupport.h"
#include "progression/topbar/PlayerLevelBar.h"
#include "tour/tests/menu/songcollection/SongButtonsTestSupport.h"
#include "ui/disc/SetRawImageFromRenderTexture.h"

namespace vurn {
namespace {

using SongGroup = SongInteractButtons::ButtonsState;
using SongBadge = UnlockConditionDisplay::UnlockState;

class SongInteractButtonsTest : public testing::SongButtonsTest {
protected:
    static bool BadgeShown(const UnlockConditionDisplay* badge) { return badge->gameObject()->activeSelf(); }
    // Frames until the shown group changes (at most `limit`).
    static int FramesUntilGroupChanges(const SongInteractButtons& buttons, int limit = 60) {
        // Counts the frame on which the change appears, so a change on the very next step gives 1.
        // The -1 at the limit can't be mistaken for a real count.
        const SongGroup before = buttons.visualState.currentButtonState;
        for (int frame = 1; frame <= limit; ++frame) {
            Step();
            if (buttons.visualState.currentButtonState != before) return frame;
        }
        return -1;
    }
};

TEST_F(SongInteractButtonsTest, EachSongStateShowsItsGroupAndBadges) {
    tour.level = 3;
    // The 500 gold would cover every price below, yet the locked song expects an unmet coin badge:
    // that badge tells whether the song was bought, not whether it could be.
    SetGold(500);
    struct Case {
        const char* name;
        int cost, unlockAtLevel;
        bool purchased;
        float progress;
        bool error, purchasing;
        SongGroup group;
        const char* controls;
        // A badge's state is compared only when the badge should show, so the rows for hidden
        // badges leave it empty. Its three values are whether the condition is met, whether it is
        // about coins, and the number shown.
        bool levelBadge;
        SongBadge levelState;
        bool coinBadge;
        SongBadge coinState;
    };
    // With the player at level 3, an unlock level of 3 is already met and 5 is not. The last two
    // rows also have a purchase under way and show that a download error, or a download still at
    // 0.4, comes before the purchasing group.
    const Case cases[] = {
        {"free and unlocked", 0, 2, false, 1.0f, false, false, SongGroup::ShowPlay, "play", false, {}, false, {}},
        {"bought but locked by level", 150, 5, true, 1.0f, false, false, SongGroup::ShowNothing, "", false, {}, true,
         {{true, true, 150}}},
        {"unlocked, priced, not bought", 150, 3, false, 1.0f, false, false, SongGroup::ShowTrialOrPurchase, "purchase trial",
         true, {{true, false, 3}}, false, {}},
        {"locked, priced", 150, 5, false, 1.0f, false, false, SongGroup::ShowNothing, "", true, {{false, false, 5}}, true,
         {{false, true, 150}}},
        {"download error while purchasing", 150, 3, false, 1.0f, true, true, SongGroup::ShowRetry, "retry", false, {}, false,
         {}},
        {"downloading", 150, 3, false, 0.4f, false, true, SongGroup::ShowDownloading, "bar", false, {}, false, {}},
    };
    // Each row gets its own id, from 101 up. The purchase state is matched by id, so a shared one
    // would tie an attempt to the wrong song.
    int id = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto song = Song(++id, c.cost, c.unlockAtLevel);
        SetPurchased(*song, c.purchased);
        downloads.songs[song.get()] = {c.progress, c.error, 0};
        // The groups of earlier rows stay in the scene and share this state, so the attempt of the
        // last row is cleared first.
        SongInteractButtons::s_purchasingState() = {};
        if (c.purchasing) SongInteractButtons::s_purchasingState().NewAttempt(id);
        Group g = MakeGroup(c.name);
        g.buttons->SetMetadataHandle(song);
        Step(10);
        EXPECT_EQ(g.buttons->visualState.currentButtonState, c.group);
        EXPECT_EQ(g.Controls(), c.controls);
        EXPECT_EQ(BadgeShown(g.level), c.levelBadge);
        if (c.levelBadge) {
            EXPECT_EQ(g.level->currentUnlockState, c.levelState);
        }
        EXPECT_EQ(BadgeShown(g.coin), c.coinBadge);
        if (c.coinBadge) {
            EXPECT_EQ(g.coin->currentUnlockState, c.coinState);
        }
        // Full alpha shows that the state was snapped to and is not in the middle of a fade.
        EXPECT_FLOAT_EQ(g.canvasGroup->alpha(), 1.0f);
    }
}

TEST_F(SongInteractButtonsTest, ALevelWithoutASongShowsItsBadgeMetOnceTheDisplayLevelReachesIt) {
    Group g = MakeGroup();
    // The player's level in the fake stays at 1 throughout, so a badge that turns met at 5 must be
    // following the display level.
    PlayerValueHelper::SetValue(TourData::Instance->DisplayLevel.get(), 4);
    g.buttons->SetLevelToShow(5);
    // No frame has run yet: setting the level refreshes the group at once.
    EXPECT_TRUE(BadgeShown(g.level));
    EXPECT_EQ(g.level->currentUnlockState, (SongBadge{{false, false, 5}}));
    EXPECT_FALSE(BadgeShown(g.coin));
    EXPECT_EQ(g.Controls(), "");
    PlayerValueHelper::SetValue(TourData::Instance->DisplayLevel.get(), 5);
    Step();
    EXPECT_EQ(g.level->currentUnlockState, (SongBadge{{true, false, 5}}));
    // The same level again changes nothing, so nothing snaps.
    g.buttons->visualState.snapNextUpdate = false;
    g.buttons->SetLevelToShow(5);
    // The flag was lowered by hand, so it would be true again here if the repeated level had been
    // treated as a new one.
    EXPECT_FALSE(g.buttons->visualState.snapNextUpdate);
}

TEST_F(SongInteractButtonsTest, ANewStateOfTheSameSongFadesOutAndInWhileANewSongSnaps) {
    tour.level = 3;
    auto song = Song(7, 150, 2);
    SetPurchased(*song, true);
    Group g = MakeGroup();
    g.buttons->SetMetadataHandle(song);
    Step();
    ASSERT_EQ(g.buttons->visualState.currentButtonState, SongGroup::ShowPlay);

    SetPurchased(*song, false);
    // The shown amount falls by 8 a second, or 0.133 a frame: 7 frames leave about 0.067, and the
    // 8th reaches 0 and swaps the group.
    EXPECT_EQ(FramesUntilGroupChanges(*g.buttons), 8);
    EXPECT_EQ(g.buttons->visualState.currentButtonState, SongGroup::ShowTrialOrPurchase);
    // The frame that swaps the group leaves the new one at 0; its fade in begins on the next
    // frame.
    EXPECT_FLOAT_EQ(g.buttons->visualState.buttonsInAmount, 0.0f);
    int framesIn = 0;
    // The cap of 60 makes a stuck fade fail on the count below and not hang the test.
    while (g.buttons->visualState.buttonsInAmount < 1.0f && framesIn < 60) {
        Step();
        ++framesIn;
    }
    EXPECT_EQ(framesIn, 8);

    // Halfway through a fade, another song snaps to its own group at once.
    SetPurchased(*song, true);
    // Three frames of fading out bring the amount from 1 to about 0.6.
    Step(3);
    ASSERT_LT(g.buttons->visualState.buttonsInAmount, 1.0f);
    auto other = Song(8, 0, 1);
    g.buttons->SetMetadataHandle(other);
    // Checked without a step in between, so the snap has to happen inside SetMetadataHandle and
    // not on the next frame.
    EXPECT_EQ(g.buttons->visualState.currentButtonState, SongGroup::ShowPlay);
    EXPECT_FLOAT_EQ(g.buttons->visualState.buttonsInAmount, 1.0f);
    EXPECT_FLOAT_EQ(g.canvasGroup->alpha(), 1.0f);
    EXPECT_EQ(g.play->transform()->localScale(), engine::Vector3(1.0f, 1.0f, 1.0f));
}

TEST_F(SongInteractButtonsTest, ABadgeScalesWithItsOwnAmountAndTakesAStateOnlyWhileShown) {
    tour.level = 3;
    auto song = Song(9, 150, 2);
    Group g = MakeGroup();
    g.buttons->SetMetadataHandle(song);
    ASSERT_TRUE(BadgeShown(g.level));
    EXPECT_EQ(g.level->currentUnlockState, (SongBadge{{true, false, 2}}));

    // Bought: the level badge shrinks away by 8 a second.
    SetPurchased(*song, true);
    Step();
    const float amount = g.buttons->visualState.showLevelConditionAmount;
    // One frame at 8 a second takes the amount from 1 to about 0.867, and the badge's scale has to
    // be that same number.
    EXPECT_NEAR(amount, 1.0f - 8.0f / 60.0f, 1e-4);
    EXPECT_NEAR(g.level->transform()->localScale().x, amount, 1e-6);
    // Nine frames in all since the purchase. At 0.133 a frame 8 are enough, so one is spare.
    Step(8);
    EXPECT_FALSE(BadgeShown(g.level));
    // Hidden, it keeps the state it last took.
    song->TrackInfoMetadata()->tourLevelInfo.unlockAtLevel = 1;
    Step();
    // The unlock level was changed to 1 while the badge was hidden. A badge that took states while
    // hidden would already read 1.
    EXPECT_EQ(g.level->currentUnlockState, (SongBadge{{true, false, 2}}));
    SetPurchased(*song, false);
    Step();
    // One frame already gives the badge some size, so it is shown again and takes the waiting
    // state with level 1.
    EXPECT_TRUE(BadgeShown(g.level));
    EXPECT_EQ(g.level->currentUnlockState, (SongBadge{{true, false, 1}}));
}

TEST_F(SongInteractButtonsTest, TheBarFillsWhileTheDownloadingGroupStaysInThenPlayFadesIn) {
    auto song = Song(11, 0, 1);
    downloads.songs[song.get()].progress = 0.3f;
    Group g = MakeGroup();
    g.buttons->SetMetadataHandle(song);
    ASSERT_EQ(g.Controls(), "bar");
    // The first value is taken as it is, since a new song snaps; only later changes are smoothed.
    EXPECT_FLOAT_EQ(g.progress->fillAmount(), 0.3f);

    downloads.songs[song.get()].progress = 1.0f;
    Step();
    // A frame closes 15 percent of the gap: 0.3 + 0.15 × 0.7 = 0.405.
    EXPECT_NEAR(g.progress->fillAmount(), 0.405f, 1e-4);
    EXPECT_FLOAT_EQ(g.buttons->visualState.buttonsInAmount, 1.0f);
    // Starts at 1 because the step above already moved the bar. The gap is about 0.00105 after 40
    // frames and 0.00089 after 41, so the bar jumps to its end on frame 41.
    int frames = 1;
    while (g.buttons->visualState.currentDownloadProgress < 1.0f && frames < 120) {
        EXPECT_EQ(g.Controls(), "bar");
        EXPECT_FLOAT_EQ(g.buttons->visualState.buttonsInAmount, 1.0f);
        Step();
        ++frames;
    }
    // 0.7 × 0.85^n within 0.001 of the end.
    EXPECT_EQ(frames, static_cast<int>(std::ceil(std::log(0.001 / 0.7) / std::log(0.85))));
    // The fade out starts on the frame the bar reaches the end.
    EXPECT_NEAR(g.buttons->visualState.buttonsInAmount, 1.0f - 8.0f / 60.0f, 1e-4);
    // Seven frames and not eight, because the first frame of the fade was the one on which the bar
    // became full.
    EXPECT_EQ(FramesUntilGroupChanges(*g.buttons), 7);
    EXPECT_EQ(g.Controls(), "play");

    // A bar that the song's progress falls below jumps down to it.
    downloads.songs[song.get()].progress = 0.5f;
    // Going to another song and back makes the bar snap to 0.5, which gives the drop below a known
    // start. Song 12 has the default progress of 1 at this moment.
    g.buttons->SetMetadataHandle(Song(12, 0, 1));
    downloads.songs[songs.back().get()].progress = 0.6f;
    g.buttons->SetMetadataHandle(song);
    downloads.songs[song.get()].progress = 0.2f;
    Step();
    // The fall is not smoothed: closing 15 percent of the gap would have left the bar at 0.455.
    EXPECT_FLOAT_EQ(g.progress->fillAmount(), 0.2f);
}

TEST_F(SongInteractButtonsTest, APurchaseIsSentOnceAndHoldsThePurchasingGroupForFourTenthsOfASecond) {
    tour.level = 3;
    auto song = Song(21, 150, 2);
    SetGold(100);
    Group g = MakeGroup();
    g.buttons->SetMetadataHandle(song);
    ASSERT_EQ(g.Controls(), "purchase trial");

    // Too little gold: nothing is sent and the facade shows the coins-required menu.
    g.purchase->onClick.Raise();
    EXPECT_EQ(shop.unlocksSent, 0);
    EXPECT_EQ(shop.coinsMenus, 1);
    // The refused press opened no attempt, so nothing holds back the next one once there is enough
    // gold.
    EXPECT_TRUE(SongInteractButtons::s_purchasingState().hasBeenLongEnoughSinceLastAttempt());

    SetGold(200);
    g.purchase->onClick.Raise();
    EXPECT_EQ(shop.unlocksSent, 1);
    // The id stays set until one of the shop's callbacks is called, and that is what makes the
    // next press do nothing.
    EXPECT_EQ(SongInteractButtons::s_purchasingState().currentPurchasingId, 21);
    g.purchase->onClick.Raise();  // in flight: nothing
    EXPECT_EQ(shop.unlocksSent, 1);
    // The press changes only the wanted group; the shown one still takes the usual 8 frames to
    // fade out.
    EXPECT_EQ(FramesUntilGroupChanges(*g.buttons), 8);
    EXPECT_EQ(g.buttons->visualState.currentButtonState, SongGroup::ShowPurchasing);
    // The purchasing group has no control that this fixture tracks, so an empty string is the
    // expected result.
    EXPECT_EQ(g.Controls(), "");

    // A failure brings purchase and trial back once 0.4 s have passed.
    shop.onFail();
    // Read without a step after the callback, so it is the very time at which the attempt was
    // closed.
    const float failedAt = Time::unscaledTime();
    Step(18);  // 0.3 s
    // At 0.3 s the attempt is closed but still within its hold, so this press sends nothing. The
    // handler is called directly, since the purchase button is hidden by now.
    g.buttons->PurchaseButtonPressed();
    EXPECT_EQ(shop.unlocksSent, 1);
    // The wanted state is read instead of the shown one, which lags behind it by the length of the
    // fade.
    EXPECT_EQ(g.buttons->stateValues.GetSongState().desiredButtonsState, SongGroup::ShowPurchasing);
    while (Time::unscaledTime() - failedAt < 0.5f) Step();
    // The loop runs to 0.5 s and not to exactly 0.4, so rounding in the clock can't decide the
    // result.
    EXPECT_EQ(g.buttons->stateValues.GetSongState().desiredButtonsState, SongGroup::ShowTrialOrPurchase);
    Step(20);
    EXPECT_EQ(g.Controls(), "purchase trial");

    // A success plays the coin-use pop with the change of gold, then turns to play.
    engine::GameObject* barObject = Make("Player Level Bar");
    // The bar is off before its component is added and is never turned on here, so the pop's text
    // is the only part it needs.
    barObject->SetActive(false);
    auto* bar = barObject->AddComponent<PlayerLevelBar>();
    bar->useCoinsResAnimation.text = Make("Coins Used")->AddComponent<engine::RichTextUI>();
    engine::ProcessInstance<PlayerLevelBar>::Install(bar);
    g.purchase->onClick.Raise();
    ASSERT_EQ(shop.unlocksSent, 2);
    // The fake shop does not mark the song as bought, so the test does it before reporting
    // success. Without it the group would go back to purchase and trial after the hold.
    SetPurchased(*song, true);
    // The callback is given the change in gold, not the new total, and the pop shows that number
    // with its sign.
    shop.onSuccess(-150);
    const float boughtAt = Time::unscaledTime();
    EXPECT_TRUE(bar->useCoinsResAnimation.IsPlaying());
    EXPECT_EQ(bar->useCoinsResAnimation.text->text(), "-150");
    Step(18);
    // The song already counts as bought here, but the hold is stronger than the purchase flag
    // until 0.4 s have passed.
    EXPECT_EQ(g.buttons->stateValues.GetSongState().desiredButtonsState, SongGroup::ShowPurchasing);
    while (Time::unscaledTime() - boughtAt < 0.5f) Step();
    EXPECT_EQ(g.buttons->stateValues.GetSongState().desiredButtonsState, SongGroup::ShowPlay);
    Step(20);
    EXPECT_EQ(g.Controls(), "play");
    engine::ProcessInstance<PlayerLevelBar>::Clear();
}

TEST_F(SongInteractButtonsTest, AnUnloadedSongIsNotPurchasedAndAGoneGroupStillClosesItsAttempt) {
    Group g = MakeGroup();
    // Made without the fixture's helper, from a name that no file holds, so this handle has no
    // metadata to take an id or a price from.
    g.buttons->SetMetadataHandle(std::make_shared<MetadataHandle>(TrackInfoAssetReference("CUSTOM", "Missing")));
    g.buttons->PurchaseButtonPressed();
    EXPECT_EQ(shop.unlocksSent, 0);
    // An attempt opened for this song would have no answer to close it, and the shared state would
    // then block every other purchase.
    EXPECT_TRUE(SongInteractButtons::s_purchasingState().hasBeenLongEnoughSinceLastAttempt());

    tour.level = 3;
    SetGold(500);
    g.buttons->SetMetadataHandle(Song(22, 150, 1));
    g.buttons->PurchaseButtonPressed();
    ASSERT_EQ(shop.unlocksSent, 1);
    // The group goes away with the unlock still in flight. The callback may no longer touch it,
    // yet it has to clear the shared state, or the purchase would count as under way for all other
    // groups.
    engine::DestroyImmediate(g.buttons->gameObject());
    shop.onFail();
    EXPECT_EQ(SongInteractButtons::s_purchasingState().currentPurchasingId, 0);
}

// Reports startup as finished at once. Just one test needs it, so that test installs and removes
// it itself.
struct SongButtonsStartedUp : IStartupProgress {
    bool AllScenesActivated() override { return true; }
};

TEST_F(SongInteractButtonsTest, PlayAndTrialAskTheLoadRequestForTheSongsSetup) {
    SongButtonsStartedUp startup;
    engine::ProcessInstance<IStartupProgress>::InstallSelf(&startup);
    tour.level = 3;
    auto song = Song(31, 0, 1);
    Group g = MakeGroup();
    g.buttons->SetMetadataHandle(song);
    ASSERT_EQ(g.Controls(), "play");

    const LoadTrackRequest::Options trial = g.buttons->CreateLoadTrackRequestOptions(true);
    // Building the options starts no load, so the trial flag can be checked without a trial being
    // played.
    EXPECT_TRUE(trial.showTrialAdFirst);

    LoadIntoPlayingGameState* loading = GameStates::LoadIntoPlayingGameState.Get();
    ASSERT_NE(loading, nullptr);
    g.play->onClick.Raise();
    // The request is there directly after the click, with no frame in between.
    ASSERT_NE(loading->ActiveRequest(), nullptr);
    const LoadTrackRequest::Options& options = loading->ActiveRequest()->options();
    EXPECT_FALSE(options.showTrackInLevelSelectFirst);
    EXPECT_EQ(options.analyticSource, "");
    EXPECT_FALSE(options.showTrialAdFirst);
    EXPECT_EQ(options.preMadeHandle, nullptr);
    auto* setup = dynamic_cast<PlayableTrackDataSetup*>(options.setup.get());
    // The casts give null for a setup or user data of any other type, so these checks pin the
    // concrete types as well.
    ASSERT_NE(setup, nullptr);
    auto* user = dynamic_cast<StandardPlayableTrackSetupUserData*>(setup->userData.get());
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->trackMetaData, song);
    EXPECT_EQ(user->startingCheckpoint, -1);
    EXPECT_FALSE(user->forceNoEnergyCost);
    // The setup must lead back to the very handle the group was given, not to another one for the
    // same track.
    EXPECT_EQ(setup->StandardPlayMetadataHandle(), song.get());
    EXPECT_EQ(options.energyCost(), 1);
    // The object is a local of this test, so its slot has to be emptied before it goes out of
    // scope.
    engine::ProcessInstance<IStartupProgress>::Remove(&startup);
}

TEST_F(SongInteractButtonsTest, WhileAPlayLoadsNoButtonCanBePressed) {
    tour.level = 3;
    Group g = MakeGroup();
    g.buttons->SetMetadataHandle(Song(32, 150, 1));
    ASSERT_EQ(g.Controls(), "purchase trial");
    // Establishes that the button can be pressed beforehand, so the change below is due to the
    // load.
    EXPECT_TRUE(g.purchase->interactable());
    LoadIntoPlayingGameState* loading = GameStates::LoadIntoPlayingGameState.Get();
    ASSERT_NE(loading, nullptr);
    // A held chart handle: a load is under way.
    testing::FakeSetup setup;
    auto handle = AssetLoadingSystem::Instance()->BorrowHandle<testing::FakeHandle>(&setup);
    // A handle that is not ready keeps the load waiting for as long as the test needs it.
    handle->readyToLoad = false;
    loading->Handle(handle);
    ASSERT_TRUE(loading->IsAttemptingLoadTrackRequest());
    // Refreshes the group with no time passing, so no fade or loading step can mix into the
    // result.
    g.buttons->UpdateUI(0.0f);
    EXPECT_FALSE(g.canvasGroup->interactable());
    // Play is checked too although it is hidden for this song, since the block covers the buttons
    // whether they show or not.
    for (const engine::Button* button : {g.purchase, g.trial, g.play}) EXPECT_FALSE(button->interactable());
    // Handing over null ends the attempt, and the next refresh lets the buttons be pressed again.
    loading->Handle(nullptr);
    g.buttons->UpdateUI(0.0f);
    EXPECT_TRUE(g.canvasGroup->interactable());
    EXPECT_TRUE(g.purchase->interactable());
    AssetLoadingSystem::Instance()->ReturnHandle(handle.get());
}

TEST_F(SongInteractButtonsTest, RetryStartsTheDownloadsAgainAndReArmsTheErrorToast) {
    auto song = Song(41, 0, 1);
    downloads.songs[song.get()].error = true;
    Group g = MakeGroup();
    g.buttons->SetMetadataHandle(song);
    // Setting the song on an enabled group asks for its downloads once, even though the fake
    // already reports an error.
    EXPECT_EQ(downloads.songs[song.get()].starts, 1);
    ASSERT_EQ(g.Controls(), "retry");
    Step(5);
    EXPECT_TRUE(ToastMessageManager::HasShownDownloadErrorForTrack(41));
    // Five frames have seen the error but one toast is queued: the shown mark, kept by track id,
    // holds back the rest.
    EXPECT_EQ(ToastMessageManager::QueuedCount(), 1);
    EXPECT_EQ(downloads.songs[song.get()].starts, 1);  // once per enable

    g.retry->onClick.Raise();
    EXPECT_EQ(downloads.songs[song.get()].starts, 2);
    // The retry removes the mark. The fake still reports the error, so the next frames show the
    // toast again and set the mark anew.
    EXPECT_FALSE(ToastMessageManager::HasShownDownloadErrorForTrack(41));
    Step(5);
    EXPECT_TRUE(ToastMessageManager::HasShownDownloadErrorForTrack(41));

    // Each enable asks again.
    g.buttons->gameObject()->SetActive(false);
    g.buttons->gameObject()->SetActive(true);
    // Two starts came before, from setting the song and from the retry, and switching the group on
    // again adds the third.
    EXPECT_EQ(downloads.songs[song.get()].starts, 3);
}

} // namespace
} // namespace vurn
