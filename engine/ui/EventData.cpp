// Event data: the selection through the event system, and the cameras of a pointer's rays.
#include "engine/ui/EventData.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"

namespace engine {

// Answers questions about an event from the event system or raycaster its data points at; nothing
// is cached, and a null pointer there gives null.
BaseInputModule* BaseEventData::currentInputModule() const {
    return m_eventSystem ? m_eventSystem->currentInputModule() : nullptr;
}

GameObject* BaseEventData::selectedObject() const {
    return m_eventSystem ? m_eventSystem->currentSelectedGameObject() : nullptr;
}

void BaseEventData::SetSelectedObject(GameObject* go) {
    // Passing this event along makes the select and deselect handlers receive it instead of a
    // fresh one.
    if (m_eventSystem) m_eventSystem->SetSelectedGameObject(go, this);
}

void PointerEventData::SetPointerPress(GameObject* go) {
    // Setting the same object again must not touch the last press: after A, B, B it is still A.
    if (m_pointerPress.Get() == go) return;
    m_lastPress = m_pointerPress;
    m_pointerPress = go;
}

Camera* PointerEventData::enterEventCamera() const {
    return pointerCurrentRaycast.module ? pointerCurrentRaycast.module->eventCamera() : nullptr;
}

Camera* PointerEventData::pressEventCamera() const {
    return pointerPressRaycast.module ? pointerPressRaycast.module->eventCamera() : nullptr;
}

} // namespace engine
