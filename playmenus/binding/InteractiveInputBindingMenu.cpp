// InteractiveInputBindingMenu: choosing the controller, building its groups and following devices.
#include "playmenus/binding/InteractiveInputBindingMenu.h"

#include <algorithm>
#include <map>
#include <string>

#include "chart/TranslationReference.h"
#include "engine/EnumNames.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichTextUI.h"
#include "engine/ui/ScrollRect.h"
// The component types the menu's template is made of register with their headers.
#include "engine/animation/Animator.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "input/GameController.h"
#include "playerdata/PlayerServiceManager.h"
#include "playmenus/binding/ControlMappingGroup.h"
#include "playmenus/binding/InputIndicationGlyph.h"
#include "playmenus/binding/InputMappingWizard.h"
#include "text/Strings.h"

namespace vurn {

namespace {

using BindingCommand = input_commands::VurnCommands;

// One reference per key, kept so every lookup reuses its resolved place in the tables.
TranslationReference& BindingMenuReference(const char* key) {
    // The transparent std::less<> comparator lets find take the char pointer without building a
    // std::string for it. Map nodes don't move and no entry is erased, so a returned reference
    // stays valid while later keys are added.
    static std::map<std::string, TranslationReference, std::less<>> references;
    auto found = references.find(key);
    if (found == references.end()) found = references.emplace(key, TranslationReference(key)).first;
    return found->second;
}

} // namespace

// Several commands may share one key, as the three for MidiWheelDelta, ControllerWheelDelta and
// CursorWheelDelta do, so a key doesn't lead back to a single command. A command missing here is
// still shown, under its enumeration name.
const std::vector<std::pair<BindingCommand, const char*>>& InteractiveInputBindingMenu::userFriendlyCommandKeys() {
    using C = BindingCommand;
    static const std::vector<std::pair<C, const char*>> keys = {
        {C::MidiWheelDelta, "Command_SpinWheel"},
        {C::MidiGrabWheel, "Command_GrabWheel"},
        {C::CursorGrabWheel, "Command_GrabWheel"},
        {C::TapWheelButton, "Command_TapWheel"},
        {C::TapDrumButton, "Command_Beat"},
        {C::Submit, "Command_Submit"},
        {C::Cancel, "Command_Cancel"},
        {C::RestartSong, "Command_ReplaySong"},
        {C::ChangeDifficulty, "Command_ChangeDifficulty"},
        {C::Pause, "Command_Pause"},
        {C::Exit, "Command_Exit"},
        {C::Context, "Command_Context"},
        {C::ControllerTapWheel, "Command_TapWheel"},
        {C::ControllerWheelDelta, "Command_SpinWheel"},
        {C::CursorWheelDelta, "Command_SpinWheel"},
        {C::ControllerWheelDelta_Left, "Command_SpinWheelLeft"},
        {C::ControllerWheelDelta_Right, "Command_SpinWheelRight"},
    };
    return keys;
}

// Walks the table from the top and stops at the first match, so a command listed twice would take
// its earlier key.
std::string InteractiveInputBindingMenu::GetUserFriendlyStringForCommand(VurnCommands command) {
    for (const auto& [known, key] : userFriendlyCommandKeys())
        if (known == command) return BindingMenuReference(key).Translation();
    return std::string(engine::EnumToName(command));
}

// Lists the references and settings the template fills in. The state of a session
// (currentController, controlMappingGroups, the index and the active list) stays out and is
// rebuilt while the menu runs.
void InteractiveInputBindingMenu::DescribeFields(engine::FieldList<InteractiveInputBindingMenu>& f) {
    f.Base<VurnMenu>();
    f.Add("controlGroupTemplate", &InteractiveInputBindingMenu::controlGroupTemplate);
    f.Add("controlMappingHeaderUIElement", &InteractiveInputBindingMenu::controlMappingHeaderUIElement);
    f.Add("inputMappingUIElementTemplate", &InteractiveInputBindingMenu::inputMappingUIElementTemplate);
    f.Add("spacerElementTemplate", &InteractiveInputBindingMenu::spacerElementTemplate);
    f.Add("uiDividerTemplate", &InteractiveInputBindingMenu::uiDividerTemplate);
    f.Add("currentControlProfile", &InteractiveInputBindingMenu::currentControlProfile);
    f.Add("nextInputProfile", &InteractiveInputBindingMenu::nextInputProfile);
    f.Add("defaultButton", &InteractiveInputBindingMenu::defaultButton);
    f.Add("closeButton", &InteractiveInputBindingMenu::closeButton);
    f.Add("midiHelpButton", &InteractiveInputBindingMenu::midiHelpButton);
    f.Add("inputMappingWizard", &InteractiveInputBindingMenu::inputMappingWizard);
    f.Add("rootVerticalLayout", &InteractiveInputBindingMenu::rootVerticalLayout);
    f.Add("allowedGameControllerTypes", &InteractiveInputBindingMenu::allowedGameControllerTypes);
    f.Add("tintOnInputColor", &InteractiveInputBindingMenu::tintOnInputColor);
}

// An empty list allows no type at all, which leaves the menu without controllers.
bool InteractiveInputBindingMenu::IsAllowed(GameControllerType type) const {
    return std::find(allowedGameControllerTypes.begin(), allowedGameControllerTypes.end(), type) !=
           allowedGameControllerTypes.end();
}

// Refills activeMappableControllers from the player service on each call and returns the entry at
// the current index. Callers that read the list, such as Update, must call this first.
IMappableGameController* InteractiveInputBindingMenu::GetCurrentMappableController() {
    activeMappableControllers.clear();
    if (PlayerServiceManager* players = PlayerServiceManager::Instance())
        for (IPlayerGameController* each : players->GetAllGameControllers()) {
            auto* controller = dynamic_cast<IGameController*>(each);
            auto* mappable = dynamic_cast<IMappableGameController*>(each);
            if (controller && mappable && IsAllowed(controller->GetControllerType()) && controller->GetPlayerId() == 0)
                activeMappableControllers.push_back(mappable);
        }
    // Must come before the wrap below, which would otherwise divide by zero. The index keeps its
    // value while no controller is there.
    if (activeMappableControllers.empty()) return nullptr;
    const int count = static_cast<int>(activeMappableControllers.size());
    // Wraps an index stepped past either end, or left too high after the list shrank. With three
    // controllers, -1 gives (-1 + 3) % 3 = 2, and 3 gives (0 + 3) % 3 = 0.
    currentMappableControllerIndex = (currentMappableControllerIndex % count + count) % count;
    return activeMappableControllers[static_cast<std::size_t>(currentMappableControllerIndex)];
}

// Position is counted from 1 and stays 0 when the controller isn't among those counted. Unlike
// GetCurrentMappableController, this asks for plugged-in devices and also counts ones that can't
// be mapped. The controller must not be null, because an entry that can't be mapped casts to null
// and would match it.
int InteractiveInputBindingMenu::ConnectedAllowedControllers(IMappableGameController* controller,
                                                             int& position) const {
    int count = 0;
    position = 0;
    if (PlayerServiceManager* players = PlayerServiceManager::Instance())
        for (IPlayerGameController* each : players->GetAllGameControllers()) {
            auto* game = dynamic_cast<IGameController*>(each);
            if (!game || !game->IsPluggedIn() || !IsAllowed(game->GetControllerType())) continue;
            ++count;
            if (dynamic_cast<IMappableGameController*>(each) == controller) position = count;
        }
    return count;
}

void InteractiveInputBindingMenu::ShowProfileText(IMappableGameController* controller) {
    if (!currentControlProfile) return;
    auto* game = dynamic_cast<IGameController*>(controller);
    const std::string key = game ? game->GetTranslationKeyOrName() : std::string();
    TranslationReference& name = BindingMenuReference(key.c_str());
    // A device whose name has no translation is shown by that name itself.
    std::string text = name.Translation().empty() ? key : name.Translation();
    int position = 0;
    const int count = ConnectedAllowedControllers(controller, position);
    // The suffix appears only when there is a choice: the second of three devices reads "Name
    // (2/3)", a single one just "Name".
    if (count > 1) text += " (" + std::to_string(position) + "/" + std::to_string(count) + ")";
    currentControlProfile->SetText(text);
}

// Update calls this every frame, so an unchanged controller returns at once and the groups are
// rebuilt only on a real change. To force a rebuild for the same controller, set currentController
// to null first, as ResetToDefaults does.
void InteractiveInputBindingMenu::SetCurrentController(IMappableGameController* controller) {
    if (controller == currentController) return;
    // Set before the groups are made, because AddControlToUI passes currentController on to each
    // of them.
    currentController = controller;
    CleanUp();
    if (!controller) return;
    // Has to follow CleanUp, which puts the "no device" text into the same label.
    ShowProfileText(controller);
    for (VurnCommands command : controller->BindableCommands()) AddControlToUI(ActionSets::None, command);
}

void InteractiveInputBindingMenu::AddControlToUI(ActionSets set, VurnCommands command) {
    if (!controlGroupTemplate || !rootVerticalLayout) return;
    engine::GameObject* made = engine::Instantiate(controlGroupTemplate.Get(), rootVerticalLayout.Get());
    auto* group = made ? made->GetComponent<ControlMappingGroup>() : nullptr;
    // A template without a ControlMappingGroup adds nothing; its copy is destroyed so that no
    // empty row stays in the layout.
    if (!group) {
        if (made) engine::Destroy(made);
        return;
    }
    // Switches the copy on whatever the template's own active state, and before SetUp fills it.
    made->SetActive(true);
    controlMappingGroups.emplace_back(group);
    group->SetUp(currentController, set, command);
}

// Tears down the known groups first, then destroys whatever else sits under the layout root.
// Nothing permanent may be placed there, since every child goes.
void InteractiveInputBindingMenu::CleanUp() {
    for (const engine::Handle<ControlMappingGroup>& group : controlMappingGroups)
        if (group) {
            // TearDown comes before Destroy so the group can let go of its controller while it
            // still exists. The handle is tested first, as the group may already be gone.
            group->TearDown();
            engine::Destroy(group->gameObject());
        }
    controlMappingGroups.clear();
    if (engine::Transform* root = rootVerticalLayout.Get())
        for (int i = root->childCount() - 1; i >= 0; --i) engine::Destroy(root->GetChild(i)->gameObject());
    if (currentControlProfile) currentControlProfile->SetText(Strings::NoMidi.Translation());
}

// Steps the index without a bound and leaves the wrap to GetCurrentMappableController: with two
// controllers, 1 becomes 2 and then 0. With one controller the wrap finds the same one again and
// nothing is rebuilt.
void InteractiveInputBindingMenu::NextControllerProfile() {
    ++currentMappableControllerIndex;
    SetCurrentController(GetCurrentMappableController());
}

// May take the index to -1, which the wrap turns into the last controller.
void InteractiveInputBindingMenu::PreviousControllerProfile() {
    --currentMappableControllerIndex;
    SetCurrentController(GetCurrentMappableController());
}

void InteractiveInputBindingMenu::ResetToDefaults() {
    IMappableGameController* controller = GetCurrentMappableController();
    if (!controller) return;
    controller->ResetMappingsToDefaults();
    // Without this, SetCurrentController would see the same controller and leave the groups
    // showing the old bindings.
    currentController = nullptr;
    SetCurrentController(controller);
}

// Each button is optional and is wired only if the template has it. The subscriptions are kept in
// the menu because their callbacks capture this.
void InteractiveInputBindingMenu::Awake() {
    VurnMenu::Awake();
    if (inputMappingWizard) inputMappingWizard->gameObject()->SetActive(false);
    if (defaultButton) m_buttonSubscriptions.push_back(defaultButton->onClick.SubscribeScoped([this] { ResetToDefaults(); }));
    if (nextInputProfile)
        m_buttonSubscriptions.push_back(nextInputProfile->onClick.SubscribeScoped([this] { NextControllerProfile(); }));
    if (closeButton) m_buttonSubscriptions.push_back(closeButton->onClick.SubscribeScoped([this] { CloseMenu(false); }));
}

void InteractiveInputBindingMenu::OnEnable() {
    VurnMenu::OnEnable();
    CloseChildrenMenus();
    if (menuScrollRect) menuScrollRect->SetVerticalNormalizedPosition(1.0f);
    // CleanUp is called directly here: with no controller connected, SetCurrentController would
    // compare null with null, return early and leave the groups of the last opening in place.
    currentController = nullptr;
    CleanUp();
    if (midiHelpButton) midiHelpButton->SetActive(IsAllowed(GameControllerType::Midi));
    SetCurrentController(GetCurrentMappableController());
}

// Drops the plain pointer so that no controller is remembered while the menu is off. The groups
// remain until the CleanUp in the next OnEnable.
void InteractiveInputBindingMenu::OnDisable() {
    currentController = nullptr;
    VurnMenu::OnDisable();
}

void InteractiveInputBindingMenu::Update() {
    VurnMenu::Update();
    // Devices are followed by asking again each frame, but only while the menu is meant to be
    // open.
    if (!IsDesired()) return;
    IMappableGameController* controller = GetCurrentMappableController();
    // Reads the list the call above has just refilled. Stepping needs at least two controllers,
    // restoring defaults at least one.
    if (nextInputProfile) nextInputProfile->gameObject()->SetActive(activeMappableControllers.size() > 1);
    if (defaultButton) defaultButton->gameObject()->SetActive(!activeMappableControllers.empty());
    SetCurrentController(controller);
}

} // namespace vurn
