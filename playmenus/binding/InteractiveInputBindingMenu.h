#pragma once
// The binding menu: for the chosen controller of an allowed type (player 0),
// one group per bindable command with its bound keys; the next-profile button
// steps through the connected controllers, the default button restores their
// bindings, and the menu follows devices being plugged and unplugged.
#include <string>
#include <utility>
#include <vector>

#include "engine/Object.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/math/Color.h"
#include "engine/scene/Event.h"
#include "input/InputCommands.h"
#include "ui/menus/VurnMenu.h"

namespace engine {
class Button;
class GameObject;
class RichTextUI;
class Transform;
} // namespace engine

namespace vurn {

class ControlMappingGroup;
class IMappableGameController;
class InputMappingWizard;

class InteractiveInputBindingMenu : public VurnMenu {
public:
    using ActionSets = input_commands::ActionSets;
    using VurnCommands = input_commands::VurnCommands;

    engine::Handle<engine::GameObject> controlGroupTemplate;
    engine::Handle<engine::GameObject> controlMappingHeaderUIElement;
    engine::Handle<engine::GameObject> inputMappingUIElementTemplate;
    engine::Handle<engine::GameObject> spacerElementTemplate;
    engine::Handle<engine::GameObject> uiDividerTemplate;
    engine::Handle<engine::RichTextUI> currentControlProfile;
    engine::Handle<engine::Button> nextInputProfile;
    engine::Handle<engine::Button> defaultButton;
    engine::Handle<engine::Button> closeButton;
    engine::Handle<engine::GameObject> midiHelpButton;
    engine::Handle<InputMappingWizard> inputMappingWizard;
    engine::Handle<engine::Transform> rootVerticalLayout;
    std::vector<GameControllerType> allowedGameControllerTypes;
    IMappableGameController* currentController = nullptr;
    std::vector<engine::Handle<ControlMappingGroup>> controlMappingGroups;
    engine::Color tintOnInputColor{0.0f, 1.0f, 0.0f, 1.0f};
    int currentMappableControllerIndex = 0;
    std::vector<IMappableGameController*> activeMappableControllers;

    // The display names' translation keys, in table order.
    static const std::vector<std::pair<VurnCommands, const char*>>& userFriendlyCommandKeys();
    // The command's translated name; the enumeration name for a command without one.
    static std::string GetUserFriendlyStringForCommand(VurnCommands command);

    IMappableGameController* GetCurrentMappableController();
    void SetCurrentController(IMappableGameController* controller);
    void AddControlToUI(ActionSets set, VurnCommands command);
    void NextControllerProfile();
    void PreviousControllerProfile();
    void ResetToDefaults();
    void CleanUp();
    void RenameCurrentControllerProfile(const std::string&) {}

    engine::Vector2 MenuTransitionAnchorOffset() const override { return {2.0f, 0.0f}; }

    static void DescribeFields(engine::FieldList<InteractiveInputBindingMenu>& f);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ShowProfileText(IMappableGameController* controller);
    // The controllers of an allowed type the player service knows, by player 0 or not.
    int ConnectedAllowedControllers(IMappableGameController* controller, int& position) const;
    bool IsAllowed(GameControllerType type) const;

    std::vector<engine::EventSubscription> m_buttonSubscriptions;
};

namespace detail {
inline const engine::RegisterType<InteractiveInputBindingMenu, VurnMenu> interactiveInputBindingMenuRegistration{
    "vurn::InteractiveInputBindingMenu"};
} // namespace detail

} // namespace vurn
