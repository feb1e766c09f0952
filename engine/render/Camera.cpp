// Camera: its pixel rectangle, matrices and conversions between screen, viewport and world.
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/content/Json.h"
#include "engine/application/Screen.h"
#include "engine/content/Json.h"
#include "engine/render/Material.h"
#include "engine/render/RenderPipeline.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

// Kept as handles, since a camera can be destroyed while still listed; GetAllCameras and OnDisable
// drop the missing ones. Entries stand in the order the cameras were enabled, which decides ties
// between equal depths.
std::vector<Handle<Camera>>& EnabledCameras() {
    static std::vector<Handle<Camera>> cameras;
    return cameras;
}

} // namespace

// Goes through targetTexture(), so an overlay drawn in a stack measures its base's target and not
// its own.
int Camera::pixelWidth() const {
    if (RenderTexture* t = targetTexture()) return t->width();
    return Screen::width();
}

int Camera::pixelHeight() const {
    if (RenderTexture* t = targetTexture()) return t->height();
    return Screen::height();
}

// Scales the normalised rect by the target's size: rect (0.5, 0, 0.5, 1) on an 800 by 600 target
// gives (400, 0, 400, 600).
Rect Camera::pixelRect() const {
    const float w = static_cast<float>(pixelWidth()), h = static_cast<float>(pixelHeight());
    return Rect(rect.x * w, rect.y * h, rect.width * w, rect.height * h);
}

// A value above zero set by SetAspect wins; zero means none is set. An empty rectangle gives 1,
// which keeps the projection free of a division by zero.
float Camera::aspect() const {
    if (m_aspect > 0.0f) return m_aspect;
    const Rect r = pixelRect();
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

// The scale is fixed at one, so a scaled camera object does not stretch the view. The flip of z
// comes after the inverse: for an unrotated camera at the origin, the world point (0, 0, 5)
// becomes (0, 0, -5) in view space.
Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    const Matrix4x4 cameraToWorld =
        t ? Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one) : Matrix4x4::identity;
    return Matrix4x4::Scale(Vector3(1.0f, 1.0f, -1.0f)) * cameraToWorld.inverse();
}

// A custom matrix is returned as it stands, so the clip planes, field of view and aspect then have
// no effect here. The orthographic width follows from the height: size 5 at aspect 2 spans -10 to
// 10 across and -5 to 5 up.
Matrix4x4 Camera::projectionMatrix() const {
    if (m_customProjection) return m_projection;
    if (orthographic) {
        const float halfW = orthographicSize * aspect();
        return Matrix4x4::Ortho(-halfW, halfW, -orthographicSize, orthographicSize, nearClipPlane, farClipPlane);
    }
    return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

// Maps 0..1 to -1..1 (0.25 becomes -0.5), then takes that point back to world space at the near
// (-1) and far (1) ends of clip depth. Going through the inverse serves perspective, orthographic
// and custom projections alike. The z passed in is not read.
Ray Camera::ViewportPointToRay(Vector3 viewport) const {
    const Matrix4x4 inverse = (projectionMatrix() * worldToCameraMatrix()).inverse();
    const float x = viewport.x * 2.0f - 1.0f, y = viewport.y * 2.0f - 1.0f;
    const Vector3 nearPoint = inverse.MultiplyPoint(Vector3(x, y, -1.0f));
    const Vector3 farPoint = inverse.MultiplyPoint(Vector3(x, y, 1.0f));
    return Ray(nearPoint, farPoint - nearPoint);
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    const Rect r = pixelRect();
    return ViewportPointToRay(Vector3((screen.x - r.x) / r.width, (screen.y - r.y) / r.height, 0.0f));
}

// Projects by hand to keep the view-space z, which is negated to give a distance that is positive
// in front of the camera. A point on the view axis comes out at (0.5, 0.5) under a centred
// projection.
Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector4 view = worldToCameraMatrix() * Vector4(world.x, world.y, world.z, 1.0f);
    const Vector4 clip = projectionMatrix() * view;
    // Under perspective w is zero in the camera's own plane; dividing by 1 there keeps the result
    // finite.
    const float w = clip.w != 0.0f ? clip.w : 1.0f;
    return Vector3((clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, -view.z);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 v = WorldToViewportPoint(world);
    const Rect r = pixelRect();
    return Vector3(r.x + v.x * r.width, r.y + v.y * r.height, v.z);
}

// Reverses WorldToScreenPoint: x and y return to -1..1 within the pixel rectangle, and the
// distance in z becomes a clip depth before the whole is unprojected.
Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Rect r = pixelRect();
    const float x = (screen.x - r.x) / r.width * 2.0f - 1.0f, y = (screen.y - r.y) / r.height * 2.0f - 1.0f;
    // The view-space point at depth z whose projection is (x, y).
    const Matrix4x4 projection = projectionMatrix();
    // The depth is found on the view axis, as the built-in projections give every point at one
    // distance the same clip depth, whatever its x and y.
    const Vector4 clipAtDepth = projection * Vector4(0.0f, 0.0f, -screen.z, 1.0f);
    const float ndcZ = clipAtDepth.w != 0.0f ? clipAtDepth.z / clipAtDepth.w : clipAtDepth.z;
    const Matrix4x4 inverse = (projection * worldToCameraMatrix()).inverse();
    return inverse.MultiplyPoint(Vector3(x, y, ndcZ));
}

