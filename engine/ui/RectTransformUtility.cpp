// RectTransformUtility: screen points, rays and interface rectangles.
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/math/Plane.h"
#include "engine/render/Camera.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"

namespace engine {

Ray RectTransformUtility::ScreenPointToRay(const Camera* cam, Vector2 screenPoint) {
    if (cam) return cam->ScreenPointToRay(Vector3(screenPoint.x, screenPoint.y, 0.0f));
    // An overlay: straight into the screen from in front of everything.
    Ray ray;
    ray.origin = Vector3(screenPoint.x, screenPoint.y, -100.0f);
    ray.direction = Vector3(0.0f, 0.0f, 1.0f);
    return ray;
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* cam, Vector3 worldPoint) {
    // In an overlay a world unit is a pixel, so dropping z is the whole conversion.
    if (!cam) return Vector2(worldPoint.x, worldPoint.y);
    Vector3 p = cam->WorldToScreenPoint(worldPoint);
    return Vector2(p.x, p.y);
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              const Camera* cam, Vector3& worldPoint) {
    // Cleared before any return, so a failed call leaves zero and not the caller's old value.
    worldPoint = Vector3();
    if (!rect) return false;
    const Ray ray = ScreenPointToRay(cam, screenPoint);
    // The normal is the rectangle's own backward axis, turned with it, so tilted rectangles are
    // met where they really lie.
    const Plane plane(rect->rotation() * Vector3(0.0f, 0.0f, -1.0f), rect->position());
    float enter = 0.0f;
    // A ray that starts in front of the plane meets it too (overlays start at z = -100).
    if (!plane.Raycast(ray, enter) && !(enter < 0.0f && !cam)) return false;
    // A nearly parallel ray can give an infinite or undefined distance, which would spoil the
    // point.
    if (!std::isfinite(enter)) return false;
    worldPoint = ray.origin + ray.direction * enter;
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              const Camera* cam, Vector2& localPoint) {
    localPoint = Vector2();
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, cam, world)) return false;
    Vector3 local = rect->InverseTransformPoint(world);
    localPoint = Vector2(local.x, local.y);
    return true;
}

// Tests in local space, so rotation and scale are already undone, and the edges count as inside.
// With xMin at -50 and padding.x of 10, x must be at least -40.
bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint,
                                                        const Camera* cam, Vector4 padding) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, cam, local)) return false;
    const Rect r = rect->rect();
    return local.x >= r.xMin() + padding.x && local.y >= r.yMin() + padding.y && local.x <= r.xMax() - padding.z &&
           local.y <= r.yMax() - padding.w;
}

// Goes from local to world to screen, rounds there, and comes back the same way. World-space
// canvases and those without pixelPerfect return the point as given.
Vector2 RectTransformUtility::PixelAdjustPoint(Vector2 point, const Transform* elementTransform,
                                               const Canvas* canvas) {
    if (!elementTransform || !canvas) return point;
    const Canvas* root = canvas->rootCanvas();
    if (!root->pixelPerfect || root->renderMode() == RenderMode::WorldSpace) return point;
    const Camera* cam = root->renderMode() == RenderMode::ScreenSpaceCamera ? root->worldCamera() : nullptr;
    Vector3 world = elementTransform->TransformPoint(Vector3(point.x, point.y, 0.0f));
    Vector2 screen = WorldToScreenPoint(cam, world);
    screen = Vector2(std::round(screen.x), std::round(screen.y));
    Vector3 snapped = world;
    if (cam) {
        // Keeps the point's distance from the camera, which the way back from the screen needs;
        // rounding then shifts it only across the view.
        const float depth = cam->WorldToScreenPoint(world).z;
        snapped = cam->ScreenToWorldPoint(Vector3(screen.x, screen.y, depth));
    } else {
        snapped = Vector3(screen.x, screen.y, world.z);
    }
    Vector3 local = elementTransform->InverseTransformPoint(snapped);
    return Vector2(local.x, local.y);
}

// Each corner is rounded on its own, so the size may change: overlay edges at 10.4 and 20.6 become
// 10 and 21, a width of 11 where it was 10.2.
Rect RectTransformUtility::PixelAdjustRect(const RectTransform* rect, const Canvas* canvas) {
    if (!rect) return Rect();
    const Rect r = rect->rect();
    if (!canvas) return r;
    const Vector2 min = PixelAdjustPoint(r.min(), rect, canvas);
    const Vector2 max = PixelAdjustPoint(r.max(), rect, canvas);
    return Rect(min.x, min.y, max.x - min.x, max.y - min.y);
}

} // namespace engine
