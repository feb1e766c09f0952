// TouchUtils: touch states, pointer positions and whether a pointer is down.
#include "core/platform/TouchUtils.h"

#include <climits>

#include "engine/input/Input.h"

namespace vurn {
namespace {

// Pointer queries split on the sign of the id: negative ids go straight to the mouse, others
// through one linear scan of the current touches, shared by the position and down queries.
const engine::Touch* FindTouch(int fingerId) {
    for (const engine::Touch& t : engine::Input::touches())
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

} // namespace

bool TouchUtils::IsDownTouch(const engine::Touch& touch) {
    if (touch.fingerId == INT_MIN) return false;
    return touch.phase == engine::TouchPhase::Began || touch.phase == engine::TouchPhase::Moved ||
           touch.phase == engine::TouchPhase::Stationary;
}

engine::Vector2 TouchUtils::GetPointerPosition(int pointerId) {
    if (pointerId < 0) return engine::Input::mousePosition();
    const engine::Touch* t = FindTouch(pointerId);
    return t ? t->position : engine::Vector2();
}

bool TouchUtils::IsPointerDown(int pointerId) {
    if (pointerId < 0) return engine::Input::GetMouseButton(0);
    const engine::Touch* t = FindTouch(pointerId);
    // A finger absent from the current touches counts as up; the null test must come first because
    // IsDownTouch takes a reference.
    return t && IsDownTouch(*t);
}

} // namespace vurn
