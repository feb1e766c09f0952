// Tests of touch input: one-to-one turning, finger classification, drum taps and grabs.
#include <gtest/gtest.h>

#include <memory>

#include "input/InputMapping.h"
#include "engine/ProcessInstance.h"
#include "engine/haptics/Haptics.h"
#include "engine/input/Input.h"
#include "engine/testing/SceneTest.h"
#include "engine/testing/ScriptedTouches.h"
#include "engine/ui/EventSystem.h"
#include "core/debug/DebugOptions.h"
#include "framework/states/WorldAndInputSeams.h"
#include "judging/Wheel.h"
#include "judging/input/TouchWheelInput.h"
#include "play/PlayState.h"
#include "playerdata/PlayerServiceManager.h"
#include "playerdata/save/MemoryProvider.h"
#include "playerdata/settings/PlayerSettingsData.h"

namespace vurn {
namespace {

using engine::RuntimePlatform;
using engine::Vector2;

// 100 screen pixels to a unit of the wheel's plane; the wheel's centre is at
// screen (540, 400).
class ScreenRays : public Wheel::IScreenRays {
public:
    bool ScreenPointToRay(Vector2 s, engine::Ray& ray) const override {
        ray = engine::Ray(engine::Vector3((s.x - 540.0f) / 100.0f, (s.y - 400.0f) / 100.0f, -10.0f),
                          engine::Vector3::forward);
        return true;
    }
};

// Interface over every point left of x = 300 (the x of the left edge of the wheel's ring is 240).
class LeftPanel : public engine::BaseRaycaster {
public:
    void Raycast(Vector2 p, std::vector<engine::RaycastResult>& results) const override {
        if (p.x < 300.0f) results.push_back({gameObject()});
    }
};

// Counts the selection haptics readied.
class CountingHaptics : public engine::IHapticsBackend {
public:
    int prepared = 0;
    void Play(engine::HapticPattern) override {}
    void Prepare(engine::HapticPattern pattern) override {
        if (pattern == engine::HapticPattern::SelectionTick) ++prepared;
    }
};

// Screen points of the wheel's plane point (x, y).
Vector2 At(float x, float y) { return Vector2(540.0f + 100.0f * x, 400.0f + 100.0f * y); }

// A wheel of ring radii 1 .. 3 (touchable 0.7 .. 3.1) and band -0.5 .. 2.5,
// read by touch on a portrait phone of 400 DPI unless a test says otherwise.
class TouchWheelInputTest : public engine::testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        engine::ProcessInstance<Wheel::IScreenRays>::Install(rays);
        engine::ProcessInstance<engine::IHapticsBackend>::Install(haptics);
        wheel = Make("Wheel")->AddComponent<Wheel>();
        wheel->innerRadius = 1.0f;
        wheel->radius = 3.0f;
        wheel->innerRadiusTouchableRegionOffset = 0.3f;
        wheel->radiusTouchableRegionOffset = 0.1f;
        wheel->touchInputHeightRange = FloatRange(-0.5f, 2.5f);
        wheel->sensitivity = 2.0f;
        touch.platform = RuntimePlatform::Android;
        fingers = std::make_unique<engine::testing::ScriptedTouches>(1080, 1920, 400.0f);
        ASSERT_TRUE(fingers->IsOpen());
    }
    void TearDown() override {
        fingers.reset();
        InputMapping::Reset();
        DebugOptions::AllowDrumTapsWithWheel = false;
        engine::ProcessInstance<Wheel::IScreenRays>::Clear();
        engine::ProcessInstance<engine::IHapticsBackend>::Clear();
        SceneTest::TearDown();
        PlayerServiceManager::PlatformServiceTypes().clear();
    }
    // One frame: the scripted records arrive, then the method reads.
    WheelInputState Frame() {
        Step();
        fingers->Frame();
        return touch.CalculateState(playState, *wheel);
    }

    std::shared_ptr<ScreenRays> rays = std::make_shared<ScreenRays>();
    std::shared_ptr<CountingHaptics> haptics = std::make_shared<CountingHaptics>();
    Wheel* wheel = nullptr;
    TouchWheelInput touch;
    PlayState playState;
    std::unique_ptr<engine::testing::ScriptedTouches> fingers;
};

