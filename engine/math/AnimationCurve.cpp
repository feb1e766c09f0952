// AnimationCurve: adding and sorting keys and evaluating the curve.
#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : m_keys(std::move(keys)) { SortKeys(); }

void AnimationCurve::keys(std::vector<Keyframe> value) {
    m_keys = std::move(value);
    SortKeys();
}

void AnimationCurve::AddKey(Keyframe key) {
    auto at = std::lower_bound(m_keys.begin(), m_keys.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    if (at != m_keys.end() && at->time == key.time) *at = key;
    else m_keys.insert(at, key);
}

void AnimationCurve::OnAfterDeserialize() { SortKeys(); }

void AnimationCurve::SortKeys() {
    std::stable_sort(m_keys.begin(), m_keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

float AnimationCurve::Evaluate(float time) const {
    if (m_keys.empty()) return 0.0f;
    if (std::isnan(time)) return m_keys.front().value;
    if (time <= m_keys.front().time) return m_keys.front().value;
    if (time >= m_keys.back().time) return m_keys.back().value;
    auto next = std::upper_bound(m_keys.begin(), m_keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    const float dt = b.time - a.time;
    if (dt <= 0.0f) return b.value;
    // An infinite slope is a step: the earlier key's value holds until the next key.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
    const float t = (time - a.time) / dt;
    const float t2 = t * t;
    const float t3 = t2 * t;
    const float h00 = 2.0f * t3 - 3.0f * t2 + 1.0f;
    const float h10 = t3 - 2.0f * t2 + t;
    const float h01 = -2.0f * t3 + 3.0f * t2;
    const float h11 = t3 - t2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
    const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve({Keyframe(timeStart, valueStart, 0.0f, slope), Keyframe(timeEnd, valueEnd, slope, 0.0f)});
}

} // namespace engine
