#pragma once
// The legacy animation component: clips kept by name as states, played on the
// frame's scaled time, or posed at a time the caller sets and sampled at once.
// Enabled states blend by weight into the properties their clips drive on this
// object's hierarchy; additive states add their change from the clip's start.
//
// Each frame's step (AnimationSystem) advances the enabled states, writes the
// pose, fires the clip events that were passed (once, also when one frame steps
// over several) and then ends the states that reached their end.
//
// Template data (type "engine::Animation"):
//     {"clip": <clip reference>, "clips": [{"name": "LevelUpIn", "clip": <clip reference>}],
//      "wrapMode": 0, "playAutomatically": true, "length": 0}
// A clip entry without a name is named after its clip. An entry's "clip" may
// instead hold a clip's own data in place ({"frameRate": .., "curves": [..]}):
// that clip belongs to the component, and each copy of it gets its own.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/EnumNames.h"
#include "engine/Fwd.h"
#include "engine/Object.h"
#include "engine/Status.h"
#include "engine/animation/AnimationBindings.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/content/TypeRegistry.h"
#include "engine/math/AnimationCurve.h"
#include "engine/scene/Component.h"

namespace engine {

enum class AnimationBlendMode : std::int32_t { Blend = 0, Additive = 1 };

// A clip as a template stores it: a reference, or (inlineClip set) its data in place.
struct AnimationClipSource {
    Handle<AnimationClip> clip;
    std::shared_ptr<AnimationClip> inlineClip;
};

// Which states a Play stops besides the one it plays.
enum class PlayMode : std::int32_t { StopSameLayer = 0, StopAll = 1 };

// One clip of an Animation under its name, with how it plays now.
class AnimationState {
public:
    AnimationState() = default;

    const std::string& name() const { return m_name; }
    AnimationClip* clip() const { return m_clip.Get(); }
    // The clip's length in seconds (0 without a clip).
    float length() const;

    // Seconds since the clip's start; grows past the length while looping.
    float time = 0.0f;
    // Play rate: 1 plays forwards on game time, 0 holds, below 0 plays backwards.
    float speed = 1.0f;
    float weight = 1.0f;
    // An enabled state takes part in the pose and advances by `speed`.
    bool enabled = false;
    // Default: the component's wrap mode, or else the clip's own.
    WrapMode wrapMode = WrapMode::Default;
    AnimationBlendMode blendMode = AnimationBlendMode::Blend;
    // Higher layers take their weight first; lower ones share what is left.
    int layer = 0;

    // The time in lengths of the clip (0 for a clip without length).
    float normalizedTime() const;
    void SetNormalizedTime(float value);

private:
    friend class Animation;

    std::string m_name;
    Handle<AnimationClip> m_clip;
    // The binding slot of each curve of the clip; empty until bound.
    std::vector<int> m_slots;
    bool m_bound = false;
    // Started and not yet advanced: events at time 0 still fire.
    bool m_fresh = false;
    // Reached its end this step and is stopped once the events have fired.
    bool m_ending = false;
    // Removed during the step; dropped from the list after it.
    bool m_removed = false;
    // The times the step moved between, for the events.
    float m_stepFrom = 0.0f;
    float m_stepTo = 0.0f;
};

class Animation : public MonoBehaviour, public Animated {
public:
    Animation() = default;
    ~Animation() override;

    // The clip Play() plays; it is added as a state of its own name when missing.
    Handle<AnimationClip> clip;
    // Wrap mode of the states that leave theirs at Default (Default: each clip's own).
    WrapMode wrapMode = WrapMode::Default;
    // Plays the default clip whenever the component is enabled.
    bool playAutomatically = true;
    // Seconds a play of the default lasts when there is no default clip: an
    // object that only times itself (a logo that poses nothing).
    float length = 0.0f;

    // Adds `clip` as the state `name`; a state of that name gets the new clip.
    // A missing clip or an empty name is refused with a warning.
    void AddClip(AnimationClip* clip, std::string_view name);
    // Removes the state `name`, stopping it; the pose it wrote stays. Warns for a missing name.
    void RemoveClip(std::string_view name);
    int GetClipCount() const;