TEST_F(TouchWheelInputTest, OneToOneOnlyOnPortraitPhones) {
    EXPECT_TRUE(TouchWheelInput::UseOneToOneInput(RuntimePlatform::Android));
    EXPECT_TRUE(TouchWheelInput::UseOneToOneInput(RuntimePlatform::IPhonePlayer));
    EXPECT_FALSE(TouchWheelInput::UseOneToOneInput(RuntimePlatform::LinuxPlayer));
    EXPECT_FALSE(TouchWheelInput::UseOneToOneInput(RuntimePlatform::Switch));
    EXPECT_FALSE(TouchWheelInput::UseOneToOneInput());
    // Landscape.
    fingers->SetScreen(1920, 1080, 400.0f);
    Frame();
    EXPECT_FALSE(TouchWheelInput::UseOneToOneInput(RuntimePlatform::Android));
    // A portrait tablet: 1600 x 2560 at 264 DPI is 11.4 inches across.
    fingers->SetScreen(1600, 2560, 264.0f);
    Frame();
    EXPECT_FALSE(TouchWheelInput::UseOneToOneInput(RuntimePlatform::Android));
}

TEST_F(TouchWheelInputTest, ClassificationByWhereTheFingerLanded) {
    struct Case {
        const char* what;
        RuntimePlatform platform;
        Vector2 start;
        bool drags, tappedWheel, tappedDrum;
    };
    for (const Case& c : {
             Case{"on the ring, in the band", RuntimePlatform::Android, At(0, 2.0f), true, true, false},
             Case{"on the ring, above the band", RuntimePlatform::Android, At(0, 2.8f), false, false, true},
             Case{"above the wheel", RuntimePlatform::Android, At(0, 6.0f), false, false, true},
             Case{"in the hub", RuntimePlatform::Android, At(0, 0.5f), false, false, true},
             Case{"far outside, in the band", RuntimePlatform::Android, At(4.0f, 1.0f), false, false, true},
             Case{"below the band", RuntimePlatform::Android, At(0, -2.0f), false, false, false},
             // The desktop's band is the whole screen.
             Case{"desktop, below the wheel", RuntimePlatform::LinuxPlayer, At(0, -3.5f), true, true, false},
             Case{"desktop, far above", RuntimePlatform::LinuxPlayer, At(0, 14.0f), true, true, false},
         }) {
        touch.platform = c.platform;
        haptics->prepared = 0;
        fingers->Down(7, 1.0, c.start);
        const WheelInputState landed = Frame();
        // A grab readies the selection haptic; any other landing does not.
        EXPECT_EQ(haptics->prepared, c.drags ? 1 : 0) << c.what;
        EXPECT_EQ(landed.tappedWheel, c.tappedWheel) << c.what;
        EXPECT_EQ(landed.tappedDrum, c.tappedDrum) << c.what;
        ASSERT_EQ(touch.activeWheelTouches.Length, 1) << c.what;
        EXPECT_EQ(touch.activeWheelTouches.Values[0].isDragging, c.drags) << c.what;
        EXPECT_EQ(landed.holdingWheel, c.drags) << c.what;
        EXPECT_FALSE(landed.holdingDrum) << c.what;
        // Classified once: no second tap while held.
        EXPECT_FALSE(Frame().tappedDrum) << c.what;
        fingers->Up(7, 1.1, c.start);
        Frame();
        Frame();
        EXPECT_EQ(touch.activeWheelTouches.Length, 0) << c.what;
    }
}

