/*
 * Opens the authored binding menu on a bare canvas and lets tests feed it controllers and watch
 * which store calls its edits cause. Set-up replaces the mapping stores of three controller kinds
 * with one recording store and the translations with a provider that returns keys. A test then
 * calls Connect with its controllers, OpenMenu to build the menu from its asset, and GroupFor to
 * reach the row group of a command. Calls and Shown read the outcome. Tear-down undoes the
 * replacements in the process-wide services, so the next test starts without them.
 */
#pragma once
// The authored binding menu over real keyboard, mouse and MIDI controllers
// whose edits go to recording stores; every translated text is its key.
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "chart/TranslationProvider.h"
#include "engine/ProcessInstance.h"
#include "engine/content/AssetCodec.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/input/MidiDriver.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "input/KeyboardGameController.h"
#include "input/MidiGameController.h"
#include "input/MouseGameController.h"
#include "input/SerializableControls.h"
#include "input/tests/FakeUserMappingStore.h"
#include "input/tests/InputTestSupport.h"
#include "playmenus/binding/ControlMappingGroup.h"
#include "playmenus/binding/InputMappingUIElement.h"
#include "playmenus/binding/InputMappingWizard.h"
#include "playmenus/binding/InteractiveInputBindingMenu.h"

namespace vurn::testing {

// Gives each distinct key an index in order of first use: the first two get 0 and 1, and asking
// for the first again returns 0. Looking up that index gives the key back.
class BindingKeyTexts : public ITranslationProvider {
public:
    int GenerationId() const override { return 9301; }
    SupportedLanguage CurrentLanguage() const override { return SupportedLanguage::English; }
    TranslationLookup GetTranslationLookup(const std::string& key, bool) override {
        for (std::size_t i = 0; i < keys.size(); ++i)
            if (keys[i] == key) return {0, static_cast<int>(i)};
        keys.push_back(key);
        return {0, static_cast<int>(keys.size() - 1)};
    }
    const std::string& GetTranslation(TranslationLookup lookup, SupportedLanguage) override {
        return keys[static_cast<std::size_t>(lookup.stringIndex)];
    }
    // The arguments are dropped, so even a formatted text reads as its plain key.
    void Format(std::string_view format, std::span<const FormatArgument>, std::string& out) override { out = format; }

private:
    // Shared by all instances and never emptied. The generation number is constant, so an index
    // handed out in an earlier test has to keep naming the same key.
    static inline std::vector<std::string> keys;
};

class BindingMenuTest : public InputTest {
protected:
    using Kind = GameControllerType;

    void SetUp() override {
        InputTest::SetUp();
        // One store records for all three kinds, so Calls counts edits across keyboard, mouse and
        // MIDI together.
        for (Kind kind : {Kind::Keyboard, Kind::Mouse, Kind::Midi}) UserMappingStores::Override(kind, &store);
        engine::ProcessInstance<ITranslationProvider>::InstallSelf(&texts);
        canvasObject = Make("Binding Canvas");
        canvasObject->AddComponent<engine::RectTransform>();
        canvasObject->AddComponent<engine::Canvas>();
        Register();
    }
    void TearDown() override {
        // Destroyed at once and first, while the texts and stores it was opened with are still
        // installed. The pointer is null when a test never opened the menu.
        if (menuObject) engine::DestroyImmediate(menuObject);
        engine::ProcessInstance<ITranslationProvider>::Remove(&texts);
        for (Kind kind : {Kind::Keyboard, Kind::Mouse, Kind::Midi}) UserMappingStores::Override(kind, nullptr);
        InputTest::TearDown();
    }

    // The controllers the player services hand out from the next frame.
    void Connect(std::vector<IGameController*> controllers) {
        // Replaces the whole list, so an empty one unplugs everything. The pointers are not owned:
        // the test keeps its controllers alive.
        service1.controllers = std::move(controllers);
        Step();
    }
    std::shared_ptr<MidiGameController> Midi(const std::string& name) {
        auto device = std::make_shared<MidiDevice>();
        device->name = name;
        device->hasName = true;
        auto controller = std::make_shared<MidiGameController>();
        controller->SetMidiDevice(device);
        // Kept by the fixture because Connect takes bare pointers; a test may drop the returned
        // one.
        midis.push_back(controller);
        return controller;
    }
    // The authored menu, made and opened.
    InteractiveInputBindingMenu* OpenMenu() {
        std::ifstream file("../assets/resources/Binding Menu.asset");
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        auto read = engine::ReadAssetJson<engine::ObjectTemplate>(text);
        EXPECT_TRUE(read.status.Ok()) << read.status.message;
        // ASSERT_TRUE cannot be used in a function that returns a value, so the failure is
        // recorded above and null is returned for the test to assert on.
        if (!read.status.Ok()) return nullptr;
        menuTemplate = std::move(read.value);
        menuObject = engine::Instantiate(menuTemplate.get(), canvasObject->transform());
        auto* menu = menuObject ? menuObject->GetComponent<InteractiveInputBindingMenu>() : nullptr;
        if (menu) menu->OpenMenu(true);
        return menu;
    }
    // Returns the first group for the command, skipping empty handles, or null when there is none.
    static ControlMappingGroup* GroupFor(InteractiveInputBindingMenu* menu, Cmd command) {
        for (const auto& group : menu->controlMappingGroups)
            if (group && group->command == command) return group.Get();
        return nullptr;
    }
    // Looks at the whole hierarchy: an active part under an inactive parent is not shown, and
    // neither is a null one.
    static bool Shown(const engine::Component* part) { return part && part->gameObject()->activeInHierarchy(); }
    static bool Shown(const engine::GameObject* object) { return object && object->activeInHierarchy(); }
    int Calls(const std::string& what) const {
        int count = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (const auto& call : store.calls) count += call.what == what;
        return count;
    }

    FakeUserMappingStore store;
    BindingKeyTexts texts;
    engine::GameObject* canvasObject = nullptr;
    engine::GameObject* menuObject = nullptr;
    std::unique_ptr<engine::ObjectTemplate> menuTemplate;
    std::vector<std::shared_ptr<MidiGameController>> midis;
};

} // namespace vurn::testing
