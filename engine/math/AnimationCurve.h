#pragma once
// A keyed float curve, cubic Hermite between keys.
#include <vector>

#include "engine/EnumNames.h"
#include "engine/content/Fields.h"

namespace engine {

// What a curve (or a clip) does outside its keys. Once and Clamp are one mode:
// both hold the end value, as ClampForever does; Default means "the owner's own".
enum class WrapMode { Default = 0, Once = 1, Clamp = 1, Loop = 2, PingPong = 4, ClampForever = 8 };

template <>
struct EnumNames<WrapMode> {
    static constexpr EnumEntry<WrapMode> table[] = {{WrapMode::Default, "Default"},
                                                    {WrapMode::Once, "Once"},
                                                    {WrapMode::Clamp, "Clamp"},
                                                    {WrapMode::Loop, "Loop"},
                                                    {WrapMode::PingPong, "PingPong"},
                                                    {WrapMode::ClampForever, "ClampForever"}};
};

// One key of a curve: the value at a time and the slopes on either side
// (an infinite slope makes the segment a step).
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

// A keyed float curve: cubic Hermite between keys; before the first key and
// after the last the wrap modes apply. Keys are kept in time order.
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // 0 for a curve without keys; a NaN time gives the first key's value.
    // Allocates nothing: a binary search over the keys.
    float Evaluate(float time) const;

    const std::vector<Keyframe>& keys() const { return m_keys; }
    void keys(std::vector<Keyframe> value);
    int length() const { return static_cast<int>(m_keys.size()); }
    const Keyframe& operator[](int index) const { return m_keys[static_cast<size_t>(index)]; }

    // Inserts in time order and returns the new key's index; -1, with the curve
    // unchanged, when a key already sits at that time or the time is not finite.
    int AddKey(Keyframe key);
    int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
    // Replaces key `index` by `key` (which may move it) and returns its new index;
    // -1, with the curve unchanged, for a bad index, a time not finite or a time
    // held by another key.
    int MoveKey(int index, Keyframe key);
    // False, with the curve unchanged, for a bad index.
    bool RemoveKey(int index);

    WrapMode preWrapMode = WrapMode::ClampForever;
    WrapMode postWrapMode = WrapMode::ClampForever;

    // A straight line from (timeStart, valueStart) to (timeEnd, valueEnd).
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // The value throughout, keyed at both times.
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);
    // From (timeStart, valueStart) to (timeEnd, valueEnd) with flat ends (smoothstep).
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

    friend bool operator==(const AnimationCurve&, const AnimationCurve&) = default;

    // Keys may be stored in any order; they are sorted after a read.
    Status CheckAfterDeserialize() const;
    void OnAfterDeserialize();
    static void DescribeFields(FieldList<AnimationCurve>& f) {
        f.Add("keys", &AnimationCurve::m_keys);
        f.Add("preWrapMode", &AnimationCurve::preWrapMode);
        f.Add("postWrapMode", &AnimationCurve::postWrapMode);
    }

private:
    void SortKeys();
    // `time` brought into the keyed span by the wrap mode of its side.
    float WrapTime(float time) const;
    std::vector<Keyframe> m_keys;
};

} // namespace engine
