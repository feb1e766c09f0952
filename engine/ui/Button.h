#pragma once
// A control that raises its click event when clicked or submitted.
#include "engine/scene/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    Event<> onClick;
    // Raises the click event of an active, enabled and interactable button.
    void Press();

    // The left button clicks it.
    void OnPointerClick(PointerEventData& eventData) override;
    // Clicks it and shows the pressed state for one fade.
    void OnSubmit(BaseEventData& eventData) override;

    static void DescribeFields(FieldList<Button>& f) { f.Base<Selectable>(); }

private:
    Routine FinishSubmit();
};

namespace detail {
inline const RegisterType<Button, Selectable> buttonRegistration{"engine::Button"};
} // namespace detail

} // namespace engine