TEST_F(TouchWheelInputTest, DrumTapsWithTheWheelAndTheDesktopSplit) {
    DebugOptions::AllowDrumTapsWithWheel = true;
    fingers->Down(1, 1.0, At(0, 2.0f));
    fingers->Down(2, 1.0, At(0, 6.0f));
    WheelInputState both = Frame();
    EXPECT_TRUE(both.tappedWheel);
    EXPECT_TRUE(both.tappedDrum);
    fingers->Up(1, 1.1, At(0, 2.0f));
    fingers->Up(2, 1.1, At(0, 6.0f));
    Frame();
    Frame();
    fingers->Down(2, 2.0, At(0, 6.0f));
    both = Frame();
    EXPECT_TRUE(both.tappedWheel) << "a drum tap also taps the wheel";
    fingers->Up(2, 2.1, At(0, 6.0f));
    Frame();
    Frame();
    DebugOptions::AllowDrumTapsWithWheel = false;

    // With the split on, the lower half of the desktop screen turns the wheel
    // and the upper half plays the drums.
    PlayerServiceManager::PlatformServiceTypes() = {
        PlayerServiceManager::ServiceType::Of<MemoryProvider>("vurn::MemoryProvider")};
    PlayerServiceManager::CreateInstance();
    PlayerSettingsData* settings = PlayerSettingsData::Instance();
    ASSERT_NE(settings, nullptr);
    settings->SplitTouchForBeat->Value(1);
    settings->PercentGivenToBeat(0.25f);
    touch.platform = RuntimePlatform::LinuxPlayer;
    fingers->Down(1, 3.0, Vector2(100.0f, 1430.0f));
    fingers->Down(2, 3.0, Vector2(100.0f, 1450.0f));
    const WheelInputState split = Frame();
    EXPECT_TRUE(split.tappedWheel);
    EXPECT_TRUE(split.tappedDrum);
    ASSERT_EQ(touch.activeWheelTouches.Length, 2);
    EXPECT_TRUE(touch.activeWheelTouches.Values[0].isDragging);
    EXPECT_FALSE(touch.activeWheelTouches.Values[1].isDragging);
}

TEST_F(TouchWheelInputTest, AFingerOnTheInterfaceIsInertEvenOnTheWheel) {
    engine::GameObject* ui = Make("Canvas");
    ui->AddComponent<engine::EventSystem>();
    ui->AddComponent<LeftPanel>();
    // Lands on the interface over the ring, slides onto the wheel's free part.
    fingers->Down(1, 1.0, At(-2.5f, 1.0f));
    WheelInputState state = Frame();
    EXPECT_FALSE(state.tappedWheel || state.tappedDrum || state.holdingWheel);
    fingers->Stroke(1, 1.0, At(-2.5f, 1.0f), 1.1, At(0, 2.5f), 5);
    state = Frame();
    fingers->Stroke(1, 1.1, At(0, 2.5f), 1.2, At(2.5f, 1.0f), 5);
    state = Frame();
    EXPECT_FLOAT_EQ(state.cursorAngleDelta, 0.0f);
    EXPECT_FALSE(state.holdingWheel);
    // A finger beside it on the free ring still grabs.
    fingers->Down(2, 1.2, At(0, 2.0f));
    EXPECT_TRUE(Frame().tappedWheel);

    // With command input off every point counts as covered.
    EXPECT_FALSE(TouchWheelInput::IsTouchPositionCovered(At(0, 2.0f)));
    const InputMapping::DisableInputScope off(true);
    EXPECT_TRUE(TouchWheelInput::IsTouchPositionCovered(At(0, 2.0f)));
}

TEST_F(TouchWheelInputTest, AGrabTurnsTheWheelRoundItsCentreUntilLifted) {
    // One-to-one: a quarter turn clockwise over the top, then on below the band.
    fingers->Down(1, 1.0, At(0, 2.5f));
    EXPECT_TRUE(Frame().tappedWheel);
    float total = 0.0f;
    double t = 1.0;
    for (int i = 1; i <= 18; ++i) {
        const float a = static_cast<float>(i) * 10.0f * engine::Mathf::Deg2Rad;
        t += 0.01;
        fingers->Move(1, t, At(2.5f * std::sin(a), 2.5f * std::cos(a)));
        const WheelInputState state = Frame();
        EXPECT_TRUE(state.holdingWheel && state.cursorIsHeld && state.cursorIsEngaged) << i;
        EXPECT_FALSE(state.tappedWheel);
        total += state.cursorAngleDelta;
    }
    // The last step counts once the finger moves on: 170 of the 180 degrees so far.
    EXPECT_NEAR(total, -170.0f, 1e-3f);
    EXPECT_NEAR(Frame().cursorAngleDelta, 0.0f, 1e-6f);
    fingers->Up(1, t + 0.01, At(0.0f, -2.6f));
    total += Frame().cursorAngleDelta;
    EXPECT_NEAR(total, -180.0f, 1e-3f);
    EXPECT_FALSE(Frame().holdingWheel);
    EXPECT_EQ(touch.activeWheelTouches.Length, 0);
}

