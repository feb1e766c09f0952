/*
 * Declares a component that owns a render texture, 256 by 32 unless its fields say otherwise, and
 * lends it out by raw pointer.
 */
#pragma once
// A camera that draws the wheel panel into its own small texture.
#include <memory>

#include "engine/Object.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
class RenderTexture;
}

namespace vurn {

class WheelPanelCamera : public engine::MonoBehaviour {
public:
    // Both sizes are read once, in Awake; later changes do not resize the texture.
    int totalTextureWidth = 256;
    int totalTextureHeight = 32;
    engine::Handle<engine::Camera> camera;

    WheelPanelCamera();
    ~WheelPanelCamera() override;
    // Null until Awake has run; the component keeps ownership.
    engine::RenderTexture* renderTexture() const { return m_renderTexture.get(); }

    static void DescribeFields(engine::FieldList<WheelPanelCamera>& f);

protected:
    void Awake() override;

private:
    std::unique_ptr<engine::RenderTexture> m_renderTexture;
};

namespace detail {
inline const engine::RegisterType<WheelPanelCamera, engine::MonoBehaviour> wheelPanelCameraRegistration{
    "vurn::WheelPanelCamera"};
} // namespace detail

} // namespace vurn
