#pragma once
// The rows of one bindable command: a header with the command's name and an
// add button that starts the wizard, one row per bound key, and a spacer.
#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "input/InputCommands.h"

namespace engine {
class LayoutElement;
} // namespace engine

namespace vurn {

class AbstractSerializableControl;
class IKey;
class IMappableGameController;
class InputMappingUIElement;
class InteractiveInputBindingMenu;

class ControlMappingGroup : public engine::MonoBehaviour {
public:
    using ActionSets = input_commands::ActionSets;
    using VurnCommands = input_commands::VurnCommands;

    ActionSets actionSet = ActionSets::None;
    VurnCommands facadeCommand = static_cast<VurnCommands>(0);
    VurnCommands command = static_cast<VurnCommands>(0);
    IMappableGameController* gameController = nullptr;
    std::vector<engine::Handle<InputMappingUIElement>> mappingList;
    engine::Handle<engine::LayoutElement> headerLayoutElement;
    float headerDefaultMinHeight = 0.0f;

    void SetUp(IMappableGameController* controller, ActionSets set, VurnCommands forCommand);
    InputMappingUIElement* AddNewBindingUI(IMappableGameController* controller, IKey* key, bool insert);
    void TearDown();
    void ChangeSensitivity(InputMappingUIElement& row, std::string_view text);
    void ChangeSensitivity(InputMappingUIElement& row, float value);
    void StartAddInputWizard();
    // The wizard's completion: binds a control the controller does not have yet and closes the wizard.
    void AddInputBinding(AbstractSerializableControl* control, IMappableGameController* controller);
    void RemoveInputBinding(InputMappingUIElement& row);
    bool IsKeyValidForFacade(IKey*) const { return true; }

    InteractiveInputBindingMenu* ParentInputBindingMenu();

protected:
    void Update() override;

private:
    engine::Handle<InteractiveInputBindingMenu> parentInputBindingMenu;
    bool m_lookedUpParent = false;
    std::vector<engine::EventSubscription> m_subscriptions;
};

namespace detail {
inline const engine::RegisterType<ControlMappingGroup, engine::MonoBehaviour> controlMappingGroupRegistration{
    "vurn::ControlMappingGroup"};
} // namespace detail

} // namespace vurn