TEST_F(TouchWheelInputTest, RelativeDragScalesByDensityOnPhonesAndWidthElsewhere) {
    // A landscape phone: one inch (400 pixels) to the right is -40 degrees x sensitivity.
    fingers->SetScreen(1920, 1080, 400.0f);
    fingers->Down(1, 1.0, Vector2(500.0f, 500.0f));
    fingers->Stroke(1, 1.0, Vector2(500.0f, 500.0f), 1.05, Vector2(900.0f, 500.0f), 8);
    // The whole history since landing counts in the first frame (up to the newest record).
    float total = Frame().cursorAngleDelta;
    EXPECT_NEAR(total, -70.0f, 1e-3f);
    // A move up only pushes the last record into the history.
    fingers->Move(1, 1.06, Vector2(900.0f, 520.0f));
    total += Frame().cursorAngleDelta;
    EXPECT_NEAR(total, -40.0f * 2.0f, 1e-3f);
    // Counted once: still frames add nothing.
    EXPECT_FLOAT_EQ(Frame().cursorAngleDelta, 0.0f);
    EXPECT_FLOAT_EQ(Frame().cursorAngleDelta, 0.0f);

    // The debug factor scales it; off mobile the screen's width does (100 degrees a width).
    DebugOptions::RelativeInputSensitivity = 0.5f;
    EXPECT_NEAR(touch.GetDelta(*wheel, Vector2(400, 0), Vector2(0, 0), false), -40.0f * 2.0f * 0.5f, 1e-3f);
    touch.platform = RuntimePlatform::LinuxPlayer;
    EXPECT_NEAR(touch.GetDelta(*wheel, Vector2(1920, 0), Vector2(0, 0), false), -100.0f * 2.0f * 0.5f, 1e-3f);
    DebugOptions::RelativeInputSensitivity = 1.0f;
    // One-to-one: right across the top is negative, wrapped the short way.
    EXPECT_NEAR(touch.GetDelta(*wheel, At(1, 1), At(-1, 1), true), -90.0f, 1e-3f);
    EXPECT_NEAR(touch.GetDelta(*wheel, At(-1, -1), At(-1, 1), true), 90.0f, 1e-3f);
    EXPECT_NEAR(touch.GetDelta(*wheel, At(-1, 0.01f), At(-1, -0.01f), true), -1.1459f, 1e-3f);
}

TEST_F(TouchWheelInputTest, TwoDragsGiveTheLargerMovementNotTheSum) {
    fingers->SetScreen(1920, 1080, 400.0f);
    fingers->Down(1, 1.0, Vector2(500.0f, 500.0f));
    fingers->Down(2, 1.0, Vector2(1500.0f, 500.0f));
    Frame();
    // 40 pixels right and 100 pixels left, in two records each.
    fingers->Stroke(1, 1.0, Vector2(500.0f, 500.0f), 1.02, Vector2(540.0f, 500.0f), 2);
    fingers->Stroke(2, 1.0, Vector2(1500.0f, 500.0f), 1.02, Vector2(1400.0f, 500.0f), 2);
    const WheelInputState state = Frame();
    // Of each finger the first record counts this frame: -4 and +10 degrees.
    EXPECT_NEAR(state.cursorAngleDelta, 10.0f, 1e-3f);
    EXPECT_TRUE(state.holdingWheel);
}

