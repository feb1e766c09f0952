#pragma once
// Note meshes wrapped around the wheel on the processor, cached by source mesh and wrap values.
#include <memory>
#include <vector>

#include "chart/Note.h"
#include "engine/render/Mesh.h"

namespace vurn {

class NoteRenderer {
public:
    struct MeshTransformProperties {
        float radius = 0.0f;
        float tilt = 0.0f;
        float angleOffset = 0.0f;
        float xToAngleScale = 0.0f;
        NoteColorType noteColorType = NoteColorType::Default;

        int Hash() const;
        friend bool operator==(const MeshTransformProperties&, const MeshTransformProperties&) = default;
    };

    struct CachedMesh {
        int hash = 0;
        MeshTransformProperties properties;
        // The source compared with the hash, so two sources of one hash keep their own meshes.
        int sourceInstanceId = 0;
        std::unique_ptr<engine::Mesh> mesh;
    };

    // The wrapped mesh of the source for these values, made once. An entry whose mesh is gone is
    // remade in place, so the list never grows for the same source and values.
    static engine::Mesh* GetCachedMesh(const engine::Mesh* sourceMesh, const MeshTransformProperties& transformProperties);
    // A new mesh: the source's x bent around a unit circle about z, y as height off it, z kept.
    static std::unique_ptr<engine::Mesh> GetTransformedMesh(const engine::Mesh* sourceMesh,
                                                            const MeshTransformProperties& properties);
    static void ClearCache(NoteColorType forColorType);
    static void ClearCache();

    static std::vector<CachedMesh>& cachedMeshes();
};

} // namespace vurn
