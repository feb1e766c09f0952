#pragma once
// The scene-wide cache of meshes bent around the world sphere: one entry per
// (mesh, placement matrix, sphere), bent once on a worker thread and shared for
// the rest of the run. Play may start only when every entry is finished.

#include <memory>
#include <vector>

#include "core/math/SphereSizeSettings.h"
#include "engine/Object.h"
#include "engine/content/TypeRegistry.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace engine {
class Mesh;
}

namespace vurn {

class MeshWrappedAroundSphereCache : public engine::MonoBehaviour {
public:
    class CachedWrappedMesh {
    public:
        enum class State { None = 0, HasStarted = 1, HasFinishedMakingMesh = 2 };

        engine::Handle<engine::Mesh> originalMesh;
        engine::Matrix4x4 localToWorld = engine::Matrix4x4::identity;
        SphereSizeSettings sizeSettings;
        State state = State::None;
        engine::Handle<engine::Mesh> wrappedMesh;
        // The bend threw: wrappedMesh is the unbent copy.
        bool bendFailed = false;
    };

    // What one bend reads and writes; the worker thread touches nothing else.
    struct BendWork {
        engine::Matrix4x4 localToWorld;
        SphereSizeSettings sizeSettings;
        std::vector<engine::Vector3> vertices;
        std::vector<engine::Vector3> normals;  // empty for a mesh without normals
    };
    using BendFunction = void (*)(BendWork&);

    // The editor setting; off bends on a worker thread.
    static bool DoMeshWrapInstantly();
    // The bend every entry runs; tests swap it.
    static inline BendFunction bend = nullptr;

    std::vector<std::shared_ptr<CachedWrappedMesh>> cachedWrappedMeshes;

    // The cache in the scene, made (as "MeshWrappedAroundSphereCache") when there is none.
    static MeshWrappedAroundSphereCache* Instance();
    // True without a cache.
    static bool AreAllLoaded();

    std::shared_ptr<CachedWrappedMesh> GetCachedWrappedMesh(engine::Mesh* originalMesh,
                                                            const engine::Matrix4x4& localToWorld,
                                                            SphereSizeSettings sizeSettings, bool instant);
    static engine::Routine WrapMeshAroundSphere(std::shared_ptr<CachedWrappedMesh> cachedMesh, bool instant);
    bool AreAllCachedWrappedMeshesLoaded() const;

    // Each vertex placed by the matrix and wrapped, each normal turned with it.
    static void Bend(BendWork& work);

protected:
    void Awake() override;
    void OnDestroy() override;
};

namespace detail {
inline const engine::RegisterType<MeshWrappedAroundSphereCache, engine::MonoBehaviour> meshWrappedAroundSphereCacheType{
    "vurn::MeshWrappedAroundSphereCache"};
} // namespace detail

} // namespace vurn
