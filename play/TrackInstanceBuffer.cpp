// InstanceBuffer: the quads kept for one frame and their draw.
#include "play/TrackInstanceBuffer.h"

#include <span>
#include <vector>

#include "core/settings/EditorSettings.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderProperties.h"

namespace vurn {

// The name is resolved to its id on the first call, and later calls reuse the result.
int InstanceBuffer::ColorPropertyHash() {
    static const int id = engine::Shader::PropertyToID("_Color");
    return id;
}

InstanceBuffer::InstanceBuffer()
    : _transforms(std::make_unique<std::array<engine::Matrix4x4, MaxCount>>()),
      _colors(std::make_unique<std::array<engine::Vector4, MaxCount>>()),
      _properties(std::make_unique<engine::MaterialPropertyBlock>()) {}

InstanceBuffer::~InstanceBuffer() = default;

void InstanceBuffer::Add(const engine::Matrix4x4& transform, engine::Color color) {
    // The last usable index is 1022; at a count of 1023 the arrays are full and writing on would
    // leave their bounds.
    if (_count > MaxCount - 1) return;
    (*_transforms)[static_cast<std::size_t>(_count)] = transform;
    (*_colors)[static_cast<std::size_t>(_count)] = engine::Vector4(color.r, color.g, color.b, color.a);
    ++_count;
}

bool InstanceBuffer::ForceNoInstancing() { return EditorSettings::Instance().ForceNoInstancing(); }

void InstanceBuffer::AddQuad(engine::Vector3 corner, engine::Vector3 scale, engine::Color color) {
    Add(engine::Matrix4x4::TRS(corner, engine::Quaternion::identity, scale), color);
}

// Draws the first _count quads and leaves them in the buffer, so the owner has to call Clear
// before filling it for the next frame. Without a material nothing is drawn.
void InstanceBuffer::Draw(engine::Mesh* mesh, engine::Material* material, engine::CommandBuffer& commandBuffer) {
    if (!material) return;
    const std::size_t n = static_cast<std::size_t>(_count);
    if (engine::SystemInfo::supportsInstancing() && !ForceNoInstancing()) {
        // The flag belongs to the material, which other draws may share, so each path sets it to
        // what it needs and writes it only when it differs.
        if (!material->enableInstancing) material->enableInstancing = true;
        // Written into the list already held: a warm frame allocates nothing.
        _properties->SetVectorArray(ColorPropertyHash(), std::span<const engine::Vector4>(_colors->data(), n));
        (void)commandBuffer.DrawMeshInstanced(mesh, 0, material, 0,
                                              std::span<const engine::Matrix4x4>(_transforms->data(), n),
                                              _properties.get());
        // The instanced draw has covered all quads, so the loop below must not run as well.
        return;
    }
    if (material->enableInstancing) material->enableInstancing = false;
    // One property block serves all quads in turn, with the colour set right before the draw that
    // uses it.
    for (std::size_t i = 0; i < n; ++i) {
        const engine::Vector4& c = (*_colors)[i];
        _properties->SetColor(ColorPropertyHash(), engine::Color(c.x, c.y, c.z, c.w));
        commandBuffer.DrawMesh(mesh, (*_transforms)[i], material, 0, 0, _properties.get());
    }
}

} // namespace vurn
