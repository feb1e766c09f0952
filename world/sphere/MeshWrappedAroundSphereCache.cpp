// Bending meshes around the world sphere, once per mesh, matrix and sphere, off the main thread.
#include "world/sphere/MeshWrappedAroundSphereCache.h"

#include <cmath>
#include <memory>

#include "core/math/SphereWrappingUtils.h"
#include "core/settings/EditorSettings.h"
#include "core/threading/ThreadedAction.h"
#include "engine/Log.h"
#include "engine/ProcessInstance.h"
#include "engine/content/RuntimeAssets.h"
#include "engine/math/Quaternion.h"
#include "engine/platform/Thread.h"
#include "engine/render/Mesh.h"
#include "engine/scene/GameObject.h"

namespace vurn {

namespace {

// Keeps one bent copy per mesh, matrix and sphere, and compares matrices with a tolerance to find
// it. A request returns its entry at once, finished or not, and a coroutine on the cache fills it,
// either on the main thread or through a worker. Callers watch the entry's state and read
// wrappedMesh only after it says finished. A failed bend also reaches that state, so nobody waits
// forever.
bool MatrixIsAbout(const engine::Matrix4x4& a, const engine::Matrix4x4& b) {
    // Elements may differ by up to 0.001: 1.0 matches 1.0005 but not 1.01. The negated test makes
    // a NaN count as different.
    for (int i = 0; i < 16; ++i)
        if (!(std::fabs(a[i] - b[i]) <= 0.001f)) return false;
    return true;
}

} // namespace

void MeshWrappedAroundSphereCache::Bend(BendWork& work) {
    // Normals are turned only when there is one per vertex, which also keeps the index below
    // within the list.
    const bool hasNormals = work.normals.size() == work.vertices.size();
    for (std::size_t i = 0; i < work.vertices.size(); ++i) {
        // The vertex goes to its world place first, since the wrap works on world positions. The
        // wrap then moves p and turns r from identity to the sphere's rotation at that spot, which
        // the normal needs as well.
        engine::Vector3 p = work.localToWorld.MultiplyPoint3x4(work.vertices[i]);
        engine::Quaternion r = engine::Quaternion::identity;
        SphereWrappingUtils::WrapTransformAroundSphere(p, r, work.sizeSettings);
        work.vertices[i] = p;
        if (hasNormals) work.normals[i] = r * work.localToWorld.MultiplyVector(work.normals[i]);
    }
}

MeshWrappedAroundSphereCache* MeshWrappedAroundSphereCache::Instance() {
    if (MeshWrappedAroundSphereCache* cache = engine::ProcessInstance<MeshWrappedAroundSphereCache>::Get())
        return cache;
    engine::GameObject* object = engine::GameObject::Create("MeshWrappedAroundSphereCache");
    return object->AddComponent<MeshWrappedAroundSphereCache>();
}

bool MeshWrappedAroundSphereCache::AreAllLoaded() {
    // Asks for the installed cache directly, because Instance() would create one just to answer
    // the question.
    const MeshWrappedAroundSphereCache* cache = engine::ProcessInstance<MeshWrappedAroundSphereCache>::Get();
    return !cache || cache->AreAllCachedWrappedMeshesLoaded();
}

void MeshWrappedAroundSphereCache::Awake() {
    // The first cache installed stays; a second one does not replace it.
    if (!engine::ProcessInstance<MeshWrappedAroundSphereCache>::Get())
        engine::ProcessInstance<MeshWrappedAroundSphereCache>::Install(this);
}

void MeshWrappedAroundSphereCache::OnDestroy() { engine::ProcessInstance<MeshWrappedAroundSphereCache>::Remove(this); }

std::shared_ptr<MeshWrappedAroundSphereCache::CachedWrappedMesh> MeshWrappedAroundSphereCache::GetCachedWrappedMesh(
    engine::Mesh* originalMesh, const engine::Matrix4x4& localToWorld, SphereSizeSettings sizeSettings, bool instant) {
    // An entry still being bent matches too, so objects asking during the bend share its result
    // instead of starting another.
    for (const std::shared_ptr<CachedWrappedMesh>& entry : cachedWrappedMeshes)
        if (entry->originalMesh.Get() == originalMesh && MatrixIsAbout(entry->localToWorld, localToWorld) &&
            entry->sizeSettings.IsAbout(sizeSettings))
            return entry;
    auto entry = std::make_shared<CachedWrappedMesh>();
    entry->originalMesh = originalMesh;
    entry->localToWorld = localToWorld;
    entry->sizeSettings = sizeSettings;
    // Listed before the coroutine starts, so AreAllCachedWrappedMeshesLoaded counts it from the
    // start and the next equal request finds it.
    cachedWrappedMeshes.push_back(entry);
    StartCoroutine(WrapMeshAroundSphere(entry, instant));
    return entry;
}

bool MeshWrappedAroundSphereCache::DoMeshWrapInstantly() { return EditorSettings::Instance().DoMeshWrapInstantly(); }

engine::Routine MeshWrappedAroundSphereCache::WrapMeshAroundSphere(std::shared_ptr<CachedWrappedMesh> cachedMesh,
                                                                  bool instant) {
    cachedMesh->state = CachedWrappedMesh::State::HasStarted;
    instant = instant || DoMeshWrapInstantly();
    if (!instant) co_await engine::WaitForEndOfFrame{};

    // Looked up after the wait above, during which the mesh may have been destroyed.
    const engine::Mesh* original = cachedMesh->originalMesh.Get();
    if (!original) {
        engine::Log::Error("MeshWrappedAroundSphereCache: the mesh to bend is gone; nothing is shown for it");
        cachedMesh->bendFailed = true;
        // Finished without a wrappedMesh: waiting objects go on and show nothing.
        cachedMesh->state = CachedWrappedMesh::State::HasFinishedMakingMesh;
        co_return;
    }
    // The bend works on a copy because the original may be drawn elsewhere and is the key for
    // later lookups.
    std::unique_ptr<engine::Mesh> copy = engine::CopyMeshAsArrays(*original, original->GetName() + " Wrapped");
    auto work = std::make_shared<BendWork>();
    work->localToWorld = cachedMesh->localToWorld;
    work->sizeSettings = cachedMesh->sizeSettings;
    copy->GetVertices(work->vertices);
    copy->GetNormals(work->normals);

    // Chosen once, before any worker starts, so swapping the hook during a bend does not affect
    // it.
    const BendFunction run = bend ? bend : &Bend;
    bool ok = true;
    if (instant) {
        ok = engine::CatchAndLog("MeshWrappedAroundSphereCache", [&] { run(*work); });
    } else {
        // The worker owns a share of the lists; the main thread reads them only once it is done.
        const ThreadedAction action([work, run] { run(*work); });
        while (!action.IsDone()) co_await engine::NextFrame{};
        // An exception on the worker surfaces here as a failed action, matching the false that the
        // instant path gets from CatchAndLog.
        ok = !action.HasFailed();
    }

    if (ok) {
        // The lists go into the copy only on success. A bend that threw halfway leaves them partly
        // changed, and they are dropped while the copy keeps its original arrays.
        copy->SetVertices(std::move(work->vertices));
        if (!work->normals.empty()) copy->SetNormals(std::move(work->normals));
        // The vertices have moved, so the copied bounds no longer fit and would mislead culling.
        copy->RecalculateBounds();
    } else {
        // Play waits for every entry: a failed bend still finishes, showing the mesh unbent.
        engine::Log::Error("MeshWrappedAroundSphereCache: bending \"" + original->GetName() +
                           "\" failed; it is shown unbent");
        cachedMesh->bendFailed = true;
    }
    // Set before the state, since a finished state tells waiting objects that wrappedMesh can be
    // read.
    cachedMesh->wrappedMesh = engine::RuntimeAssets::Adopt(std::move(copy));
    cachedMesh->state = CachedWrappedMesh::State::HasFinishedMakingMesh;
}

// An empty cache counts as loaded, and so do entries whose bend failed.
bool MeshWrappedAroundSphereCache::AreAllCachedWrappedMeshesLoaded() const {
    for (const std::shared_ptr<CachedWrappedMesh>& entry : cachedWrappedMeshes)
        if (entry->state != CachedWrappedMesh::State::HasFinishedMakingMesh) return false;
    return true;
}

} // namespace vurn
