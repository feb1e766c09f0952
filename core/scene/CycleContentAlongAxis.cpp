// CycleContentAlongAxis: the out-and-back cycle of a content rectangle.
#include "core/scene/CycleContentAlongAxis.h"
#include "engine/content/JsonTraits.h"

#include <algorithm>

#include "core/math/MathUtils.h"
#include "core/time/Time.h"
#include "engine/math/Rect.h"

namespace vurn {

float CycleContentAlongAxis::SizeOf(const engine::RectTransform* rect) const {
    if (!rect) return -1.0f;
    const engine::Rect local = rect->rect();
    return axis == engine::RectTransform::Axis::Horizontal ? local.width : local.height;
}

engine::Vector3 CycleContentAlongAxis::CurrentState() const {
    const float cycle = waitTime + 2.0f * lerpTime + waitAtEndTime;
    const float t = MathUtils::Repeat(Time::unscaledTime(), cycle);
    const float out = MathUtils::LinearMap(t, waitTime, waitTime + lerpTime);
    float progress = MathUtils::LinearMap(t, waitTime + lerpTime + waitAtEndTime, cycle, out, 0.0f);
    const float c = SizeOf(content.Get());
    const float v = SizeOf(viewport.Get());
    if (c < v) progress = centerIfContentFits ? 0.5f : 0.0f;
    return {c, v, progress};
}

void CycleContentAlongAxis::UpdatePosition() {
    const engine::Vector3 now = CurrentState();
    const engine::Vector3& last = state.createdForSizeState;
    if (now.x == last.x && now.y == last.y && now.z == last.z) return;
    state.createdForSizeState = now;
    engine::RectTransform* moved = content.Get();
    if (!moved) return;
    const float offset = (now.y - now.x) * std::clamp(now.z, 0.0f, 1.0f);
    moved->SetAnchoredPosition(axis == engine::RectTransform::Axis::Horizontal ? engine::Vector2(offset, 0.0f)
                                                                                : engine::Vector2(0.0f, offset));
}

void CycleContentAlongAxis::Rebuild(engine::CanvasUpdate executing) {
    if (executing == engine::CanvasUpdate::PostLayout) UpdatePosition();
}

void CycleContentAlongAxis::DescribeFields(engine::FieldList<CycleContentAlongAxis>& f) {
    f.Add("viewport", &CycleContentAlongAxis::viewport);
    f.Add("content", &CycleContentAlongAxis::content);
    f.Add("axis", &CycleContentAlongAxis::axis);
    f.Add("waitTime", &CycleContentAlongAxis::waitTime);
    f.Add("lerpTime", &CycleContentAlongAxis::lerpTime);
    f.Add("waitAtEndTime", &CycleContentAlongAxis::waitAtEndTime);
    f.Add("centerIfContentFits", &CycleContentAlongAxis::centerIfContentFits);
    f.Add("state", &CycleContentAlongAxis::state);
}

} // namespace vurn
