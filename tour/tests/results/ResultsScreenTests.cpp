// Tests of the results screen: the states from the entry animation through
// the medal tally (or a set list's requirements) to the count-up, the
// level-up hand-over and the buttons; the set-up's buttons and badge; a
// screen set up mid-play; the requirement rows' delayed appearance.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "chart/metadata/MetadataHandle.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichTextUI.h"
#include "framework/game/SoundEffectAssets.h"
#include "play/PlayState.h"
#include "play/Track.h"
#include "playerdata/PlayerValueHelper.h"
#include "progression/TourData.h"
#include "progression/career/SetList.h"
#include "progression/game/DoraRevi.h"
#include "tour/results/PlayResultAwards.h"
#include "tour/results/RequirementWithRewardItem.h"
#include "tour/results/ResultsTopBar.h"
#include "tour/results/SetListRewardAmountItem.h"
#include "tour/results/TourSongCompletedMenu.h"
#include "tour/tests/menu/TourMenuTestSupport.h"

namespace vurn {
namespace {

using Progress = TourSongCompletedMenu::ProgressState;
using H = PlayerValueHelper;

// One frame at 60 a second. The tests turn frame counts into seconds with it, so 30 frames stand
// for half a second.
constexpr float kFrame = 1.0f / 60.0f;

// Stands in for the top bar and plays nothing: it notes where each medal flight started and keeps
// the input flag the screen sets. canDisplayLevelUp belongs to the test, which uses it to hold a
// level-up back.
class RecordingTopBar : public ResultsTopBar {
public:
    struct Flight {
        engine::Vector3 from;
        int medalType;
    };
    std::vector<Flight> flights;
    bool takesInput = true;
    bool canDisplayLevelUp = true;
    bool TakesInput() const override { return takesInput; }
    void SetTakesInput(bool value) override { takesInput = value; }
    void PlayGetMedalAnimation(engine::Vector3 worldPosition, int medalType) override {
        flights.push_back({worldPosition, medalType});
    }
    bool CanDisplayLevelUp() const override { return canDisplayLevelUp; }
    void ClearAllRewardAnimation() override {}
};

// Records and pays nothing, so the screen is seen alone; counts the double button's presses.
class FakeAwards : public IPlayResultAwards {
public:
    int doubles = 0;
    void RecordBestProgress(TourSongCompletedMenu::State&) override {}
    void AwardMedals(TourSongCompletedMenu::State&) override {}
    void SaveCompletedTutorials(PlayState&) override {}
    void AwardRewardAndBests(TourSongCompletedMenu&) override {}
    void UploadResult(TourSongCompletedMenu::State&) override {}
    void DoubleRewardButtonPressed(TourSongCompletedMenu&) override { ++doubles; }
};

// Counts how often it was asked to show and then stays displayed until the test clears the flag,
// so a test decides when the player has closed it.
class FakeOverlay : public ILevelUpOverlay {
public:
    int shown = 0;
    bool displayed = false;
    void DisplayLevelUp() override {
        ++shown;
        displayed = true;
    }
    bool IsDisplayed() const override { return displayed; }
};

// The conductor as the screen reads it: playing or not, and its first play.
class ResultsTrack : public Track {
public:
    bool playing = false;
    bool IsInGameState(TrackGameState state) const override {
        // Answers yes for these two states only, and only while playing is set. Any other state
        // gives false, so the screen can't take this track for one that is paused or over.
        return playing && (state == TrackGameState::PlayingTrack || state == TrackGameState::PlayRunning);
    }
};

// Sections of ten seconds, medals at 3, 6 and 9 s into each.
CheckpointSection Section(float start) {
    // Section(10) has its medals at 13, 16 and 19 s and ends at 20 s, where Section(20) begins, so
    // the three used by SetUpPlay join without gaps.
    CheckpointSection section;
    section.startTime = start;
    section.firstMedalTime = start + 3.0f;
    section.secondMedalTime = start + 6.0f;
    section.thirdMedalTime = start + 9.0f;
    section.endTime = start + 10.0f;
    return section;
}

class ResultsScreenTest : public testing::TourMenuTest {
protected:
    void SetUp() override {
        TourMenuTest::SetUp();
        // The fakes are fixture members installed by address. They go in before the menu is made,
        // and TearDown takes them out again before the fixture is destroyed.
        engine::ProcessInstance<ResultsTopBar>::InstallSelf(&topBar);
        engine::ProcessInstance<IPlayResultAwards>::InstallSelf(&awards);
        // The clip names carry the medal's index, which lets Played() tell the medal sounds from
        // each other and from the fail sound.
        SoundEffectAssets* sounds = SoundEffectAssets::Instance();
        for (int i = 0; i < 3; ++i)
            sounds->medalAwardedSounds.push_back(SoundEffect{0.0f, "", {"medal" + std::to_string(i)}});
        sounds->medalFailSound = SoundEffect{0.0f, "", {"fail"}};

        menu = MakeMenu<TourSongCompletedMenu>("Results");
        menu->completionUIText = MakeRect("Completion", menu->transform())->gameObject()->AddComponent<engine::RichTextUI>();
        menu->medalsContainer = MakeRect("Medals", menu->transform());
        for (int i = 0; i < 3; ++i) {
            menu->medalUIImages.emplace_back(
                MakeRect("Medal", menu->medalsContainer.Get())->gameObject()->AddComponent<engine::Image>());
            menu->medalUIImageOutlines.emplace_back(
                MakeRect("Outline", menu->medalsContainer.Get())->gameObject()->AddComponent<engine::Image>());
            engine::RectTransform* spawn = MakeRect("Spawn", menu->medalsContainer.Get());
            // The points lie at x = 0, 10 and 20, so the start of a recorded flight tells which
            // medal it belongs to.
            spawn->SetPosition(engine::Vector3(10.0f * static_cast<float>(i), 0.0f, 0.0f));
            menu->spawnMedalObjectPositions.emplace_back(spawn);
        }
        menu->buttonsContainer = MakeRect("Buttons", menu->transform());
        menu->retryButton = MakeRect("Retry", menu->buttonsContainer.Get())->gameObject();
        menu->retryTrialButton = MakeRect("Retry Trial", menu->buttonsContainer.Get())->gameObject();
        menu->homeButtonBadge = MakeRect("Badge", menu->buttonsContainer.Get())->gameObject();
        menu->doubleGoldButton = MakeRect("Double", menu->buttonsContainer.Get())->gameObject()->AddComponent<engine::Button>();
        // Short, known times for the fixture's menu. At 60 frames a second a tally or a wait takes
        // about 30 frames, and the count's delay and run together about 42.
        menu->durationPerTallyingMedal = 0.5f;
        menu->durationForCompleteMedalWait = 0.5f;
        menu->durationForMedalHideAndReset = 0.5f;
        menu->rewardCountStartDelay = 0.2f;
        menu->rewardCountDuration = 0.5f;
        // The handler captures this, so the subscription must end no later than the fixture; it is
        // a scoped one held in a member.
        appeared = TourSongCompletedMenu::OnButtonAppeared().SubscribeScoped([this] { ++buttonsAppeared; });
    }
    void TearDown() override {
        // The subscription goes first, so nothing that happens during the rest of the teardown can
        // still reach the counter. The track is removed from its process-wide slot before it is
        // freed, and only if a test installed one.
        appeared = {};
        engine::ProcessInstance<ResultsTopBar>::Remove(&topBar);
        engine::ProcessInstance<IPlayResultAwards>::Remove(&awards);
        if (track) engine::ProcessInstance<ITrack>::Remove(track.get());
        track.reset();
        // These two lists are static and outlive the menu. Left filled, they would hand this
        // test's rows to the next one.
        TourSongCompletedMenu::careerRequirementList.clear();
        TourSongCompletedMenu::careerRequirementRewardedGold.clear();
        TourMenuTest::TearDown();
    }

