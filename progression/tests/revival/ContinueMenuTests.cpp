// Tests of the continue menu: which buttons it offers, reviving by item or by
// advert, the countdown (long frames, its sound, its fill, refusing at 0) and
// the revival pop-up records.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichTextUI.h"
#include "framework/bundles/AnalyticsFront.h"
#include "framework/game/ISoundEffectPlayer.h"
#include "framework/game/SoundEffectAssets.h"
#include "framework/states/LoadRequestServices.h"
#include "play/PlayState.h"
#include "play/Track.h"
#include "progression/revival/ContinueMenuInfo.h"
#include "progression/tests/ProgressionFixture.h"

namespace vurn {
namespace {

using Action = IAnalyticsFront::PopupAction;
using Revival = IAnalyticsFront::RevivalType;

// The conductor in its continue state; it records the states asked of it.
class ContinueTrack : public Track {
public:
    std::vector<TrackGameState> requested;
    // Stays in the continue state whatever has been requested, so the menu keeps running after a
    // request and the test can go on stepping it.
    bool IsInGameState(TrackGameState state) const override { return state == TrackGameState::ContinueMenu; }
    void RequestGameState(TrackGameState state) override { requested.push_back(state); }
    // Looks through all requests so far, so it neither tells how often a state was asked for nor
    // in what order.
    bool Asked(TrackGameState state) const {
        return std::find(requested.begin(), requested.end(), state) != requested.end();
    }
};

class ContinueAnalytics : public IAnalyticsFront {
public:
    struct Popup {
        Action action;
        Revival revival;
    };
    std::vector<Popup> popups;
    void logPopupShow(PopupName popup, PopupAction action, RevivalType revivalType, int, const PlayState*) override {
        // Records of other pop-ups are skipped, so the counts in the tests cover the revival
        // pop-up alone.
        if (popup == PopupName::revival_popup) popups.push_back({action, revivalType});
    }
};

// An advert that waits for the test to finish or close it.
class HeldAdvert : public IAdsManager {
public:
    std::function<void()> success, close;
    int asked = 0;
    // Keeps the success and close callbacks of the latest request and drops the other two. Until
    // the test calls one, the advert counts as still showing.
    void TryPlayRewardedAd(std::function<void()> onSuccess, std::function<void()> onClose, std::function<void()>,
                           std::function<void()>) override {
        ++asked;
        success = std::move(onSuccess);
        close = std::move(onClose);
    }
};

// Serves as both maker and player by handing out itself, so sounds asked for through any player it
// makes end up in one counter.
class CountdownSounds : public ISoundEffectPlayerMaker, public ISoundEffectPlayer {
public:
    int countdowns = 0;
    ISoundEffectPlayer* MakeSoundEffectPlayer() override { return this; }
    engine::AudioSource* PlayOneShot(const SoundEffect& effect, float) override {
        // Recognises the countdown by its first clip name, which SetUp assigns. The check for
        // empty clips comes first because front() on an empty container is undefined.
        if (!effect.clips.empty() && effect.clips.front() == "countdown") ++countdowns;
        return nullptr;
    }
};

// Opens the continue menu against a recording track, analytics and sound player, with no advert
// front unless a test installs one.
class ContinueMenuTest : public progression_testing::ProgressionTest {
protected:
    void SetUp() override {
        ProgressionTest::SetUp();
        engine::ProcessInstance<IAnalyticsFront>::InstallSelf(&analytics);
        engine::ProcessInstance<ISoundEffectPlayerMaker>::InstallSelf(&sounds);
        engine::GameObject* soundOwner = engine::GameObject::CreateDetached("Sound Effect Assets");
        // The asset object is detached from the scene, so this member holds on to it until
        // TearDown resets it.
        soundAssets.Reset(soundOwner);
        SoundEffectAssets* assets = soundOwner->AddComponent<SoundEffectAssets>();
        assets->countdownSound = SoundEffect{0.0f, "", {"countdown"}};
        SoundEffectAssets::SetInstance(assets);
        track = std::make_unique<ContinueTrack>();
        engine::ProcessInstance<ITrack>::Install(track.get());
        track->playStates.push_back(std::make_unique<PlayState>());
        // The menu shows this progress as "62%".
        track->playStates.front()->currentPercentage = 62;
        track->playStates.front()->currentCheckpoint = 1;

        engine::GameObject* object = MakeRect("Continue Menu")->gameObject();
        // The object is not activated again here; opening the menu has to do that.
        object->SetActive(false);
        menu = object->AddComponent<ContinueMenuInfo>();
        const auto text = [&](const char* name) {
            return MakeRect(name, object->transform())->gameObject()->AddComponent<engine::RichTextUI>();
        };
        const auto button = [&](const char* name) {
            return MakeRect(name, object->transform())->gameObject()->AddComponent<engine::Button>();
        };
        menu->trackProcess = text("Process");
        menu->trackDifficulty = text("Difficulty");
        menu->countDownText = text("Count");
        menu->countDownImage = MakeRect("Fill", object->transform())->gameObject()->AddComponent<engine::Image>();
        menu->continueByAdButton = button("Ad");
        menu->continueFree = button("Free");
        menu->continueByItemButton = button("Item");
    }
    void TearDown() override {
        // The track is taken out of its slot before it is destroyed below, so the slot does not
        // point at a dead object.
        engine::ProcessInstance<ITrack>::Remove(track.get());
        // Only one test installs an advert front, so the slot is cleared whether or not it holds
        // one.
        engine::ProcessInstance<IAdsManager>::Clear();
        engine::ProcessInstance<IAnalyticsFront>::Remove(&analytics);
        engine::ProcessInstance<ISoundEffectPlayerMaker>::Remove(&sounds);
        soundAssets.Reset();
        engine::ProcessInstance<SoundEffectAssets>::Clear();
        track.reset();
        ProgressionTest::TearDown();
    }

