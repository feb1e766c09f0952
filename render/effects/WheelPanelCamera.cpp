/*
 * Gives the camera on the same object its own render texture to draw into, sized by two described
 * fields.
 */
#include "render/effects/WheelPanelCamera.h"

#include "engine/content/Json.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/GameObject.h"

namespace vurn {

// Defined here, where RenderTexture is a complete type, because the unique_ptr member needs that
// to delete it.
WheelPanelCamera::WheelPanelCamera() = default;
WheelPanelCamera::~WheelPanelCamera() = default;

// Made once: the default colour format, no mipmaps, point filtering.
void WheelPanelCamera::Awake() {
    if (m_renderTexture) return;
    m_renderTexture = std::make_unique<engine::RenderTexture>(totalTextureWidth, totalTextureHeight);
    m_renderTexture->SetFilterMode(engine::FilterMode::Point);
    camera = gameObject()->GetComponent<engine::Camera>();
    // The camera gets a raw pointer; this component keeps ownership of the texture.
    if (engine::Camera* own = camera.Get()) own->SetTargetTexture(m_renderTexture.get());
}

void WheelPanelCamera::DescribeFields(engine::FieldList<WheelPanelCamera>& f) {
    f.Add("totalTextureWidth", &WheelPanelCamera::totalTextureWidth);
    f.Add("totalTextureHeight", &WheelPanelCamera::totalTextureHeight);
}

} // namespace vurn
