#pragma once
// Places a background object's children on the world sphere rigidly, and bakes
// the child meshes of each material group into one combined mesh, shared by
// every copy of the background through the group's id.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "chart/OrientedPoint.h"
#include "engine/Object.h"
#include "engine/content/TypeRegistry.h"
#include "world/background/BackgroundBehaviour.h"

namespace engine {
class Material;
class Mesh;
class MeshRenderer;
class Transform;
}

namespace vurn {

class WrapChildrenAroundSphere : public BackgroundBehaviour {
public:
    struct MeshesToBake {
        std::string uniqueId;  // empty: the group's mesh is this copy's own
        std::vector<engine::Handle<engine::Material>> materials;  // the first picks the child meshes
        static void DescribeFields(engine::FieldList<MeshesToBake>& f);
    };
    struct MeshInstanceToBake {
        engine::Handle<engine::Mesh> mesh;
        OrientedScaledPoint assetTransform;  // the child's pose relative to the behaviour's object
    };
    struct BakedMesh {
        MeshesToBake settings;
        engine::Handle<engine::Mesh> mesh;
        engine::Handle<engine::Transform> transform;
        engine::Handle<engine::MeshRenderer> renderer;
        std::vector<MeshInstanceToBake> meshInstances;
        bool ownsMesh = false;  // built for this copy alone, not kept in the background's cache
    };

    std::vector<MeshesToBake> meshesToBake;
    std::vector<BakedMesh> bakedMeshes;
    std::vector<std::pair<engine::Handle<engine::Transform>, OrientedScaledPoint>> originalChildLocalPoints;

    bool CanActivate() const override;
    void OnActivatingBackgroundAsset() override;
    // Instances further along the track first.
    static int SortMeshes(const MeshInstanceToBake& a, const MeshInstanceToBake& b);

    static void DescribeFields(engine::FieldList<WrapChildrenAroundSphere>& f);

protected:
    void OnDestroy() override;

private:
    void TakeSnapshot();
    void CollectInstances(engine::Transform* parent, BakedMesh& baked);
    void BuildBakedMesh(BakedMesh& baked, const OrientedScaledPoint& unwrapped, const engine::Matrix4x4& inverseSelf,
                        SphereSizeSettings sphere) const;
    bool m_tookSnapshot = false;
};

namespace detail {
inline const engine::RegisterType<WrapChildrenAroundSphere, BackgroundBehaviour> wrapChildrenAroundSphereType{
    "vurn::WrapChildrenAroundSphere"};
} // namespace detail

} // namespace vurn