    void Open() {
        menu->OpenMenu(false);
        // One frame already counts, so after Open the timer stands at 5.5 s less 1/60 s.
        Step(1, kFrame);
    }
    static bool Shown(const engine::Handle<engine::Button>& button) { return button->gameObject()->activeSelf(); }

    static constexpr float kFrame = 1.0f / 60.0f;
    ContinueAnalytics analytics;
    CountdownSounds sounds;
    engine::TemplateTree soundAssets;
    std::unique_ptr<ContinueTrack> track;
    ContinueMenuInfo* menu = nullptr;
};

TEST_F(ContinueMenuTest, WithItemsAndNoAdvertOnlyTheItemButtonShowsAndPressingItSpendsOneAndRevives) {
    SetValue(Store().Revival, 3);
    Open();
    EXPECT_TRUE(Shown(menu->continueByItemButton));
    // No advert front is installed, so the advert button is not offered.
    EXPECT_FALSE(Shown(menu->continueByAdButton));
    EXPECT_FALSE(Shown(menu->continueFree));
    EXPECT_EQ(menu->trackProcess->text(), "62%");

    menu->continueByItemButton->onClick.Raise();
    EXPECT_EQ(Value(Store().Revival), 2);
    EXPECT_FALSE(menu->_isCounting);
    EXPECT_TRUE(track->Asked(Track::TrackGameState::ReviveState));
    EXPECT_FALSE(track->Asked(Track::TrackGameState::Failed));
    // The first record is the menu being shown, the second the button press.
    ASSERT_EQ(analytics.popups.size(), 2u);
    EXPECT_EQ(analytics.popups[1].action, Action::click_button);
    EXPECT_EQ(analytics.popups[1].revival, Revival::item);
}

TEST_F(ContinueMenuTest, ThePressOfAnItemButtonWithoutItemsSpendsNothing) {
    Open();
    EXPECT_FALSE(Shown(menu->continueByItemButton));
    // Calls the handler directly, past the hidden button, to check that it tests the item count
    // itself: the store stays at 0 and no state is requested.
    menu->ContinueByHeartButtonPress();
    EXPECT_EQ(Value(Store().Revival), 0);
    EXPECT_TRUE(track->requested.empty());
}

TEST_F(ContinueMenuTest, TheCountdownSkipsLongFramesSoundsEachNumberFillsByTimeAndRefusesAtZero) {
    Open();
    // Opening already sounded once for the 5, so later sounds are counted from here.
    const int afterOpen = sounds.countdowns;
    EXPECT_EQ(afterOpen, 1) << "the first number";
    EXPECT_EQ(menu->countDownText->text(), "5");  // 5.5 - 1/60 rounds to 5
    // A long frame, such as one after a stall, is left out entirely, so a hitch does not eat into
    // the player's time.
    Step(1, 0.5f);
    EXPECT_NEAR(menu->_countTimer, 5.5f - kFrame, 1e-4f) << "a 0.5 s frame does not count";
    Step(30, kFrame);
    EXPECT_NEAR(menu->countDownImage->fillAmount(), menu->_countTimer / 5.5f, 1e-5f);
    // 31 normal frames have counted, one in Open and 30 here: (5.5 - 0.517) / 5.5 is about 0.906.
    // The 0.5 s frame has no part in it.
    EXPECT_NEAR(menu->countDownImage->fillAmount(), (5.5f - 31 * kFrame) / 5.5f, 1e-3f);

    // From 5 down to 0: one sound per number shown.
    for (int i = 0; i < 400 && !track->Asked(Track::TrackGameState::Failed); ++i) Step(1, kFrame);
    EXPECT_TRUE(track->Asked(Track::TrackGameState::Failed)) << "refused when the time ran out";
    // The timer stops at exactly 0 and does not go below it, whatever the last frame's length.
    EXPECT_EQ(menu->_countTimer, 0.0f);
    EXPECT_EQ(menu->countDownText->text(), "0");
    // The five further sounds belong to 4, 3, 2, 1 and 0.
    EXPECT_EQ(sounds.countdowns, afterOpen + 5);
}

TEST_F(ContinueMenuTest, TheFirstDisplayIsFreeAndLaterOnesAreNot) {
    Open();
    // The free revival is marked as used by showing the menu, without the player having revived.
    EXPECT_EQ(Value(Store().FirstFreeRevivalUsed), 1);
    menu->CloseMenu(true);
    Open();
    // Two openings give two records, so closing the menu adds none.
    ASSERT_EQ(analytics.popups.size(), 2u);
    EXPECT_EQ(analytics.popups[0].revival, Revival::free);
    EXPECT_EQ(analytics.popups[1].revival, Revival::not_free);
    EXPECT_EQ(analytics.popups[1].action, Action::show);
}

TEST_F(ContinueMenuTest, AnAdvertClosedEarlyResumesTheCountdownWhereItStoppedAndOneWatchedRevives) {
    HeldAdvert ads;
    engine::ProcessInstance<IAdsManager>::InstallSelf(&ads);
    Open();
    Step(60, kFrame);
    menu->ContinueByAdButtonPress();
    EXPECT_EQ(IAnalyticsFront::CurrentWatchAdPlacement, IAnalyticsFront::WatchAdPlacement::game_revival);
    const float left = menu->_countTimer;
    // Two seconds pass under the advert, which would lower the timer clearly if it were still
    // running.
    Step(120, kFrame);
    EXPECT_EQ(menu->_countTimer, left) << "no countdown while the advert shows";
    ads.close();
    Step(1, kFrame);
    // Exactly one frame is taken off after the advert closes: the count goes on from where it
    // stopped, without restarting or catching up.
    EXPECT_NEAR(menu->_countTimer, left - kFrame, 1e-4f);

    menu->ContinueByAdButtonPress();
    // This is the callback of the second request, which replaced the first one's.
    ads.success();
    EXPECT_TRUE(track->Asked(Track::TrackGameState::ReviveState));
    EXPECT_EQ(ads.asked, 2);
    EXPECT_EQ(analytics.popups.back().revival, Revival::ad);
}

} // namespace
} // namespace vurn
