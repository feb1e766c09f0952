// UserInputMapping: loading the stored copies over the built-in assets, the edits and the save.
#include "input/UserInputMapping.h"

#include "engine/Log.h"
#include "engine/content/Json.h"
#include "engine/content/Resources.h"
#include "input/KeyboardGameController.h"
#include "input/MidiGameController.h"
#include "input/MouseGameController.h"
#include "playerdata/PlayerServiceManager.h"

namespace vurn {

// The function-local static is created on first use, and each instantiation has its own, so the
// keyboard, mouse and MIDI stores stay separate. Returning the pointer by reference lets Instance
// fill it and ResetInstance empty it.
template <class M, class U, class I, class C, class K>
std::unique_ptr<I>& UserInputMapping<M, U, I, C, K>::Slot() {
    static std::unique_ptr<I> instance;
    return instance;
}

// Kept outside the instance, so a source that has been set survives ResetInstance and serves the
// next store too.
template <class M, class U, class I, class C, class K>
typename UserInputMapping<M, U, I, C, K>::ValueSource& UserInputMapping<M, U, I, C, K>::Source() {
    static ValueSource source;
    return source;
}

// The store is built and loaded on the first call. The returned reference, and pointers to the
// user assets inside it, are valid until ResetInstance.
template <class M, class U, class I, class C, class K>
I& UserInputMapping<M, U, I, C, K>::Instance() {
    auto& slot = Slot();
    if (!slot) {
        slot = std::make_unique<I>();
        // Built-in assets must come first: LoadUserMappings searches them for the counterpart of
        // each stored set, and with an empty list no stored set would get its
        // ResetNonBindableDefaults call.
        slot->LoadInbuiltMappings();
        slot->LoadUserMappings();
    }
    return *slot;
}

// Edits that were not saved are lost; the next Instance call loads everything again.
template <class M, class U, class I, class C, class K>
void UserInputMapping<M, U, I, C, K>::ResetInstance() {
    Slot().reset();
}

// The source is consulted during LoadUserMappings, so it must be set before the first Instance
// call, or be followed by ResetInstance, to take effect.
template <class M, class U, class I, class C, class K>
void UserInputMapping<M, U, I, C, K>::SetValueSource(ValueSource source) {
    Source() = std::move(source);
}

template <class M, class U, class I, class C, class K>
void UserInputMapping<M, U, I, C, K>::LoadInbuiltMappings() {
    inbuiltMappingAssets = engine::Resources::LoadAll<M>("");
}

// The stored text is JSON within JSON: an object whose "userMappingAssetsJson" array holds
// strings, each of them the JSON of one asset. A set that cannot be read is skipped with a
// warning, and the remaining sets still load.
template <class M, class U, class I, class C, class K>
void UserInputMapping<M, U, I, C, K>::LoadUserMappings() {
    const std::string name = UserInputSaveMappingName();
    if (Source()) {
        saveDataHandle = Source()(name);
    } else {
        PlayerServiceManager* manager = PlayerServiceManager::Instance();
        saveDataHandle = manager ? manager->GetLargeStringOrJson(name) : nullptr;
    }
    // Cleared before the early returns, so a reload that finds nothing does not keep the previous
    // sets.
    userMappingAssetsJson.clear();
    userMappingAssets.clear();
    const std::string text = saveDataHandle ? saveDataHandle->Value() : std::string();
    // A missing handle and an empty value both mean that nothing is stored, which is a normal
    // start and gets no warning.
    if (text.empty()) return;
    auto parsed = engine::ParseJson(text);
    // Points into parsed, so it must not be used after parsed goes out of scope.
    const engine::Json* list = nullptr;
    if (parsed.Ok() && parsed.value.is_object()) {
        auto found = parsed.value.find("userMappingAssetsJson");
        if (found != parsed.value.end() && found->is_array()) list = &*found;
    }
    if (!list) {
        engine::Log::Warning(name + ": the stored bindings are not readable; the built-in ones apply");
        return;
    }
    for (const engine::Json& entry : *list) {
        if (!entry.is_string()) {
            engine::Log::Warning(name + ": a stored binding set is not a text; it is skipped");
            continue;
        }
        userMappingAssetsJson.push_back(entry.get<std::string>());
    }
    // A text that fails to read stays in userMappingAssetsJson but adds no asset, so indexes in
    // the two lists need not agree: if the second of three fails, the third text belongs to asset
    // 1.
    for (const std::string& json : userMappingAssetsJson) {
        auto asset = std::make_unique<M>();
        if (engine::Status read = engine::FromJsonOverwrite(json, *asset); !read) {
            engine::Log::Warning(name + ": a stored binding set does not read (" + read.message + "); it is skipped");
            continue;
        }
        // The first built-in with the same player id is used, and null entries are passed over. A
        // stored set without a counterpart is kept as it was read.
        for (M* builtIn : inbuiltMappingAssets)
            if (builtIn && builtIn->defaultPlayerId == asset->defaultPlayerId) {
                asset->ResetNonBindableDefaults(*builtIn);
                break;
            }
        userMappingAssets.push_back(std::move(asset));
    }
}

// The edit methods change memory alone, so a caller must call this to keep their result. The texts
// are rebuilt from the live assets first, since edits do not touch userMappingAssetsJson.
template <class M, class U, class I, class C, class K>
void UserInputMapping<M, U, I, C, K>::SaveUserMappings() {
    userMappingAssetsJson.clear();
    for (const auto& asset : userMappingAssets) userMappingAssetsJson.push_back(engine::ToJson(*asset));
    // Without a handle there is nowhere to write; the texts are refreshed but the call stores
    // nothing.
    if (!saveDataHandle) return;
    engine::Json stored = engine::Json::object();
    stored["userMappingAssetsJson"] = userMappingAssetsJson;
    saveDataHandle->Value(engine::DumpJson(stored));
}

// The new set joins the store, which owns it. The returned pointer stays valid when the vector
// grows, because the vector moves the unique_ptr and not the asset; it ends when the set is
// removed or the store is reset.
template <class M, class U, class I, class C, class K>
M* UserInputMapping<M, U, I, C, K>::CreateCustomMapping(IMappableGameController& controller) {
    auto asset = std::make_unique<M>();
    if (std::shared_ptr<M> defaults = GetDefaultMappingForController(controller)) {
        // A field-by-field copy, through the same JSON the store keeps.
        if (engine::Status copied = engine::FromJsonOverwrite(engine::ToJson(*defaults), *asset); !copied)
            engine::Log::Warning(UserInputSaveMappingName() + ": the default bindings did not copy: " + copied.message);
    }
    // The set is added even if there were no defaults or the copy failed, so the edit that asked
    // for it has something to change.
    userMappingAssets.push_back(std::move(asset));
    return userMappingAssets.back().get();
}

// Copy on first edit: a controller without a user set gets a copy of its defaults, and edits go to
// that copy while the built-in asset stays unchanged.
template <class M, class U, class I, class C, class K>
M* UserInputMapping<M, U, I, C, K>::FindAssetToEdit(IMappableGameController& controller) {
    if (M* asset = GetUserMappingForController(controller)) return asset;
    return CreateCustomMapping(controller);
}

// Returns false for a null key, a key of another device, or an input already bound to this command
// in this action set. The same input may still be bound to a different command.
template <class M, class U, class I, class C, class K>
bool UserInputMapping<M, U, I, C, K>::AddMapping(IMappableGameController& controller, ActionSets actionSet,
                                                 VurnCommands command, IKey* key) {
    const auto* typed = dynamic_cast<const K*>(key);
    if (!typed) return false;
    M* asset = FindAssetToEdit(controller);
    if (!asset) return false;
    for (const auto& control : asset->serializableControls)
        if (control && control->actionSet == actionSet && control->command == command && control->IsTheSameAsKey(key))
            return false;
    asset->serializableControls.push_back(CreateControlFromKey(actionSet, command, *typed));
    return true;
}

// A false result can still leave a new user set behind, because FindAssetToEdit runs before the
// search. No check of the key's type is needed: IsTheSameAsKey rejects a foreign key, so nothing
// matches.
template <class M, class U, class I, class C, class K>
bool UserInputMapping<M, U, I, C, K>::RemoveMapping(IMappableGameController& controller, ActionSets actionSet,
                                                    VurnCommands command, IKey* key) {
    M* asset = FindAssetToEdit(controller);
    if (!asset) return false;
    auto& controls = asset->serializableControls;
    for (auto it = controls.begin(); it != controls.end(); ++it)
        if (*it && (*it)->actionSet == actionSet && (*it)->command == command && (*it)->IsTheSameAsKey(key)) {
            // Erasing invalidates the loop's iterator, so the method must return here; at most one
            // binding goes per call.
            controls.erase(it);
            return true;
        }
    return false;
}

// The key serves both as the search term and as the source of new values. For a mouse button bound
// at sensitivity 1, passing the same button at 2 replaces the binding; passing a different button
// finds no match and returns false.
template <class M, class U, class I, class C, class K>
bool UserInputMapping<M, U, I, C, K>::ModifyMapping(IMappableGameController& controller, ActionSets actionSet,
                                                    VurnCommands command, IKey* key) {
    const auto* typed = dynamic_cast<const K*>(key);
    if (!typed) return false;
    M* asset = FindAssetToEdit(controller);
    if (!asset) return false;
    // Taken by reference so that the assignment replaces the list's own entry. Code holding the
    // old control keeps the old values.
    for (auto& control : asset->serializableControls)
        if (control && control->actionSet == actionSet && control->command == command && control->IsTheSameAsKey(key)) {
            control = CreateControlFromKey(actionSet, command, *typed);
            return true;
        }
    return false;
}

// Without a user set the controller is left as it is and the result is false. The removal affects
// the loaded sets; stored data changes with the next SaveUserMappings.
template <class M, class U, class I, class C, class K>
bool UserInputMapping<M, U, I, C, K>::ResetMappingsToDefaults(IMappableGameController& controller) {
    M* asset = GetUserMappingForController(controller);
    if (!asset) return false;
    // This destroys the asset, so the pointer must not be used below.
    RemoveMapping(asset);
    std::shared_ptr<M> defaults = GetDefaultMappingForController(controller);
    // Cleared before the defaults are added, or the customised bindings would remain beside them.
    controller.RemoveAllMappings();
    if (defaults) defaults->AddAllMappingsToController(controller);
    return true;
}

// Matches by address, not by content, so an equal copy is not removed and an unknown pointer
// changes nothing.
template <class M, class U, class I, class C, class K>
void UserInputMapping<M, U, I, C, K>::RemoveMapping(const M* asset) {
    for (auto it = userMappingAssets.begin(); it != userMappingAssets.end(); ++it)
        if (it->get() == asset) {
            userMappingAssets.erase(it);
            return;
        }
}

// The member templates are defined in this source file, so other source files link against these
// instantiations. A further device type needs its own line here.
template class UserInputMapping<KeyboardMappingAsset, KeyboardSerializableControl, KeyboardUserInputMapping,
                                KeyboardGameController, KeyboardKey>;
template class UserInputMapping<MouseMappingAsset, MouseSerializableControl, MouseUserInputMapping,
                                MouseGameController, MouseKey>;
template class UserInputMapping<MidiMappingAsset, MidiSerializableControl, MidiUserInputMapping, MidiGameController,
                                MidiKey>;

namespace {

// A mappable controller that is not an IGameController is treated as player 0.
int PlayerIdOf(IMappableGameController& controller) {
    auto* game = dynamic_cast<IGameController*>(&controller);
    return game ? game->GetPlayerId() : 0;
}

// A built-in asset, held without owning it.
template <class M>
std::shared_ptr<M> Borrowed(M* asset) {
    // The aliasing constructor with an empty owner yields a pointer that never deletes its target.
    // A plain shared_ptr made from asset would destroy the built-in when its last copy went. The
    // result is valid for as long as the built-in asset is.
    return asset ? std::shared_ptr<M>(std::shared_ptr<M>(), asset) : nullptr;
}

} // namespace

// Keyboard sets are kept per player; if two carry the same id, the earlier one wins.
KeyboardMappingAsset* KeyboardUserInputMapping::GetUserMappingForController(IMappableGameController& controller) {
    const int player = PlayerIdOf(controller);
    for (const auto& asset : userMappingAssets)
        if (asset->defaultPlayerId == player) return asset.get();
    return nullptr;
}

std::shared_ptr<KeyboardMappingAsset> KeyboardUserInputMapping::GetDefaultMappingForController(
    IMappableGameController& controller) {
    const int player = PlayerIdOf(controller);
    // Built-in entries may be null and are checked, unlike user sets, which the store creates
    // itself.
    for (KeyboardMappingAsset* asset : inbuiltMappingAssets)
        if (asset && asset->defaultPlayerId == player) return Borrowed(asset);
    return nullptr;
}

std::shared_ptr<KeyboardSerializableControl> KeyboardUserInputMapping::CreateControlFromKey(ActionSets actionSet,
                                                                                            VurnCommands command,
                                                                                            const KeyboardKey& key) {
    auto control = std::make_shared<KeyboardSerializableControl>();
    control->actionSet = actionSet;
    control->command = command;
    control->keyCode = key.keyCode;
    control->negateValue = key.negateValue;
    return control;
}

// The controller is ignored because there is one mouse: the first set applies, the same choice
// that MouseInputService::InitInputService makes.
MouseMappingAsset* MouseUserInputMapping::GetUserMappingForController(IMappableGameController&) {
    return userMappingAssets.empty() ? nullptr : userMappingAssets.front().get();
}

std::shared_ptr<MouseMappingAsset> MouseUserInputMapping::GetDefaultMappingForController(IMappableGameController&) {
    return inbuiltMappingAssets.empty() ? nullptr : Borrowed(inbuiltMappingAssets.front());
}

// Button and axis are both copied whatever the type, and the type decides which one counts in
// comparisons.
std::shared_ptr<MouseSerializableControl> MouseUserInputMapping::CreateControlFromKey(ActionSets actionSet,
                                                                                      VurnCommands command,
                                                                                      const MouseKey& key) {
    auto control = std::make_shared<MouseSerializableControl>();
    control->actionSet = actionSet;
    control->command = command;
    control->mouseKeyType = key.mouseKeyType;
    control->buttonId = key.buttonId;
    control->mouseWheelAxis = key.mouseWheelAxis;
    control->sensitivity = key.sensitivity;
    return control;
}

// Sets belong to a device, not a player. A controller of another kind, or one with no device, has
// no set; otherwise the first set that matches the device is taken.
MidiMappingAsset* MidiUserInputMapping::GetUserMappingForController(IMappableGameController& controller) {
    auto* midi = dynamic_cast<MidiGameController*>(&controller);
    const MidiDevice* device = midi ? midi->midiDevice() : nullptr;
    if (!device) return nullptr;
    for (const auto& asset : userMappingAssets)
        if (asset->DoesMatch(*device)) return asset.get();
    return nullptr;
}

// The built-in list is not consulted: a new asset describing the connected device is made on each
// call, and the returned pointer owns it, unlike the borrowed keyboard and mouse defaults.
std::shared_ptr<MidiMappingAsset> MidiUserInputMapping::GetDefaultMappingForController(
    IMappableGameController& controller) {
    auto* midi = dynamic_cast<MidiGameController*>(&controller);
    const MidiDevice* device = midi ? midi->midiDevice() : nullptr;
    if (!device) return nullptr;
    auto asset = std::make_shared<MidiMappingAsset>();
    // The device's name, so that its next edits and the next start find this asset again.
    asset->midiControllerName = device->hasName ? device->name : std::string();
    asset->windowsVendorId = device->windowsVendorId;
    asset->windowsProductId = device->windowsProductId;
    asset->macAndIOSManufacturer = device->macAndIOSManufacturer;
    asset->macAndIOSModel = device->macAndIOSModel;
    return asset;
}

// Copies the button flag, sign and sensitivity too. Comparisons ignore them, but Deserialise needs
// them to rebuild an equivalent key.
std::shared_ptr<MidiSerializableControl> MidiUserInputMapping::CreateControlFromKey(ActionSets actionSet,
                                                                                    VurnCommands command,
                                                                                    const MidiKey& key) {
    auto control = std::make_shared<MidiSerializableControl>();
    control->actionSet = actionSet;
    control->command = command;
    control->isKnob = key.isKnob;
    control->isKnobButton = key.isKnobButton;
    control->isSigned = key.isSigned;
    control->sensitivity = key.sensitivity;
    control->midiChannel = key.midiChannel;
    control->noteNumber = key.noteNumber;
    return control;
}

} // namespace vurn
