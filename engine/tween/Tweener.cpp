// Tweener: delay, easing, stepping and finishing of one tween.
#include "engine/tween/Tween.h"

#include <algorithm>
#include <utility>

#include "engine/math/AnimationCurve.h"

namespace engine {

// Runs one tween from its delay to its end. Each Step picks scaled or unscaled time and hands it
// to Advance, which counts the delay down, captures the start once and then applies eased
// progress. Reaching the duration, or Kill with complete set, leads to Finish, which applies the
// end value before the completion callback. m_active gates it all: once it is false, Step and Kill
// do nothing.
Tweener::Tweener(float duration) : m_duration(duration > 0 ? duration : 0) {}

Tweener::~Tweener() = default;

void Tweener::SetDuration(float seconds) { m_duration = seconds > 0 ? seconds : 0; }

Tweener& Tweener::SetDelay(float seconds) {
    m_delay = seconds > 0 ? seconds : 0;
    m_delayTotal = m_delay;
    return *this;
}

Tweener& Tweener::SetEase(Ease ease) {
    m_ease = ease;
    // Eased prefers a curve, so an old one must go or the new ease would have no effect.
    m_curve.reset();
    return *this;
}

Tweener& Tweener::SetEase(const AnimationCurve& curve) {
    m_curve = std::make_unique<AnimationCurve>(curve);
    return *this;
}

Tweener& Tweener::SetUpdate(bool independentUpdate) {
    m_independent = independentUpdate;
    return *this;
}

Tweener& Tweener::SetTarget(const void* target) {
    m_target = target;
    return *this;
}

Tweener& Tweener::OnStart(std::function<void()> callback) {
    m_onStart = std::move(callback);
    return *this;
}

Tweener& Tweener::OnUpdate(std::function<void()> callback) {
    m_onUpdate = std::move(callback);
    return *this;
}

Tweener& Tweener::OnComplete(std::function<void()> callback) {
    m_onComplete = std::move(callback);
    return *this;
}

double Tweener::Eased(double t) const {
    if (m_curve) return m_curve->Evaluate(static_cast<float>(t));
    return EaseValue(m_ease, t);
}

void Tweener::Finish() {
    if (!m_started) {
        m_started = true;
        Capture();
        if (m_onStart) m_onStart();
    }
    // Cleared before the update and completion callbacks, so a Kill from inside one returns at
    // once instead of finishing twice.
    m_active = false;
    Apply(Eased(1.0), m_duration);
    if (m_onUpdate) m_onUpdate();
    // Moved out first: the callback may drop the last holder of this tween.
    if (auto callback = std::exchange(m_onComplete, nullptr)) callback();
}

void Tweener::Kill(bool complete) {
    if (!m_active) return;
    if (complete) {
        Finish();
        return;
    }
    m_active = false;
    m_onComplete = nullptr;
}

bool Tweener::Step(float scaledDelta, float unscaledDelta) {
    return Advance(m_independent ? unscaledDelta : scaledDelta);
}

namespace {
// A frame's times are floats: their sum may fall short of the end by rounding.
constexpr double kTimeSlack = 1e-6;
} // namespace

bool Tweener::Advance(float frameDelta) {
    double delta = frameDelta;
    if (!m_active) return false;
    if (!TargetAlive()) {
        Kill();
        return false;
    }
    if (!m_started) {
        // A delay of 0.25 with frames of 0.1 leaves 0.15, then 0.05; the third frame starts the
        // tween and its unused 0.05 counts as elapsed time.
        if (m_delay > delta + kTimeSlack) {
            m_delay -= delta;
            return true;
        }
        delta = std::max(0.0, delta - m_delay);
        m_delay = 0;
        m_started = true;
        Capture();
        if (m_onStart) m_onStart();
        // The start callback may have killed the tween.
        if (!m_active) return false;
    }
    m_elapsed += delta;
    // A zero duration ends here on its first step, so the division below never sees zero.
    if (m_elapsed + kTimeSlack >= m_duration) {
        Finish();
        return false;
    }
    Apply(Eased(m_elapsed / m_duration), static_cast<float>(m_elapsed));
    if (m_onUpdate) m_onUpdate();
    return m_active;
}

} // namespace engine
