// Tests of the shipped wheel: its spin direction, release and friction (its drawn set-up: render/tests/colors).
#include <gtest/gtest.h>

#include <cmath>

#include "core/math/MathUtils.h"
#include "core/time/FakeTime.h"
#include "core/time/Time.h"
#include "framework/assets/SceneObjectAssetReference.h"
#include "engine/testing/SceneTest.h"
#include "framework/game/BuildSettingsSystem.h"
#include "framework/game/Game.h"
#include "judging/Wheel.h"
#include "play/Track.h"
#include "play/GameplayVariables.h"

namespace vurn {
namespace {

// A game booted as the program boots it, so that the shipped tuning values
// name the wheel's visuals and wedge templates.
class ShippedWheelTest : public engine::testing::SceneTest {
protected:
    engine::EngineConfig Config() const override {
        engine::EngineConfig config = SceneTest::Config();
        config.runLoadHooks = true;
        return config;
    }

    // The shipped tuning values, once the game has booted.
    GameplayVariables* BootTuning() {
        Game* game = Game::Instance();
        if (!game) return nullptr;
        for (int frame = 0; frame < 600 && game->State() == Game::GameState::Initialising; ++frame) Step();
        for (int frame = 0; frame < 600 && !GameplayVariables::CreateInstance(); ++frame) Step();
        return GameplayVariables::Instance();
    }
};

// Reports what the test scripts for the next frame.
class ScriptedTouch : public WheelInputMethod {
public:
    ScriptedTouch() { Enable(); }
    WheelInputState next;
    vurn::WheelInputType WheelInputType() const override { return vurn::WheelInputType::Touch; }
    WheelInputState CalculateWheelInputState(PlayState&, Wheel&) override { return next; }
};

TEST_F(ShippedWheelTest, TheShippedWheelSpinsTheWayTheAccelerationPoints) {
    GameplayVariables* variables = BootTuning();
    ASSERT_NE(variables, nullptr);
    SceneObjectAssetReference wheelTemplate("common/wheel_b", "Wheel");
    for (int frame = 0; frame < 600 && !wheelTemplate.asset(); ++frame) Step();
    ASSERT_NE(wheelTemplate.asset(), nullptr);
    const Wheel* shipped = wheelTemplate.asset()->Root()->GetComponent<Wheel>();
    ASSERT_NE(shipped, nullptr);
    // The drawn spin's friction factor lies inside (0, 1), so its terminal
    // speed has the acceleration's sign.
    const float factor = shipped->GetFriction() * shipped->spinningFrictionScale;
    EXPECT_GT(factor, 0.0f);
    EXPECT_LT(factor, 1.0f);
    for (const float sign : {1.0f, -1.0f}) {
        const float acceleration = variables->spins.spinAcceleration * sign;
        EXPECT_EQ(MathUtils::Sign(MathUtils::GetTerminalVelocity(factor, acceleration)), sign);
    }
}

TEST_F(ShippedWheelTest, ASlowReleaseStopsTheWheelAndAFlickDecaysByFriction) {
    GameplayVariables* variables = BootTuning();
    ASSERT_NE(variables, nullptr);
    // 0.05 s of speed window; 600 degrees a second to keep turning.
    const auto& input = variables->inputVariables;
    ASSERT_FLOAT_EQ(input.flickSpeedThresholds.standard, 600.0f);

    FakeTime clock;
    clock.timeValue = 5.0f;
    Time::SetCurrentImplementationForTests(&clock);
    struct PlayingTrack : Track {
        bool IsInGameState(TrackGameState state) const override { return state == TrackGameState::PlayingTrack; }
    } track;
    engine::ProcessInstance<ITrack>::Install(&track);
    Wheel* wheel = Make("Wheel")->AddComponent<Wheel>();
    wheel->wheelFriction = 0.005f;
    ScriptedTouch touch;
    wheel->wheelInputMethods.push_back(&touch);
    const float dt = 1.0f / 60.0f;
    auto frame = [&](WheelInputState state) {
        touch.next = state;
        clock.Advance(dt);
        wheel->UpdateWheel(nullptr, nullptr);
    };
    auto turn = [](float delta) {
        WheelInputState state;
        state.cursorAngleDelta = delta;
        state.cursorIsEngaged = true;
        return state;
    };

    // 5 degrees a frame is 300 degrees a second: let go, it stops dead.
    for (int i = 0; i < 6; ++i) frame(turn(5.0f));
    EXPECT_NEAR(wheel->wheelState.rotationSpeed, 300.0f, 0.05f);
    const float heldAt = wheel->currentAngle();
    frame({});
    EXPECT_FLOAT_EQ(wheel->wheelState.rotationSpeed, 0.0f);
    EXPECT_FLOAT_EQ(wheel->currentAngle(), heldAt);
    EXPECT_TRUE(wheel->rotationSpeedsOverPrevFrames.empty());

    // 15 degrees a frame is 900: it turns on, slowing by friction each second to 0.005.
    for (int i = 0; i < 6; ++i) frame(turn(15.0f));
    const float speed = wheel->wheelState.rotationSpeed;
    EXPECT_NEAR(speed, 900.0f, 0.1f);
    const float before = wheel->currentAngle();
    frame({});
    const float k = std::log(0.005f);
    const float a = std::exp(k * dt);
    EXPECT_NEAR(wheel->wheelState.rotationSpeed, speed * a, 1e-2f);
    EXPECT_NEAR(wheel->wheelState.inertialWheelMovementThisFrame, -(speed / k) * (1.0f - a), 1e-3f);
    EXPECT_NEAR(wheel->currentAngle(), MathUtils::Repeat(before - (speed / k) * (1.0f - a), 360.0f), 1e-3f);

    // With the clock frozen nothing moves.
    clock.timeScaleValue = 0.0f;
    const float frozenAt = wheel->currentAngle();
    frame({});
    EXPECT_FLOAT_EQ(wheel->currentAngle(), frozenAt);

    engine::ProcessInstance<ITrack>::Clear();
    Time::SetCurrentImplementationForTests(nullptr);
}

} // namespace
} // namespace vurn