    // The state of that name, or null.
    AnimationState* operator[](std::string_view name) const;

    // Plays the state `name` (empty: the default clip) with weight 1, from its
    // start unless it is playing already, and stops the others by `mode`.
    // False, with a warning, when there is no such clip.
    bool Play(std::string_view name = {}, PlayMode mode = PlayMode::StopSameLayer);
    bool Play(PlayMode mode) { return Play({}, mode); }
    // Stops and rewinds every state (and the timed play).
    void Stop();
    void Stop(std::string_view name);
    // Some state (or the timed play) is playing.
    bool isPlaying() const;
    bool IsPlaying(std::string_view name) const;
    // Writes the pose of the enabled states at their times now, without
    // advancing them or firing events.
    void Sample();
    // Binds every clip to what it animates now, so that a first play later
    // allocates nothing (copies kept in a pool bind when made).
    void BindClips() { BindStates(); }

    // The states in order, removed ones skipped.
    class Iterator {
    public:
        AnimationState& operator*() const { return **m_at; }
        AnimationState* operator->() const { return m_at->get(); }
        Iterator& operator++() {
            ++m_at;
            Skip();
            return *this;
        }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.m_at == b.m_at; }

    private:
        friend class Animation;
        using Base = std::vector<std::unique_ptr<AnimationState>>::const_iterator;
        Iterator(Base at, Base end) : m_at(at), m_end(end) { Skip(); }
        void Skip() {
            while (m_at != m_end && (*m_at)->m_removed) ++m_at;
        }
        Base m_at, m_end;
    };
    Iterator begin() const { return Iterator(m_states.begin(), m_states.end()); }
    Iterator end() const { return Iterator(m_states.end(), m_states.end()); }

    Status CheckAfterDeserialize() const;
    void OnBeforeSerialize();
    void OnAfterDeserialize();
    static void DescribeFields(FieldList<Animation>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // The stored form of a state: its name and clip, referred to or held in place.
    struct ClipEntry {
        std::string name;
        AnimationClipSource clip;
        static void DescribeFields(FieldList<ClipEntry>& f);
    };

    void Animate(float deltaTime, float unscaledDeltaTime) override;

    AnimationState* Find(std::string_view name) const;
    AnimationState* DefaultState();
    WrapMode WrapOf(const AnimationState& state) const;
    // The state is not held at its end by ClampForever.
    bool IsStatePlaying(const AnimationState& state) const;
    void StopState(AnimationState& state);
    void Advance(AnimationState& state, float deltaTime);
    // False when a receiver destroyed this component.
    bool FireEvents();
    void BindStates();
    void WritePose();
    void RemoveDropped();

    std::vector<std::unique_ptr<AnimationState>> m_states;
    // Filled from the states for a write, read into them after a read.
    std::vector<ClipEntry> m_clipEntries;
    // The clips read in place, kept for as long as the component.
    std::vector<std::shared_ptr<AnimationClip>> m_inlineClips;
    AnimationBindings m_bindings;
    bool m_stepping = false;
    bool m_hasDropped = false;
    // Seconds left of the timed play (no default clip, `length` above 0).
    float m_timeLeft = 0.0f;
    // Per binding slot, sized when binding: the blended values and what is left to blend.
    std::vector<float> m_values, m_remaining, m_layerWeight, m_layerValue, m_additive;
    std::vector<std::uint8_t> m_written;
};

template <>
struct EnumNames<AnimationBlendMode> {
    static constexpr EnumEntry<AnimationBlendMode> table[] = {{AnimationBlendMode::Blend, "Blend"},
                                                              {AnimationBlendMode::Additive, "Additive"}};
};

template <>
struct EnumNames<PlayMode> {
    static constexpr EnumEntry<PlayMode> table[] = {{PlayMode::StopSameLayer, "StopSameLayer"},
                                                    {PlayMode::StopAll, "StopAll"}};
};

namespace detail {
inline const RegisterType<Animation, MonoBehaviour> animationRegistration{"engine::Animation"};
} // namespace detail

} // namespace engine
