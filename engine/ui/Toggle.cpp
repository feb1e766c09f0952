// Toggle: its value, its graphic's fade, and its place in a group.
#include "engine/ui/Toggle.h"

#include "engine/content/Json.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

namespace {
constexpr float kFadeSeconds = 0.1f;
}

void Toggle::DescribeFields(FieldList<Toggle>& f) {
    f.Base<Selectable>();
    f.Add("isOn", &Toggle::m_isOn);
    f.Add("toggleTransition", &Toggle::toggleTransition);
    f.Add("graphic", &Toggle::m_graphic);
    f.Add("group", &Toggle::m_group);
}

void Toggle::SetGraphic(Graphic* value) {
    m_graphic = value;
    PlayEffect(true);
}

void Toggle::SetGroup(ToggleGroup* value) {
    SetToggleGroup(value, true);
    PlayEffect(true);
}

void Toggle::SetToggleGroup(ToggleGroup* newGroup, bool setMemberValue) {
    if (ToggleGroup* old = m_group.Get()) old->UnregisterToggle(this);
    if (setMemberValue) m_group = newGroup;
    if (newGroup && IsActive()) {
        newGroup->RegisterToggle(this);
        if (m_isOn) newGroup->NotifyToggleOn(this);
    }
}

void Toggle::Set(bool value, bool notify) {
    if (value == m_isOn) return;
    m_isOn = value;
    ToggleGroup* g = m_group.Get();
    if (g && g->IsActive() && IsActive()) {
        // The last one on stays on unless the group lets it go.
        if (!m_isOn && !g->AnyTogglesOn() && !g->allowSwitchOff()) {
            m_isOn = true;
            return;
        }
        if (m_isOn) g->NotifyToggleOn(this, notify);
    }
    PlayEffect(toggleTransition == ToggleTransition::None);
    if (notify) onValueChanged.Raise(m_isOn);
}

void Toggle::PlayEffect(bool instant) {
    if (Graphic* g = m_graphic.Get()) g->CrossFadeAlpha(m_isOn ? 1.0f : 0.0f, instant ? 0.0f : kFadeSeconds, true);
}

void Toggle::InternalToggle() {
    if (!IsActive() || !IsInteractable()) return;
    SetIsOn(!m_isOn);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    InternalToggle();
}

void Toggle::OnSubmit(BaseEventData&) { InternalToggle(); }

void Toggle::OnEnable() {
    Selectable::OnEnable();
    SetToggleGroup(m_group.Get(), false);
    PlayEffect(true);
}

void Toggle::OnDisable() {
    SetToggleGroup(nullptr, false);
    Selectable::OnDisable();
}

} // namespace engine
