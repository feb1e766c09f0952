// ControlMappingGroup: a command's header, rows and the wizard's bindings.
#include "playmenus/binding/ControlMappingGroup.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <memory>

#include "engine/content/ObjectTemplate.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RichTextUI.h"
#include "input/GameController.h"
#include "input/Keys.h"
#include "input/SerializableControls.h"
#include "playmenus/binding/InputMappingUIElement.h"
#include "playmenus/binding/InputMappingWizard.h"
#include "playmenus/binding/InteractiveInputBindingMenu.h"

namespace vurn {

namespace {

// A group shows one command: a header with an add button, one row for each key bound to it, and a
// spacer. SetUp builds these from the menu's templates. Adding goes through the wizard, which
// calls back into AddInputBinding with the control it heard; edits and removals start from the
// rows. Changes to a controller's mapping made here are bracketed by BeginModifyingMapping and
// EndModifyingMapping. The click and text handlers capture the group and live in m_subscriptions
// until TearDown clears them.
bool GroupCommandHasSensitivity(input_commands::VurnCommands command) {
    using C = input_commands::VurnCommands;
    return command == C::MidiWheelDelta || command == C::CursorWheelDelta || command == C::ControllerWheelDelta;
}

// The sensitivity a row shows, when its key has one.
bool GroupKeySensitivity(IKey* key, float& sensitivity) {
    // A knob can also be pressed, and that press is a key without a sensitivity, so isKnob alone
    // is not enough.
    if (auto* midi = dynamic_cast<MidiKey*>(key); midi && midi->isKnob && !midi->isKnobButton) {
        sensitivity = midi->sensitivity;
        return true;
    }
    if (auto* mouse = dynamic_cast<MouseKey*>(key);
        mouse && (mouse->mouseKeyType == MouseKeyType::CursorPosition || mouse->mouseKeyType == MouseKeyType::MouseWheel)) {
        sensitivity = mouse->sensitivity;
        return true;
    }
    // The output is set on failure too, so the caller can show it without checking the result
    // first.
    sensitivity = 0.0f;
    return false;
}

std::string GroupSensitivityText(float value) {
    char text[32];
    // The %g format drops trailing zeros and keeps six significant digits: 2.0 shows as 2 and
    // 0.1234567 as 0.123457.
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

} // namespace

InteractiveInputBindingMenu* ControlMappingGroup::ParentInputBindingMenu() {
    // The flag is tested rather than the handle, so a search that found nothing is not repeated
    // either. The group must therefore sit under its menu before the first call.
    if (!m_lookedUpParent) {
        parentInputBindingMenu = GetComponentInParent<InteractiveInputBindingMenu>(true);
        m_lookedUpParent = true;
    }
    return parentInputBindingMenu.Get();
}

// Creates the children in display order, header, rows, spacer, and later insertions count on the
// spacer being last. It only appends, so it is meant to run once per group. Without a header
// template the rows are still made, but there is no add button.
void ControlMappingGroup::SetUp(IMappableGameController* controller, ActionSets set, VurnCommands forCommand) {
    gameController = controller;
    actionSet = set;
    facadeCommand = forCommand;
    command = forCommand;
    InteractiveInputBindingMenu* menu = ParentInputBindingMenu();
    engine::GameObject* header = menu && menu->controlMappingHeaderUIElement
                                     ? engine::Instantiate(menu->controlMappingHeaderUIElement.Get(), transform())
                                     : nullptr;
    if (header) {
        header->SetActive(true);
        headerLayoutElement = header->GetComponent<engine::LayoutElement>();
        // The template's own height is remembered here because Update overwrites it as long as
        // there are rows.
        if (headerLayoutElement) headerDefaultMinHeight = headerLayoutElement->minHeight();
        if (auto* text = header->GetComponentInChildren<engine::RichTextUI>(true))
            text->SetText(InteractiveInputBindingMenu::GetUserFriendlyStringForCommand(command));
    }
    // Only a controller that is also an IGameController can list its keys; for others the group
    // starts without rows. The spacer does not exist yet, so these rows are appended without the
    // insert shift.
    if (auto* dynamicController = dynamic_cast<IGameController*>(controller))
        for (IKey* key : dynamicController->GetKeyHandles(actionSet, command)) AddNewBindingUI(controller, key, false);
    if (header)
        if (auto* add = header->GetComponentInChildren<engine::Button>(true))
            m_subscriptions.push_back(add->onClick.SubscribeScoped([this] { StartAddInputWizard(); }));
    if (menu && menu->spacerElementTemplate)
        if (engine::GameObject* spacer = engine::Instantiate(menu->spacerElementTemplate.Get(), transform()))
            spacer->SetActive(true);
}

// Makes the row for one key and connects its remove button and sensitivity field; null when the
// menu, its template or the key is missing. With insert set, a group of header, one row and spacer
// gets the new row at index 3, and moving it to index 2 pushes the spacer back to the end.
InputMappingUIElement* ControlMappingGroup::AddNewBindingUI(IMappableGameController* controller, IKey* key,
                                                            bool insert) {
    InteractiveInputBindingMenu* menu = ParentInputBindingMenu();
    if (!menu || !menu->inputMappingUIElementTemplate || !key) return nullptr;
    engine::GameObject* made = engine::Instantiate(menu->inputMappingUIElementTemplate.Get(), transform());
    auto* row = made ? made->GetComponent<InputMappingUIElement>() : nullptr;
    if (!row) {
        // A template without the row component would otherwise leave a stray object in the group.
        if (made) engine::Destroy(made);
        return nullptr;
    }
    made->SetActive(true);
    // A row added later sits before the spacer.
    if (insert) made->transform()->SetSiblingIndex(std::max(0, made->transform()->GetSiblingIndex() - 1));
    auto* mouse = dynamic_cast<MouseKey*>(key);
    // The cursor position row of the cursor wheel command is fixed: its button gets no handler,
    // and the row is told that it cannot be removed.
    const bool removable = !(mouse && mouse->mouseKeyType == MouseKeyType::CursorPosition &&
                             command == VurnCommands::CursorWheelDelta);
    if (removable && row->removeButton)
        if (auto* remove = row->removeButton->GetComponentInChildren<engine::Button>(true)) {
            // The subscription lasts until TearDown, which can be long after the row is destroyed.
            // The handler therefore holds a handle and tests it instead of keeping a plain
            // pointer.
            engine::Handle<InputMappingUIElement> handle(row);
            m_subscriptions.push_back(remove->onClick.SubscribeScoped([this, handle] {
                if (handle) RemoveInputBinding(*handle);
            }));
        }
    float sensitivity = 0.0f;
    const bool found = GroupKeySensitivity(key, sensitivity);
    if (row->optionsInput)
        if (auto* field = row->optionsInput->GetComponentInChildren<engine::InputField>(true)) {
            field->SetContentType(engine::InputField::ContentType::DecimalNumber);
            // Filling the field must not count as an edit, or showing a row would write its
            // sensitivity back to the mapping.
            field->SetTextWithoutNotify(GroupSensitivityText(sensitivity));
            engine::Handle<InputMappingUIElement> handle(row);
            m_subscriptions.push_back(field->onValueChanged.SubscribeScoped([this, handle](const std::string& text) {
                if (handle) ChangeSensitivity(*handle, text);
            }));
        }
    mappingList.emplace_back(row);
    // The sensitivity is offered only when both the command and the key have one: a knob bound to
    // a command that is not a wheel delta passes the key test but not the command test.
    row->SetUp(actionSet, command, controller, key, GroupCommandHasSensitivity(command) && found, removable);
    return row;
}

void ControlMappingGroup::TearDown() {
    // The wizard may still hold the callback from StartAddInputWizard, which captures this group,
    // so it is cancelled before the group goes.
    if (InteractiveInputBindingMenu* menu = ParentInputBindingMenu(); menu && menu->inputMappingWizard)
        menu->inputMappingWizard->Cancel();
    m_subscriptions.clear();
}

void ControlMappingGroup::ChangeSensitivity(InputMappingUIElement& row, std::string_view text) {
    float value = 0.0f;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    // This runs on each keystroke, so half-typed text is normal. An empty field, a lone minus or
    // 1,5, where parsing stops at the comma, is ignored, and the key keeps its last valid value.
    if (error != std::errc() || at != end || text.empty()) return;
    ChangeSensitivity(row, value);
}

void ControlMappingGroup::ChangeSensitivity(InputMappingUIElement& row, float value) {
    IMappableGameController* controller = row.gameController;
    auto* midi = dynamic_cast<MidiKey*>(row.key);
    auto* mouse = dynamic_cast<MouseKey*>(row.key);
    // The casts give null for a null key as well, so a row without a key ends here, before the
    // mapping is opened for changes.
    if (!controller || (!midi && !mouse)) return;
    controller->BeginModifyingMapping();
    if (midi) midi->sensitivity = value;
    if (mouse) mouse->sensitivity = value;
    // The key was edited in place; this call passes the same key on so that the controller learns
    // of the new value.
    controller->ModifyMapping(row.actionSet, row.command, row.key);
    controller->EndModifyingMapping();
}

void ControlMappingGroup::StartAddInputWizard() {
    InteractiveInputBindingMenu* menu = ParentInputBindingMenu();
    if (!menu || !menu->inputMappingWizard) return;
    menu->inputMappingWizard->StartWizard(
        gameController, command == VurnCommands::MidiWheelDelta,
        [this](AbstractSerializableControl* control, IMappableGameController* controller) {
            AddInputBinding(control, controller);
        },
        actionSet, command);
}

void ControlMappingGroup::AddInputBinding(AbstractSerializableControl* control, IMappableGameController* controller) {
    // A missing control or one that is already mapped adds nothing, but the wizard below is closed
    // all the same.
    if (control && controller && !controller->MappingExists(*control)) {
        std::shared_ptr<IKey> key = control->Deserialise();
        // The pointer is taken before the key is moved into the mapping, because key is empty
        // afterwards and the new row still needs it.
        IKey* bound = key.get();
        controller->BeginModifyingMapping();
        controller->AddMapping(control->actionSet, control->command, std::move(key));
        controller->EndModifyingMapping();
        AddNewBindingUI(controller, bound, true);
    }
    if (InteractiveInputBindingMenu* menu = ParentInputBindingMenu(); menu && menu->inputMappingWizard) {
        InputMappingWizard* wizard = menu->inputMappingWizard.Get();
        // Cleared before closing, so that CloseMenu finds no completion callback that could lead
        // back into this method.
        wizard->onCompleteWizard = nullptr;
        wizard->CloseMenu(false);
        wizard->gameObject()->SetActive(false);
    }
}

void ControlMappingGroup::RemoveInputBinding(InputMappingUIElement& row) {
    // Rows are matched by identity, not by key. One that is no longer in the list is not destroyed
    // a second time.
    const auto found = std::find_if(mappingList.begin(), mappingList.end(),
                                    [&row](const engine::Handle<InputMappingUIElement>& h) { return h.Get() == &row; });
    if (found != mappingList.end()) {
        mappingList.erase(found);
        engine::Destroy(row.gameObject());
    }
    row.RemoveBinding();
}

void ControlMappingGroup::Update() {
    // The header holds its own height only while the group is empty. With the first row it may
    // shrink to 0, and removing the last row brings the remembered height back.
    if (headerLayoutElement) headerLayoutElement->SetMinHeight(mappingList.empty() ? headerDefaultMinHeight : 0.0f);
}

} // namespace vurn
