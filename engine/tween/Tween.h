#pragma once
// Value tweens the engine steps once a frame, with delays, easing and callbacks.
#include <functional>
#include <memory>

#include "engine/Fwd.h"

namespace engine {

// Easing of a tween's progress; a tween may ease by an animation curve instead.
enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutCubic, InBack, OutBack, OutElastic, OutBounce };

// The eased progress for progress `t` in [0, 1]; 0 at 0 and 1 at 1 for every ease.
double EaseValue(Ease ease, double t);

// One running tween. Made by Tween::To (or a helper); the engine steps it once a
// frame, after the behaviours' Update, on scaled or unscaled time. Start values
// are read when the delay has passed. Callbacks run on the main thread.
class Tweener {
public:
    explicit Tweener(float duration);
    virtual ~Tweener();
    Tweener(const Tweener&) = delete;
    Tweener& operator=(const Tweener&) = delete;

    Tweener& SetDelay(float seconds);
    Tweener& SetEase(Ease ease);
    // Eases by the curve over [0, 1] instead; its value at 1 is where the tween ends.
    Tweener& SetEase(const AnimationCurve& curve);
    // Runs on real time, also while the time scale is 0.
    Tweener& SetUpdate(bool independentUpdate);
    // What Tween::Kill(target) finds it by; any address, never read.
    Tweener& SetTarget(const void* target);
    Tweener& OnStart(std::function<void()> callback);
    Tweener& OnUpdate(std::function<void()> callback);
    Tweener& OnComplete(std::function<void()> callback);
    // Stops it where it is; with `complete` the end is applied and the
    // completion callback runs first. Nothing for a tween already ended.
    void Kill(bool complete = false);
    // Not yet ended or killed.
    bool IsActive() const { return m_active; }
    const void* target() const { return m_target; }
    float duration() const { return m_duration; }
    // Delay plus duration.
    float TotalDuration() const { return m_delayTotal + m_duration; }

    // One step of `scaledDelta` or `unscaledDelta` seconds; false once it has ended.
    bool Step(float scaledDelta, float unscaledDelta);
    // One step of `delta` seconds whatever its update setting (a sequence's children).
    bool Advance(float delta);

    // Owned by a sequence, which steps it; the frame no longer does.
    bool IsNested() const { return m_nested; }
    void SetNested() { m_nested = true; }

protected:
    // A sequence's length grows as items are added.
    void SetDuration(float seconds);
    // Reads the start values, once the delay has passed.
    virtual void Capture() {}
    // Sets the value for eased progress `eased` at `elapsed` seconds into the tween.
    virtual void Apply(double eased, float elapsed) = 0;
    // False once the object it moves has gone; it then stops without callbacks.
    virtual bool TargetAlive() const { return true; }

private:
    void Finish();
    double Eased(double t) const;

    std::function<void()> m_onStart;
    std::function<void()> m_onUpdate;
    std::function<void()> m_onComplete;
    std::unique_ptr<AnimationCurve> m_curve;
    const void* m_target = nullptr;
    float m_duration = 0;
    // Doubles, so that many short frames add up to the duration on time.
    double m_delay = 0;
    float m_delayTotal = 0;
    double m_elapsed = 0;
    bool m_started = false;
    bool m_active = true;
    bool m_independent = false;
    bool m_nested = false;
    Ease m_ease = Ease::OutQuad;
};

// The tweening library: every running tween, stepped by the engine's frame.
class Tween {
public:
    // A tween of a value from its value at the start to `endValue` over `duration` seconds.
    static std::shared_ptr<Tweener> To(std::function<double()> getter, std::function<void(double)> setter,
                                       double endValue, float duration);
    static std::shared_ptr<Tweener> To(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                                       Vector3 endValue, float duration);
    static std::shared_ptr<Tweener> To(std::function<Color()> getter, std::function<void(Color)> setter,
                                       Color endValue, float duration);

    // Tweens of objects, each with the object as its target; they stop when it is destroyed.
    static std::shared_ptr<Tweener> DOScale(Transform& transform, Vector3 endValue, float duration);
    static std::shared_ptr<Tweener> DOLocalMove(Transform& transform, Vector3 endValue, float duration);
    // Local Euler angles in degrees, interpolated per axis.
    static std::shared_ptr<Tweener> DOLocalRotate(Transform& transform, Vector3 endEulerAngles, float duration);
    static std::shared_ptr<Tweener> DOFade(CanvasGroup& group, float endAlpha, float duration);
    static std::shared_ptr<Tweener> DOFade(Graphic& graphic, float endAlpha, float duration);
    static std::shared_ptr<Tweener> DOColor(Graphic& graphic, Color endValue, float duration);
    // Shakes the scale out by `punch` and back, `vibrato` swings, each back
    // swing `elasticity` (0..1) of the outward one; ends at the start scale.
    static std::shared_ptr<Tweener> DOPunchScale(Transform& transform, Vector3 punch, float duration,
                                                 int vibrato = 10, float elasticity = 1);

    static std::shared_ptr<Sequence> NewSequence();

    // Steps every running tween by this frame's times; tweens made meanwhile start next frame.
    static void UpdateAll(float scaledDelta, float unscaledDelta);
    // Kills the running tweens made with this target; the number killed.
    static int Kill(const void* target, bool complete = false);
    // Ends every tween without completing it (engine shut-down).
    static void KillAll();
    static int RunningCount();

    // Adds a tween made elsewhere (a sequence) to the running ones.
    static void Register(std::shared_ptr<Tweener> tweener);
};

} // namespace engine
