// QZDropdown: one open dropdown list at a time, scrolled to what matters.
#include "ui/widgets/QZDropdown.h"

#include "engine/ProcessInstance.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/ScrollRect.h"
#include "input/InputMapping.h"
#include "ui/menus/MenuInputSeams.h"
#include "ui/widgets/QZSelectable.h"

namespace vurn {

engine::Handle<QZDropdown> QZDropdown::lastExpandedDropdown;

namespace {

// Clears the shared record whichever dropdown it names, since it is static and the new value is
// not looked at.
void ForgetExpanded(int) { QZDropdown::lastExpandedDropdown = nullptr; }

// A divisor of none or fewer rows counts as 1, so the position stays finite.
float AtLeastOne(int divisor) { return divisor > 0 ? static_cast<float>(divisor) : 1.0f; }

} // namespace

void QZDropdown::Awake() {
    dropdown = GetComponent<engine::Dropdown>();
    if (engine::Dropdown* d = dropdown.Get()) m_valueChanged = d->onValueChanged.SubscribeScoped(&ForgetExpanded);
}

engine::ScrollRect* QZDropdown::ScrollView() const { return GetComponentInChildren<engine::ScrollRect>(); }

// Acts on the change from closed to open, not on every open frame. wasExpanded is written last, so
// until the next Update the click handlers can compare the present state with the one seen here.
void QZDropdown::Update() {
    const engine::Dropdown* d = dropdown.Get();
    const bool expanded = d && d->IsExpanded();
    if (!wasExpanded && expanded) ScrollOnSelection();
    wasExpanded = expanded;
}

void QZDropdown::ScrollOnSelection() {
    // Drops the callbacks made for the previous opening; without this they would pile up with each
    // one.
    m_scrollOnSelect.clear();
    std::vector<QZSelectable*> widgets;
    GetComponentsInChildren(widgets);
    const int n = static_cast<int>(widgets.size());
    m_scrollOnSelect.reserve(widgets.size());
    const engine::Handle<QZDropdown> self(this);
    for (int i = 0; i < n; ++i) {
        // With six widgets the divisor is 4, so widgets 1 to 5 get 1, 0.75, 0.5, 0.25 and 0. Index
        // 1 is the one that maps to 1.
        const float position = 1.0f - static_cast<float>(i - 1) / AtLeastOne(n - 2);
        // Captures a handle and not the bare pointer, so a callback that outlives the dropdown
        // finds null and stops. The mouse test keeps the list from jumping under the pointer.
        m_scrollOnSelect.push_back(widgets[static_cast<std::size_t>(i)]->onSelect.SubscribeScoped([self, position] {
            const QZDropdown* owner = self.Get();
            if (!owner) return;
            if (InputMapping::LastControllerType() == GameControllerType::Mouse)
                return;
            if (engine::ScrollRect* scroll = owner->ScrollView()) scroll->SetVerticalNormalizedPosition(position);
        }));
    }
}

void QZDropdown::ClosePrevious() {
    engine::Dropdown* own = dropdown.Get();
    const bool expanded = own && own->IsExpanded();
    bool closedOwn = false;
    if (QZDropdown* last = lastExpandedDropdown.Get(); last && last->dropdown && last->dropdown->IsExpanded()) {
        // A list of this dropdown that was already open last frame is closed by the click; another
        // dropdown's list is hidden in either case.
        if (wasExpanded || last != this) last->dropdown->Hide();
        closedOwn = last == this;
        lastExpandedDropdown = nullptr;
    }
    const bool openedNow = !wasExpanded && expanded;
    // Opened now implies that own is set. Value 3 of 12 options scrolls to 1 - 3/12 = 0.75.
    if (openedNow)
        if (engine::ScrollRect* scroll = ScrollView())
            scroll->SetVerticalNormalizedPosition(
                1.0f - static_cast<float>(own->value()) / AtLeastOne(static_cast<int>(own->options().size())));
    // The state is read again because the list may just have been hidden. closedOwn keeps this
    // dropdown from being recorded straight after its own record was dropped.
    if (own && own->IsExpanded() && !closedOwn) lastExpandedDropdown = this;
}

void QZDropdown::OnPointerClick(engine::PointerEventData&) { ClosePrevious(); }

void QZDropdown::OnSubmit(engine::BaseEventData&) { ClosePrevious(); }

void QZDropdown::OnSelect(engine::BaseEventData&) {}

} // namespace vurn
