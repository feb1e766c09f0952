// DragResponsiveRectTransform: drag reports in fractions of the rectangle, with the keyboard block around each drag.
#include "editor/DragResponsiveRectTransform.h"

#include "editor/PointerResponsiveRectTransform.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/EventData.h"
#include "input/KeyboardInputService.h"

namespace vurn {

engine::RectTransform* DragResponsiveRectTransform::rectangle() {
    if (!m_rectangle.Get()) m_rectangle = GetComponent<engine::RectTransform>();
    return m_rectangle.Get();
}

void DragResponsiveRectTransform::OnInitializePotentialDrag(engine::PointerEventData& eventData) {
    // Even the smallest drag moves what the area controls.
    eventData.useDragThreshold = false;
}

void DragResponsiveRectTransform::OnBeginDrag(engine::PointerEventData&) {
    ++KeyboardInputService::SourcesPreventingKeyboardInput;
    ++m_dragCount;
    OnStartDrag.Raise();
}

void DragResponsiveRectTransform::OnDrag(engine::PointerEventData& eventData) {
    if (!OnMoveDrag.HasSubscribers()) return;
    const engine::Rect screen = responsive_rect::ScreenRect(rectangle());
    OnMoveDrag.Raise(responsive_rect::RelativeDelta(screen, eventData.delta),
                     responsive_rect::RelativePosition(screen, eventData.position));
}

void DragResponsiveRectTransform::OnEndDrag(engine::PointerEventData&) { StopDrag(); }

void DragResponsiveRectTransform::StopDrag() {
    if (m_dragCount <= 0) return;
    OnStopDrag.Raise();
    --m_dragCount;
    if (KeyboardInputService::SourcesPreventingKeyboardInput > 0) --KeyboardInputService::SourcesPreventingKeyboardInput;
}

// The end of a drag is not sent to an area that is gone; its blocks must not outlive it.
void DragResponsiveRectTransform::OnDisable() {
    while (m_dragCount > 0) StopDrag();
}

void DragResponsiveRectTransform::OnDestroy() { OnDisable(); }

} // namespace vurn
