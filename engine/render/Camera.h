#pragma once
// A camera: where the scene is seen from, how it is projected and into which
// target it is drawn. Enabled base cameras are rendered by the pipeline each
// frame in order of depth, each followed by the overlay cameras of its stack
// (drawn into the base's target without clearing its colour); a disabled
// camera renders only when asked (Render).

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/render/RenderTexture.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace engine {

#include "engine/EnumNames.h"

// Skybox clears to the background colour and draws the sky (the camera's
// skybox material, else the global one) before the scene.
enum class CameraClearFlags { SolidColor, Depth, Nothing, Skybox };

template <>
struct EnumNames<CameraClearFlags> {
    static constexpr EnumEntry<CameraClearFlags> table[] = {{CameraClearFlags::SolidColor, "SolidColor"},
                                                            {CameraClearFlags::Depth, "Depth"},
                                                            {CameraClearFlags::Nothing, "Nothing"},
                                                            {CameraClearFlags::Skybox, "Skybox"}};
};

enum class CameraRenderType { Base, Overlay };

template <>
struct EnumNames<CameraRenderType> {
    static constexpr EnumEntry<CameraRenderType> table[] = {{CameraRenderType::Base, "Base"},
                                                            {CameraRenderType::Overlay, "Overlay"}};
};

// The stage of a camera's drawing at which a command buffer added to it runs:
// before the scene's renderers, right after them, or after everything
// (canvases and the last passes included).
enum class CameraEvent : std::int32_t { BeforeForwardOpaque, AfterForwardOpaque, AfterEverything };

template <>
struct EnumNames<CameraEvent> {
    static constexpr EnumEntry<CameraEvent> table[] = {{CameraEvent::BeforeForwardOpaque, "BeforeForwardOpaque"},
                                                       {CameraEvent::AfterForwardOpaque, "AfterForwardOpaque"},
                                                       {CameraEvent::AfterEverything, "AfterEverything"}};
};

class CommandBuffer;
class Material;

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
    // Read by passes that choose targets: an HDR (half float) or multisampled one when allowed.
    bool allowHDR = true;
    bool allowMSAA = true;

    // An overlay camera draws only in a base camera's stack (or when asked),
    // into the base's target; it clears depth (when asked) but never colour.
    CameraRenderType renderType = CameraRenderType::Base;
    bool clearDepth = true;
    // The overlays drawn after this base camera, in order.
    std::vector<Handle<Camera>> cameraStack;

    // The sky drawn by a Skybox clear; null uses the global one (RenderSettings).
    Material* skybox() const;
    void SetSkybox(Material* material);

    // Every setting of another camera (and its transform's place and turn);
    // the stack and the skybox come too, its command buffers do not.
    void CopyFrom(const Camera& other);

    // The settings a template carries (copies of a template keep them).
    static void DescribeFields(FieldList<Camera>& f);

    // The camera's own target; an overlay being drawn in a stack draws into its base's.
    RenderTexture* targetTexture() const { return m_stackBase ? m_stackBase->targetTexture() : m_target.Get(); }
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

    // The buffer's commands run at that stage of every drawing of this camera
    // until removed, as they stand then; the caller keeps it alive until it
    // removes it. A buffer added twice runs twice.
    void AddCommandBuffer(CameraEvent when, CommandBuffer& buffer);
    // Removes every addition of the buffer at that stage.
    void RemoveCommandBuffer(CameraEvent when, CommandBuffer& buffer);
    void RemoveCommandBuffers(CameraEvent when);
    void RemoveAllCommandBuffers() { m_commandBuffers.clear(); }
    // In the order added.
    std::vector<CommandBuffer*> GetCommandBuffers(CameraEvent when) const;
    int commandBufferCount() const { return static_cast<int>(m_commandBuffers.size()); }

    // The enabled cameras of active objects, in order of depth.
    static std::vector<Camera*> allCameras();
    // The same into `out`, whose room a caller keeps between frames.
    static void GetAllCameras(std::vector<Camera*>& out);

    // Renders the stack's base first, then each overlay.
    friend class RenderPipeline;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Handle<RenderTexture> m_target;
    Handle<Material> m_skybox;
    // The base camera while this overlay is drawn in its stack.
    Camera* m_stackBase = nullptr;
    float m_aspect = 0.0f;
    Matrix4x4 m_projection;
    bool m_customProjection = false;
    struct AddedBuffer {
        CameraEvent when;
        CommandBuffer* buffer;
    };
    std::vector<AddedBuffer> m_commandBuffers;
};

inline const RegisterType<Camera, Behaviour> cameraRegistration{"engine::Camera"};

} // namespace engine
