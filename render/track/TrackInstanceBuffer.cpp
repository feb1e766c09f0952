// TrackInstanceBuffer: the frame's quads, one instanced draw or one draw each.
#include "render/track/TrackInstanceBuffer.h"

#include "engine/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"

namespace vurn {

namespace {
// Gathers coloured quads in two parallel arrays, where matrix i belongs to colour i, and submits
// them through a command buffer. Draw leaves the arrays filled, so Clear has to run before the
// next frame's quads are added.
const int kColorID = engine::Shader::PropertyToID("_Color");
}

TrackInstanceBuffer::TrackInstanceBuffer() {
    m_matrices.reserve(kMaxInstances);
    m_colors.reserve(kMaxInstances);
}

void TrackInstanceBuffer::Clear() {
    m_matrices.clear();
    m_colors.clear();
}

void TrackInstanceBuffer::Add(const engine::Matrix4x4& matrix, engine::Color color) {
    // Dropping the quad before either push keeps both arrays equal in length and within the room
    // the constructor reserved.
    if (count() >= kMaxInstances) return;
    m_matrices.push_back(matrix);
    m_colors.emplace_back(color.r, color.g, color.b, color.a);
}

void TrackInstanceBuffer::AddQuad(engine::Vector3 corner, engine::Vector3 scale, engine::Color color) {
    Add(engine::Matrix4x4::TRS(corner, engine::Quaternion::identity, scale), color);
}

void TrackInstanceBuffer::Draw(engine::Mesh* mesh, engine::Material* material, engine::CommandBuffer& cmd) {
    if (m_matrices.empty() || !mesh || !material) return;
    if (engine::SystemInfo::supportsInstancing() && !ForceNoInstancing) {
        material->enableInstancing = true;
        m_block.SetVectorArray(kColorID, m_colors);
        // A failed draw is only logged: the return below follows either way, so these quads are
        // not retried one by one.
        if (engine::Status s = cmd.DrawMeshInstanced(mesh, 0, material, 0, m_matrices, &m_block); !s)
            engine::Log::Error("TrackInstanceBuffer: " + s.message);
        return;
    }
    for (std::size_t i = 0; i < m_matrices.size(); ++i) {
        m_block.SetVector(kColorID, m_colors[i]);
        cmd.DrawMesh(mesh, m_matrices[i], material, 0, 0, &m_block);
    }
}

} // namespace vurn
