// Tests of the tutorial hand: spinner wind-up, following and resting, the beat-pad rule and the pivot.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/ProcessInstance.h"
#include "engine/scene/Transform.h"
#include "judging/tests/SectionRulesTestSupport.h"
#include "play/Track.h"
#include "ui/tutorials/AutoTutorialHand.h"
#include "ui/tutorials/TutorialTrackName.h"

namespace vurn {
namespace {

using testing::MakeNote;
using testing::OneFrame;

class NamedTrack : public ITutorialTrackName {
public:
    std::string name;
    std::string CurrentTrackCustomName() override { return name; }
};

class AutoTutorialHandTest : public testing::SectionRulesTest {
protected:
    void SetUp() override {
        SectionRulesTest::SetUp();
        engine::ProcessInstance<ITutorialTrackName>::Install(trackName);
        track = Make("Conductor")->AddComponent<Track>();
        track->mainWheel = wheel;
        track->playStates.clear();
        pivot = Make("Pivot")->transform();
        hand = Make("Hand")->AddComponent<AutoTutorialHand>();
        hand->rotateTransform = pivot;
        hand->drumButtonAngle = 90.0f;
        hand->drumButtonDistanceFromWheel = 2.0f;
    }
    void TearDown() override {
        track->playStates.clear();
        engine::ProcessInstance<ITutorialTrackName>::Clear();
        SectionRulesTest::TearDown();
    }
    void Chart(std::vector<Note> notes) {
        Play(std::move(notes));
        track->playStates.push_back(std::move(playState));
    }
    // One frame of the hand at the track time.
    void Frame(float t, bool held = false) {
        clock.Advance(OneFrame);
        track->currentAudioTrackTime = t;
        if (held) GrabWheel();
        hand->Update();
    }

    std::shared_ptr<NamedTrack> trackName = std::make_shared<NamedTrack>();
    Track* track = nullptr;
    engine::Transform* pivot = nullptr;
    AutoTutorialHand* hand = nullptr;
};

TEST_F(AutoTutorialHandTest, WindsBackBeforeASpinnerThenSpinsWithIt) {
    for (int direction : {1, -1}) {
        track->playStates.clear();
        Chart({MakeNote(2.0f, direction > 0 ? Note::PositiveSpinCode : Note::NegativeSpinCode)});
        hand->currentGrabAngle = 0.0f;
        Frame(1.55f, true);  // 0.45 s before: follows the held wheel, which stands still
        EXPECT_FLOAT_EQ(hand->currentGrabAngle, 0.0f);
        Frame(1.65f, true);  // 0.35 s before: 5 % of the way to -9 per frame
        EXPECT_NEAR(hand->currentGrabAngle, 0.05f * -9.0f * direction, 1e-4f);
        EXPECT_EQ(hand->State(), AutoTutorialHand::Grab);
        Frame(1.95f, true);  // 0.05 s before, no tap near: the spin state
        EXPECT_EQ(hand->State(), direction > 0 ? AutoTutorialHand::SpinPositive : AutoTutorialHand::SpinNegative);
    }
}

TEST_F(AutoTutorialHandTest, WithoutAChartItRidesTheHeldWheelElseRestsAtTheComputersDragAngle) {
    wheel->wheelState.prevFrameAngle = 10.0f;
    wheel->wheelState.currentAngle = 14.0f;
    wheel->wheelState.snapDeltaThisFrame = 1.0f;
    Frame(1.0f, true);
    EXPECT_FLOAT_EQ(hand->currentGrabAngle, 3.0f);
    EXPECT_EQ(hand->State(), AutoTutorialHand::Grab);

    wheel->wheelState.cpuLastWantedToGrabAtTime = -10.0f;
    wheel->wheelState.cpuDesiredDragAngle = 6.0f;
    Frame(1.1f);
    EXPECT_FLOAT_EQ(hand->currentGrabAngle, 3.0f + 0.33f * 3.0f);
    EXPECT_EQ(hand->State(), AutoTutorialHand::Rest);
}

TEST_F(AutoTutorialHandTest, PastThirtyDegreesWhileFollowingItRestsForAFifthOfASecond) {
    wheel->wheelState.prevFrameAngle = 0.0f;
    wheel->wheelState.currentAngle = 31.0f;
    Frame(1.0f, true);
    EXPECT_FLOAT_EQ(hand->currentGrabAngle, 31.0f);
    const float outAt = hand->lastWentOutOfBoundsAtTime;
    EXPECT_EQ(outAt, clock.timeValue);
    // Held on, it rests (0.33 towards 0) until 0.2 s of game time have passed.
    for (int i = 0; i < 12; ++i) {
        Frame(1.0f, true);
        EXPECT_EQ(hand->State(), AutoTutorialHand::Rest) << i;
    }
    Frame(1.0f, true);
    EXPECT_EQ(hand->State(), AutoTutorialHand::Grab);
}

TEST_F(AutoTutorialHandTest, ThePivotMovesOutAlongTheBeatPadByTheDistanceAlone) {
    Chart({MakeNote(5.0f)});
    wheel->inputState.drumTap.WasTapped();
    Frame(1.0f);
    EXPECT_FLOAT_EQ(hand->currentGrabAngle, 90.0f);  // snapped to the pad right after its tap
    EXPECT_EQ(hand->State(), AutoTutorialHand::Grab);
    const float d = 0.33f * 2.0f;
    EXPECT_FLOAT_EQ(hand->currentDistanceFromWheel, d);
    // At 90 degrees the pad lies along +x, whatever the distance.
    EXPECT_NEAR(pivot->localPosition().x, d, 1e-5f);
    EXPECT_NEAR(pivot->localPosition().y, 0.0f, 1e-5f);
}

TEST_F(AutoTutorialHandTest, OnTheSlideChartThePadRuleNeedsARecentTapShowsAGrabAndOnlyTurns) {
    trackName->name = "SlideTutorialTrack";
    Chart({MakeNote(1.5f, Note::HitCode), MakeNote(9.0f)});
    Frame(1.45f);  // a drum hit 0.05 s ahead: not on the slide chart
    EXPECT_EQ(hand->State(), AutoTutorialHand::Rest);
    EXPECT_FLOAT_EQ(hand->currentDistanceFromWheel, 0.0f);
    wheel->inputState.drumTap.WasTapped();
    for (int i = 0; i < 20; ++i) {  // 0.31 s after the tap: still the pad rule, in state 1
        Frame(1.6f);
        EXPECT_EQ(hand->State(), AutoTutorialHand::Grab) << i;
    }
    EXPECT_GT(hand->currentDistanceFromWheel, 1.0f);
    EXPECT_EQ(pivot->localPosition(), engine::Vector3());  // turned, never moved out
    EXPECT_NE(pivot->localRotation(), engine::Quaternion());
    for (int i = 0; i < 14; ++i) Frame(1.6f);  // past 0.5 s
    EXPECT_EQ(hand->State(), AutoTutorialHand::Rest);
}

TEST_F(AutoTutorialHandTest, BeforeTheFirstAndAfterTheLastNoteAMissingNoteCountsAsNone) {
    Chart({MakeNote(2.0f, Note::PositiveSpinCode)});
    Frame(0.1f);  // no previous note: nothing spins
    EXPECT_EQ(hand->State(), AutoTutorialHand::Rest);
    Frame(5.0f);  // no next note: rests
    EXPECT_EQ(hand->State(), AutoTutorialHand::Rest);
    EXPECT_NEAR(hand->currentGrabAngle, 0.0f, 1e-5f);
}

} // namespace
} // namespace vurn
