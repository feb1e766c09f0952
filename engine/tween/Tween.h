#pragma once
// Value tweens the engine steps once a frame, with delays and easing.
#include <functional>
#include <memory>

namespace engine {

// Easing of a tween's progress.
enum class Ease { Linear, InQuad, OutQuad, InOutQuad };

// One running value tween. Made by Tween::To; the engine steps it once a
// frame, after the behaviours' Update, on scaled or unscaled time. The start
// value is read when the delay has passed. Setters run on the main thread.
class Tweener {
public:
    Tweener(std::function<double()> getter, std::function<void(double)> setter, double endValue, float duration);

    Tweener& SetDelay(float seconds);
    Tweener& SetEase(Ease ease);
    // Runs on real time, also while the time scale is 0.
    Tweener& SetUpdate(bool independentUpdate);
    Tweener& OnComplete(std::function<void()> callback);
    // Stops it where it is; with `complete` the end value is set and the
    // completion callback runs first. Nothing for a tween already ended.
    void Kill(bool complete = false);
    // Not yet ended or killed.
    bool IsActive() const { return m_active; }

    // One step of `scaledDelta` or `unscaledDelta` seconds; false once it has ended.
    bool Step(float scaledDelta, float unscaledDelta);

private:
    void Finish();
    double Eased(double t) const;

    std::function<double()> m_getter;
    std::function<void(double)> m_setter;
    std::function<void()> m_onComplete;
    double m_startValue = 0;
    double m_endValue = 0;
    float m_duration = 0;
    float m_delay = 0;
    float m_elapsed = 0;
    bool m_started = false;
    bool m_active = true;
    bool m_independent = false;
    Ease m_ease = Ease::OutQuad;
};

// The tweening library: every running tween, stepped by the engine's frame.
class Tween {
public:
    // A tween of a value from its value at the start to `endValue` over `duration` seconds.
    static std::shared_ptr<Tweener> To(std::function<double()> getter, std::function<void(double)> setter,
                                       double endValue, float duration);
    // Steps every running tween by this frame's times; tweens made meanwhile start next frame.
    static void UpdateAll(float scaledDelta, float unscaledDelta);
    // Ends every tween without completing it (engine shut-down).
    static void KillAll();
    static int RunningCount();
};

} // namespace engine
