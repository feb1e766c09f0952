#pragma once
// A camera: where the scene is seen from, how it is projected and into which
// target it is drawn. Enabled cameras are rendered by the pipeline each frame
// in order of depth; a disabled one renders only when asked (Render).

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Component.h"

namespace engine {

enum class CameraClearFlags { SolidColor, Depth, Nothing };

class Camera : public Behaviour {
public:
    bool orthographic = false;
    // Half the view's height in world units.
    float orthographicSize = 5.0f;
    // Vertical, in degrees.
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;
    // One bit per layer the camera draws.
    int cullingMask = -1;
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 0.0f};
    // Normalised part of the target drawn to.
    Rect rect{0.0f, 0.0f, 1.0f, 1.0f};

    RenderTexture* targetTexture() const { return m_target.Get(); }
    void SetTargetTexture(RenderTexture* target) { m_target = target; }

    // The target's size (the screen's without a target).
    int pixelWidth() const;
    int pixelHeight() const;
    Rect pixelRect() const;
    // Width over height of the pixel rectangle unless set.
    float aspect() const;
    void SetAspect(float value) { m_aspect = value; }
    void ResetAspect() { m_aspect = 0.0f; }

    // World to view space; view space looks down -z, as the projections expect.
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;
    void SetProjectionMatrix(const Matrix4x4& m) { m_projection = m; m_customProjection = true; }
    void ResetProjectionMatrix() { m_customProjection = false; }

    // Screen pixels (origin bottom left) to a ray from the near plane.
    Ray ScreenPointToRay(Vector3 screenPoint) const;
    Ray ViewportPointToRay(Vector3 viewportPoint) const;
    // x, y in screen pixels, z the distance in front of the camera.
    Vector3 WorldToScreenPoint(Vector3 worldPoint) const;
    Vector3 WorldToViewportPoint(Vector3 worldPoint) const;
    // z is the distance in front of the camera.
    Vector3 ScreenToWorldPoint(Vector3 screenPoint) const;

    // Draws this camera now, enabled or not.
    void Render();

    // The enabled cameras of active objects, in order of depth.
    static std::vector<Camera*> allCameras();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Handle<RenderTexture> m_target;
    float m_aspect = 0.0f;
    Matrix4x4 m_projection;
    bool m_customProjection = false;
};

} // namespace engine