    // A medal copy per spawn point needs the settings' meshes: the test's own children stand in.
    void GiveSpawnPointsMedals(int count) {
        // The count must not exceed the three spawn points, as it is used to index them. The
        // children start at zero scale, so they are there but not visible.
        for (int i = 0; i < count; ++i)
            Make("Medal Mesh", menu->spawnMedalObjectPositions[static_cast<std::size_t>(i)].Get())
                ->transform()
                ->SetLocalScale(engine::Vector3::zero);
    }

    // Sets the screen up with a play from `first` to `reached` at `percent`
    // through the last section, `medals` earned per section, `trackTime` in.
    void SetUpPlay(int first, int reached, int percent, std::vector<int> medals, float trackTime) {
        play = std::make_unique<PlayState>();
        play->startedFromCheckpoint = first;
        play->currentCheckpoint = reached;
        play->currentPercentage = percent;
        play->currentGameplayTime(trackTime);
        // Setup comes first and the sections are written over its result, because this play has no
        // chart to take them from. ResetMedals then has to run again to work from the new
        // sections, and only after that is the menu opened.
        menu->Setup(play.get(), nullptr);
        menu->state.checkpoints = {Section(0.0f), Section(10.0f), Section(20.0f)};
        menu->state.checkpointStates.assign(3, CheckpointSectionState{});
        // Sections beyond the given list keep zero medals, so {3} means three in section 0 and
        // none elsewhere. More than three entries would write past the assigned states.
        for (std::size_t i = 0; i < medals.size(); ++i) menu->state.checkpointStates[i].medals = medals[i];
        menu->ResetMedals();
        menu->OpenMenu(false);
    }

