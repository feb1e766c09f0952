#pragma once
// A control that is on or off. Its graphic shows while it is on; in a toggle
// group, turning one on turns the others off.
#include "engine/scene/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    enum class ToggleTransition { None = 0, Fade = 1 };

    bool isOn() const { return m_isOn; }
    // Raises onValueChanged when the value changes.
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }
    Event<bool> onValueChanged;

    ToggleTransition toggleTransition = ToggleTransition::Fade;
    // Shown (alpha 1) while on, hidden (alpha 0) while off.
    Graphic* graphic() const { return m_graphic.Get(); }
    void SetGraphic(Graphic* value);

    ToggleGroup* group() const { return m_group.Get(); }
    void SetGroup(ToggleGroup* value);

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;

    static void DescribeFields(FieldList<Toggle>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void InternalToggle();
    void PlayEffect(bool instant);
    // Leaves the old group, joins the new one (when active), and tells it when on.
    void SetToggleGroup(ToggleGroup* newGroup, bool setMemberValue);

    bool m_isOn = false;
    Handle<Graphic> m_graphic;
    Handle<ToggleGroup> m_group;
};

namespace detail {
inline const RegisterType<Toggle, Selectable> toggleRegistration{"engine::Toggle"};
} // namespace detail

} // namespace engine
