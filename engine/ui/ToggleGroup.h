#pragma once
// Toggles of which at most one is on; unless switching off is allowed, one always is.
#include <vector>

#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Toggle;

class ToggleGroup : public UIBehaviour {
public:
    // Whether the toggle that is on may be turned off, leaving none on.
    bool allowSwitchOff() const { return m_allowSwitchOff; }
    void SetAllowSwitchOff(bool value) { m_allowSwitchOff = value; }

    // Turns every other member off; sendCallback raises their value events.
    void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    // Without switch-off: turns the first member on when none is, and all
    // but the first off when several are.
    void EnsureValidState();

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* GetFirstActiveToggle() const;
    void SetAllTogglesOff(bool sendCallback = true);

    static void DescribeFields(FieldList<ToggleGroup>& f);

protected:
    void Start() override { EnsureValidState(); }
    void OnEnable() override { EnsureValidState(); }

private:
    bool m_allowSwitchOff = false;
    std::vector<Handle<Toggle>> m_toggles;
};

namespace detail {
inline const RegisterType<ToggleGroup, MonoBehaviour> toggleGroupRegistration{"engine::ToggleGroup"};
} // namespace detail

} // namespace engine
