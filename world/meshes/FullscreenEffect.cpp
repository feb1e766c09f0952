// The full-screen material pass.
#include "world/meshes/FullscreenEffect.h"

#include "engine/content/JsonTraits.h"
#include "engine/render/Camera.h"
#include "engine/render/CommandBuffer.h"
#include "engine/scene/GameObject.h"

namespace vurn {

FullscreenEffect::FullscreenEffect() : m_buffer(std::make_unique<engine::CommandBuffer>("Fullscreen Effect")) {}
// Defined here, where CommandBuffer is a complete type, because the unique_ptr member cannot
// delete the type that the header only forward declares.
FullscreenEffect::~FullscreenEffect() = default;

// Does nothing on an object without a camera. The camera is remembered so that OnDisable removes
// the buffer from the same one.
void FullscreenEffect::OnEnable() {
    auto* camera = gameObject()->GetComponent<engine::Camera>();
    if (!camera) return;
    m_attachedTo = camera;
    Record();
    camera->AddCommandBuffer(engine::CameraEvent::AfterEverything, *m_buffer);
}

void FullscreenEffect::OnDisable() {
    if (m_attachedTo) m_attachedTo->RemoveCommandBuffer(engine::CameraEvent::AfterEverything, *m_buffer);
    m_attachedTo = nullptr;
}

// A material set or swapped later is recorded on the next frame.
void FullscreenEffect::LateUpdate() {
    // The buffer stays attached while it is recorded again, so the camera needs no new call.
    if (material.Get() != m_recorded) Record();
}

void FullscreenEffect::Record() {
    m_buffer->Clear();
    // Remembered even when null, so an unset material is not recorded again every frame.
    m_recorded = material.Get();
    if (material) m_buffer->DrawFullScreen(material.Get());
}

void FullscreenEffect::DescribeFields(engine::FieldList<FullscreenEffect>& f) {
    f.Add("material", &FullscreenEffect::material);
}

} // namespace vurn