    // What the award rules do for a play that beat its best.
    void MarkNewBest() {
        // Call it after SetUpPlay and before the first frame: the state is set directly, so the
        // sequence begins at the new-best step and not at its usual start.
        menu->state.newBestScore = true;
        menu->state.progressState = Progress::NewBest;
    }
    void Frame(float seconds = kFrame) { Step(1, seconds); }
    // Frames until the state is `until` (at most `limit`); the frames taken.
    int RunUntil(Progress until, int limit = 2000, float seconds = kFrame) {
        // The state is tested before the frame is run, so the result is 0 if it is already there.
        // Missing the state is a non-fatal failure that returns the limit, and the test goes on to
        // report its own checks as well.
        for (int i = 0; i < limit; ++i) {
            if (menu->state.progressState == until) return i;
            Frame(seconds);
        }
        ADD_FAILURE() << "never reached " << static_cast<int>(until);
        return limit;
    }
    std::string Completion() const { return menu->completionUIText->text(); }
    int Played(const std::string& clip) const {
        // Counts over the whole test and not since the last call, so a check for exactly one also
        // rules out earlier plays of the clip.
        return static_cast<int>(std::count(sounds.played.begin(), sounds.played.end(), clip));
    }
    ResultsTrack& InstallTrack() {
        track = std::make_unique<ResultsTrack>();
        engine::ProcessInstance<ITrack>::Install(track.get());
        return *track;
    }
    void SetLevels(int displayLevel, int level) {
        // A level-up is pending while the displayed level is below the real one: (1, 2) offers
        // one, (2, 2) offers none.
        H::SetValue(TourData::Instance->DisplayLevel.get(), displayLevel);
        H::SetValue(TourData::Instance->Level.get(), level);
    }

    RecordingTopBar topBar;
    FakeAwards awards;
    TourSongCompletedMenu* menu = nullptr;
    std::unique_ptr<PlayState> play;
    std::unique_ptr<ResultsTrack> track;
    int buttonsAppeared = 0;
    engine::EventSubscription appeared;
};

TEST_F(ResultsScreenTest, ASingleTrackFromSectionOneToTwoTalliesOneThenSlidesOutAndBackAsTwo) {
    // Starting from section 1 leaves section 0 out altogether, so the tallies run from type 1 to
    // type 2 and there is exactly one slide between them.
    SetUpPlay(1, 2, 100, {0, 3, 3}, 30.0f);
    EXPECT_EQ(menu->state.firstMedalTypeToShow, 1);
    EXPECT_EQ(menu->state.finalMedalTypeToShow, 2);
    EXPECT_TRUE(menu->showHud() == false);

    Frame();  // no entry clip: straight into the tally of type 1
    ASSERT_EQ(menu->state.progressState, Progress::TallyMedals);
    EXPECT_EQ(menu->state.currentMedalTypeToShow, 1);
    RunUntil(Progress::CompleteMedalTally);
    EXPECT_EQ(Completion(), "100%");
    for (const auto& image : menu->medalUIImages) EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);

    // The wait: about durationForCompleteMedalWait at 60 frames a second.
    const int waited = RunUntil(Progress::HideMedalsAndReset);
    // Half a second is 30 frames. The slack of 2.5 frames covers the frame on which a state is
    // entered and the one on which its end is noticed.
    EXPECT_NEAR(waited * kFrame, menu->durationForCompleteMedalWait, 2.5f * kFrame);

