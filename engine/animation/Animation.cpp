// Animation: its states, playing and stopping, the frame's step and the blended pose.
#include "engine/animation/Animation.h"

#include <algorithm>
#include <climits>

#include "engine/Log.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationEventReceiver.h"
// Scene templates carry animations: the field readers are made here, beside
// the type's registration, for whatever links this file.
#include "engine/content/JsonTraits.h"
#include "engine/render/Graphics.h"
#include "engine/scene/GameObject.h"

namespace engine {

// Plays animation clips on a game object, each through a named state with its own time, speed,
// weight and layer. Play enables a state, and Animate then binds the states' curves to property
// slots, advances the times, writes the blended pose, fires the clip events passed and stops the
// states that ended. Writing and events can call game code that changes the states or destroys the
// component, so removals wait for the step's end and a handle tells whether the component
// survived. For saving, the states are converted to clip entries and back.
float AnimationState::length() const {
    const AnimationClip* c = m_clip.Get();
    return c ? c->length() : 0.0f;
}

float AnimationState::normalizedTime() const {
    const float len = length();
    // Not wrapped: a time of 3 s in a 2 s clip gives 1.5. A missing or zero-length clip gives 0
    // instead of a division by zero.
    return len > 0.0f ? time / len : 0.0f;
}

// The inverse of normalizedTime: 0.25 in a 2 s clip sets 0.5 s. Without a clip the time becomes 0.
void AnimationState::SetNormalizedTime(float value) { time = value * length(); }

// The system was given a plain pointer in OnEnable, so it has to be taken back before the
// component goes.
Animation::~Animation() { AnimationSystem::Remove(this); }

template <>
struct JsonTraits<AnimationClipSource> {
    // An object that is not a reference form is a clip's own data.
    static bool IsInline(const Json& in) {
        // An empty object also counts as a reference, not as a clip without data.
        return in.is_object() && !in.empty() && !in.contains("resource") && !in.contains("instanceID") &&
               !in.contains("fileID");
    }
    static void Write(const AnimationClipSource& value, Json& out, JsonWriteContext& context) {
        if (value.inlineClip)
            JsonTraits<std::shared_ptr<AnimationClip>>::Write(value.inlineClip, out, context);
        else
            JsonTraits<Handle<AnimationClip>>::Write(value.clip, out, context);
    }
    static bool Read(AnimationClipSource& value, const Json& in, JsonReadContext& context) {
        // The value may hold a clip from an earlier read, which must not outlive a change to a
        // reference.
        value.inlineClip.reset();
        if (!IsInline(in)) return JsonTraits<Handle<AnimationClip>>::Read(value.clip, in, context);
        // Read as an asset of its own, so its length and events are worked out as for a clip file.
        if (!JsonTraits<std::shared_ptr<AnimationClip>>::Read(value.inlineClip, in, context)) return false;
        // The handle only points at the clip; inlineClip is what owns it, so the two must travel
        // together.
        value.clip = Handle<AnimationClip>(value.inlineClip.get());
        return true;
    }
};

void Animation::ClipEntry::DescribeFields(FieldList<ClipEntry>& f) {
    f.Add("name", &ClipEntry::name);
    f.Add("clip", &ClipEntry::clip);
}

void Animation::DescribeFields(FieldList<Animation>& f) {
    f.Add("clip", &Animation::clip);
    // The states themselves are not saved. This list is their saved form, filled by
    // OnBeforeSerialize and turned back into states by OnAfterDeserialize.
    f.Add("clips", &Animation::m_clipEntries);
    f.Add("wrapMode", &Animation::wrapMode);
    f.Add("playAutomatically", &Animation::playAutomatically);
    f.Add("length", &Animation::length);
}

Status Animation::CheckAfterDeserialize() const {
    // An entry goes by its own name or, when that is empty, by its clip's, the same choice
    // OnAfterDeserialize makes.
    auto nameOf = [](const ClipEntry& entry) -> const std::string& {
        const AnimationClip* c = entry.clip.clip.Get();
        return !entry.name.empty() || !c ? entry.name : c->GetName();
    };
    for (std::size_t i = 0; i < m_clipEntries.size(); ++i) {
        const std::string& name = nameOf(m_clipEntries[i]);
        if (name.empty())
            return Status::Failure(ErrorCode::BadData, "animation clip entry " + std::to_string(i) + " has no name");
        // Names must be unique because Find returns the first match and a second state of that
        // name could not be reached. If entries 0 and 2 share a name, the check fails at i = 2, j
        // = 0.
        for (std::size_t j = 0; j < i; ++j)
            if (nameOf(m_clipEntries[j]) == name)
                return Status::Failure(ErrorCode::BadData, "two animation clips are named \"" + name + "\"");
    }
    return {};
}

void Animation::OnBeforeSerialize() {
    m_clipEntries.clear();
    for (const auto& state : m_states) {
        if (state->m_removed) continue;
        ClipEntry entry{state->m_name, {state->m_clip, nullptr}};
        // A state holds just a handle, so ownership is looked up by address; a clip found here is
        // saved as data and any other as a reference.
        for (const auto& owned : m_inlineClips)
            if (owned.get() == state->m_clip.Get()) entry.clip.inlineClip = owned;
        m_clipEntries.push_back(std::move(entry));
    }
}

void Animation::OnAfterDeserialize() {
    m_states.clear();
    m_inlineClips.clear();
    for (const ClipEntry& entry : m_clipEntries) {
        auto state = std::make_unique<AnimationState>();
        // Reading the clip's name relies on CheckAfterDeserialize, which refuses an entry with
        // neither a name nor a named clip.
        state->m_name = entry.name.empty() ? entry.clip.clip->GetName() : entry.name;
        state->m_clip = entry.clip.clip;
        if (entry.clip.inlineClip) {
            // An inline clip without a name takes that of its state.
            if (entry.clip.inlineClip->GetName().empty()) entry.clip.inlineClip->SetName(state->m_name);
            m_inlineClips.push_back(entry.clip.inlineClip);
        }
        m_states.push_back(std::move(state));
    }
    // From here on m_states is the list in use; the entries are rebuilt before the next save.
    m_clipEntries.clear();
    // The default clip gets a state of its own unless its name is taken or some state already
    // plays it under another name.
    if (AnimationClip* c = clip.Get(); c && !c->GetName().empty() && !Find(c->GetName())) {
        const bool listed = std::any_of(m_states.begin(), m_states.end(),
                                        [c](const auto& state) { return state->clip() == c; });
        if (!listed) AddClip(c, c->GetName());
    }
}

void Animation::OnEnable() {
    AnimationSystem::Add(this);
    // Nothing to play is no fault here: a component added by code gets its clips afterwards.
    if (playAutomatically && (clip || length > 0.0f)) Play();
}

void Animation::OnDisable() { AnimationSystem::Remove(this); }

void Animation::AddClip(AnimationClip* newClip, std::string_view name) {
    const std::string& where = gameObject() ? gameObject()->GetName() : GetName();
    if (!newClip) {
        Log::Warning("Animation on \"" + where + "\": a missing clip cannot be added as \"" + std::string(name) + "\"");
        return;
    }
    if (name.empty()) {
        Log::Warning("Animation on \"" + where + "\": clip \"" + newClip->GetName() + "\" needs a name to be added");
        return;
    }
    // A known name keeps its state object, so pointers to it stay valid. The same clip changes
    // nothing, even while it plays; another clip stops the state and takes over.
    if (AnimationState* state = Find(name)) {
        if (state->clip() != newClip) {
            StopState(*state);
            state->m_clip = newClip;
            // The slots were made for the old clip's curves. BindStates compares only the counts,
            // so without this an equal count would leave the new curves on the old properties.
            state->m_bound = false;
        }
        return;
    }
    auto state = std::make_unique<AnimationState>();
    state->m_name = std::string(name);
    state->m_clip = newClip;
    m_states.push_back(std::move(state));
}

void Animation::RemoveClip(std::string_view name) {
    for (auto it = m_states.begin(); it != m_states.end(); ++it) {
        AnimationState& state = **it;
        // A state marked as removed is passed over, so a new one added under the same name in that
        // step can be found.
        if (state.m_removed || state.m_name != name) continue;
        // During the step the list keeps its places; the state goes afterwards.
        if (m_stepping) {
            // Erasing now would destroy a state that Animate or FireEvents may be working on. Find
            // ignores the marked state at once and RemoveDropped erases it later.
            StopState(state);
            state.m_removed = true;
            m_hasDropped = true;
        } else {
            m_states.erase(it);
        }
        return;
    }
    const std::string& where = gameObject() ? gameObject()->GetName() : GetName();
    Log::Warning("Animation on \"" + where + "\": no clip named \"" + std::string(name) + "\" to remove");
}

int Animation::GetClipCount() const {
    return static_cast<int>(
        std::count_if(m_states.begin(), m_states.end(), [](const auto& state) { return !state->m_removed; }));
}

AnimationState* Animation::operator[](std::string_view name) const { return Find(name); }

AnimationState* Animation::Find(std::string_view name) const {
    for (const auto& state : m_states)
        if (!state->m_removed && state->m_name == name) return state.get();
    return nullptr;
}

AnimationState* Animation::DefaultState() {
    AnimationClip* c = clip.Get();
    if (!c) return nullptr;
    // Matched by clip and not by name, since the default clip may be listed under another name. If
    // no state has it, AddClip makes one under the clip's own name or gives the clip to the state
    // that has that name.
    for (const auto& state : m_states)
        if (!state->m_removed && state->clip() == c) return state.get();
    AddClip(c, c->GetName());
    return Find(c->GetName());
}

bool Animation::Play(std::string_view name, PlayMode mode) {
    AnimationState* state = name.empty() ? DefaultState() : Find(name);
    if (!state) {
        // With no clip but a length set, the component merely counts as playing for that long;
        // Animate runs the time down.
        if (name.empty() && !clip && length > 0.0f) {
            // Has to come before the time is set, because Stop clears m_timeLeft.
            if (mode == PlayMode::StopAll) Stop();
            m_timeLeft = length;
            return true;
        }
        const std::string& where = gameObject() ? gameObject()->GetName() : GetName();
        Log::Warning("Animation on \"" + where + "\": " +
                     (name.empty() ? std::string("no default clip to play") : "no clip named \"" + std::string(name) + "\""));
        return false;
    }
    // StopAll ends the other enabled states, while the other mode ends just those on the same
    // layer, so states on different layers can go on blending.
    for (const auto& other : m_states)
        if (other.get() != state && other->enabled && (mode == PlayMode::StopAll || other->layer == state->layer))
            StopState(*other);
    // A state already playing is not rewound. One that reached its end in this step no longer
    // counts as playing, so a receiver can restart it.
    if (!IsStatePlaying(*state)) {
        // Backward playback starts from the clip's end: at speed -1 a 2 s clip begins at 2.
        state->time = state->speed < 0.0f ? state->length() : 0.0f;
        state->m_fresh = true;
    }
    // Otherwise Animate would stop the restarted state once the events are done.
    state->m_ending = false;
    // Played from a receiver mid-step: nothing of an earlier step is fired again.
    state->m_stepFrom = state->m_stepTo = state->time;
    state->enabled = true;
    state->weight = 1.0f;
    return true;
}

void Animation::Stop() {
    for (const auto& state : m_states) StopState(*state);
    m_timeLeft = 0.0f;
}

void Animation::Stop(std::string_view name) {
    if (AnimationState* state = Find(name)) {
        StopState(*state);
        return;
    }
    const std::string& where = gameObject() ? gameObject()->GetName() : GetName();
    Log::Warning("Animation on \"" + where + "\": no clip named \"" + std::string(name) + "\" to stop");
}

void Animation::StopState(AnimationState& state) {
    state.enabled = false;
    state.time = 0.0f;
    state.m_fresh = false;
    state.m_ending = false;
    // An empty step range makes FireEvents pass over the state. Speed, weight, layer and wrap mode
    // keep their values for the next Play.
    state.m_stepFrom = state.m_stepTo = 0.0f;
}

bool Animation::isPlaying() const {
    if (m_timeLeft > 0.0f) return true;
    return std::any_of(m_states.begin(), m_states.end(), [this](const auto& state) { return IsStatePlaying(*state); });
}

bool Animation::IsPlaying(std::string_view name) const {
    const AnimationState* state = Find(name);
    return state && IsStatePlaying(*state);
}

WrapMode Animation::WrapOf(const AnimationState& state) const {
    // The state's own mode comes first, then the component's, then the clip's; a state without a
    // clip plays once.
    if (state.wrapMode != WrapMode::Default) return state.wrapMode;
    if (wrapMode != WrapMode::Default) return wrapMode;
    const AnimationClip* c = state.clip();
    return c ? c->wrapMode : WrapMode::Once;
}

bool Animation::IsStatePlaying(const AnimationState& state) const {
    // An ending state is still enabled so that its last pose gets written, but it is already
    // reported as not playing.
    if (!state.enabled || state.m_removed || state.m_ending) return false;
    if (WrapOf(state) != WrapMode::ClampForever) return true;
    // Held on its last frame: still posed, no longer playing.
    return !(state.speed > 0.0f && state.time >= state.length()) && !(state.speed < 0.0f && state.time <= 0.0f);
}

// Poses the enabled states at their present times, without advancing them or firing events.
void Animation::Sample() {
    BindStates();
    WritePose();
}

void Animation::Animate(float deltaTime, float /*unscaledDeltaTime*/) {
    if (m_timeLeft > 0.0f) m_timeLeft = std::max(0.0f, m_timeLeft - deltaTime);
    if (std::none_of(m_states.begin(), m_states.end(),
                     [](const auto& state) { return state->enabled && !state->m_removed; }))
        return;
    // Binding comes before the step, so that the test of what the bindings drive and WritePose
    // both see the current slots.
    BindStates();
    m_stepping = true;
    bool fires = false;
    for (const auto& state : m_states) {
        if (!state->enabled || state->m_removed) continue;
        Advance(*state, deltaTime);
        const AnimationClip* c = state->clip();
        // Events need a forward step: played backwards, a state has m_stepTo below m_stepFrom and
        // fires none.
        fires = fires || (c && !c->events().empty() && state->m_stepTo > state->m_stepFrom);
    }
    // The pose is skipped when nothing is drawn and the bound properties affect only the picture.
    // Times and events go on regardless.
    const bool writes = !Graphics::drawsNothing() || !m_bindings.DrivesOnlyThePicture();
    // Only writing and events call out, so only they need to see whether this component survived them.
    if (writes || fires) {
        Handle<Animation> self(this);
        // Writing may switch objects and behaviours, whose callbacks may end this component.
        if (writes) WritePose();
        // The pose comes first, so receivers see this frame's values. Once the component is gone,
        // the method must return without touching a member.
        if (!self || (fires && !FireEvents())) return;
    }
    // After the events, so a receiver that plays the state again keeps it.
    for (const auto& state : m_states)
        if (state->m_ending) StopState(*state);
    m_stepping = false;
    RemoveDropped();
}

void Animation::Advance(AnimationState& state, float deltaTime) {
    const float step = deltaTime * state.speed;
    // An empty range to begin with, so a zero step leaves no events of the previous step to be
    // fired again.
    state.m_stepFrom = state.m_stepTo = state.time;
    if (step == 0.0f) return;
    // A fresh start reaches back to -1 so that an event at time 0 lies inside the range. With a
    // step of 0.1 the first range is -1 to 0.1 and the next 0.1 to 0.2.
    state.m_stepFrom = state.m_fresh && state.time <= 0.0f ? -1.0f : state.time;
    state.m_fresh = false;
    state.time += step;
    // Taken before clamping, so the range covers the whole step: from 0.95 by 0.1 in a 1 s clip it
    // ends at 1.05, even when the time is then held at 1.
    state.m_stepTo = state.time;
    const WrapMode mode = WrapOf(state);
    // A looping state has no end; its time keeps growing and WrapTime folds it back when the pose
    // is sampled.
    if (AnimationClip::IsLooping(mode)) return;
    const float len = state.length();
    // The end depends on the direction: the clip's length going forward, 0 going backward.
    const bool atEnd = step > 0.0f ? state.time >= len : state.time <= 0.0f;
    if (!atEnd) return;
    // ClampForever holds the state on the edge and leaves it enabled. Other modes reaching this
    // point are only marked, so the final pose and events still go out before Animate stops the
    // state.
    if (mode == WrapMode::ClampForever) state.time = step > 0.0f ? len : 0.0f;
    else state.m_ending = true;
}

// Returns false when a receiver destroyed this component; the caller must then leave its members
// alone.
bool Animation::FireEvents() {
    Handle<Animation> self(this);
    GameObject* object = gameObject();
    // By index: receivers may add states (removals wait for the step's end).
    for (std::size_t i = 0; i < m_states.size(); ++i) {
        // The pointer stays good if a receiver adds clips: the vector may move its unique_ptrs,
        // but the states themselves stay where they are.
        AnimationState* state = m_states[i].get();
        const AnimationClip* c = state->clip();
        // A state added or played by a receiver during this loop has an empty range and is passed
        // over.
        if (!c || !state->enabled || state->m_removed || !(state->m_stepTo > state->m_stepFrom)) continue;
        c->ForEachEventBetween(state->m_stepFrom, state->m_stepTo, WrapOf(*state), [&](const AnimationEvent& event) {
            // A receiver may stop the state or destroy the object: the rest is not sent.
            if (self && state->enabled && !state->m_removed) SendAnimationEvent(*object, event);
        });
        if (!self) return false;
    }
    return true;
}

void Animation::BindStates() {
    GameObject* root = gameObject();
    // Slots refer to properties under one root object, so a new root makes those of every state
    // invalid.
    if (m_bindings.root() != root) {
        m_bindings.Reset(root);
        for (const auto& state : m_states) state->m_bound = false;
    }
    for (const auto& state : m_states) {
        const AnimationClip* c = state->clip();
        if (state->m_removed || !c) continue;
        // A clip given curves since it was bound is bound again.
        if (state->m_bound && state->m_slots.size() == c->curves().size()) continue;
        // m_slots runs parallel to the clip's curves: entry i is the slot that curve i drives.
        // AddClip appends, so the old entries go first.
        state->m_slots.clear();
        m_bindings.AddClip(*c, state->m_slots);
        state->m_bound = true;
    }
    const std::size_t slots = m_bindings.size();
    // The working arrays have one element per slot and are kept between frames, so they are
    // resized only when the number of slots changes.
    if (m_values.size() == slots) return;
    m_values.resize(slots);
    m_remaining.resize(slots);
    m_layerWeight.resize(slots);
    m_layerValue.resize(slots);
    m_additive.resize(slots);
    m_written.resize(slots);
}

void Animation::WritePose() {
    // The count check keeps WritePose from indexing slots for curves that were added after the
    // last binding.
    auto contributes = [](const AnimationState& state) {
        const AnimationClip* c = state.clip();
        return state.enabled && !state.m_removed && state.weight > 0.0f && c && state.m_bound &&
               state.m_slots.size() == c->curves().size();
    };
    std::fill(m_values.begin(), m_values.end(), 0.0f);
    // What is left of each slot for lower layers, 1 being all of it.
    std::fill(m_remaining.begin(), m_remaining.end(), 1.0f);
    std::fill(m_additive.begin(), m_additive.end(), 0.0f);
    std::fill(m_written.begin(), m_written.end(), std::uint8_t{0});
    bool any = false;
    // Layers from the highest down: each takes its share of what the ones above left.
    for (int above = INT_MAX;;) {
        bool found = false;
        int layer = INT_MIN;
        // Finds the highest contributing layer below the one just handled; the loop ends when
        // there is none.
        for (const auto& state : m_states)
            if (contributes(*state) && state->layer < above && (!found || state->layer > layer))
                layer = state->layer, found = true;
        if (!found) break;
        above = layer;
        std::fill(m_layerWeight.begin(), m_layerWeight.end(), 0.0f);
        std::fill(m_layerValue.begin(), m_layerValue.end(), 0.0f);
        for (const auto& state : m_states) {
            if (state->layer != layer || !contributes(*state)) continue;
            const AnimationClip& c = *state->clip();
            // The state's running time is mapped into the clip by its wrap mode; state->time
            // itself is not changed.
            const float t = c.WrapTime(state->time, WrapOf(*state));
            const float w = state->weight;
            for (std::size_t i = 0; i < state->m_slots.size(); ++i) {
                const auto slot = static_cast<std::size_t>(state->m_slots[i]);
                const float value = c.SampleCurve(i, t);
                if (state->blendMode == AnimationBlendMode::Additive) {
                    // The change since the clip's start, on top of the rest.
                    m_additive[slot] += w * (value - c.SampleCurve(i, 0.0f));
                    m_written[slot] = 1;
                } else {
                    m_layerWeight[slot] += w;
                    m_layerValue[slot] += w * value;
                }
            }
        }
        for (std::size_t slot = 0; slot < m_values.size(); ++slot) {
            const float lw = m_layerWeight[slot];
            // No weighted value on this layer: the slot's share passes on untouched to the next
            // one.
            if (lw <= 0.0f) continue;
            // Weights above 1 in all are normalised; below 1 they leave room for the layers under them.
            m_values[slot] += m_remaining[slot] * (lw > 1.0f ? m_layerValue[slot] / lw : m_layerValue[slot]);
            // For example, weight 0.25 with value 8 on the upper layer gives 2 and leaves 0.75;
            // weight 1 with value 4 below adds 3, for 5 in all. Two states of weight 1 on one
            // layer with values 2 and 4 average to 3.
            m_remaining[slot] *= 1.0f - std::min(lw, 1.0f);
            m_written[slot] = 1;
        }
        any = true;
    }
    // With no contributing state the properties are left as they are.
    if (!any) return;
    // What no state covers keeps the value the property had when it was bound.
    for (std::size_t slot = 0; slot < m_values.size(); ++slot)
        if (m_written[slot])
            m_values[slot] += m_remaining[slot] * m_bindings.DefaultValue(static_cast<int>(slot)) + m_additive[slot];
    // Kept as the last step, because the callbacks it sets off may destroy this component along
    // with these arrays. m_written tells which slots hold a result.
    m_bindings.Write(m_values, m_written);
}

void Animation::RemoveDropped() {
    if (!m_hasDropped) return;
    // Runs after m_stepping is cleared, when no loop over the states is under way. Pointers to the
    // erased states end here.
    std::erase_if(m_states, [](const auto& state) { return state->m_removed; });
    m_hasDropped = false;
}

} // namespace engine
