// WheelInputMethod: enabling, the per-frame state and the shared spin detection.
#include "judging/input/WheelInputMethod.h"

#include "core/math/MathUtils.h"
#include "core/threading/ProfilerBlock.h"
#include "core/time/Time.h"
#include "judging/Wheel.h"

namespace vurn {

void WheelInputMethod::SetEnabled(bool enabled) {
    if (m_isEnabled == enabled) return;
    m_isEnabled = enabled;
    if (enabled) OnEnable();
    else OnDisable();
}

WheelInputState WheelInputMethod::CalculateState(PlayState& playState, Wheel& wheel) {
    auto block = ProfilerBlock::Start("WheelInputMethod.CalculateState");
    CurrentState = CalculateWheelInputState(playState, wheel);
    return CurrentState;
}

namespace {

// Walks the frames newest first, summing time and value, and cuts the walk at
// `window` seconds (interpolating the value there); older frames are dropped.
// Calls visit(sumValue, sumTime) after each frame.
template <class Frame, class ValueOf, class Visit>
void WalkWindow(SlidingQueue<Frame>& frames, float window, ValueOf valueOf, Visit visit) {
    float sumValue = 0.0f;
    float sumTime = 0.0f;
    for (int i = static_cast<int>(frames.Count()) - 1; i >= 0; --i) {
        const Frame& frame = frames[static_cast<std::size_t>(i)];
        float nextValue = sumValue + valueOf(frame);
        float nextTime = sumTime + frame.deltaTime;
        const bool cut = nextTime >= window;
        if (cut) {
            const float span = nextTime - sumTime;
            const float t = span > 0.0f ? (window - sumTime) / span : 1.0f;
            nextValue = sumValue + (nextValue - sumValue) * t;
            nextTime = window;
        }
        visit(nextValue, nextTime);
        sumValue = nextValue;
        sumTime = nextTime;
        if (cut) {
            frames.PopFront(static_cast<std::size_t>(i));
            return;
        }
    }
}

} // namespace

void WheelInputMethod::SimpleSpinDetectionState::PerformDetection(const WheelInputMethod& inputMethod,
                                                                  WheelInputState& state, Wheel& wheel,
                                                                  bool failIfRengaged) {
    auto block = ProfilerBlock::Start("SimpleSpinDetectionState.PerformDetection");
    const float deltaTime = Time::deltaTime();
    if (!(deltaTime > 0.0f)) return;
    Wheel::WheelState& wheelState = wheel.wheelState;
    if (RestsThisFrame(state, wheel)) {
        // What the full frame gives at rest: no movement, no speed, no spin.
        state.currentSpinFeedbackAmount = 0.0f;
        MoveTimersOn(inputMethod, state, wheel, failIfRengaged, deltaTime);
        return;
    }

    float movement = 0.0f;
    if (state.cursorIsEngaged) {
        if (!wasEngaged || (resetCursorIfTapped && state.tappedWheel)) {
            totalMovement = 0.0f;
            wheelFrames.Clear();
            wasEngaged = true;
            engagedTimer = 0.0f;
            prevFrameSpinDirection = 0;
            firstSpinSinceEngaged = 0;
        }
        movement = state.cursorAngleDelta;
    } else {
        if (wasEngaged) {
            disengageTimer = 0.0f;
            wheelState.lastSpinDetectorToDisengage = this;
            wasEngaged = false;
        }
        // A flick that lets go still counts: the wheel's free motion fully for
        // 0.1 s after the release, fading to nothing at 0.2 s.
        if (wheelState.lastSpinDetectorToDisengage == this)
            movement = wheelState.inertialWheelMovementThisFrame * MathUtils::LinearMap(disengageTimer, 0.2f, 0.1f, 0.0f, 1.0f);
    }

    wheelFrames.PushBack({movement, deltaTime});
    float peak = 0.0f;
    WalkWindow(
        wheelFrames, velocityDetectionTime, [](const WheelFrame& f) { return f.angleChange; },
        [&peak](float angle, float time) {
            if (time > 0.0f) peak = MathUtils::MaxAbs(peak, angle / time);
        });

    velocityFrames.PushBack({peak, deltaTime});
    m_stillFrames = peak == 0.0f ? m_stillFrames + 1 : 0;
    float velocityTimesTime = 0.0f;
    float velocityTime = 0.0f;
    WalkWindow(
        velocityFrames, averageVelocityDetectionTime, [](const VelocityFrame& f) { return f.velocity * f.deltaTime; },
        [&](float value, float time) {
            velocityTimesTime = value;
            velocityTime = time;
        });
    const float average = velocityTime > 0.0f ? velocityTimesTime / velocityTime : 0.0f;

    totalMovement += movement;
    totalMovement = MathUtils::MoveTowards(totalMovement, 0.0f, angleRequired * deltaTime / maxTime);
    totalMovement = MathUtils::ClampMagnitude(totalMovement, angleRequired * clampAtAngleScalar);

    int direction = 0;
    if (MathUtils::Abs(totalMovement) >= angleRequired) {
        direction = MathUtils::SignInt(totalMovement);
        const float d = static_cast<float>(direction);
        // A new burst of speed reports the spin again.
        if (peak * d > average * d * 1.2f) prevFrameSpinDirection = 0;
        if (firstSpinSinceEngaged == 0) firstSpinSinceEngaged = direction;
        state.currentSpinFeedbackAmount = d;
    } else {
        state.currentSpinFeedbackAmount = MathUtils::Clamp(totalMovement / angleRequired, -1.0f, 1.0f);
    }

    MoveTimersOn(inputMethod, state, wheel, failIfRengaged, deltaTime);

    if (direction != prevFrameSpinDirection) {
        if (direction != 0) velocityFrames.Clear();
        state.spinStartedThisFrame = direction;
        prevFrameSpinDirection = direction;
    }
    // Still from here on while nothing moves: the speed window holds only
    // still frames and spans its length, so later still frames change nothing in it.
    m_atRest = movement == 0.0f && totalMovement == 0.0f && prevFrameSpinDirection == 0 && angleRequired > 0.0f &&
               velocityTime == averageVelocityDetectionTime && m_stillFrames >= velocityFrames.Count();
    m_restWindow = averageVelocityDetectionTime;
    m_restFrames = velocityFrames.Count();
}

bool WheelInputMethod::SimpleSpinDetectionState::RestsThisFrame(const WheelInputState& state,
                                                                const Wheel& wheel) const {
    // Only an engaged cursor or the release's coasting moves a detector.
    return m_atRest && angleRequired > 0.0f && !state.cursorIsEngaged && !wasEngaged &&
           wheel.wheelState.lastSpinDetectorToDisengage != this && totalMovement == 0.0f &&
           prevFrameSpinDirection == 0 && m_restWindow == averageVelocityDetectionTime &&
           m_restFrames == velocityFrames.Count();
}

void WheelInputMethod::SimpleSpinDetectionState::MoveTimersOn(const WheelInputMethod& inputMethod,
                                                              WheelInputState& state, Wheel& wheel,
                                                              bool failIfRengaged, float deltaTime) {
    const Wheel::WheelState& wheelState = wheel.wheelState;
    const float oldEngagedTimer = engagedTimer;
    engagedTimer += deltaTime;
    disengageTimer += deltaTime;

    // Holding the wheel again after a spin fails the running spin unless the
    // player spun the same way at once.
    if (failIfRengaged && oldEngagedTimer < 0.15f && engagedTimer >= 0.15f &&
        (wheelState.lastGotSpinBecauseOfInputMethod == &inputMethod ||
         Time::time() - wheelState.lastGotSpinAtTime > 0.25f)) {
        if (firstSpinSinceEngaged < 0) state.shouldFailRightSpins = true;
        else if (firstSpinSinceEngaged > 0) state.shouldFailLeftSpins = true;
        else {
            state.shouldFailLeftSpins = true;
            state.shouldFailRightSpins = true;
        }
    }
}

} // namespace vurn