    // Out to the left for the first half, in from the right for the second, on the ease-in-out curve.
    float leftMost = 0.0f, rightMost = 0.0f;
    bool switched = false;
    while (menu->state.progressState == Progress::HideMedalsAndReset) {
        const float x = menu->medalsContainer->localPosition().x;
        leftMost = std::min(leftMost, x);
        rightMost = std::max(rightMost, x);
        // The percentage text has to move with the medals in each frame, or it would come apart
        // from them during the slide.
        EXPECT_FLOAT_EQ(menu->completionUIText->transform()->localPosition().x, x);
        if (x > 0.0f) {
            EXPECT_EQ(menu->state.currentMedalTypeToShow, 2) << "type 2 comes in from the right";
            // Once the right side has been seen, the check for type 1 is dropped: the slide ends
            // back at x = 0, which would otherwise be read as still going out.
            switched = true;
        } else if (!switched) {
            EXPECT_EQ(menu->state.currentMedalTypeToShow, 1);
        }
        Frame();
    }
    // Sampled at 60 frames a second, the turn at 0.5 itself is seen from the right.
    EXPECT_NEAR(leftMost, -500.0f, 40.0f);
    EXPECT_NEAR(rightMost, 500.0f, 40.0f);
    EXPECT_TRUE(switched);
    ASSERT_EQ(menu->state.progressState, Progress::TallyMedals);
    // The images were full at the end of the first tally. They must be empty again here, or the
    // second tally would start with medals not yet counted.
    for (const auto& image : menu->medalUIImages) EXPECT_FLOAT_EQ(image->fillAmount(), 0.0f);

    RunUntil(Progress::Done);
    for (const auto& image : menu->medalUIImages) EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);
}

TEST_F(ResultsScreenTest, ALastSectionAtFortyPercentShowsAtMostFortyWhileEarlierOnesReachAHundredWithOnePunch) {
    // Section 1 reached 40 % at 14 s: its tally stops at the first medal's progress.
    SetUpPlay(0, 1, 40, {3, 1, 0}, 14.0f);
    int hundreds = 0;
    std::string last;
    for (int i = 0; i < 2000 && menu->state.progressState != Progress::Done; ++i) {
        Frame();
        // Only the change to "100%" is counted, not each frame that shows it, so a text held at
        // 100 % for half a second still counts as one.
        if (Completion() == "100%" && last != "100%") ++hundreds;
        last = Completion();
        // Once its tally has run a frame (the text slides in still showing the section before).
        if (menu->state.currentMedalTypeToShow == 1 && menu->state.progressState == Progress::TallyMedals &&
            menu->state.percentageProgressThroughState > 0.0f) {
            // std::stoi reads the leading digits and stops at the percent sign, so "40%" gives 40.
            // It throws on text that does not start with a number, which is why the tally must
            // have written its text first.
            const int shown = std::stoi(Completion());
            EXPECT_LE(shown, 40);
        }
    }
    EXPECT_EQ(hundreds, 1) << "section 0 counts to 100% once";
    EXPECT_EQ(menu->state.currentMedalTypeToShow, 1);
    EXPECT_LE(std::stoi(Completion()), 40);
    EXPECT_GE(Played("fail"), 1) << "a section below 100% ends on the fail sound";
}

TEST_F(ResultsScreenTest, WithNoTallyDurationTheProgressIsOneOnTheFirstFrameAndCompleteComesNext) {
    // Set before the screen opens, as the first tally reads it. Elapsed time over a zero duration
    // has no usable value, so the progress has to come out as exactly 1.
    menu->durationPerTallyingMedal = 0.0f;
    SetUpPlay(0, 0, 100, {3}, 10.0f);
    Frame();
    ASSERT_EQ(menu->state.progressState, Progress::TallyMedals);
    EXPECT_FLOAT_EQ(menu->state.percentageProgressThroughState, 1.0f);
    Frame();
    EXPECT_NE(menu->state.progressState, Progress::TallyMedals);
    // A tally that lasts one frame must still play a sound for each of the three medals, not only
    // for the last. The sum leaves open how they are spread over the clips.
    EXPECT_EQ(Played("medal0") + Played("medal1") + Played("medal2"), 3);
}

TEST_F(ResultsScreenTest, OnlyMedalsNewInThisPlayFlyToTheTopBarFromTheirSpawnPoints) {
    auto userData = std::make_shared<StandardPlayableTrackSetupUserData>(nullptr);
    // One medal was held in section 0 when the play began. Of the three now earned, index 0 is old
    // and 1 and 2 are new, so the flights start at x = 10 and x = 20.
    userData->rewardedMedalsAtGameState = {1, 0, 0};
    SetUpPlay(0, 0, 100, {3}, 10.0f);
    GiveSpawnPointsMedals(3);
    // The state is handed a raw pointer, so userData has to stay alive until the run to Done is
    // over.
    menu->state.standardTrackSetupUserData = userData.get();
    RunUntil(Progress::Done);
    ASSERT_EQ(topBar.flights.size(), 2u) << "medal 0 was held before the play";
    EXPECT_FLOAT_EQ(topBar.flights[0].from.x, 10.0f);
    EXPECT_FLOAT_EQ(topBar.flights[1].from.x, 20.0f);
    EXPECT_EQ(topBar.flights[0].medalType, 0);
    // The held medal is marked as shown as well. The mark says that a medal was dealt with, not
    // that it flew.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(menu->spawnMedalObjectShowed[static_cast<std::size_t>(i)]);
}

