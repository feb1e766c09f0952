#pragma once
// Beside a toolkit dropdown: only one dropdown list is open at a time, and an
// open list scrolls to the current option, or, for a controller, to the row
// being selected.

#include <vector>

#include "engine/Object.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {
class Dropdown;
class ScrollRect;
}

namespace vurn {

class QZDropdown : public engine::MonoBehaviour,
                   public engine::IPointerClickHandler,
                   public engine::ISubmitHandler,
                   public engine::ISelectHandler {
public:
    engine::Handle<engine::Dropdown> dropdown;
    // The list was open in the previous frame.
    bool wasExpanded = false;
    // The dropdown whose list is known to be open.
    static engine::Handle<QZDropdown> lastExpandedDropdown;

    // Hides the list known to be open when it is another's (or this one's
    // from an earlier frame), scrolls a list opened this frame to its value,
    // and remembers this dropdown when its list is open.
    void ClosePrevious();

    void OnPointerClick(engine::PointerEventData& eventData) override;
    void OnSubmit(engine::BaseEventData& eventData) override;
    void OnSelect(engine::BaseEventData& eventData) override;

    static void DescribeFields(engine::FieldList<QZDropdown>&) {}

protected:
    void Awake() override;
    void Update() override;

private:
    // The open list's scroll view; null without one.
    engine::ScrollRect* ScrollView() const;
    // Each widget of the open list scrolls it to its row when selected; one
    // callback per widget however often the list opens.
    void ScrollOnSelection();

    engine::EventSubscription m_valueChanged;
    std::vector<engine::EventSubscription> m_scrollOnSelect;
};

namespace detail {
inline const engine::RegisterType<QZDropdown, engine::MonoBehaviour> qzDropdownRegistration{"vurn::QZDropdown"};
} // namespace detail

} // namespace vurn
