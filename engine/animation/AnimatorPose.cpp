// AnimatorPose: binding the states' clips and blending the layers into values.
#include "engine/animation/AnimatorPose.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorLayerMachine.h"

namespace engine {
namespace {

// Clip seconds at a normalized time. Looping clips are brought near 0 first,
// keeping the ping-pong direction, so long plays keep their precision.
float ClipTime(const AnimationClip& clip, double normalizedTime) {
    // The remainder is taken by 2 and not by 1 because a ping-pong clip runs backwards on odd
    // plays: 7.25 becomes 1.25, still on the way back, where 0.25 would be on the way out.
    if (clip.isLooping() && normalizedTime > 2.0) normalizedTime = std::fmod(normalizedTime, 2.0);
    return clip.WrapTime(static_cast<float>(normalizedTime * clip.length()));
}

} // namespace

void AnimatorPose::Clear() {
    m_bindings.Reset(nullptr);
    m_states.clear();
    m_layerFirstState.clear();
    m_curveSlots.clear();
    m_curveZero.clear();
    m_defaults.clear();
    m_values.clear();
    m_layerBuffers.clear();
}

// Lays the states of the layers end to end and gives each a run of entries in m_curveSlots, one
// per curve. Defaults and buffers are sized last, once the bindings have their final number of
// slots.
void AnimatorPose::Build(GameObject* root, std::span<AnimationClip* const> stateClips,
                         std::span<const int> layerStateCounts) {
    Clear();
    m_bindings.Reset(root);
    int first = 0;
    for (int count : layerStateCounts) {
        // Running totals: layers with 3 and 2 states start at 0 and 3, so state 1 of the second
        // layer is flat state 4.
        m_layerFirstState.push_back(first);
        first += count;
    }
    m_states.resize(stateClips.size());
    for (std::size_t i = 0; i < stateClips.size(); ++i) {
        StateClip& state = m_states[i];
        state.first = m_curveSlots.size();
        if (AnimationClip* clip = stateClips[i]) {
            state.clip = clip;
            m_bindings.AddClip(*clip, m_curveSlots);
            state.count = m_curveSlots.size() - state.first;
            // One value per curve keeps m_curveZero in step with m_curveSlots, so a single index
            // serves both.
            for (std::size_t c = 0; c < state.count; ++c) m_curveZero.push_back(clip->SampleCurve(c, 0.0f));
        }
    }
    m_defaults.resize(m_bindings.size());
    for (std::size_t slot = 0; slot < m_defaults.size(); ++slot)
        m_defaults[slot] = m_bindings.DefaultValue(static_cast<int>(slot));
    m_values = m_defaults;
    // Four buffers per layer, one float per slot in each: 10 slots and 2 layers take 80 floats.
    m_layerBuffers.assign(m_defaults.size() * BufferCount * layerStateCounts.size(), 0.0f);
}

float* AnimatorPose::LayerBuffer(int layer, Buffer buffer) {
    const std::size_t slots = m_defaults.size();
    // With 10 slots, Cover of layer 1 starts at (1 * 4 + 1) * 10 = 50.
    return m_layerBuffers.data() + (static_cast<std::size_t>(layer) * BufferCount + buffer) * slots;
}

void AnimatorPose::BeginFrame() { std::copy(m_defaults.begin(), m_defaults.end(), m_values.begin()); }

void AnimatorPose::AddLayer(int layer, const AnimatorLayerMachine& machine, AnimatorLayerBlendingMode blending) {
    const std::size_t slots = m_defaults.size();
    float* sum = LayerBuffer(layer, Sum);
    float* cover = LayerBuffer(layer, Cover);
    // Cleared before the early return, so a Freeze after a frame at weight 0 keeps an empty blend
    // and not an older one.
    std::fill(sum, sum + slots, 0.0f);
    std::fill(cover, cover + slots, 0.0f);
    const float weight = machine.weight();
    // Written as a negated test so that a NaN weight is turned away too.
    if (!(weight > 0.0f) || machine.current().state < 0) return;

    const bool additive = blending == AnimatorLayerBlendingMode::Additive;
    const int firstState = m_layerFirstState[static_cast<std::size_t>(layer)];
    const float toNext = machine.transitionWeight();
    const AnimatorActiveState& current = machine.current();
    // The frozen blend takes the current state's place and share; the next state fades in over it
    // as usual.
    if (machine.fadesFromFrozenPose()) AddFrozen(layer, 1.0f - toNext);
    else AddState(layer, firstState + current.state, current.normalizedTime, 1.0f - toNext, additive);
    if (machine.inTransition())
        AddState(layer, firstState + machine.next().state, machine.next().normalizedTime, toNext, additive);

    for (std::size_t slot = 0; slot < slots; ++slot) {
        if (additive) {
            // Offsets need no cover: a state that does not drive the slot simply adds nothing.
            m_values[slot] += sum[slot] * weight;
        } else if (cover[slot] > 0.0f) {
            // Where the states drive the value only in part, the rest is the value below.
            const float layerValue = sum[slot] + (1.0f - cover[slot]) * m_values[slot];
            // Example: a state at blend 0.25 with value 20 gives sum 5 and cover 0.25. Over a
            // value of 10, layerValue is 5 + 0.75 * 10 = 12.5, and a layer weight of 0.5 ends at
            // 11.25.
            m_values[slot] += (layerValue - m_values[slot]) * weight;
        }
    }
}

void AnimatorPose::AddState(int layer, int flatState, double normalizedTime, float blend, bool additive) {
    if (!(blend > 0.0f)) return;
    const StateClip& state = m_states[static_cast<std::size_t>(flatState)];
    const AnimationClip* clip = state.clip.Get();
    // Without a clip nothing is added to cover, so the state's share falls to the layers below.
    if (!clip) return;
    float* sum = LayerBuffer(layer, Sum);
    float* cover = LayerBuffer(layer, Cover);
    const float time = ClipTime(*clip, normalizedTime);
    // A clip given more curves since it was bound drives only those it had.
    const std::size_t count = std::min(state.count, clip->curves().size());
    for (std::size_t c = 0; c < count; ++c) {
        const auto slot = static_cast<std::size_t>(m_curveSlots[state.first + c]);
        float value = clip->SampleCurve(c, time);
        // Additive layers add the change since time 0: a curve that starts at 5 and now reads 7
        // gives 2.
        if (additive) value -= m_curveZero[state.first + c];
        sum[slot] += blend * value;
        cover[slot] += blend;
    }
}

void AnimatorPose::AddFrozen(int layer, float blend) {
    if (!(blend > 0.0f)) return;
    const std::size_t slots = m_defaults.size();
    float* sum = LayerBuffer(layer, Sum);
    float* cover = LayerBuffer(layer, Cover);
    const float* frozenSum = LayerBuffer(layer, FrozenSum);
    const float* frozenCover = LayerBuffer(layer, FrozenCover);
    for (std::size_t slot = 0; slot < slots; ++slot) {
        // Sum and cover are scaled alike, so slots the frozen blend drove in part stay partly
        // driven.
        sum[slot] += blend * frozenSum[slot];
        cover[slot] += blend * frozenCover[slot];
    }
}

// Copies the blend as AddLayer left it, before the layer weight, so the weight is applied once
// when the frozen pose is used. If that blend held a frozen share itself, it is carried along,
// which lets one interruption follow another.
void AnimatorPose::Freeze(int layer) {
    // Without layers or driven slots there is no buffer to copy.
    if (m_layerFirstState.empty() || m_defaults.empty()) return;
    const std::size_t slots = m_defaults.size();
    std::copy(LayerBuffer(layer, Sum), LayerBuffer(layer, Sum) + slots, LayerBuffer(layer, FrozenSum));
    std::copy(LayerBuffer(layer, Cover), LayerBuffer(layer, Cover) + slots, LayerBuffer(layer, FrozenCover));
}

void AnimatorPose::Write() {
    // Empty until Build has bound at least one property.
    if (!m_values.empty()) m_bindings.Write(m_values);
}

void AnimatorPose::WriteDefaults() {
    // Goes straight to the bindings and leaves m_values as it was; the next BeginFrame refills it.
    if (!m_defaults.empty()) m_bindings.WriteDefaults();
}

} // namespace engine