TEST_F(ResultsScreenTest, TheStateFlagsTheCountUpAndTheButtonsFollowTheStates) {
    SetUpPlay(0, 0, 100, {3}, 10.0f);
    // The rules pay only plays with user data: here the test sets the reward.
    menu->state.rewardedWithBonusAmount = 110;
    EXPECT_FALSE(menu->canShowLevelUpBar());
    EXPECT_TRUE(menu->isAnimating());
    EXPECT_FALSE(topBar.takesInput) << "the bar takes no input while the screen opens";

    RunUntil(Progress::Done);
    EXPECT_TRUE(menu->canShowLevelUpBar());
    EXPECT_FALSE(menu->isAnimating());
    EXPECT_FALSE(menu->showHud());

    // The count waits its start delay, then runs to the reward.
    EXPECT_EQ(menu->rewardedAmountCurrent, 0);
    // 90 frames are 1.5 seconds, well over the 0.2 s delay and the 0.5 s count, so the amount must
    // have stopped exactly at 110.
    for (int i = 0; i < 90; ++i) Frame();
    EXPECT_EQ(menu->rewardedAmountCurrent, 110);
    EXPECT_FALSE(menu->state.blockAwards);
    EXPECT_TRUE(menu->buttonsContainerDesiredIn);
    // The buttons are first wanted in and then take time to arrive. Only at the full amount is
    // input given back to the top bar and the event raised.
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_FLOAT_EQ(menu->buttonsContainerInAmount, 1.0f);
    EXPECT_TRUE(topBar.takesInput);
    EXPECT_EQ(buttonsAppeared, 1);
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(buttonsAppeared, 1) << "raised once per set-up";

    EXPECT_FALSE(menu->doubleGoldButton->gameObject()->activeSelf()) << "the play earned nothing to double";
    // The flag is changed on the play after set-up and the button follows on the next frame, so
    // the screen reads it while running and not only in Setup.
    play->showDoubleButton = true;
    Frame();
    ASSERT_TRUE(menu->doubleGoldButton->gameObject()->activeSelf());
    menu->doubleGoldButton->onClick.Raise();
    EXPECT_EQ(awards.doubles, 1);
    // The advert paid: the rules count on to twice the reward.
    menu->state.hasReceivedDoubleReward = true;
    menu->PlayDoubleRewardAnimation();
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_EQ(menu->rewardedAmountCurrent, 220);
    EXPECT_FALSE(menu->doubleGoldButton->gameObject()->activeSelf());
}

TEST_F(ResultsScreenTest, APendingLevelUpKeepsTheButtonsOutUntilTheOverlayWasShownOnceAndADoubleOffersItAgain) {
    // The instance that holds the overlay has to exist before the next lines use it.
    DoraRevi::GameSceneInstantiated(Make("Game Scene"));
    FakeOverlay overlay;
    DoraRevi::Instance()->levelUpOverlayMenu = &overlay;
    SetLevels(1, 2);
    topBar.canDisplayLevelUp = false;  // the bar's crystals are still counting
    SetUpPlay(0, 0, 100, {3}, 10.0f);
    RunUntil(Progress::Done);
    // Two seconds, far more than the 0.7 s of delay and count, so what keeps the buttons out is
    // the pending level-up and not an unfinished count.
    for (int i = 0; i < 120; ++i) Frame();
    EXPECT_FALSE(menu->buttonsContainerDesiredIn) << "the count-up is over, the level-up still pending";
    EXPECT_FLOAT_EQ(menu->buttonsContainerInAmount, 0.0f);
    EXPECT_EQ(overlay.shown, 0);

    topBar.canDisplayLevelUp = true;
    // One frame is enough once the bar allows it: the state changes and the overlay is asked for
    // in the same update.
    Frame();
    EXPECT_EQ(menu->state.progressState, Progress::ShowingLevelUp);
    EXPECT_EQ(overlay.shown, 1);
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_FALSE(menu->buttonsContainerDesiredIn) << "not while the overlay shows";

    // Closing takes two frames: the first sees the overlay gone and returns to Done, the second
    // finds no level-up left and asks for the buttons. The displayed level must have caught up by
    // then.
    overlay.displayed = false;
    SetLevels(2, 2);
    Frame();
    EXPECT_EQ(menu->state.progressState, Progress::Done);
    Frame();
    EXPECT_TRUE(menu->buttonsContainerDesiredIn);

    // The paid double clears the attempt; its crystals raised the level again.
    SetLevels(2, 3);
    menu->state.hasAttemptedLevelUp = false;
    Frame();
    EXPECT_EQ(menu->state.progressState, Progress::ShowingLevelUp);
    EXPECT_EQ(overlay.shown, 2);
    // The overlay is a local of this test, so the pointer must be cleared before it goes out of
    // scope.
    DoraRevi::Instance()->levelUpOverlayMenu = nullptr;
}

