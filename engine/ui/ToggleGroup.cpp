// ToggleGroup: keeps at most one member on.
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/content/Json.h"
#include "engine/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Toggle.h"

namespace engine {

void ToggleGroup::DescribeFields(FieldList<ToggleGroup>& f) { f.Add("allowSwitchOff", &ToggleGroup::m_allowSwitchOff); }

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
    if (!toggle || std::none_of(m_toggles.begin(), m_toggles.end(), [toggle](const Handle<Toggle>& h) {
            return h.Get() == toggle;
        })) {
        Log::Error("Toggle " + (toggle ? toggle->name() : std::string("(null)")) + " is not part of ToggleGroup " +
                   name());
        return;
    }
    // Copied: turning one off may change the members.
    const std::vector<Handle<Toggle>> members = m_toggles;
    for (const Handle<Toggle>& h : members) {
        Toggle* other = h.Get();
        if (!other || other == toggle) continue;
        if (sendCallback) other->SetIsOn(false);
        else other->SetIsOnWithoutNotify(false);
    }
}

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    std::erase_if(m_toggles, [](const Handle<Toggle>& h) { return !h; });
    for (const Handle<Toggle>& h : m_toggles)
        if (h.Get() == toggle) return;
    m_toggles.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    std::erase_if(m_toggles, [toggle](const Handle<Toggle>& h) { return !h || h.Get() == toggle; });
}

void ToggleGroup::EnsureValidState() {
    if (!m_allowSwitchOff && !AnyTogglesOn() && !m_toggles.empty()) {
        if (Toggle* first = m_toggles.front().Get()) {
            first->SetIsOn(true);
            NotifyToggleOn(first);
        }
    }
    std::vector<Toggle*> on = ActiveToggles();
    if (on.size() > 1) {
        Toggle* keep = GetFirstActiveToggle();
        for (Toggle* t : on)
            if (t != keep) t->SetIsOn(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(m_toggles.begin(), m_toggles.end(), [](const Handle<Toggle>& h) { return h && h->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (const Handle<Toggle>& h : m_toggles)
        if (Toggle* t = h.Get(); t && t->isOn()) on.push_back(t);
    return on;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    for (const Handle<Toggle>& h : m_toggles)
        if (Toggle* t = h.Get(); t && t->isOn()) return t;
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool allowed = m_allowSwitchOff;
    m_allowSwitchOff = true;
    const std::vector<Handle<Toggle>> members = m_toggles;
    for (const Handle<Toggle>& h : members) {
        Toggle* t = h.Get();
        if (!t) continue;
        if (sendCallback) t->SetIsOn(false);
        else t->SetIsOnWithoutNotify(false);
    }
    m_allowSwitchOff = allowed;
}

} // namespace engine
