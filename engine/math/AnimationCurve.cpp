// AnimationCurve: keeping keys in order, wrapping time and evaluating the curve.
#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

namespace {

// Compares times only, so keys at the same time count as equal and the stable sort leaves them in
// the order given.
bool Before(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

// Hermite between two keys; tangents are slopes per second, so they scale by the span.
float Segment(const Keyframe& a, const Keyframe& b, float time) {
    const float dt = b.time - a.time;
    // Keeps the division below from a zero span. Evaluate passes a pair with a.time <= time <
    // b.time, so its spans are positive.
    if (dt <= 0.0f) return b.value;
    // A step holds a's value right up to b's time. It must be caught before the blend, where an
    // infinite slope times a zero weight would give NaN.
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

} // namespace

// Sorting does not remove keys that share a time; unlike AddKey, this constructor and the keys
// setter keep them, and the curve jumps there.
AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : m_keys(std::move(keys)) { SortKeys(); }

void AnimationCurve::keys(std::vector<Keyframe> value) {
    m_keys = std::move(value);
    SortKeys();
}

int AnimationCurve::AddKey(Keyframe key) {
    if (!std::isfinite(key.time)) return -1;
    // Finds the first key not earlier than the new one, so if its time is already taken, the
    // holder is exactly at this position.
    auto at = std::lower_bound(m_keys.begin(), m_keys.end(), key, Before);
    if (at != m_keys.end() && at->time == key.time) return -1;
    // The insertion may reallocate: measure from the new start.
    const auto placed = m_keys.insert(at, key);
    return static_cast<int>(placed - m_keys.begin());
}

int AnimationCurve::MoveKey(int index, Keyframe key) {
    if (index < 0 || index >= length() || !std::isfinite(key.time)) return -1;
    // Checked before anything is erased, so a refusal leaves the curve whole. The key's own slot
    // is skipped, which lets a caller change value or tangents without changing the time.
    for (int i = 0; i < length(); ++i)
        if (i != index && m_keys[static_cast<size_t>(i)].time == key.time) return -1;
    // The old key goes first so that the search runs over the others alone. With times 0, 1, 2,
    // moving key 0 to 1.5 leaves 1, 2 and inserts at index 1, which is returned.
    m_keys.erase(m_keys.begin() + index);
    auto at = std::lower_bound(m_keys.begin(), m_keys.end(), key, Before);
    const auto placed = m_keys.insert(at, key);
    return static_cast<int>(placed - m_keys.begin());
}

bool AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= length()) return false;
    m_keys.erase(m_keys.begin() + index);
    return true;
}

// Tests times only, since sorting and searching depend on them; infinite tangents pass because
// they mark steps.
Status AnimationCurve::CheckAfterDeserialize() const {
    for (size_t i = 0; i < m_keys.size(); ++i)
        if (!std::isfinite(m_keys[i].time))
            return Status::Failure(ErrorCode::BadData,
                                   "curve key " + std::to_string(i) + " has a time that is not a finite number");
    return {};
}

void AnimationCurve::OnAfterDeserialize() { SortKeys(); }

void AnimationCurve::SortKeys() { std::stable_sort(m_keys.begin(), m_keys.end(), Before); }

// Needs at least one key, as front and back are read unchecked; Evaluate returns earlier for an
// empty curve.
float AnimationCurve::WrapTime(float time) const {
    const float first = m_keys.front().time;
    const float last = m_keys.back().time;
    if (time >= first && time <= last) return time;
    const WrapMode mode = time < first ? preWrapMode : postWrapMode;
    const double span = static_cast<double>(last) - first;
    const bool repeats = mode == WrapMode::Loop || mode == WrapMode::PingPong;
    // Holding the nearer end also covers a single key, whose zero span fmod cannot divide by, and
    // an infinite time, for which fmod gives NaN.
    if (!repeats || !(span > 0.0) || !std::isfinite(time)) return time < first ? first : last;
    if (mode == WrapMode::Loop) {
        // fmod keeps the sign of its first argument, so times before the first key need one span
        // added. With keys from 1 to 3, time 6 gives u = 1 and reads at 2; time 0 gives -1, then
        // 1, and also reads at 2.
        double u = std::fmod(static_cast<double>(time) - first, span);
        if (u < 0.0) u += span;
        return static_cast<float>(first + u);
    }
    // One period is there and back, hence twice the span, and the second half is mirrored. With
    // keys from 1 to 3, time 4 gives u = 3, mirrored to 1, and reads at 2.
    double u = std::fmod(static_cast<double>(time) - first, 2.0 * span);
    if (u < 0.0) u += 2.0 * span;
    if (u > span) u = 2.0 * span - u;
    return static_cast<float>(first + u);
}

float AnimationCurve::Evaluate(float time) const {
    if (m_keys.empty()) return 0.0f;
    if (std::isnan(time)) return m_keys.front().value;
    time = WrapTime(time);
    // Once both ends are answered here, the search below is sure to find a key after `time` and
    // one before it.
    if (time <= m_keys.front().time) return m_keys.front().value;
    if (time >= m_keys.back().time) return m_keys.back().value;
    // Takes the first key strictly later than `time`. Where two keys share a time, the segment
    // therefore starts from the second: with times 0, 1, 1, 2, time 1 reads key 2.
    auto next = std::upper_bound(m_keys.begin(), m_keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    return Segment(*(next - 1), *next, time);
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
    // With both inner tangents equal to the slope, the cubic reduces to a straight line: (0, 0) to
    // (2, 10) gives 5. The outer tangents stay 0 and are not used, since wrapping never
    // extrapolates.
    const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve({Keyframe(timeStart, valueStart, 0.0f, slope), Keyframe(timeEnd, valueEnd, slope, 0.0f)});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return Linear(timeStart, value, timeEnd, value);
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
    // The tangents default to 0, which makes the ends flat: from 0 to 10 over 2 seconds, time 0.5
    // gives 1.5625 where a line would give 2.5.
    return AnimationCurve({Keyframe(timeStart, valueStart), Keyframe(timeEnd, valueEnd)});
}

} // namespace engine