TEST_F(ResultsScreenTest, ACareerPlaySkipsTheMedalsAndChangesItsRowsApartBeforeTheContainer) {
    SetList list("Set List 5");
    list.setListId = 5;
    list.requirementsAndRewards.resize(2);
    // Row 0 is stored as received and row 1 is left at its default, so one run covers both
    // outcomes, each with its own sound.
    H::SetValue(list.PlayerValues()->RewardHasReceived[0].get(), 1);
    auto* rowTemplate = MakeRect("Row Template", menu->transform())->gameObject()->AddComponent<RequirementWithRewardItem>();
    rowTemplate->markImage = MakeRect("Mark", rowTemplate->transform())->gameObject()->AddComponent<engine::Image>();
    // Inactive, so the template row itself takes no part; only the rows made from it are listed
    // and checked.
    rowTemplate->gameObject()->SetActive(false);
    menu->setListRewardRequirementTemplate = rowTemplate;
    menu->setListRewardRequirementsContainer = MakeRect("Rows", menu->transform());

    SetUpPlay(0, 0, 75, {}, 30.0f);
    menu->state.isCareerTrack = true;
    menu->state.careerSetList = &list;
    // SetUpPlay already reset the screen, but as a single track. Both resets run again now that
    // the career flag and set list are in place, which hides the medals and builds one row per
    // requirement.
    menu->ResetMedals();
    menu->ResetRewardRequirements();
    ASSERT_EQ(TourSongCompletedMenu::careerRequirementList.size(), 2u);
    EXPECT_FALSE(menu->medalsContainer->gameObject()->activeSelf());
    Frame();
    ASSERT_EQ(menu->state.progressState, Progress::TallySetLitRewards);

    const auto mark = [](int i) {
        return TourSongCompletedMenu::careerRequirementList[static_cast<std::size_t>(i)]->markImage->gameObject();
    };
    // -1 stands for not changed yet. Each entry is written once, at the first frame its mark is
    // active, so the difference between the two is the gap between the rows.
    std::vector<int> changedAt(2, -1);
    std::vector<int> soundAt;
    std::size_t soundsBefore = sounds.played.size();
    for (int frame = 0; frame < 200 && menu->state.progressState != Progress::Done; ++frame) {
        Frame();
        for (int i = 0; i < 2; ++i)
            if (changedAt[static_cast<std::size_t>(i)] < 0 && mark(i)->activeSelf()) changedAt[static_cast<std::size_t>(i)] = frame;
        for (; soundsBefore < sounds.played.size(); ++soundsBefore) soundAt.push_back(frame);
    }
    EXPECT_EQ(menu->state.progressState, Progress::Done);
    ASSERT_GE(changedAt[0], 0);
    ASSERT_GE(changedAt[1], 0);
    // 0.47 s is about 28 frames; the tolerance of 2.5 frames accepts 26 to 30.
    EXPECT_NEAR((changedAt[1] - changedAt[0]) * kFrame, 0.47f, 2.5f * kFrame);
    EXPECT_EQ(Played("medal0"), 1) << "the received row";
    EXPECT_EQ(Played("fail"), 1) << "the row not received";
    EXPECT_EQ(Played("medal1") + Played("medal2"), 0) << "no medal tally";
}

