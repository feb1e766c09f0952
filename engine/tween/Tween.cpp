// Tween: the running tweens, value tweens of each kind and the object helpers.
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {

// Keeps the one list of running tweens and makes the tweens that go on it. The To and DO functions
// wrap a getter and setter, or a punch, in a Tweener subclass and register it; the Tweener base
// then drives it through Capture, Apply and TargetAlive. UpdateAll steps the list and prunes it
// afterwards. Killing by target only marks tweens inactive and leaves them listed until that
// pruning, so indices hold still while callbacks run; KillAll instead swaps the whole list out.
std::vector<std::shared_ptr<Tweener>>& Running() {
    static std::vector<std::shared_ptr<Tweener>> running = [] {
        std::vector<std::shared_ptr<Tweener>> v;
        v.reserve(256);
        return v;
    }();
    return running;
}

// Unclamped, since eases such as OutBack go past 1: from 10 to 20 at 1.088 gives 20.88.
double Lerp(double a, double b, double t) { return a + (b - a) * t; }
Vector3 Lerp(Vector3 a, Vector3 b, double t) { return Vector3::LerpUnclamped(a, b, static_cast<float>(t)); }
Color Lerp(Color a, Color b, double t) { return Color::LerpUnclamped(a, b, static_cast<float>(t)); }

// A value read at the start and set every step; stops once `alive` says its object has gone.
template <class T>
class ValueTweener final : public Tweener {
public:
    // The start equals the end until Capture reads it, so a tween without a getter holds the end
    // value throughout.
    ValueTweener(std::function<T()> getter, std::function<void(T)> setter, T end, float duration,
                 std::function<bool()> alive = nullptr)
        : Tweener(duration), m_getter(std::move(getter)), m_setter(std::move(setter)), m_alive(std::move(alive)),
          m_start(end), m_end(end) {}

private:
    void Capture() override {
        if (m_getter) m_start = m_getter();
    }
    void Apply(double eased, float) override {
        if (m_setter) m_setter(Lerp(m_start, m_end, eased));
    }
    // With no check the tween counts as alive, so whatever a plain To tween's getter and setter
    // refer to must outlive it.
    bool TargetAlive() const override { return !m_alive || m_alive(); }

    std::function<T()> m_getter;
    std::function<void(T)> m_setter;
    std::function<bool()> m_alive;
    T m_start;
    T m_end;
};

// Swings out by the punch and back, each back swing scaled by the elasticity,
// dying away linearly; the ease shapes time. Ends at the start scale.
class PunchScaleTweener final : public Tweener {
public:
    PunchScaleTweener(Transform& transform, Vector3 punch, float duration, int vibrato, float elasticity)
        : Tweener(duration), m_transform(&transform), m_punch(punch), m_vibrato(std::max(vibrato, 1)),
          m_elasticity(std::clamp(elasticity, 0.0f, 1.0f)) {}

private:
    void Capture() override { m_start = m_transform->localScale(); }
    void Apply(double eased, float) override {
        double wave = 0;
        // From 1 on the wave stays 0, so an ease that overshoots adds no further swing and a
        // finish at 1 gives back the captured scale.
        if (eased < 1) {
            // Each swing is half a sine wave under a falling envelope. With vibrato 10 and
            // elasticity 0.5, eased 0.05 gives 0.95 outward and eased 0.15 gives -0.85, halved to
            // -0.425.
            wave = std::sin(eased * std::numbers::pi * m_vibrato) * (1 - eased);
            if (wave < 0) wave *= m_elasticity;
        }
        m_transform->SetLocalScale(m_start + m_punch * static_cast<float>(wave));
    }
    bool TargetAlive() const override { return !m_transform.IsMissing(); }

    Handle<Transform> m_transform;
    Vector3 m_punch;
    Vector3 m_start;
    int m_vibrato;
    float m_elasticity;
};

// Registers the tween at once, so it runs even if the caller drops the returned pointer.
template <class T>
std::shared_ptr<Tweener> Start(std::function<T()> getter, std::function<void(T)> setter, T end, float duration,
                               std::function<bool()> alive = nullptr) {
    auto tweener =
        std::make_shared<ValueTweener<T>>(std::move(getter), std::move(setter), end, duration, std::move(alive));
    Tween::Register(tweener);
    return tweener;
}

template <class T>
std::function<bool()> AliveCheck(T& object) {
    // Captures a handle, not the reference, so the question can still be asked after the object
    // has gone.
    return [handle = Handle<T>(&object)] { return !handle.IsMissing(); };
}

} // namespace

std::shared_ptr<Tweener> Tween::To(std::function<double()> getter, std::function<void(double)> setter,
                                   double endValue, float duration) {
    return Start<double>(std::move(getter), std::move(setter), endValue, duration);
}

std::shared_ptr<Tweener> Tween::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                                   Vector3 endValue, float duration) {
    return Start<Vector3>(std::move(getter), std::move(setter), endValue, duration);
}

std::shared_ptr<Tweener> Tween::To(std::function<Color()> getter, std::function<void(Color)> setter,
                                   Color endValue, float duration) {
    return Start<Color>(std::move(getter), std::move(setter), endValue, duration);
}

std::shared_ptr<Tweener> Tween::DOScale(Transform& transform, Vector3 endValue, float duration) {
    // The lambdas hold a bare pointer, good only while the alive check passes. The same address
    // becomes the target, so Kill can find the tween by its object.
    Transform* t = &transform;
    auto tweener = Start<Vector3>([t] { return t->localScale(); }, [t](Vector3 v) { t->SetLocalScale(v); },
                                  endValue, duration, AliveCheck(transform));
    tweener->SetTarget(t);
    return tweener;
}

