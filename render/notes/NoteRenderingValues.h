#pragma once
// One note batch of a render state: the notes of one rendering-properties object in a frame,
// drawn as one instanced draw.
#include <cstddef>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/render/ShaderProperties.h"

namespace vurn {

struct NoteTypeRenderingProperties;

struct NoteRenderingValues {
    // The size of the shader's per-instance angle array.
    static constexpr std::size_t kCapacity = 128;

    const NoteTypeRenderingProperties* noteTypeRenderingProperties = nullptr;
    std::vector<engine::Matrix4x4> noteInstances;
    std::vector<float> noteAngleOffsets;
    engine::MaterialPropertyBlock materialPropertyBlock;

    // A batch keyed by `props`, its angle list zeroed to capacity and its tilt values set once.
    NoteRenderingValues(const NoteTypeRenderingProperties* props, float tilt);

    // Ignored once the batch is full.
    void Add(const engine::Matrix4x4& mtx, float angleOffset);
    void Clear() {
        noteInstances.clear();
        noteAngleOffsets.clear();
    }
};

} // namespace vurn
