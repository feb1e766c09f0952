// The device mapping assets: controllers from their controls, and the non-bindable defaults.
#include "input/MappingAssets.h"

#include <algorithm>

#include "engine/content/Json.h"
#include "input/BaseGameController.h"
#include "input/KeyboardGameController.h"
#include "input/MidiDevice.h"
#include "input/MidiGameController.h"
#include "input/MouseGameController.h"

namespace vurn {

// Turns stored controls into live controllers. DeserializeToController gets an empty controller
// from the concrete asset's CreateGameController, binds the controls and then sets the player; a
// null controller yields null. ResetNonBindableDefaults makes a controller the same way, just to
// learn which commands a player may rebind.
template <class T>
std::unique_ptr<BaseGameController> AbstractInputSourceMappingAsset<T>::DeserializeToController() const {
    std::unique_ptr<BaseGameController> controller = CreateGameController();
    if (!controller) return nullptr;
    AddAllMappingsToController(*controller);
    controller->SetPlayerId(defaultPlayerId);
    return controller;
}

// Null entries are skipped. Nothing is cleared first, so the bindings join whatever the controller
// already holds.
template <class T>
void AbstractInputSourceMappingAsset<T>::AddAllMappingsToController(IMappableGameController& controller) const {
    for (const auto& control : serializableControls)
        if (control) controller.AddMapping(control->actionSet, control->command, control->Deserialise());
}

template <class T>
void AbstractInputSourceMappingAsset<T>::ResetNonBindableDefaults(const AbstractInputSourceMappingAsset& defaultAsset) {
    std::unique_ptr<BaseGameController> controller = CreateGameController();
    if (!controller) return;
    // The temporary controller exists for this list and has to outlive isBindable, which captures
    // the list by reference.
    const auto& bindable = controller->BindableCommands();
    auto isBindable = [&](const std::shared_ptr<T>& control) {
        return control && std::find(bindable.begin(), bindable.end(), control->command) != bindable.end();
    };
    // Erasing comes first so the defaults replace the old entries instead of joining them; null
    // entries go too. With only A bindable, own controls A1, B1 and defaults A2, B2 end as A1, B2.
    std::erase_if(serializableControls, [&](const std::shared_ptr<T>& control) { return !isBindable(control); });
    for (const auto& control : defaultAsset.serializableControls)
        if (control && !isBindable(control)) serializableControls.push_back(control);
}

// The template bodies live in this source file, so a new control type needs a line here to pair
// with its extern template in the header.
template class AbstractInputSourceMappingAsset<KeyboardSerializableControl>;
template class AbstractInputSourceMappingAsset<MouseSerializableControl>;
template class AbstractInputSourceMappingAsset<MidiSerializableControl>;
template class AbstractInputSourceMappingAsset<DJHeroSerializableControl>;

std::unique_ptr<BaseGameController> KeyboardMappingAsset::CreateGameController() const {
    return std::make_unique<KeyboardGameController>();
}

std::unique_ptr<BaseGameController> MouseMappingAsset::CreateGameController() const {
    return std::make_unique<MouseGameController>();
}

std::unique_ptr<BaseGameController> MidiMappingAsset::CreateGameController() const {
    return std::make_unique<MidiGameController>();
}

bool MidiMappingAsset::DoesMatch(const MidiDevice& device) const {
    // An asset with an empty name matches no device, not even one whose own name is empty.
    return !midiControllerName.empty() && device.hasName && device.name == midiControllerName;
}

std::unique_ptr<BaseGameController> DJHeroMappingAsset::CreateGameController() const {
    return std::make_unique<DJHeroGameController>();
}

} // namespace vurn
