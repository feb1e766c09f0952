// The aspect-corrected field of view.
#include "world/placement/FieldOfViewSetter.h"

#include <cmath>

#include "engine/application/Screen.h"
#include "engine/content/JsonTraits.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderPipeline.h"
#include "engine/scene/GameObject.h"

namespace vurn {
namespace {

// Derives a camera's view size from a desired value and the screen's height-to-width ratio. Apply
// runs from Start, from Update and again just before its own camera culls, so a resized screen is
// picked up before drawing. A screen width of 0 counts as a square screen.
float HeightOverWidth() {
    const int width = engine::Screen::width();
    return width > 0 ? static_cast<float>(engine::Screen::height()) / static_cast<float>(width) : 1.0f;
}

} // namespace

float FieldOfViewSetter::GetCorrectFovForXFov(float value, float defaultFov) {
    return GetCorrectFovForXFov(value, defaultFov, HeightOverWidth());
}

float FieldOfViewSetter::GetCorrectFovForXFov(float value, float defaultFov, float r) {
    if (r < 1.0f / defaultFov) return value;  // a defaultFov of 0 divides to infinity
    // With value 60, defaultFov 1 and r = 2, tan(30°) = 0.577 doubles to 1.155, whose arctangent
    // is 49.1°, giving about 98.2. At r = 1 / defaultFov the factors cancel and the result is
    // value itself, so the two branches meet.
    return 2.0f * std::atan(r * std::tan(value * 0.017453292f * 0.5f) * defaultFov) * 57.29578f;
}

void FieldOfViewSetter::Apply() {
    if (!isActiveAndEnabled()) return;
    engine::Camera* camera = cam ? cam.Get() : gameObject()->GetComponent<engine::Camera>();
    if (!camera) return;
    const float r = HeightOverWidth();
    // An orthographic size is a length, so it scales directly with the ratio and needs no tangent.
    if (camera->orthographic)
        camera->orthographicSize = r < 1.0f / defaultFov ? desiredXFieldOfView : r * desiredXFieldOfView;
    else
        camera->fieldOfView = GetCorrectFovForXFov(desiredXFieldOfView, defaultFov, r);
}

void FieldOfViewSetter::OnEnable() {
    m_beforeCulling = engine::RenderPipeline::beforeCameraCulling().SubscribeScoped([this](engine::Camera* camera) {
        // The camera is looked up on each event, so a later change of cam takes effect without
        // subscribing again.
        engine::Camera* own = cam ? cam.Get() : gameObject()->GetComponent<engine::Camera>();
        if (camera == own) Apply();
    });
}

void FieldOfViewSetter::OnDisable() { m_beforeCulling.Reset(); }

void FieldOfViewSetter::Start() {
    fieldOfViewOnStart = desiredXFieldOfView;
    Apply();
}

void FieldOfViewSetter::Update() { Apply(); }

void FieldOfViewSetter::DescribeFields(engine::FieldList<FieldOfViewSetter>& f) {
    f.Add("desiredXFieldOfView", &FieldOfViewSetter::desiredXFieldOfView);
    f.Add("defaultFov", &FieldOfViewSetter::defaultFov);
    f.Add("cam", &FieldOfViewSetter::cam);
}

} // namespace vurn