TEST_F(TouchWheelInputTest, ARefusedFingerDoesNotStopTheFingersAfterIt) {
    fingers->SetScreen(1920, 1080, 400.0f);
    // Lands and moves for 0.3 s before the method first reads.
    fingers->Down(1, 1.0, Vector2(500.0f, 500.0f));
    fingers->Stroke(1, 1.0, Vector2(500.0f, 500.0f), 1.3, Vector2(600.0f, 500.0f), 3);
    Step();
    fingers->Frame();
    // A fresh finger after it in the engine's order grabs and drags.
    fingers->Down(2, 1.3, Vector2(1000.0f, 500.0f));
    WheelInputState state = Frame();
    EXPECT_TRUE(state.tappedWheel);
    ASSERT_EQ(touch.activeWheelTouches.Length, 1);
    fingers->Stroke(2, 1.3, Vector2(1000.0f, 500.0f), 1.32, Vector2(1080.0f, 500.0f), 2);
    fingers->Move(1, 1.32, Vector2(900.0f, 500.0f));
    state = Frame();
    EXPECT_NEAR(state.cursorAngleDelta, -8.0f, 1e-3f) << "only the fresh finger's first step counts";
    EXPECT_TRUE(state.holdingWheel);
    EXPECT_EQ(touch.activeWheelTouches.Length, 1);

    engine::Touch late;
    late.startTime = 1.0;
    late.history = {{1.05, Vector2(1, 1)}, {1.0, Vector2()}};
    TouchWheelInput::ActiveWheelTouch record;
    record.isDragging = true;
    EXPECT_TRUE(TouchWheelInput::GetNewTouch(late, record));
    EXPECT_DOUBLE_EQ(record.updatedHistoryUntilTime, 0.0);
    EXPECT_FALSE(record.isDragging);
    late.history.insert(late.history.begin(), {1.11, Vector2(2, 2)});
    EXPECT_FALSE(TouchWheelInput::GetNewTouch(late, record));
}

TEST_F(TouchWheelInputTest, CommandInputOffStopsADragUntilTheFingerLandsAgain) {
    fingers->SetScreen(1920, 1080, 400.0f);
    fingers->Down(1, 1.0, Vector2(500.0f, 500.0f));
    Frame();
    InputMapping::AddDisableCounter();
    fingers->Stroke(1, 1.0, Vector2(500.0f, 500.0f), 1.02, Vector2(580.0f, 500.0f), 2);
    EXPECT_FALSE(Frame().holdingWheel);
    InputMapping::SubtractDisableCounter();
    fingers->Move(1, 1.03, Vector2(700.0f, 500.0f));
    const WheelInputState state = Frame();
    EXPECT_FALSE(state.holdingWheel);
    EXPECT_FLOAT_EQ(state.cursorAngleDelta, 0.0f);
    fingers->Up(1, 1.04, Vector2(700.0f, 500.0f));
    Frame();
    // Landing again at once, the finger gets the id just freed: still a new finger.
    fingers->Down(1, 1.1, Vector2(700.0f, 500.0f));
    EXPECT_TRUE(Frame().tappedWheel);
    EXPECT_TRUE(Frame().holdingWheel);
}

TEST_F(TouchWheelInputTest, TheMouseIsAFingerAndTheEnumeratorWalksSlices) {
    fingers->SetScreen(1920, 1080, 400.0f);
    touch.Create();
    EXPECT_TRUE(engine::Input::simulateTouchesFromMouse());
    fingers->MouseDown(1.0, Vector2(500.0f, 500.0f));
    EXPECT_TRUE(Frame().tappedWheel);
    EXPECT_TRUE(TouchWheelInput::HasTouches());

    const engine::Touch array[4] = {};
    TouchWheelInput::ReadOnlyArrayEnumerator<engine::Touch> whole{std::span<const engine::Touch>(array)};
    int n = 0;
    while (whole.MoveNext()) ++n;
    EXPECT_EQ(n, 4);
    EXPECT_FALSE(whole.MoveNext());
    whole.Reset();
    EXPECT_TRUE(whole.MoveNext());
    EXPECT_EQ(&whole.Current(), &array[0]);
    TouchWheelInput::ReadOnlyArrayEnumerator<engine::Touch> slice{std::span<const engine::Touch>(array), 1, 2};
    n = 0;
    while (slice.MoveNext()) EXPECT_EQ(&slice.Current(), &array[1 + n++]);
    EXPECT_EQ(n, 2);

    bool found = true;
    TouchWheelInput::ActiveWheelTouch& none = touch.GetWheelTouch(99, found);
    EXPECT_FALSE(found);
    none.isDragging = true;
    EXPECT_FALSE(touch.GetWheelTouch(98, found).isDragging);
}

} // namespace
} // namespace vurn
