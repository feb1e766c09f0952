// Tests of the screen transitioner's phases, its housekeeping and the stuck
// unloading it gives up on, and of the letterbox bars and scaled objects.
#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/RectTransform.h"
#include "engine/application/Screen.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/SceneTest.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "framework/states/GameStateManager.h"
#include "ui/layout/CustomUIShape.h"
#include "ui/transitions/ScreenLetterbox.h"
#include "ui/transitions/ScreenTransitioner.h"
#include "ui/transitions/TransitionSeams.h"

namespace vurn {
namespace {

// An unloading that finishes only when the test sets done; left alone, it plays the stuck one.
class FakeUnloading : public IAssetUnloading {
public:
    bool done = false;
    bool isDone() const override { return done; }
};

// Stands in for the services the transitioner calls, counting unloads and garbage collections.
class FakeHousekeeping : public IScreenTransitionServices {
public:
    // Every unload request returns this same handle, so a test that needs a fresh one must replace
    // it before starting the transition.
    std::shared_ptr<FakeUnloading> unloading = std::make_shared<FakeUnloading>();
    int unloads = 0;
    int collections = 0;
    bool stopping = false;
    bool IsStoppingTransition() const override { return stopping; }
    std::shared_ptr<IAssetUnloading> UnloadUnusedAssets() override {
        ++unloads;
        return unloading;
    }
    void CollectGarbage() override { ++collections; }
};

// Builds a canvas with a cover image and its shape, plus a transitioner driving that shape. Tests
// start a transition, step frames or use SecondsUntil, and read the phase flags in their order:
// in, hold, out.
class ScreenTransitionerTest : public engine::testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // Installed by plain pointer to a fixture member, so it must be in place before the
        // transitioner exists and TearDown must remove it before the fixture goes away.
        engine::ProcessInstance<IScreenTransitionServices>::InstallSelf(&housekeeping);
        engine::RectTransform* canvasRect = MakeRect("Canvas");
        canvasRect->gameObject()->AddComponent<engine::Canvas>();
        engine::RectTransform* shapeRect = MakeRect("Cover", canvasRect);
        shapeRect->gameObject()->AddComponent<engine::Image>();
        shape = shapeRect->gameObject()->AddComponent<CustomUIShape>();
        transitioner = Make("Transitioner", canvasRect)->AddComponent<ScreenTransitioner>();
        transitioner->customUIShape = shape;
        // This starts the five-frame wait before a reveal. Tests that time the reveal first step 7
        // frames to get past it.
        GameStateManager::ScenesLoaded();
    }
    void TearDown() override {
        engine::ProcessInstance<IScreenTransitionServices>::Remove(&housekeeping);
        SceneTest::TearDown();
    }
    // Past the start-up window in which no assets are unloaded.
    void PastUnloadDelay() { Step(1, ScreenTransitioner::UnloadAfterStartSeconds + 1.0); }
    // Steps 60 fps frames until the predicate holds; the seconds it took, or -1.
    template <class P>
    double SecondsUntil(P predicate, int maxFrames = 2000) {
        // The predicate is tested after each frame, so a condition that already holds gives 1/60
        // and not 0. The default of 2000 frames is about 33 s, longer than the ten-second wait for
        // a stuck unloading.
        for (int i = 1; i <= maxFrames; ++i) {
            Step();
            if (predicate()) return i / 60.0;
        }
        // Negative, so that a check for more than 0 also fails when the time runs out.
        return -1.0;
    }

    FakeHousekeeping housekeeping;
    CustomUIShape* shape = nullptr;
    ScreenTransitioner* transitioner = nullptr;
};

TEST_F(ScreenTransitionerTest, SnapOnCoversInTheCallAndTheDefaultFadeRevealsInAFifthOfASecond) {
    Step(7);
    int callbacks = 0;
    transitioner->TransitionInAndOut(ScreenInType::SnapOn, ScreenOutType::FadeOut, nullptr, nullptr, std::nullopt,
                                     [&] { ++callbacks; });
    // No frame has passed yet: with SnapOn the cover, the callback and the garbage collection all
    // happen inside the call.
    EXPECT_TRUE(transitioner->ScreenInDone());
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(housekeeping.collections, 1);
    EXPECT_TRUE(shape->IsVisible());
    ASSERT_EQ(shape->customVerts.size(), 4u);
    EXPECT_FLOAT_EQ(shape->customVerts[2].position.x, static_cast<float>(engine::Screen::width()));

    EXPECT_GT(SecondsUntil([&] { return transitioner->ScreenHoldDone(); }), 0.09);
    // Covered until allowed.
    Step(30);
    // The hold is over, but the reveal does not begin by itself; it waits for SetAllowScreenOut.
    EXPECT_TRUE(transitioner->IsTransitioning());
    EXPECT_FLOAT_EQ(shape->graphic()->color().a, 1.0f);
    transitioner->SetAllowScreenOut(true);
    const double reveal = SecondsUntil([&] { return transitioner->ScreenOutDone(); });
    // 0.2 s is 12 frames, and the tolerance of one and a half frames accepts 11 to 13.
    EXPECT_NEAR(reveal, 0.2, 1.5 / 60.0);
    EXPECT_EQ(callbacks, 1);
    EXPECT_FALSE(transitioner->IsTransitioning());
    // The cover is hidden one update after the reveal is done, not in the same one.
    Step();
    EXPECT_FALSE(shape->IsVisible());
}

