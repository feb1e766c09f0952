/*
 * Keeps one command buffer attached to the camera on its own object while enabled. The buffer
 * draws the material over the full screen and is recorded again in place when the material is
 * swapped, so the buffer has to outlive its attachment.
 */
#pragma once
// A full-screen pass of a material after its camera has drawn everything.

#include <memory>

#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
class CommandBuffer;
}

namespace vurn {

class FullscreenEffect : public engine::MonoBehaviour {
public:
    static void DescribeFields(engine::FieldList<FullscreenEffect>& f);

    FullscreenEffect();
    ~FullscreenEffect() override;

    engine::Handle<engine::Material> material;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void Record();
    std::unique_ptr<engine::CommandBuffer> m_buffer;
    engine::Handle<engine::Camera> m_attachedTo;
    // Only compared with the current material, never dereferenced.
    const engine::Material* m_recorded = nullptr;
};

namespace detail {
inline const engine::RegisterType<FullscreenEffect, engine::MonoBehaviour> fullscreenEffectType{"vurn::FullscreenEffect"};
} // namespace detail

} // namespace vurn
