#pragma once
// One note batch of a render state: up to kCapacity notes of one rendering-properties object in a
// frame, drawn as one instanced draw; a render state takes another batch of the same object when one
// is full, so every note in view is drawn.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/render/ShaderProperties.h"

namespace vurn {

struct NoteTypeRenderingProperties;

struct NoteRenderingValues {
    // The most instances one instanced draw takes (the engine's limit); the shader reads the
    // per-instance angles from a buffer of any length.
    static constexpr std::size_t kCapacity = 1023;

    const NoteTypeRenderingProperties* noteTypeRenderingProperties = nullptr;
    std::vector<engine::Matrix4x4> noteInstances;
    std::vector<float> noteAngleOffsets;
    engine::MaterialPropertyBlock materialPropertyBlock;

    // A batch keyed by `props`, its angle list zeroed to capacity and its tilt values set once.
    NoteRenderingValues(const NoteTypeRenderingProperties* props, float tilt);

    // Ignored once the batch is full.
    void Add(const engine::Matrix4x4& mtx, float angleOffset);
    bool Full() const { return noteInstances.size() >= kCapacity; }
    // Every note ever taken into a batch (a frame's figure is the difference, read by the benchmark).
    static std::int64_t NotesBatched() { return s_notesBatched; }
    void Clear() {
        noteInstances.clear();
        noteAngleOffsets.clear();
    }

private:
    inline static std::int64_t s_notesBatched = 0;
};

} // namespace vurn