TEST_F(ScreenTransitionerTest, TheRevealWaitsFiveFramesAfterTheScenesWereActivated) {
    // The hold is 0 and the reveal is allowed at once, so the frame count since ScenesLoaded is
    // all that is left to wait for.
    transitioner->TransitionInAndOut(ScreenInType::SnapOn, ScreenOutType::SnapOff, 0.0f);
    transitioner->SetAllowScreenOut(true);
    GameStateManager::ScenesLoaded();
    Step(5);
    EXPECT_TRUE(transitioner->IsTransitioning());
    Step(2);
    EXPECT_FALSE(transitioner->IsTransitioning());
}

TEST_F(ScreenTransitionerTest, SnapOffShowsTheCoverInItsLastFrameAndHidesItInTheNext) {
    Step(7);
    transitioner->TransitionInAndOut(ScreenInType::SnapOn, ScreenOutType::SnapOff, 0.0f);
    transitioner->SetAllowScreenOut(true);
    Step();
    EXPECT_TRUE(transitioner->ScreenOutDone());
    // Done and still visible: whoever reacts to ScreenOutDone in this frame still has the cover on
    // screen.
    EXPECT_TRUE(shape->IsVisible());
    Step();
    EXPECT_FALSE(shape->IsVisible());
}

TEST_F(ScreenTransitionerTest, AZeroHoldSkipsTheHoldEvenWhileAnUnloadingIsPending) {
    PastUnloadDelay();
    transitioner->TransitionInAndOut(ScreenInType::SnapOn, ScreenOutType::SnapOff, 0.0f);
    EXPECT_EQ(housekeeping.unloads, 1);
    EXPECT_TRUE(transitioner->UnloadingPending());
    // Checked without a Step: the hold of 0 ends inside the call even though the unloading has not
    // finished.
    EXPECT_TRUE(transitioner->ScreenHoldDone());
}

TEST_F(ScreenTransitionerTest, AHoldWaitsForTheUnloadingAndGivesUpOnAStuckOneAfterTenSeconds) {
    PastUnloadDelay();
    transitioner->TransitionInAndOut(ScreenInType::SnapOn, ScreenOutType::SnapOff);
    // One second passes with the unloading unfinished, and that alone keeps the hold open.
    Step(60);
    EXPECT_FALSE(transitioner->ScreenHoldDone());
    housekeeping.unloading->done = true;
    EXPECT_GT(SecondsUntil([&] { return transitioner->ScreenHoldDone(); }, 3), 0.0);

    // The first handle is already done and would end the next hold early, so a new one that never
    // finishes takes its place.
    housekeeping.unloading = std::make_shared<FakeUnloading>();
    transitioner->TransitionInAndOut(ScreenInType::SnapOn, ScreenOutType::SnapOff);
    engine::testing::LogCapture log;
    const double held = SecondsUntil([&] { return transitioner->ScreenHoldDone(); });
    EXPECT_NEAR(held, ScreenTransitioner::MaxUnloadingWait, 0.2);
    // The handle never reported done; the transitioner dropped it when the wait ran out.
    EXPECT_FALSE(transitioner->UnloadingPending());
    // Exactly one warning, not one for each frame after the limit.
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "did not finish"), 1);
}

TEST_F(ScreenTransitionerTest, NoUnloadingInTheFirstTwentySeconds) {
    // Run without PastUnloadDelay, so the clock is still inside the start-up window and the cover
    // requests no unloading.
    transitioner->TransitionInAndOut(ScreenInType::SnapOn, ScreenOutType::SnapOff);
    EXPECT_EQ(housekeeping.unloads, 0);
    EXPECT_FALSE(transitioner->UnloadingPending());
}

