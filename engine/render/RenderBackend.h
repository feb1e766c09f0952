#pragma once
// What draws: the OpenGL backend in the game, the recording one in tests.
// One backend is installed at a time (Graphics). Main thread only.

#include <vector>

#include "engine/Status.h"
#include "engine/math/Color.h"
#include "engine/math/RectInt.h"
#include "engine/render/RenderTexture.h"

namespace engine {

class CommandBuffer;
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
    virtual bool supportsInstancing() const = 0;
    virtual bool SupportsRenderTextureFormat(RenderTextureFormat format) const = 0;
    // After a frame: drops what belonged to destroyed meshes and textures.
    virtual void EndFrame() {}
};

} // namespace engine