TEST_F(ResultsScreenTest, ANewBestWithoutItsTextGoesOnToTheSuccessContainer) {
    // The fixture leaves newBestScoreTextObject unset. The new-best step then has nothing to
    // scale, and the risk is waiting for an effect that can't end; the limit of 600 frames would
    // expose that.
    SetUpPlay(0, 0, 100, {3}, 10.0f);
    MarkNewBest();
    RunUntil(Progress::Done, 600);
    EXPECT_TRUE(menu->state.newBestScore);
}

TEST_F(ResultsScreenTest, ANewBestWithItsTextScalesItInThenShowsTheContainer) {
    engine::GameObject* text = MakeRect("New Best", menu->transform())->gameObject();
    menu->newBestScoreTextObject = text;
    engine::GameObject* star = MakeRect("Star", menu->transform())->gameObject();
    menu->newBestScoreObjects.emplace_back(star);
    SetUpPlay(0, 0, 100, {3}, 10.0f);
    MarkNewBest();
    // The extra objects are hidden by the set-up and must not show before the new-best effect has
    // run.
    EXPECT_FALSE(star->activeSelf());
    RunUntil(Progress::WaitNewBestScaleEffect);
    // The text starts at three times its size and shrinks to 1 during the wait, so this value
    // holds only on the frame the state is entered.
    EXPECT_FLOAT_EQ(text->transform()->localScale().x, 3.0f);
    RunUntil(Progress::Done, 200);
    EXPECT_TRUE(text->activeSelf());
    EXPECT_TRUE(star->activeSelf());
    // The scale is reached by animation, hence a tolerance and not an exact comparison.
    EXPECT_NEAR(text->transform()->localScale().x, 1.0f, 0.001f);
}

TEST_F(ResultsScreenTest, SetUpMidPlayItShowsNoButtonsAndClosesOnceTheSectionsMedalsAreDone) {
    ResultsTrack& conductor = InstallTrack();
    // Must be set before SetUpPlay: a running track at set-up is what makes the screen a mid-play
    // one.
    conductor.playing = true;
    // The live play belongs to the conductor and is a different object from the one given to
    // Setup. The screen learns from the live one when the section's medals are done.
    conductor.playStates.push_back(std::make_unique<PlayState>());
    PlayState& live = *conductor.playStates.front();
    // A play without a chart has no section records: the test gives it one.
    const_cast<std::vector<CheckpointSectionState>&>(live.checkpointSectionStates()).resize(1);
    SetUpPlay(0, 0, 60, {2}, 8.0f);
    EXPECT_TRUE(menu->state.isMidCheckpoint);
    RunUntil(Progress::WaitForNextCheckpoint);
    // Half a second without any change shows that the wait has no time limit of its own.
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(menu->state.progressState, Progress::WaitForNextCheckpoint);
    // This is the only change made, so the closing on the next frame must come from the section's
    // medal state.
    live.EditCheckpointSectionState(0)->medalResultState = CheckpointSectionState::MedalResultState::Done;
    Frame();
    EXPECT_FALSE(menu->gameObject()->activeSelf()) << "no clip to wait for: closed at once";
    EXPECT_FALSE(menu->buttonsContainerDesiredIn);
    EXPECT_EQ(buttonsAppeared, 0);
}

TEST_F(ResultsScreenTest, TheHomeBadgeShowsWhileFewerSetListsWereSeenThanAreUnlocked) {
    // Seen and unlocked are both 0. The badge needs seen to be lower than unlocked, and 0 < 0 is
    // false, so it stays hidden.
    H::SetValue(TourData::Instance->SetListUnlockCountWhenLastOnHomeScreen.get(), 0);
    SetUpPlay(0, 0, 100, {3}, 10.0f);
    // Without career references no set list is unlocked: nothing new to see.
    EXPECT_FALSE(menu->homeButtonBadge->activeSelf());
    EXPECT_TRUE(menu->retryButton->activeSelf());
    // The two retry buttons share one place on the screen, and an ordinary play gets the plain
    // one.
    EXPECT_FALSE(menu->retryTrialButton->activeSelf());
}

// Needs only the canvas and stepping of the base fixture; the rows work without a results screen.
class RequirementRowTest : public testing::TourMenuTest {};

