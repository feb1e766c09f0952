// NoteRenderingValues: the fixed-capacity note batch.
#include "render/notes/NoteRenderingValues.h"

#include "engine/math/Quaternion.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Shader.h"

namespace vurn {

// Stops the build if a full batch could exceed what one instanced draw accepts.
static_assert(NoteRenderingValues::kCapacity <= static_cast<std::size_t>(engine::CommandBuffer::kMaxInstances));

namespace {
const int RotationTransformID = engine::Shader::PropertyToID("_RotationTransform");
const int OffsetID = engine::Shader::PropertyToID("_Offset");
} // namespace

NoteRenderingValues::NoteRenderingValues(const NoteTypeRenderingProperties* props, float tilt)
    : noteTypeRenderingProperties(props) {
    noteInstances.reserve(kCapacity);
    noteAngleOffsets.assign(kCapacity, 0.0f);
    // The tilt is fixed for the batch's lifetime. The offset is the same tilted (0, -1, 0) that
    // NoteRenderer adds to its wrapped vertices; tilt 0 gives (0, -1, 0).
    const engine::Quaternion q = engine::Quaternion::AngleAxis(tilt, engine::Vector3(1.0f, 0.0f, 0.0f));
    materialPropertyBlock.SetMatrix(RotationTransformID, engine::Matrix4x4::Rotate(q));
    const engine::Vector3 offset = q * engine::Vector3(0.0f, -1.0f, 0.0f);
    materialPropertyBlock.SetVector(OffsetID, engine::Vector4(offset.x, offset.y, offset.z, 0.0f));
}

void NoteRenderingValues::Add(const engine::Matrix4x4& mtx, float angleOffset) {
    const std::size_t count = noteInstances.size();
    if (count >= kCapacity) return;
    // Matrix and angle must share an index. A new batch has its angle list already filled with
    // zeros, so slots are overwritten; after Clear the list is empty, so angles are appended in
    // step with the matrices.
    if (noteAngleOffsets.size() > count) noteAngleOffsets[count] = angleOffset;
    else noteAngleOffsets.push_back(angleOffset);
    noteInstances.push_back(mtx);
    // Reached just for accepted notes, so those refused by a full batch are not counted.
    ++s_notesBatched;
}

} // namespace vurn
