// Button: clicks from the pointer and from submit.
#include "engine/ui/Button.h"

#include "engine/scene/Routine.h"
#include "engine/ui/EventData.h"

namespace engine {

void Button::Press() {
    if (!IsActive() || !IsInteractable()) return;
    onClick.Raise();
}

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    Press();
}

void Button::OnSubmit(BaseEventData&) {
    Press();
    // A click handler may have disabled it.
    if (!IsActive() || !IsInteractable()) return;
    DoStateTransition(SelectionState::Pressed, false);
    StopAllCoroutines();
    StartCoroutine(FinishSubmit());
}

Routine Button::FinishSubmit() {
    const float fade = colors().fadeDuration;
    co_await WaitForSecondsRealtime{fade};
    DoStateTransition(currentSelectionState(), false);
}

} // namespace engine
