// A headless play of the built-in Easy chart with keys and a pad scripted
// through the engine's display: the real input services and the built-in
// keyboard mapping turn and tap the wheel, and Escape pauses (Exit) and the
// pause panel resumes on it (Cancel).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "app/PlaySession.h"
#include "engine/input/KeyCodes.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/ScriptedTouches.h"
#include "judging/WheelInputFrameState.h"
#include "play/Track.h"

namespace vurn {
namespace {

using engine::KeyCode;

// The signed shortest turn from b to a, in degrees.
float DeltaAngle(float a, float b) {
    float d = std::fmod(a - b, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}

class PlayControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlaySession::Options options;
        options.difficulty = "Easy";
        options.record = true;
        // The play screen's pause panel, which answers Cancel itself.
        options.hud = WithHud();
        session = std::make_unique<PlaySession>(options);
        ASSERT_TRUE(session->Start());
        display = std::make_unique<engine::testing::ScriptedTouches>(1280, 720);
    }
    virtual bool WithHud() const { return true; }
    void TearDown() override {
        display.reset();
        session.reset();
    }
    // Frames with what was queued delivered first; the last frame's wheel record.
    WheelInputFrameState Frames(int count = 1) {
        for (int i = 0; i < count; ++i) {
            display->Frame();
            session->StepFrame();
        }
        const auto frames = session->RecordedFrames();
        return frames.empty() ? WheelInputFrameState() : frames.back();
    }
    // How far the wheel's cursor goes while the key is held for the frames.
    float CursorMovedWhileHeld(KeyCode key, int frames) {
        const float before = Frames().cursorAngle;
        display->Key(key, true);
        const float after = Frames(frames).cursorAngle;
        display->Key(key, false);
        Frames(30);
        return DeltaAngle(after, before);
    }
    void PadEvent(engine::DisplayEvent e) {
        e.device = 9;
        display->Queue(e);
    }

    engine::testing::LogCapture quiet;
    std::unique_ptr<PlaySession> session;
    std::unique_ptr<engine::testing::ScriptedTouches> display;
};

TEST_F(PlayControllerTest, ArrowKeysTurnTheCursorSpaceAndJTapAndEscapePausesAndResumes) {
    Frames(30);
    // The push is aimed at the notes, so it is strong only where a turn is due: the largest of a few holds.
    float right = 0.0f, left = 0.0f;
    for (int i = 0; i < 6; ++i) {
        const float r = CursorMovedWhileHeld(KeyCode::RightArrow, 30);
        const float l = CursorMovedWhileHeld(KeyCode::LeftArrow, 30);
        if (std::abs(r) > std::abs(right)) right = r;
        if (std::abs(l) > std::abs(left)) left = l;
    }
    EXPECT_GT(std::abs(right), 1.0f);
    EXPECT_GT(std::abs(left), 1.0f);
    EXPECT_LT(right * left, 0.0f) << "Right and Left turn opposite ways";

    display->Key(KeyCode::Space, true);
    WheelInputFrameState tapped = Frames();
    EXPECT_TRUE(tapped.state.tappedWheel);
    EXPECT_TRUE(tapped.state.holdingWheel);
    display->Key(KeyCode::Space, false);
    EXPECT_FALSE(Frames().state.tappedWheel);
    display->Key(KeyCode::J, true);
    tapped = Frames();
    EXPECT_TRUE(tapped.state.tappedDrum);
    EXPECT_FALSE(tapped.state.tappedWheel);
    display->Key(KeyCode::J, false);
    Frames();

    ASSERT_FALSE(Track::IsPaused());
    display->Key(KeyCode::Escape, true);
    Frames();
    EXPECT_TRUE(Track::IsPaused());
    display->Key(KeyCode::Escape, false);
    Frames(5);
    EXPECT_TRUE(Track::IsPaused()) << "held or released, one press pauses once";
    display->Key(KeyCode::Escape, true);
    Frames();
    display->Key(KeyCode::Escape, false);
    // Resuming counts down first.
    for (int i = 0; i < 600 && Track::IsPaused(); ++i) Frames();
    EXPECT_FALSE(Track::IsPaused());
    EXPECT_TRUE(Track::IsPlaying());
}

TEST_F(PlayControllerTest, APadsStickPushesAsTheArrowKeysDoAndItsAButtonTaps) {
    engine::DisplayEvent added;
    added.kind = engine::DisplayEventKind::ControllerAdded;
    std::snprintf(added.text.data(), added.text.size(), "Scripted Pad");
    PadEvent(added);
    Frames(30);
    const float key = CursorMovedWhileHeld(KeyCode::RightArrow, 20);
    engine::DisplayEvent stick;
    stick.kind = engine::DisplayEventKind::ControllerAxisMotion;
    stick.axis = engine::ControllerAxis::LeftX;
    stick.axisValue = 1.0f;
    const float before = Frames().cursorAngle;
    PadEvent(stick);
    const float after = Frames(20).cursorAngle;
    const float padMoved = DeltaAngle(after, before);
    stick.axisValue = 0.0f;
    PadEvent(stick);
    Frames(30);
    EXPECT_NEAR(padMoved, key, std::abs(key) * 0.05f) << "full right on the stick is the Right key";

    engine::DisplayEvent a;
    a.kind = engine::DisplayEventKind::ControllerButtonDown;
    a.button = engine::ControllerButton::A;
    PadEvent(a);
    EXPECT_TRUE(Frames().state.tappedWheel);
}

// Without the HUD there is no pause panel: Escape continues as it paused.
class PlayWithoutHudTest : public PlayControllerTest {
protected:
    bool WithHud() const override { return false; }
};

TEST_F(PlayWithoutHudTest, EscapePausesAndContinues) {
    Frames(30);
    display->Key(KeyCode::Escape, true);
    Frames();
    EXPECT_TRUE(Track::IsPaused());
    display->Key(KeyCode::Escape, false);
    Frames(5);
    display->Key(KeyCode::Escape, true);
    Frames();
    display->Key(KeyCode::Escape, false);
    for (int i = 0; i < 600 && Track::IsPaused(); ++i) Frames();
    EXPECT_FALSE(Track::IsPaused());
}

} // namespace
} // namespace vurn
