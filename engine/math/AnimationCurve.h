#pragma once
// A keyed float curve, cubic Hermite between keys.
#include <vector>

#include "engine/content/Fields.h"

namespace engine {

// One key of a curve: the value at a time and the slopes on either side.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    constexpr Keyframe() = default;
    constexpr Keyframe(float time_, float value_, float inTangent_ = 0.0f, float outTangent_ = 0.0f)
        : time(time_), value(value_), inTangent(inTangent_), outTangent(outTangent_) {}

    friend constexpr bool operator==(const Keyframe&, const Keyframe&) = default;

    static void DescribeFields(FieldList<Keyframe>& f) {
        f.Add("time", &Keyframe::time);
        f.Add("value", &Keyframe::value);
        f.Add("inTangent", &Keyframe::inTangent);
        f.Add("outTangent", &Keyframe::outTangent);
    }
};

// A keyed float curve: cubic Hermite between keys, held flat before the first
// key and after the last. Keys are kept in time order.
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // 0 for a curve without keys.
    float Evaluate(float time) const;

    const std::vector<Keyframe>& keys() const { return m_keys; }
    void keys(std::vector<Keyframe> value);
    int length() const { return static_cast<int>(m_keys.size()); }
    // Inserts in time order; a key at the time of an existing one replaces it.
    void AddKey(Keyframe key);

    // A straight line from (timeStart, valueStart) to (timeEnd, valueEnd).
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);

    friend bool operator==(const AnimationCurve&, const AnimationCurve&) = default;

    // Keys may be stored in any order; they are sorted after a read.
    void OnAfterDeserialize();
    static void DescribeFields(FieldList<AnimationCurve>& f) { f.Add("keys", &AnimationCurve::m_keys); }

private:
    void SortKeys();
    std::vector<Keyframe> m_keys;
};

} // namespace engine
