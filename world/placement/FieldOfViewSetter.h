#pragma once
// Keeps a camera's horizontal view on tall screens: below the height-to-width
// ratio 1 / defaultFov the desired value applies unchanged, above it the
// vertical view (or orthographic size) widens with the screen.

#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"

namespace engine {
class Camera;
}

namespace vurn {

class FieldOfViewSetter : public engine::MonoBehaviour {
public:
    static void DescribeFields(engine::FieldList<FieldOfViewSetter>& f);

    float desiredXFieldOfView = 60.0f;
    float defaultFov = 1.0f;
    engine::Handle<engine::Camera> cam;
    float fieldOfViewOnStart = 0.0f;

    // For the screen's height-to-width ratio.
    static float GetCorrectFovForXFov(float value, float defaultFov);
    static float GetCorrectFovForXFov(float value, float defaultFov, float heightOverWidth);
    // Sets the camera from the screen now (while active and enabled).
    void Apply();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    engine::EventSubscription m_beforeCulling;
};

namespace detail {
inline const engine::RegisterType<FieldOfViewSetter, engine::MonoBehaviour> fieldOfViewSetterType{"vurn::FieldOfViewSetter"};
} // namespace detail

} // namespace vurn
