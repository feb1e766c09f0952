#pragma once
// The values an animator writes: every state's clip bound once below the
// animated object, then each frame the driven values start from their
// defaults and each layer blends in its playing states (a cross-fade by its
// weight), overriding or adding by the layer weight. A property the playing
// states of a layer do not drive is left as the layers below made it; one no
// layer drives goes back to its default. Allocates nothing once built.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/Fwd.h"
#include "engine/Object.h"
#include "engine/animation/AnimationBindings.h"

namespace engine {

class AnimatorPose {
public:
    // Binds the clips of every state, layer after layer (null: a state
    // without a clip), below `root`. `layerStateCounts` gives each layer's
    // number of states, in order.
    void Build(GameObject* root, std::span<AnimationClip* const> stateClips, std::span<const int> layerStateCounts);
    void Clear();
    bool empty() const { return m_defaults.empty(); }

    // One frame: BeginFrame, then each layer in order, then Write.
    void BeginFrame();
    void AddLayer(int layer, const AnimatorLayerMachine& machine, AnimatorLayerBlendingMode blending);
    void Write();
    // Puts every driven property back to the value found when it was bound.
    void WriteDefaults();
    // Keeps the layer's last blend for a cut-short cross-fade to fade out from.
    void Freeze(int layer);

private:
    struct StateClip {
        Handle<AnimationClip> clip;
        // The state's curves' slots and values at time 0 (for additive layers).
        std::size_t first = 0;
        std::size_t count = 0;
    };
    // Slots of one layer's buffer: the blended values and how much of each
    // the playing states drive, and the same kept by Freeze.
    enum Buffer { Sum = 0, Cover = 1, FrozenSum = 2, FrozenCover = 3, BufferCount = 4 };

    float* LayerBuffer(int layer, Buffer buffer);
    void AddState(int layer, int flatState, double normalizedTime, float blend, bool additive);
    void AddFrozen(int layer, float blend);

    AnimationBindings m_bindings;
    std::vector<StateClip> m_states;
    std::vector<int> m_layerFirstState;
    std::vector<int> m_curveSlots;
    std::vector<float> m_curveZero;
    std::vector<float> m_defaults;
    std::vector<float> m_values;
    std::vector<float> m_layerBuffers;
};

} // namespace engine
