#pragma once
// Conversions between screen points and interface rectangles. A null camera
// means a screen-space overlay: world units are screen pixels.
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

class Camera;
class Canvas;
class RectTransform;
class Transform;

class RectTransformUtility {
public:
    static Ray ScreenPointToRay(const Camera* cam, Vector2 screenPoint);
    // Screen pixels (origin bottom left) of a world point.
    static Vector2 WorldToScreenPoint(const Camera* cam, Vector3 worldPoint);
    // Where the ray through the screen point meets the rectangle's plane;
    // false when it runs parallel to it or meets it behind the camera.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint, const Camera* cam,
                                                   Vector3& worldPoint);
    // The same point in the rectangle's local space (its pivot the origin).
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint, const Camera* cam,
                                                   Vector2& localPoint);
    // Whether the point lies in the rectangle grown by -padding (left, bottom, right, top).
    static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint, const Camera* cam,
                                             Vector4 padding = Vector4());

    // A point of the element's local space moved so it lands on a whole
    // screen pixel, for a pixel-perfect screen-space canvas.
    static Vector2 PixelAdjustPoint(Vector2 point, const Transform* elementTransform, const Canvas* canvas);
    // The rectangle with its corners so adjusted.
    static Rect PixelAdjustRect(const RectTransform* rect, const Canvas* canvas);
};

} // namespace engine