// The target, skybox, stack, aspect override and custom projection are not listed here, though
// CopyFrom copies them. A new setting has to be added in both places to be carried by both.
void Camera::DescribeFields(FieldList<Camera>& f) {
    f.Add("orthographic", &Camera::orthographic);
    f.Add("orthographicSize", &Camera::orthographicSize);
    f.Add("fieldOfView", &Camera::fieldOfView);
    f.Add("nearClipPlane", &Camera::nearClipPlane);
    f.Add("farClipPlane", &Camera::farClipPlane);
    f.Add("depth", &Camera::depth);
    f.Add("cullingMask", &Camera::cullingMask);
    f.Add("clearFlags", &Camera::clearFlags);
    f.Add("backgroundColor", &Camera::backgroundColor);
    f.Add("rect", &Camera::rect);
    f.Add("allowHDR", &Camera::allowHDR);
    f.Add("allowMSAA", &Camera::allowMSAA);
    f.Add("renderType", &Camera::renderType);
    f.Add("clearDepth", &Camera::clearDepth);
}

void Camera::Render() { RenderPipeline::RenderCamera(*this); }

Material* Camera::skybox() const { return m_skybox.Get(); }
void Camera::SetSkybox(Material* material) { m_skybox = material; }

// m_stackBase stays out of the copy because it describes a drawing in progress, not a setting. The
// target and skybox are copied as handles, so both cameras then refer to the same objects.
void Camera::CopyFrom(const Camera& other) {
    if (&other == this) return;
    orthographic = other.orthographic;
    orthographicSize = other.orthographicSize;
    fieldOfView = other.fieldOfView;
    nearClipPlane = other.nearClipPlane;
    farClipPlane = other.farClipPlane;
    depth = other.depth;
    cullingMask = other.cullingMask;
    clearFlags = other.clearFlags;
    backgroundColor = other.backgroundColor;
    rect = other.rect;
    allowHDR = other.allowHDR;
    allowMSAA = other.allowMSAA;
    renderType = other.renderType;
    clearDepth = other.clearDepth;
    cameraStack = other.cameraStack;
    m_target = other.m_target;
    m_skybox = other.m_skybox;
    m_aspect = other.m_aspect;
    m_projection = other.m_projection;
    m_customProjection = other.m_customProjection;
    Transform* mine = transform();
    const Transform* theirs = other.transform();
    if (mine && theirs) {
        mine->SetPosition(theirs->position());
        mine->SetRotation(theirs->rotation());
    }
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    GetAllCameras(out);
    return out;
}

// Missing handles are erased first, because the loop dereferences each one without a check.
// Clearing `out` keeps its capacity, so a reused vector need not allocate again.
void Camera::GetAllCameras(std::vector<Camera*>& out) {
    out.clear();
    std::erase_if(EnabledCameras(), [](const Handle<Camera>& h) { return h.IsMissing(); });
    for (const Handle<Camera>& h : EnabledCameras()) {
        if (!h->isActiveAndEnabled()) continue;
        // A stable insertion by depth (a handful of cameras; stable_sort would take a buffer from the heap).
        Camera* camera = h.Get();
        // upper_bound lands after equal depths, so ties keep the order of enabling: cameras A, B
        // and C with depths 1, 0 and 1 come out as B, A, C.
        auto at = std::upper_bound(out.begin(), out.end(), camera,
                                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
        out.insert(at, camera);
    }
}

void Camera::OnEnable() { EnabledCameras().emplace_back(this); }

void Camera::OnDisable() {
    std::erase_if(EnabledCameras(), [this](const Handle<Camera>& h) { return h.Get() == this || h.IsMissing(); });
}

// Only the pointer is stored, and the stage with it, so one buffer can be added at several stages
// and removed from each separately.
void Camera::AddCommandBuffer(CameraEvent when, CommandBuffer& buffer) {
    m_commandBuffers.push_back(AddedBuffer{when, &buffer});
}

void Camera::RemoveCommandBuffer(CameraEvent when, CommandBuffer& buffer) {
    std::erase_if(m_commandBuffers, [&](const AddedBuffer& a) { return a.when == when && a.buffer == &buffer; });
}

void Camera::RemoveCommandBuffers(CameraEvent when) {
    std::erase_if(m_commandBuffers, [&](const AddedBuffer& a) { return a.when == when; });
}

// The list is a copy, so adding or removing buffers while walking it does not disturb the walk;
// the buffers themselves are not copied.
std::vector<CommandBuffer*> Camera::GetCommandBuffers(CameraEvent when) const {
    std::vector<CommandBuffer*> out;
    for (const AddedBuffer& a : m_commandBuffers)
        if (a.when == when) out.push_back(a.buffer);
    return out;
}

} // namespace engine
