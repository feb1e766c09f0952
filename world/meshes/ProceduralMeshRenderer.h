#pragma once
// Draws vertices made by its shader (no mesh) through a command buffer on every
// camera about to cull, re-recorded only when its transform has changed.

#include <memory>
#include <vector>

#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshLayout.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"

namespace vurn {

class ProceduralMeshRenderer : public engine::MonoBehaviour {
public:
    static void DescribeFields(engine::FieldList<ProceduralMeshRenderer>& f);

    struct AttachedCamera {
        engine::Handle<engine::Camera> camera;
        std::unique_ptr<engine::CommandBuffer> commandBuffer;
        engine::CameraEvent cameraEventAttachedOn = engine::CameraEvent::AfterForwardOpaque;
        bool hasBeenUpdated = false;
    };

    engine::MeshTopology topology = engine::MeshTopology::Triangles;
    engine::CameraEvent cameraEvent = engine::CameraEvent::AfterForwardOpaque;
    engine::Handle<engine::Material> material;
    int vertexCount = 0;
    std::vector<AttachedCamera> cameras;

    void AttachToCamera(engine::Camera& camera);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ClearCameras();
    engine::EventSubscription m_beforeCulling;
};

namespace detail {
inline const engine::RegisterType<ProceduralMeshRenderer, engine::MonoBehaviour> proceduralMeshRendererType{"vurn::ProceduralMeshRenderer"};
} // namespace detail

} // namespace vurn
