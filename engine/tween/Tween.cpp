// Tween: making tweeners, stepping them each frame, easing and finishing.
#include "engine/tween/Tween.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "engine/Log.h"

namespace engine {

namespace {

std::vector<std::shared_ptr<Tweener>>& Running() {
    static std::vector<std::shared_ptr<Tweener>> running;
    return running;
}

} // namespace

Tweener::Tweener(std::function<double()> getter, std::function<void(double)> setter, double endValue,
                 float duration)
    : m_getter(std::move(getter)), m_setter(std::move(setter)), m_endValue(endValue),
      m_duration(duration > 0 ? duration : 0) {}

Tweener& Tweener::SetDelay(float seconds) {
    m_delay = seconds > 0 ? seconds : 0;
    return *this;
}

Tweener& Tweener::SetEase(Ease ease) {
    m_ease = ease;
    return *this;
}

Tweener& Tweener::SetUpdate(bool independentUpdate) {
    m_independent = independentUpdate;
    return *this;
}

Tweener& Tweener::OnComplete(std::function<void()> callback) {
    m_onComplete = std::move(callback);
    return *this;
}

double Tweener::Eased(double t) const {
    switch (m_ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2 - t);
        case Ease::InOutQuad: return t < 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    }
    return t;
}

void Tweener::Finish() {
    m_active = false;
    if (m_setter) m_setter(m_endValue);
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
    if (!m_active) return false;
    float delta = m_independent ? unscaledDelta : scaledDelta;
    if (!m_started) {
        if (m_delay > delta) {
            m_delay -= delta;
            return true;
        }
        delta -= m_delay;
        m_delay = 0;
        m_started = true;
        m_startValue = m_getter ? m_getter() : 0.0;
    }
    m_elapsed += delta;
    if (m_elapsed >= m_duration) {
        Finish();
        return false;
    }
    const double t = Eased(static_cast<double>(m_elapsed) / m_duration);
    if (m_setter) m_setter(m_startValue + (m_endValue - m_startValue) * t);
    return m_active;
}

std::shared_ptr<Tweener> Tween::To(std::function<double()> getter, std::function<void(double)> setter,
                                   double endValue, float duration) {
    auto tweener = std::make_shared<Tweener>(std::move(getter), std::move(setter), endValue, duration);
    Running().push_back(tweener);
    return tweener;
}

void Tween::UpdateAll(float scaledDelta, float unscaledDelta) {
    auto& running = Running();
    // Callbacks may start tweens (appended, stepped from the next frame) or
    // kill them (removed below), so step by index over this frame's count.
    const std::size_t count = running.size();
    for (std::size_t i = 0; i < count && i < running.size(); ++i) {
        const std::shared_ptr<Tweener> tweener = running[i];
        try {
            tweener->Step(scaledDelta, unscaledDelta);
        } catch (const std::exception& e) {
            Log::Error(std::string("A tween's callback failed: ") + e.what());
            tweener->Kill();
        }
    }
    running.erase(std::remove_if(running.begin(), running.end(), [](const auto& t) { return !t->IsActive(); }),
                  running.end());
}

void Tween::KillAll() {
    auto running = std::exchange(Running(), {});
    for (const auto& tweener : running) tweener->Kill();
}

int Tween::RunningCount() {
    const auto& running = Running();
    return static_cast<int>(std::count_if(running.begin(), running.end(), [](const auto& t) { return t->IsActive(); }));
}

} // namespace engine