std::shared_ptr<Tweener> Tween::DOLocalMove(Transform& transform, Vector3 endValue, float duration) {
    Transform* t = &transform;
    auto tweener = Start<Vector3>([t] { return t->localPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); },
                                  endValue, duration, AliveCheck(transform));
    tweener->SetTarget(t);
    return tweener;
}

std::shared_ptr<Tweener> Tween::DOLocalRotate(Transform& transform, Vector3 endEulerAngles, float duration) {
    Transform* t = &transform;
    // The angles are plain numbers to the interpolation, with no shortest way round: an axis going
    // from 350 to 10 turns back through 180.
    auto tweener =
        Start<Vector3>([t] { return t->localEulerAngles(); }, [t](Vector3 v) { t->SetLocalEulerAngles(v); },
                       endEulerAngles, duration, AliveCheck(transform));
    tweener->SetTarget(t);
    return tweener;
}

std::shared_ptr<Tweener> Tween::DOFade(CanvasGroup& group, float endAlpha, float duration) {
    CanvasGroup* g = &group;
    auto tweener = Start<double>([g] { return double(g->alpha()); }, [g](double v) { g->SetAlpha(float(v)); },
                                 endAlpha, duration, AliveCheck(group));
    tweener->SetTarget(g);
    return tweener;
}

std::shared_ptr<Tweener> Tween::DOFade(Graphic& graphic, float endAlpha, float duration) {
    Graphic* g = &graphic;
    auto tweener = Start<double>(
        [g] { return double(g->color().a); },
        [g](double v) {
            // Reads the colour afresh at each step, so a change to red, green or blue made during
            // the fade is kept.
            Color c = g->color();
            c.a = float(v);
            g->SetColor(c);
        },
        endAlpha, duration, AliveCheck(graphic));
    tweener->SetTarget(g);
    return tweener;
}

std::shared_ptr<Tweener> Tween::DOColor(Graphic& graphic, Color endValue, float duration) {
    Graphic* g = &graphic;
    auto tweener = Start<Color>([g] { return g->color(); }, [g](Color c) { g->SetColor(c); }, endValue, duration,
                                AliveCheck(graphic));
    tweener->SetTarget(g);
    return tweener;
}

std::shared_ptr<Tweener> Tween::DOPunchScale(Transform& transform, Vector3 punch, float duration, int vibrato,
                                             float elasticity) {
    auto tweener = std::make_shared<PunchScaleTweener>(transform, punch, duration, vibrato, elasticity);
    tweener->SetTarget(&transform);
    Register(tweener);
    return tweener;
}

std::shared_ptr<Sequence> Tween::NewSequence() {
    auto sequence = std::make_shared<Sequence>();
    Register(sequence);
    return sequence;
}

void Tween::Register(std::shared_ptr<Tweener> tweener) {
    if (tweener) Running().push_back(std::move(tweener));
}

void Tween::UpdateAll(float scaledDelta, float unscaledDelta) {
    auto& running = Running();
    // Callbacks may start tweens (appended, stepped from the next frame) or
    // kill them (removed below), so step by index over this frame's count.
    const std::size_t count = running.size();
    // The live size is checked too because a callback may call KillAll, which empties the list
    // under this loop.
    for (std::size_t i = 0; i < count && i < running.size(); ++i) {
        Tweener* tweener = running[i].get();
        // Tweens are registered when made and may be placed in a sequence later, so a nested one
        // can still be listed; stepping it here as well would advance it twice.
        if (tweener->IsNested()) continue;
        // Held for the step: a callback may drop every other holder.
        const std::shared_ptr<Tweener> hold = running[i];
        try {
            tweener->Step(scaledDelta, unscaledDelta);
        } catch (const std::exception& e) {
            Log::Error(std::string("A tween's callback failed: ") + e.what());
            // Killed without completing, so its completion callback does not run, and the loop
            // goes on to the other tweens.
            tweener->Kill();
        }
    }
    // Erased only after the loop, since erasing inside it would shift the indices. A nested tween
    // lives on through its sequence's pointer.
    std::erase_if(running, [](const auto& t) { return !t->IsActive() || t->IsNested(); });
}

int Tween::Kill(const void* target, bool complete) {
    // Null is also the target of tweens that never had one set, so matching it would kill them
    // all.
    if (!target) return 0;
    auto& running = Running();
    int killed = 0;
    // Completion callbacks may start tweens; those are not killed.
    const std::size_t count = running.size();
    for (std::size_t i = 0; i < count && i < running.size(); ++i) {
        const std::shared_ptr<Tweener> tweener = running[i];
        // Tweens already ended may still be listed and must not be counted again. A sequence's
        // children are passed over even when their own target matches.
        if (tweener->IsNested() || !tweener->IsActive() || tweener->target() != target) continue;
        tweener->Kill(complete);
        ++killed;
    }
    return killed;
}

void Tween::KillAll() {
    // The list is emptied before the walk, so a tween registered meanwhile goes on the fresh list
    // and is not killed.
    auto running = std::exchange(Running(), {});
    for (const auto& tweener : running) tweener->Kill();
}

int Tween::RunningCount() {
    const auto& running = Running();
    // Ended and newly nested tweens stay listed until the next UpdateAll, so the list's size could
    // be too high.
    return static_cast<int>(
        std::count_if(running.begin(), running.end(), [](const auto& t) { return t->IsActive() && !t->IsNested(); }));
}

} // namespace engine
