#pragma once
// Animation clips: keyed curves, each bound by the path of an object below the
// animated root and a property of it, plus events that call a named function
// with an int on the animated object. A clip only holds data and answers
// samples; the animator and the legacy animation component bind its curves to a
// hierarchy (AnimationBindings.h) and fire its events.
//
// Asset file (type "engine::AnimationClip"):
//     {"frameRate": 60, "wrapMode": 2,   (WrapMode::Loop)
//      "curves": [{"path": "Needle", "type": "Transform", "property": "localEulerAngles.z",
//                  "curve": {"keys": [{"time": 0, "value": 0}, {"time": 1, "value": 90}]}}],
//      "events": [{"time": 0.25, "functionName": "OnBeat", "intParameter": 1}]}

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Status.h"
#include "engine/content/Asset.h"
#include "engine/content/TypeRegistry.h"
#include "engine/math/AnimationCurve.h"

namespace engine {

// One bound curve. `path` names children from the animated root joined by "/"
// (empty: the root itself). `type` is "Transform", "GameObject" or a registered
// component type (full or simple name). `property` is, for a transform,
// "localPosition.x|y|z", "localEulerAngles.x|y|z" or "localScale.x|y|z"; for a
// game object "active"; for a behaviour "enabled"; otherwise a listed field of
// the component of type float, double, int or bool, or one member of a
// Vector2/3/4 or Color field ("offset.y", "color.a").
struct AnimationClipCurve {
    std::string path;
    std::string type;
    std::string property;
    AnimationCurve curve;

    static void DescribeFields(FieldList<AnimationClipCurve>& f) {
        f.Add("path", &AnimationClipCurve::path);
        f.Add("type", &AnimationClipCurve::type);
        f.Add("property", &AnimationClipCurve::property);
        f.Add("curve", &AnimationClipCurve::curve);
    }
};

struct AnimationEvent {
    float time = 0.0f;
    std::string functionName;
    int intParameter = 0;

    static void DescribeFields(FieldList<AnimationEvent>& f) {
        f.Add("time", &AnimationEvent::time);
        f.Add("functionName", &AnimationEvent::functionName);
        f.Add("intParameter", &AnimationEvent::intParameter);
    }
};

class AnimationClip : public Asset {
public:
    AnimationClip() = default;
    explicit AnimationClip(std::string name) : Asset(std::move(name)) {}

    // Keys per second the clip was authored at; only informs tools.
    float frameRate = 60.0f;
    // Loop and PingPong repeat; every other mode holds the last frame.
    WrapMode wrapMode = WrapMode::Once;

    const std::vector<AnimationClipCurve>& curves() const { return m_curves; }
    // Events in time order.
    const std::vector<AnimationEvent>& events() const { return m_events; }
    // Replaces the curve of the same path, type and property, or adds it.
    void SetCurve(std::string path, std::string type, std::string property, AnimationCurve curve);
    void AddEvent(AnimationEvent event);
    void ClearCurves();

    // Seconds: the latest key of any curve (0 for a clip without keys).
    float length() const { return m_length; }
    bool isLooping() const { return IsLooping(wrapMode); }
    static bool IsLooping(WrapMode mode) { return mode == WrapMode::Loop || mode == WrapMode::PingPong; }
    // A play time (seconds since the clip started, any size) brought into the
    // clip by its wrap mode, or by `mode` (Default: the clip's own).
    float WrapTime(float time) const { return WrapTime(time, wrapMode); }
    float WrapTime(float time, WrapMode mode) const;
    // Curve `index` at clip time `time` (already wrapped).
    float SampleCurve(std::size_t index, float time) const { return m_curves[index].curve.Evaluate(time); }

    // Calls `fire` for each event whose time is passed when the play time moves
    // from `from` (excluded) to `to` (included); a negative `from` includes
    // events at 0. Looping clips fire on every pass, at most a few passes per call.
    template <class Fire>
    void ForEachEventBetween(float from, float to, Fire&& fire) const {
        ForEachEventBetween(from, to, wrapMode, fire);
    }
    // The same under `mode` (Default: the clip's own), for a player that overrides it.
    template <class Fire>
    void ForEachEventBetween(float from, float to, WrapMode mode, Fire&& fire) const;

    Status CheckAfterDeserialize() const;
    void OnAfterDeserialize();
    static void DescribeFields(FieldList<AnimationClip>& f) {
        f.Base<Asset>();
        f.Add("frameRate", &AnimationClip::frameRate);
        f.Add("wrapMode", &AnimationClip::wrapMode);
        f.Add("curves", &AnimationClip::m_curves);
        f.Add("events", &AnimationClip::m_events);
    }

private:
    void Refresh();

    std::vector<AnimationClipCurve> m_curves;
    std::vector<AnimationEvent> m_events;
    float m_length = 0.0f;
};

template <class Fire>
void AnimationClip::ForEachEventBetween(float from, float to, WrapMode mode, Fire&& fire) const {
    if (m_events.empty() || !(to > from)) return;
    if (mode == WrapMode::Default) mode = wrapMode;
    const bool includeZero = from < 0.0f;
    if (!IsLooping(mode) || m_length <= 0.0f) {
        for (const AnimationEvent& event : m_events)
            if ((event.time > from || (includeZero && event.time == 0.0f)) && event.time <= to) fire(event);
        return;
    }
    // Unwrapped passes; a huge step (a long pause) fires at most the last few.
    constexpr int kMaxPasses = 4;
    long first = static_cast<long>(std::max(from, 0.0f) / m_length);
    const long last = static_cast<long>(to / m_length);
    if (last - first >= kMaxPasses) first = last - kMaxPasses + 1;
    for (long pass = first; pass <= last; ++pass) {
        const float base = static_cast<float>(pass) * m_length;
        // A ping-pong return pass meets the events last to first.
        const bool back = mode == WrapMode::PingPong && (pass & 1);
        for (std::size_t i = 0; i < m_events.size(); ++i) {
            const AnimationEvent& event = m_events[back ? m_events.size() - 1 - i : i];
            const float at = base + (back ? m_length - event.time : event.time);
            if ((at > from || (includeZero && at == 0.0f)) && at <= to) fire(event);
        }
    }
}

namespace detail {
inline const RegisterType<AnimationClip, Asset> animationClipRegistration{"engine::AnimationClip"};
} // namespace detail

} // namespace engine