TEST_F(ScreenTransitionerTest, SweepsGrowFromTheBottomRightAndAFadeThatNeverReachesOneNeverCovers) {
    transitioner->TransitionInAndOut(ScreenInType::BottomRight, ScreenOutType::TopLeft);
    // Six frames, 0.1 s, stop the sweep part of the way, so its size can be read while it grows.
    Step(6);
    EXPECT_FALSE(transitioner->ScreenInDone());
    const float s = shape->customVerts[2].position.y;
    EXPECT_GT(s, 0.0f);
    // The shape is anchored to the bottom right corner and grows by the same length to the left
    // and upwards, hence the negative x.
    EXPECT_FLOAT_EQ(shape->customVerts[1].position.x, -s);
    EXPECT_EQ(shape->RectTransform()->anchorMin(), engine::Vector2(1.0f, 0.0f));
    EXPECT_GT(SecondsUntil([&] { return transitioner->ScreenInDone(); }), 0.0);
    // The sweep is at least twice the longer side, so the whole screen is under it.
    const float longer = static_cast<float>(std::max(engine::Screen::width(), engine::Screen::height()));
    EXPECT_GE(shape->customVerts[2].position.y, 2.0f * longer);

    // This curve ends at 0.5 after 0.2 s. Covering is judged by the value and not by the time, so
    // after 2 s the phase is still open and the alpha rests at 0.5.
    const engine::AnimationCurve half = engine::AnimationCurve::Linear(0.0f, 0.0f, 0.2f, 0.5f);
    transitioner->TransitionInAndOut(ScreenInType::FadeIn, ScreenOutType::FadeOut, &half, nullptr, std::nullopt,
                                     nullptr);
    Step(120);
    EXPECT_FALSE(transitioner->ScreenInDone());
    EXPECT_NEAR(shape->graphic()->color().a, 0.5f, 1e-4f);
}

TEST_F(ScreenTransitionerTest, TheBatteryAnimationHidesTheCoverAndStopsTheClocks) {
    transitioner->TransitionInAndOut(ScreenInType::FadeIn, ScreenOutType::FadeOut);
    // Set after the transition has begun, so the flag must be asked for during the updates and not
    // just at the start.
    housekeeping.stopping = true;
    Step(60);
    EXPECT_FALSE(shape->IsVisible());
    // A second of frames adds nothing to the fade's clock; when the flag is cleared, one update
    // brings the cover back.
    EXPECT_FLOAT_EQ(transitioner->screenInTime, 0.0f);
    housekeeping.stopping = false;
    Step();
    EXPECT_TRUE(shape->IsVisible());
}

TEST_F(ScreenTransitionerTest, MakeInstantFinishesOnePhasePerUpdate) {
    Step(7);
    // The fade and the 1 s hold would both need frames, but none are stepped here, so each phase
    // that ends is ended by a MakeInstant call.
    transitioner->TransitionInAndOut(ScreenInType::FadeIn, ScreenOutType::FadeOut, 1.0f);
    transitioner->MakeInstant();
    EXPECT_TRUE(transitioner->ScreenInDone());
    EXPECT_FALSE(transitioner->ScreenHoldDone());
    transitioner->MakeInstant();
    EXPECT_TRUE(transitioner->ScreenHoldDone());
    transitioner->MakeInstant();
    // MakeInstant does not override the permission: the third call leaves the transition waiting
    // until SetAllowScreenOut.
    EXPECT_TRUE(transitioner->IsTransitioning());
    transitioner->SetAllowScreenOut(true);
    transitioner->MakeInstant();
    EXPECT_TRUE(transitioner->ScreenOutDone());
}

class ScreenLetterboxTest : public engine::testing::SceneTest {};

TEST_F(ScreenLetterboxTest, BarsReachFullHeightInDurationAndRegisteredObjectsScaleWithThem) {
    engine::RectTransform* canvasRect = MakeRect("Canvas");
    engine::Image* bar = MakeRect("Bar", canvasRect)->gameObject()->AddComponent<engine::Image>();
    engine::GameObject* holder = Make("Letterbox");
    // The holder is inactive while the component is added, so the bar is already in the image list
    // when the letterbox is first enabled.
    holder->SetActive(false);
    auto* letterbox = holder->AddComponent<ScreenLetterbox>();
    letterbox->images.emplace_back(bar);
    holder->SetActive(true);
    engine::GameObject* grows = Make("Grows");
    grows->AddComponent<LetterboxAdjuster>();
    EXPECT_FALSE(bar->enabled());

    letterbox->SetIsOn(true);
    Step(9);
    EXPECT_NEAR(letterbox->showPercentage(), 0.5f, 1e-4f);
    EXPECT_TRUE(bar->enabled());
    // The scale is 1 plus the shown share: 9 frames give 0.5 and a scale of 1.5, 18 frames give 1
    // and a scale of 2.
    EXPECT_NEAR(grows->transform()->localScale().x, 1.5f, 1e-4f);
    Step(9);
    EXPECT_NEAR(letterbox->showPercentage(), 1.0f, 1e-5f);
    EXPECT_NEAR(bar->rectTransform()->rect().height, letterbox->letterBoxHeight, 1e-3f);
    EXPECT_NEAR(grows->transform()->localScale().y, 2.0f, 1e-4f);

    letterbox->SetIsOn(false);
    Step(18);
    // Once fully closed the bar is disabled, not just shrunk to no height.
    EXPECT_FALSE(bar->enabled());
    EXPECT_NEAR(grows->transform()->localScale().z, 1.0f, 1e-4f);
    // Disabled adjusters stop growing; destroyed ones are skipped.
    grows->SetActive(false);
    // Disabling the object takes its adjuster out of the static register, so nothing is left
    // behind for later tests.
    EXPECT_EQ(ScreenLetterbox::RegisteredObjectCount(), 0);
}

} // namespace
} // namespace vurn
