// The procedural draw through per-camera command buffers.
#include "world/meshes/ProceduralMeshRenderer.h"

#include <algorithm>

#include "engine/content/JsonTraits.h"
#include "engine/render/RenderPipeline.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace vurn {

// Keeps one command buffer per camera holding a procedural draw, and puts it on the camera just
// before culling. Enabling subscribes to the culling event, which hands each camera to
// AttachToCamera. The cameras list records which buffer sits at which camera event, so that
// ClearCameras can take it off again on disable or destroy.
void ProceduralMeshRenderer::OnEnable() {
    ClearCameras();
    m_beforeCulling = engine::RenderPipeline::beforeCameraCulling().SubscribeScoped([this](engine::Camera* camera) {
        if (!camera) return;
        if (isActiveAndEnabled()) AttachToCamera(*camera);
        else ClearCameras();
    });
}

void ProceduralMeshRenderer::OnDisable() {
    ClearCameras();
    m_beforeCulling.Reset();
}

void ProceduralMeshRenderer::OnDestroy() { ClearCameras(); }

// Removal has to come before the list is cleared, because each entry owns its buffer and clearing
// destroys it. The stored event is used since cameraEvent may have changed after attaching.
void ProceduralMeshRenderer::ClearCameras() {
    for (AttachedCamera& attached : cameras)
        if (attached.commandBuffer && attached.camera)
            attached.camera->RemoveCommandBuffer(attached.cameraEventAttachedOn, *attached.commandBuffer);
    cameras.clear();
}

void ProceduralMeshRenderer::AttachToCamera(engine::Camera& camera) {
    auto found = std::find_if(cameras.begin(), cameras.end(),
                              [&](const AttachedCamera& a) { return a.camera.Get() == &camera; });
    if (found == cameras.end()) {
        // A new entry has no buffer and is not marked updated, so it passes the early return below
        // and gets recorded.
        cameras.push_back(AttachedCamera{&camera, nullptr, cameraEvent, false});
        found = cameras.end() - 1;
    }
    AttachedCamera& entry = *found;
    if (entry.hasBeenUpdated && !transform()->hasChanged) return;

    bool add = false;
    if (!entry.commandBuffer) {
        entry.commandBuffer = std::make_unique<engine::CommandBuffer>("Procedural " + gameObject()->GetName());
        add = true;
    } else if (entry.cameraEventAttachedOn != cameraEvent) {
        // The camera still holds the buffer under the old event, so it is removed there before
        // being added under the new one.
        camera.RemoveCommandBuffer(entry.cameraEventAttachedOn, *entry.commandBuffer);
        add = true;
    }
    // The same buffer object is refilled, so a camera that already has it at the right event needs
    // no second add.
    entry.commandBuffer->Clear();
    if (material && vertexCount > 1)
        static_cast<void>(entry.commandBuffer->DrawProcedural(transform()->localToWorldMatrix(), material.Get(), 0,
                                                              topology, vertexCount));
    if (add) {
        camera.AddCommandBuffer(cameraEvent, *entry.commandBuffer);
        entry.cameraEventAttachedOn = cameraEvent;
    }
    entry.hasBeenUpdated = true;
}

void ProceduralMeshRenderer::DescribeFields(engine::FieldList<ProceduralMeshRenderer>& f) {
    f.Add("topology", &ProceduralMeshRenderer::topology);
    f.Add("cameraEvent", &ProceduralMeshRenderer::cameraEvent);
    f.Add("material", &ProceduralMeshRenderer::material);
    f.Add("vertexCount", &ProceduralMeshRenderer::vertexCount);
}

} // namespace vurn
