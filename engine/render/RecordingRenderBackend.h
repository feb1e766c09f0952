#pragma once
// The test backend: draws nothing and keeps every draw as data, with what was
// in force when it ran (target, matrices, the material's keywords and values).

#include <map>
#include <vector>

#include "engine/render/CommandBuffer.h"
#include "engine/render/RenderBackend.h"

namespace engine {

struct RecordedDraw {
    DrawCommand draw;
    Handle<RenderTexture> target;  // missing: the screen
    Matrix4x4 view;
    Matrix4x4 projection;
    std::vector<std::string> keywords;
    // The material's values, then the draw's over them.
    ShaderProperties materialProperties;
    // The global values in force.
    ShaderProperties globals;

    int instanceCount() const { return static_cast<int>(draw.matrices.size()); }
    // The value a shader would see: the draw's, else the material's, else the global one.
    const ShaderValue* Value(std::string_view name) const;
    Vector4 GetVector(std::string_view name) const;
    float GetFloat(std::string_view name) const;
};

class RecordingRenderBackend final : public RenderBackend {
public:
    explicit RecordingRenderBackend(bool instancing = true) : m_instancing(instancing) {}

    void Execute(const CommandBuffer& commands) override;
    Result<std::vector<Color>> ReadPixels(RenderTexture* target, const RectInt& rect) override;
    Status UploadMesh(Mesh& mesh) override;
    bool supportsInstancing() const override { return m_instancing; }
    bool SupportsRenderTextureFormat(RenderTextureFormat) const override { return true; }

    const std::vector<RecordedDraw>& draws() const { return m_draws; }
    // The meshes handed over by UploadMeshData, in order.
    const std::vector<Handle<Mesh>>& uploadedMeshes() const { return m_uploads; }
    // The colour a target was last cleared to.
    Color ClearColor(RenderTexture* target) const;
    void Reset() { m_draws.clear(); }

private:
    bool m_instancing;
    std::vector<RecordedDraw> m_draws;
    std::vector<Handle<Mesh>> m_uploads;
    std::map<const void*, Color> m_cleared;
};

} // namespace engine
