#pragma once
// What draws: the OpenGL backend in the game, the recording one in tests.
// One backend is installed at a time (Graphics). Main thread only.

#include <cstddef>
#include <string>
#include <vector>

#include "engine/Status.h"
#include "engine/math/Color.h"
#include "engine/math/RectInt.h"
#include "engine/render/RenderTexture.h"

namespace engine {

class CommandBuffer;
class ComputeBuffer;
class Mesh;

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void Execute(const CommandBuffer& commands) = 0;
    // The pixels of `rect` of a target (null: the screen), rows from the bottom up.
    virtual Result<std::vector<Color>> ReadPixels(RenderTexture* target, const RectInt& rect) = 0;
    // Hands a mesh's data over now (Mesh::UploadMeshData); draws upload what
    // changed anyway.
    virtual Status UploadMesh(Mesh& mesh) = 0;
    // Bytes [byteOffset, byteOffset + byteCount) of the buffer's CPU copy
    // changed (ComputeBuffer::SetData): only they need sending. A buffer the
    // backend has not met yet goes whole when first drawn with.
    virtual void UpdateBuffer(const ComputeBuffer& buffer, std::size_t byteOffset, std::size_t byteCount) = 0;
    // The buffer was released: its GPU copy goes now.
    virtual void ReleaseBuffer(const ComputeBuffer& buffer) = 0;
    // Shaders read buffers as storage buffers; without them, through buffer
    // textures, and shaders that need storage buffers are refused.
    virtual bool supportsStorageBuffers() const = 0;
    virtual bool supportsInstancing() const = 0;
    // The graphics device as its driver names it; empty when there is none.
    virtual std::string deviceName() const { return {}; }
    virtual bool SupportsRenderTextureFormat(RenderTextureFormat format) const = 0;
    // After a frame: drops what belonged to destroyed meshes and textures.
    virtual void EndFrame() {}
};

} // namespace engine
