// Children put on the sphere rigidly, and their meshes baked per material group.
#include "world/sphere/WrapChildrenAroundSphere.h"

#include <algorithm>
#include <map>

#include "chart/SplineTractDataHelper.h"
#include "chart/WorldReferences.h"
#include "engine/Log.h"
#include "engine/content/Json.h"
#include "engine/content/RuntimeAssets.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "world/sphere/MeshWrappedAroundSphere.h"

namespace vurn {

// Places an object's direct children on the sphere without bending them, and merges meshes that
// share a material into one mesh per group. The first activation records the flat layout and
// switches the merged originals off; each activation then computes the wrapped poses from that
// record, never from the already wrapped transforms. Groups with an id share their mesh through
// the background's cache for the sphere, while groups without one own theirs until OnDestroy.
bool WrapChildrenAroundSphere::CanActivate() const { return BackgroundBehaviour::CanActivate() && spawnedInGameScene(); }

// Puts the larger z first: for a at 10 and b at 30, d is 20 and the result 1, so a comes after b.
int WrapChildrenAroundSphere::SortMeshes(const MeshInstanceToBake& a, const MeshInstanceToBake& b) {
    const float d = b.assetTransform.position().z - a.assetTransform.position().z;
    return d > 0.0f ? 1 : d < 0.0f ? -1 : 0;
}

void WrapChildrenAroundSphere::CollectInstances(engine::Transform* parent, BakedMesh& baked) {
    // Only the first material selects meshes, though the baked renderer gets the whole list. An
    // empty list selects nothing.
    const engine::Material* picked = baked.settings.materials.empty() ? nullptr : baked.settings.materials[0].Get();
    for (int i = 0; i < parent->childCount(); ++i) {
        engine::Transform* child = parent->GetChild(i);
        engine::GameObject* object = child->gameObject();
        // A child bent on its own, and everything under it, is left to itself.
        if (!object->activeSelf() || object->GetComponent<MeshWrappedAroundSphere>()) continue;
        engine::MeshRenderer* renderer = object->GetComponent<engine::MeshRenderer>();
        const bool bake = renderer && renderer->mesh && picked && renderer->sharedMaterial() == picked;
        if (bake) {
            // The pose is taken relative to this object, not the direct parent, because
            // BuildBakedMesh applies it straight to this object's unwrapped pose.
            baked.meshInstances.push_back(
                MeshInstanceToBake{renderer->mesh, SplineTractDataHelper::GetLocalPointOfChild(transform(), child)});
        }
        CollectInstances(child, baked);
        // The baked mesh stands in for this object. Being inactive, it is also passed over by
        // later entries of meshesToBake, so when two entries name the same material the first one
        // gets it.
        if (bake) object->SetActive(false);
    }
}

void WrapChildrenAroundSphere::TakeSnapshot() {
    for (const MeshesToBake& entry : meshesToBake) {
        BakedMesh baked;
        baked.settings = entry;
        CollectInstances(transform(), baked);
        // Stable, so meshes at equal z keep their hierarchy order.
        std::stable_sort(baked.meshInstances.begin(), baked.meshInstances.end(),
                         [](const MeshInstanceToBake& a, const MeshInstanceToBake& b) { return SortMeshes(a, b) < 0; });
        bakedMeshes.push_back(std::move(baked));
    }
    engine::Transform* own = transform();
    // Runs after the baking scan, so children that went into a baked mesh are inactive by now and
    // are not placed again. Deeper descendants need no record, as they follow their parent
    // rigidly.
    for (int i = 0; i < own->childCount(); ++i) {
        engine::Transform* child = own->GetChild(i);
        engine::GameObject* object = child->gameObject();
        if (!object->activeSelf() || object->GetComponent<MeshWrappedAroundSphere>()) continue;
        originalChildLocalPoints.emplace_back(child, SplineTractDataHelper::GetLocalOrientedPoint(child));
    }
}

// Each mesh is placed flat, wrapped on its own, then expressed relative to this object's wrapped
// pose. The baked object is later set to that same pose, which cancels inverseSelf and puts each
// mesh at its wrapped place.
void WrapChildrenAroundSphere::BuildBakedMesh(BakedMesh& baked, const OrientedScaledPoint& unwrapped,
                                              const engine::Matrix4x4& inverseSelf, SphereSizeSettings sphere) const {
    std::vector<engine::CombineInstance> combine;
    combine.reserve(baked.meshInstances.size());
    for (const MeshInstanceToBake& instance : baked.meshInstances) {
        engine::Mesh* mesh = instance.mesh.Get();
        // A source mesh that has been destroyed is left out and the rest are still baked.
        if (!mesh) continue;
        const OrientedScaledPoint placed = unwrapped.TransformPoint(instance.assetTransform).WrappedAroundSphere(sphere);
        combine.push_back(engine::CombineInstance{mesh, 0, inverseSelf * placed.transform()});
    }
    auto mesh = std::make_unique<engine::Mesh>("BackedMesh" + baked.settings.uniqueId);
    if (engine::Status status = mesh->CombineMeshes(combine, true, true); !status)
        engine::Log::Error("WrapChildrenAroundSphere: baking \"" + baked.settings.uniqueId + "\" failed: " +
                           status.message);
    // Kept even when combining failed, so the group still has a mesh and is not baked again on the
    // next activation.
    baked.mesh = engine::RuntimeAssets::Adopt(std::move(mesh));
}

void WrapChildrenAroundSphere::OnActivatingBackgroundAsset() {
    BackgroundBehaviour::OnActivatingBackgroundAsset();
    if (!spawnedInGameScene()) return;
    const SphereSizeSettings sphere = GetSphereSizeSettings();
    // Must come before anything is moved: after the first pass the children sit at wrapped poses
    // and the baked originals are inactive, so a later snapshot would record the wrong layout.
    if (!m_tookSnapshot) {
        m_tookSnapshot = true;
        TakeSnapshot();
    }
    const OrientedScaledPoint unwrapped = GetUnwrappedPoint();
    // The children and the baked meshes start from the unwrapped pose; the wrapped one is only the
    // frame in which the baked objects are placed.
    const OrientedScaledPoint self = unwrapped.WrappedAroundSphere(sphere);
    const engine::Matrix4x4 inverseSelf = self.transform().inverse();

    // Children destroyed since the snapshot are skipped.
    for (auto& [child, local] : originalChildLocalPoints)
        if (engine::Transform* t = child.Get())
            SplineTractDataHelper::SetWorldOrientedPoint(t, unwrapped.TransformPoint(local).WrappedAroundSphere(sphere));

    Background* background = GetBackground();
    // Without a background the children are still placed, but no baked mesh is built or shown.
    if (!background) return;
    for (BakedMesh& baked : bakedMeshes) {
        const std::string& id = baked.settings.uniqueId;
        if (!id.empty()) {
            std::map<std::string, engine::Handle<engine::Mesh>>& cache = background->GetMeshCache(sphere);
            const auto found = cache.find(id);
            // A group with an id drops the mesh of its last activation if the cache for the
            // current sphere has none, which forces a new bake instead of showing one made for
            // another sphere.
            baked.mesh = found != cache.end() ? found->second : engine::Handle<engine::Mesh>();
        }
        if (!baked.mesh) {
            BuildBakedMesh(baked, unwrapped, inverseSelf, sphere);
            // A mesh with an id goes into the background's cache, where other objects can pick it
            // up, so only a mesh without an id may be destroyed by this object.
            baked.ownsMesh = id.empty();
            if (!id.empty()) background->GetMeshCache(sphere)[id] = baked.mesh;
        }
        // Made once and used again on later activations. The snapshot is already taken, so this
        // new child does not end up among the recorded ones.
        if (!baked.transform) {
            engine::GameObject* object = engine::GameObject::Create("BakedMesh");
            object->SetLayer(gameObject()->layer());
            static_cast<void>(object->transform()->SetParent(transform(), true));
            baked.transform = object->transform();
            baked.renderer = object->AddComponent<engine::MeshRenderer>();
        }
        // Set on each activation, since the vertices are relative to the wrapped pose, which
        // changes with the object's place on the track.
        SplineTractDataHelper::SetWorldOrientedPoint(baked.transform.Get(), self);
        if (engine::MeshRenderer* renderer = baked.renderer.Get()) {
            renderer->mesh = baked.mesh;
            renderer->sharedMaterials = baked.settings.materials;
        }
    }
}

void WrapChildrenAroundSphere::OnDestroy() {
    // Cached meshes are left alone here because other objects may still be drawing them.
    for (BakedMesh& baked : bakedMeshes)
        if (baked.ownsMesh) engine::RuntimeAssets::Destroy(baked.mesh.Get());
    BackgroundBehaviour::OnDestroy();
}

void WrapChildrenAroundSphere::MeshesToBake::DescribeFields(engine::FieldList<MeshesToBake>& f) {
    f.Add("uniqueId", &MeshesToBake::uniqueId);
    f.Add("materials", &MeshesToBake::materials);
}

void WrapChildrenAroundSphere::DescribeFields(engine::FieldList<WrapChildrenAroundSphere>& f) {
    f.Add("meshesToBake", &WrapChildrenAroundSphere::meshesToBake);
}

} // namespace vurn
