#pragma once
// Coloured quads the track renderer draws in one instanced draw.
#include <array>
#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"

namespace engine {
class CommandBuffer;
class Material;
class MaterialPropertyBlock;
class Mesh;
}

namespace vurn {

struct QuadInstance {
    engine::Matrix4x4 transform;
    engine::Color color;
};

// Up to MaxCount quads, cleared and refilled every frame; the arrays and the
// property block are made once for the buffer's life.
class InstanceBuffer {
public:
    static constexpr int MaxCount = 1023;
    static int ColorPropertyHash();
    // The editor setting that forces one plain draw per quad.
    static bool ForceNoInstancing();

    InstanceBuffer();
    ~InstanceBuffer();
    InstanceBuffer(const InstanceBuffer&) = delete;
    InstanceBuffer& operator=(const InstanceBuffer&) = delete;

    void Clear() { _count = 0; }
    void Add(const QuadInstance& quad) { Add(quad.transform, quad.color); }
    // Quads beyond MaxCount are dropped.
    void Add(const engine::Matrix4x4& transform, engine::Color color);
    // A quad with its corner at `corner`, unrotated, of size `scale` (a negative x extends left).
    void AddQuad(engine::Vector3 corner, engine::Vector3 scale, engine::Color color);
    // One instanced draw where the platform has instancing, else one draw per quad.
    void Draw(engine::Mesh* mesh, engine::Material* material, engine::CommandBuffer& commandBuffer);

    int count() const { return _count; }
    const engine::Matrix4x4& transformAt(int index) const { return (*_transforms)[static_cast<std::size_t>(index)]; }
    const engine::Vector4& colorAt(int index) const { return (*_colors)[static_cast<std::size_t>(index)]; }

private:
    int _count = 0;
    std::unique_ptr<std::array<engine::Matrix4x4, MaxCount>> _transforms;
    std::unique_ptr<std::array<engine::Vector4, MaxCount>> _colors;
    std::unique_ptr<engine::MaterialPropertyBlock> _properties;
};

} // namespace vurn
