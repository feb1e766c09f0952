#pragma once
// Up to 1023 axis-aligned quads of one frame, each a matrix and a colour, drawn with one instanced draw.
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/render/ShaderProperties.h"

namespace engine {
class CommandBuffer;
class Material;
class Mesh;
}

namespace vurn {

class TrackInstanceBuffer {
public:
    static constexpr int kMaxInstances = 1023;
    // Draw one quad at a time, as on a device without instancing.
    static inline bool ForceNoInstancing = false;

    TrackInstanceBuffer();

    void Clear();
    // Ignored once kMaxInstances are held.
    void Add(const engine::Matrix4x4& matrix, engine::Color color);
    // A quad with its corner at `corner`, the identity rotation and `scale` (a negative x extends left).
    void AddQuad(engine::Vector3 corner, engine::Vector3 scale, engine::Color color);
    // One instanced draw with the colours as "_Color" per instance (instancing enabled on the material),
    // else one draw per quad with its "_Color".
    void Draw(engine::Mesh* mesh, engine::Material* material, engine::CommandBuffer& cmd);

    int count() const { return static_cast<int>(m_matrices.size()); }
    const std::vector<engine::Matrix4x4>& matrices() const { return m_matrices; }
    const std::vector<engine::Vector4>& colors() const { return m_colors; }

private:
    std::vector<engine::Matrix4x4> m_matrices;
    std::vector<engine::Vector4> m_colors;
    engine::MaterialPropertyBlock m_block;
};

} // namespace vurn
