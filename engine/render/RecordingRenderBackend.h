#pragma once
// The test backend: draws nothing and keeps every draw as data, with what was
// in force when it ran (target, matrices, the material's keywords and values),
// and every buffer upload with its range.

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

struct RecordedProceduralDraw {
    ProceduralDrawCommand draw;
    Handle<RenderTexture> target;  // missing: the screen
    Matrix4x4 view;
    Matrix4x4 projection;
    // The material's values, then the draw's over them.
    ShaderProperties materialProperties;
    ShaderProperties globals;

    // The buffer a shader would read under the name, as RecordedDraw::Value finds values.
    ComputeBuffer* GetBuffer(std::string_view name) const;
};

struct RecordedBufferUpload {
    Handle<const ComputeBuffer> buffer;
    std::size_t byteOffset = 0;
    std::size_t byteCount = 0;
    int stride = 0;

    // The range in the buffer's elements.
    int firstElement() const { return stride > 0 ? static_cast<int>(byteOffset / static_cast<std::size_t>(stride)) : 0; }
    int elementCount() const { return stride > 0 ? static_cast<int>(byteCount / static_cast<std::size_t>(stride)) : 0; }
};

class RecordingRenderBackend final : public RenderBackend {
public:
    explicit RecordingRenderBackend(bool instancing = true, bool storageBuffers = true)
        : m_instancing(instancing), m_storageBuffers(storageBuffers) {}

    void Execute(const CommandBuffer& commands) override;
    Result<std::vector<Color>> ReadPixels(RenderTexture* target, const RectInt& rect) override;
    Status UploadMesh(Mesh& mesh) override;
    bool supportsInstancing() const override { return m_instancing; }
    bool SupportsRenderTextureFormat(RenderTextureFormat) const override { return true; }
    void UpdateBuffer(const ComputeBuffer& buffer, std::size_t byteOffset, std::size_t byteCount) override;
    void ReleaseBuffer(const ComputeBuffer& buffer) override;
    bool supportsStorageBuffers() const override { return m_storageBuffers; }

    const std::vector<RecordedDraw>& draws() const { return m_draws; }
    const std::vector<RecordedProceduralDraw>& proceduralDraws() const { return m_procedural; }
    // Every SetData's range, in order.
    const std::vector<RecordedBufferUpload>& bufferUploads() const { return m_bufferUploads; }
    // How many buffers were released while this backend was installed.
    int releasedBuffers() const { return m_releasedBuffers; }
    // The meshes handed over by UploadMeshData, in order.
    const std::vector<Handle<Mesh>>& uploadedMeshes() const { return m_uploads; }
    // The colour a target was last cleared to.
    Color ClearColor(RenderTexture* target) const;
    void Reset() {
        m_draws.clear();
        m_procedural.clear();
        m_bufferUploads.clear();
    }

private:
    bool m_instancing;
    bool m_storageBuffers;
    int m_releasedBuffers = 0;
    std::vector<RecordedDraw> m_draws;
    std::vector<RecordedProceduralDraw> m_procedural;
    std::vector<RecordedBufferUpload> m_bufferUploads;
    std::vector<Handle<Mesh>> m_uploads;
    std::map<const void*, Color> m_cleared;
};

} // namespace engine
