// InputMappingUIElement: a binding row's texts, its highlight and its removal.
#include "playmenus/binding/InputMappingUIElement.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/RichTextUI.h"
#include "engine/ui/Toggle.h"
#include "input/GameController.h"
#include "playmenus/binding/InteractiveInputBindingMenu.h"

namespace vurn {

// Fills one binding row from a controller's key, lights it while the key is used, and can take the
// mapping out of the controller again. SetUp stores the set, command, controller and key that
// RemoveBinding later hands to RemoveMapping, so it has to run first. Update reads the same key
// pointer, and RemoveBinding nulls it, which also ends the lighting.
void InputMappingUIElement::DescribeFields(engine::FieldList<InputMappingUIElement>& f) {
    f.Add("controlText", &InputMappingUIElement::controlText);
    f.Add("inputText", &InputMappingUIElement::inputText);
    f.Add("removeButton", &InputMappingUIElement::removeButton);
    f.Add("optionsInput", &InputMappingUIElement::optionsInput);
    f.Add("signedToggle", &InputMappingUIElement::signedToggle);
}

void InputMappingUIElement::SetUp(ActionSets set, VurnCommands forCommand, IMappableGameController* controller,
                                  IKey* boundKey, bool hasSensitivity, bool isRemovable) {
    actionSet = set;
    command = forCommand;
    gameController = controller;
    key = boundKey;
    if (inputText) {
        std::string name = key ? key->GetName() : std::string();
        static const std::string channel = "Channel:";
        // The search restarts from the front after each erase, so repeated markers all go:
        // "Channel:1 Channel:2" becomes "1 2".
        for (std::size_t at = name.find(channel); at != std::string::npos; at = name.find(channel))
            name.erase(at, channel.size());
        inputText->SetText(name);
        inputText->gameObject()->SetActive(true);
    }
    if (signedToggle) signedToggle->gameObject()->SetActive(false);
    if (controlText) {
        controlText->SetText(InteractiveInputBindingMenu::GetUserFriendlyStringForCommand(command));
        controlText->gameObject()->SetActive(false);
    }
    if (removeButton) removeButton->SetActive(isRemovable);
    if (optionsInput) optionsInput->SetActive(hasSensitivity);
}

void InputMappingUIElement::RemoveBinding() {
    if (!gameController) return;
    gameController->BeginModifyingMapping();
    gameController->RemoveMapping(actionSet, command, key);
    gameController->EndModifyingMapping();
    gameController = nullptr;
    key = nullptr;
}

void InputMappingUIElement::Update() {
    if (!key) return;
    // Unscaled time keeps the fade running while the game's time scale is zero.
    const float now = engine::Time::unscaledTime();
    if (key->IsPressed() || key->Value() != 0.0f) receivedIputLast = now;
    // The blend factor is 1 at the moment of input and reaches 0 one second later; after 0.25 s it
    // is 0.75, still mostly the reactive colour.
    if (inputText)
        inputText->SetColor(engine::Color::Lerp(engine::Color::white, inputReactiveColor, receivedIputLast - now + 1.0f));
}

} // namespace vurn
