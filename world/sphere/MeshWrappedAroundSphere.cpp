// Showing a bent copy of an object's mesh at its distance along the sphere, and its slide.
#include "world/sphere/MeshWrappedAroundSphere.h"

#include "chart/SplineTractDataHelper.h"
#include "core/math/MathUtils.h"
#include "core/time/Time.h"
#include "engine/content/Json.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "world/background/BackgroundActiveLayer.h"
#include "world/background/BackgroundAssetInstance.h"
#include "world/meshes/MakeMeshWireframe.h"
#include "world/sphere/MeshWrappedAroundSphereCache.h"

namespace vurn {

// Shows a background object's mesh bent around the sphere. Activation records the flat pose and
// original mesh once, then starts a coroutine that asks the shared cache for the bent mesh, waits
// for it and places the object. The bend is made with the object's z taken as 0, so distance along
// the track lives only in the transform and sliding needs no new bend. Update moves the object
// when a slide distance is set.
bool MeshWrappedAroundSphere::CanActivate() const { return BackgroundBehaviour::CanActivate() && spawnedInGameScene(); }

void MeshWrappedAroundSphere::OnActivatingBackgroundAsset() {
    BackgroundBehaviour::OnActivatingBackgroundAsset();
    engine::MeshRenderer* renderer = GetComponent<engine::MeshRenderer>();
    filter = renderer;
    if (!renderer) return;
    const BackgroundAssetInstance* instance = GetBackgroundAssetInstance();
    const float instanceZ = instance ? instance->transform()->position().z : 0.0f;
    engine::Transform* own = transform();
    // Taken on the first activation only: afterwards the renderer holds the bent mesh and the
    // transform holds the wrapped pose, so a second snapshot would bend the mesh twice.
    if (!m_tookSnapshot) {
        m_tookSnapshot = true;
        originalMesh = renderer->mesh;
        const engine::Vector3 position = own->position();
        zOffsetFromInstance = position.z - instanceZ;
        // The matrix is read with z at 0, which lets copies of one mesh with the same x, y,
        // rotation and scale match one cache entry wherever they stand along the track. The real
        // position is put back below.
        own->SetPosition(engine::Vector3(position.x, position.y, 0.0f));
        originalTransform = own->localToWorldMatrix();
        originalPoint = OrientedPoint(own->position(), own->rotation());
        own->SetPosition(position);
    }
    // With the instance at z 100 and the object at 112 the offset is 12; activated again with the
    // instance at 250, the object belongs at 262.
    zPos = instanceZ + zOffsetFromInstance;
    BackgroundActiveLayer* layer = GetBackgroundLayer();
    if (!layer) return;
    sizeSettings = layer->sphereSizeSettings();
    // The coroutine gets a handle, not this, because it runs on the layer and has to notice when
    // the object is gone.
    layer->StartCoroutine(GenerateMeshIfNeeded(engine::Handle<MeshWrappedAroundSphere>(this), false));
}

engine::Routine MeshWrappedAroundSphere::GenerateMeshIfNeeded(engine::Handle<MeshWrappedAroundSphere> self,
                                                              bool instant) {
    MeshWrappedAroundSphere* object = self.Get();
    engine::MeshRenderer* renderer = object ? object->filter.Get() : nullptr;
    if (!renderer) co_return;
    // Nothing is drawn while the bend is pending; otherwise the flat mesh, or the one from the
    // last activation, would show in the meantime.
    renderer->mesh.Reset();
    if (!object->sizeSettings.DoWrap()) {
        renderer->mesh = object->originalMesh;
        co_return;
    }
    const std::shared_ptr<MeshWrappedAroundSphereCache::CachedWrappedMesh> entry =
        MeshWrappedAroundSphereCache::Instance()->GetCachedWrappedMesh(
            object->originalMesh.Get(), object->originalTransform, object->sizeSettings, instant);
    // The entry may be shared with other objects and already finished, in which case there is no
    // wait.
    while (entry->state != MeshWrappedAroundSphereCache::CachedWrappedMesh::State::HasFinishedMakingMesh)
        co_await engine::WaitForEndOfFrame{};

    // Object and renderer may have gone during the wait, so the pointers from before it are
    // fetched anew.
    object = self.Get();
    renderer = object ? object->filter.Get() : nullptr;
    if (!renderer) co_return;
    // x and y stay 0 and the rotation identity because the object's own offset and turn are
    // already in the bent vertices.
    const OrientedPoint placed =
        OrientedPoint(engine::Vector3(0.0f, 0.0f, object->zPos), engine::Quaternion::identity)
            .WrappedAroundSphere(object->sizeSettings);
    engine::Transform* own = object->transform();
    own->SetPositionAndRotation(placed.position, placed.rotation);
    // The scale is in the vertices too; keeping it here would apply it twice.
    own->SetLocalScale(engine::Vector3::one);
    if (object->makeWireframe) {
        object->m_wireframe =
            MakeMeshWireframe::GetWireframeVersionOfMesh(entry->wrappedMesh.Get(), object->removedSharedLines);
        renderer->mesh = object->m_wireframe.get();
    } else {
        renderer->mesh = entry->wrappedMesh;
    }
}

// The offset runs from 0 up to wrapAnimationDistance and starts over. With zPos 100, speed 2 and
// distance 30, time 20 gives 40, which repeats to 10, so the object stands at 110 along the track.
OrientedPoint MeshWrappedAroundSphere::AnimatedPose(float time) const {
    const float along = zPos + MathUtils::Repeat(time * wrapAnimationSpeed, wrapAnimationDistance);
    if (!sizeSettings.DoWrap()) return originalPoint.WithZ(along);  // a flat world slides the unbent object
    return OrientedPoint(engine::Vector3(0.0f, 0.0f, along), engine::Quaternion::identity)
        .WrappedAroundSphere(sizeSettings);
}

void MeshWrappedAroundSphere::Update() {
    // Written as a negation so that zero, negative and NaN distances all leave the pose set by
    // GenerateMeshIfNeeded alone.
    if (!(wrapAnimationDistance > 0.0f)) return;
    const OrientedPoint pose = AnimatedPose(Time::time());
    engine::Transform* own = transform();
    own->SetPositionAndRotation(pose.position, pose.rotation);
    own->SetLocalScale(engine::Vector3::one);
}

void MeshWrappedAroundSphere::DescribeFields(engine::FieldList<MeshWrappedAroundSphere>& f) {
    f.Add("makeWireframe", &MeshWrappedAroundSphere::makeWireframe);
    f.Add("removedSharedLines", &MeshWrappedAroundSphere::removedSharedLines);
    f.Add("wrapAnimationDistance", &MeshWrappedAroundSphere::wrapAnimationDistance);
    f.Add("wrapAnimationSpeed", &MeshWrappedAroundSphere::wrapAnimationSpeed);
}

} // namespace vurn