TEST_F(RequirementRowTest, ARowWithAnAppearDelayWaitsForItsPageAndItsTurn) {
    engine::RectTransform* page = MakeRect("Page", canvas);
    auto* group = page->gameObject()->AddComponent<engine::CanvasGroup>();
    // Half faded in: the row must wait for its page to be fully visible before its delay starts to
    // run.
    group->SetAlpha(0.5f);
    engine::RectTransform* rowRect = MakeRect("Row", page);
    auto* row = rowRect->gameObject()->AddComponent<RequirementWithRewardItem>();
    row->markImage = MakeRect("Mark", rowRect)->gameObject()->AddComponent<engine::Image>();
    row->playWhenEnabledWithDelayPerIndex = 0.2f;
    SetList list("Set List 3");
    list.setListId = 3;
    list.requirementsAndRewards.resize(3);
    // Index 2 with 0.2 s per index gives a delay of 0.4 s, while row 0 would have none. That is
    // what staggers the rows of a page.
    row->SetInfo(&list, 2);
    EXPECT_FLOAT_EQ(row->delayUntilPlayInAnimation, 0.4f);
    EXPECT_FALSE(row->markImage->gameObject()->activeSelf());

    // One second, longer than the 0.4 s delay. Had the delay been running behind the faded page,
    // the mark would be showing by now.
    for (int i = 0; i < 60; ++i) Step(1, kFrame);
    EXPECT_FALSE(row->markImage->gameObject()->activeSelf()) << "the page has not faded in";
    group->SetAlpha(1.0f);
    // 18 frames are 0.3 s, still under 0.4 s. The 12 that follow bring the total to 0.5 s, so the
    // mark has to appear between the two checks.
    for (int i = 0; i < 18; ++i) Step(1, kFrame);
    EXPECT_FALSE(row->markImage->gameObject()->activeSelf()) << "index x delay has not passed";
    for (int i = 0; i < 12; ++i) Step(1, kFrame);
    EXPECT_TRUE(row->markImage->gameObject()->activeSelf());
    // A negative delay means that nothing is pending, which keeps it apart from 0, a row due at
    // once.
    EXPECT_FLOAT_EQ(row->delayUntilPlayInAnimation, -1.0f);
}

TEST_F(RequirementRowTest, ARowShowsItsGoldUntilReceivedAndTheAmountsLookFollowsTheStoredFlag) {
    engine::RectTransform* rowRect = MakeRect("Row", canvas);
    auto* row = rowRect->gameObject()->AddComponent<RequirementWithRewardItem>();
    engine::RectTransform* rewardRect = MakeRect("Reward", rowRect);
    auto* reward = rewardRect->gameObject()->AddComponent<SetListRewardAmountItem>();
    reward->amount = MakeRect("Amount", rewardRect)->gameObject()->AddComponent<engine::RichTextUI>();
    reward->backing = rewardRect->gameObject()->AddComponent<engine::Image>();
    const engine::Color paid(0.2f, 0.8f, 0.2f, 1.0f);
    const engine::Color unpaid(0.5f, 0.5f, 0.5f, 1.0f);
    // Two distinct backing colours, so the check can tell which of the two looks was applied.
    reward->awardedVisualState.backingColor = paid;
    reward->notAwardedVisualState.backingColor = unpaid;
    row->rewardAmountItem = reward;
    SetList list("Set List 4");
    list.setListId = 4;
    list.requirementsAndRewards.resize(2);
    // Only index 1 has gold, so reading "250" also proves that the row uses its own index and not
    // the first requirement.
    list.requirementsAndRewards[1].gold = 250;

    // Not yet received: the row shows the amount at once (no delay, no appear animation).
    row->SetInfo(&list, 1);
    EXPECT_EQ(reward->amount->text(), "250");
    EXPECT_TRUE(reward->gameObject()->activeSelf());
    Step(1, kFrame);
    EXPECT_EQ(reward->backing->color(), unpaid);
    // The look changes in the frame the reward is stored as received.
    H::SetValue(list.PlayerValues()->RewardHasReceived[1].get(), 1);
    Step(1, kFrame);
    EXPECT_EQ(reward->backing->color(), paid);

    // A received reward is no longer shown as an amount, unless told (gold paid in this play).
    row->ChangeRewardState(true);
    EXPECT_FALSE(reward->gameObject()->activeSelf());
    // The second argument overrides the first: gold paid in this play stays visible although
    // received, while false hides the amount even for a reward not yet received.
    row->ChangeRewardState(true, true);
    EXPECT_TRUE(reward->gameObject()->activeSelf());
    row->ChangeRewardState(false, false);
    EXPECT_FALSE(reward->gameObject()->activeSelf());

    // An index outside the requirements shows no gold and counts as not received.
    reward->SetReward(&list, 5);
    EXPECT_EQ(reward->amount->text(), "0");
    EXPECT_FALSE(reward->HasBeenRewarded());
}

} // namespace
} // namespace vurn
