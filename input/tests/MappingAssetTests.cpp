// Mapping assets: controllers from their controls, the non-bindable defaults,
// the legacy asset's key table and the JSON forms.
#include "engine/content/Json.h"
#include "input/InputMappingAsset.h"
#include "input/KeyboardGameController.h"
#include "input/MappingAssets.h"
#include "input/tests/InputTestSupport.h"

namespace vurn::testing {
namespace {

// Builds mapping assets from hand-made controls and checks what they turn into: a controller with
// its bindings, a mix of user and default controls, the legacy table of keys by command, and JSON
// text. Controls are shared pointers, so a test can check that an asset holds the very same
// object. The legacy table also depends on a static debug override that points at a test's local
// flag and is set back to null after use.
std::shared_ptr<KeyboardSerializableControl> KeyControl(Set set, Cmd command, engine::KeyCode code) {
    auto control = std::make_shared<KeyboardSerializableControl>();
    control->actionSet = set;
    control->command = command;
    control->keyCode = code;
    return control;
}

// The reference cast throws std::bad_cast for another key type, so a wrong type cannot pass as a
// code. The key must not be null.
engine::KeyCode CodeOf(const IKey* key) { return dynamic_cast<const KeyboardKey&>(*key).keyCode; }

// The lookup gives two lists, the None set's bindings and the current set's. The second is null
// for Gameplay, which has no binding, and for None, whose keys are already in the first. For Menu
// it holds Space beside the base Return.
TEST_F(InputTest, AKeyboardAssetMakesItsPlayersControllerWithEveryBinding) {
    KeyboardMappingAsset asset;
    asset.defaultPlayerId = 1;
    asset.serializableControls = {KeyControl(Set::None, Cmd::Submit, engine::KeyCode::Return),
                                  KeyControl(Set::Menu, Cmd::Submit, engine::KeyCode::Space)};
    std::unique_ptr<BaseGameController> controller = asset.DeserializeToController();
    ASSERT_NE(dynamic_cast<KeyboardGameController*>(controller.get()), nullptr);
    EXPECT_EQ(controller->GetPlayerId(), 1);
    const BaseGameController::KeyList* none = nullptr;
    const BaseGameController::KeyList* current = nullptr;
    for (Set set : {Set::None, Set::Gameplay, Set::Menu}) {
        controller->SetActionSet(set);
        ASSERT_TRUE(controller->TryGetKeysForVurnCommand(Cmd::Submit, none, current));
        ASSERT_EQ(none->size(), 1u);
        EXPECT_EQ(CodeOf((*none)[0].get()), engine::KeyCode::Return);
        const bool menu = set == Set::Menu;
        // Has to stop the test on a mismatch, because the Menu branch dereferences current.
        ASSERT_EQ(current != nullptr, menu);
        if (menu) {
            EXPECT_EQ(CodeOf((*current)[0].get()), engine::KeyCode::Space);
        }
    }
}

// Both Up controls go, Submit stays in place and the default's Down is appended, while Exit is not
// taken over. The two Up controls stand on either side of Submit, so the removal has to find more
// than the first match.
TEST_F(InputTest, NonBindableCommandsComeFromTheDefaultAsset) {
    KeyboardMappingAsset user, builtIn;
    auto submit = KeyControl(Set::None, Cmd::Submit, engine::KeyCode::Return);
    user.serializableControls = {KeyControl(Set::Menu, Cmd::Up, engine::KeyCode::W), submit,
                                 KeyControl(Set::Menu, Cmd::Up, engine::KeyCode::I)};
    auto down = KeyControl(Set::Menu, Cmd::Down, engine::KeyCode::S);
    builtIn.serializableControls = {KeyControl(Set::None, Cmd::Exit, engine::KeyCode::Escape), down};
    user.ResetNonBindableDefaults(builtIn);
    ASSERT_EQ(user.serializableControls.size(), 2u);
    EXPECT_EQ(user.serializableControls[0], submit);
    // Both assets now share this object, so a change made to it through one shows in the other.
    EXPECT_EQ(user.serializableControls[1], down);  // the default's own control
}

// Deserialize() returns null for a MIDI control, so callers have to check, though its button text
// still serves as the key string. A sign flag alone does not count as an input.
TEST(SerializableControlTest, AMidiControlIsAnythingButNoKey) {
    SerializableControl midi;
    midi.isMidi = true;
    midi.buttonID = "Ch1 Note:60";
    EXPECT_TRUE(midi.isAnything());
    EXPECT_EQ(midi.Deserialize(), nullptr);
    EXPECT_EQ(midi.GetKeyString(), "Ch1 Note:60");
    SerializableControl signedOnly;
    signedOnly.isSigned = true;
    EXPECT_FALSE(signedOnly.isAnything());
    SerializableControl key(engine::KeyCode::F5);
    EXPECT_EQ(key.GetKeyString(), "F5");
    key.SetFromString("NotAKey");
    EXPECT_EQ(key.keyCode, engine::KeyCode::F5);
    key.SetFromString("Space");
    EXPECT_EQ(key.keyCode, engine::KeyCode::Space);
    EXPECT_NE(key.Deserialize(), nullptr);
}

// The table is indexed by command number. Commands 36 and 75 have keys in debug builds only, 26
// and 37 in both. Command 82, the last index of the 83, stays empty either way although a control
// with a key names it.
TEST(InputMappingAssetTest, TheReleaseFilterDropsDebugCommandsFromTheKeyTable) {
    auto control = [](int command) {
        SerializableControl c(engine::KeyCode::A);
        c.command = static_cast<Cmd>(command);
        return c;
    };
    struct Case {
        bool debug;
        std::size_t at26, at36, at75, at37;
    } const cases[] = {{false, 1, 0, 0, 1}, {true, 1, 1, 1, 1}};
    for (const Case& c : cases) {
        // The override is a pointer, so the flag needs a variable that lives until keySet() has
        // built its table.
        bool debug = c.debug;
        InputMappingAsset::debugBuildOverride = &debug;
        InputMappingAsset asset;
        asset.inputs = {control(26), control(36), control(75), control(37), control(82)};
        SerializableControl midi;
        midi.isMidi = true;
        midi.command = Cmd::TapDrumButton;
        asset.inputs.push_back(midi);  // no key
        const auto& table = asset.keySet();
        ASSERT_EQ(table.size(), 83u);
        EXPECT_EQ(table[26].size(), c.at26) << c.debug;
        EXPECT_EQ(table[36].size(), c.at36) << c.debug;
        EXPECT_EQ(table[75].size(), c.at75) << c.debug;
        EXPECT_EQ(table[37].size(), c.at37) << c.debug;
        EXPECT_TRUE(table[82].empty()) << c.debug;
        // Any change of the controls drops the table.
        asset.RemoveInputAtIndex(0);
        // The removed control was the one of command 26. The table is fetched anew, as the earlier
        // reference dates from before the change.
        EXPECT_TRUE(asset.keySet()[26].empty());
    }
    InputMappingAsset::debugBuildOverride = nullptr;
}

TEST(InputMappingAssetTest, SortingPutsLargerCommandsFirstAndTheUserKeyCarriesTheId) {
    InputMappingAsset asset;
    for (int command : {3, 40, 12}) {
        SerializableControl c(engine::KeyCode::A);
        c.command = static_cast<Cmd>(command);
        asset.inputs.push_back(c);
    }
    asset.SortInputs();
    EXPECT_EQ(asset.inputs[0].command, static_cast<Cmd>(40));
    EXPECT_EQ(asset.inputs[2].command, static_cast<Cmd>(3));
    asset.uid = "u7";
    EXPECT_EQ(asset.GetUserAssetKey(), "UserInputConfig-u7");
    // Without player services the user's copy is kept in memory only.
    asset.SetUserConfig("Ana", "u8");
    EXPECT_TRUE(asset.IsUserSaved());
    EXPECT_EQ(asset.GetName(), "Ana");
    EXPECT_EQ(InputMappingAsset::GetUserAssetKey("u8"), "UserInputConfig-u8");
}

// Enums are written as numbers: Set::Menu is 2, Cmd::Submit 33 and KeyCode::Return 13. Renaming,
// moving or renumbering a field changes the stored form and fails here.
TEST(MappingAssetJsonTest, FieldsInDeclarationOrderWithIntegers) {
    KeyboardMappingAsset keyboard;
    keyboard.defaultPlayerId = 2;
    keyboard.serializableControls = {KeyControl(Set::Menu, Cmd::Submit, engine::KeyCode::Return)};
    EXPECT_EQ(engine::ToJson(keyboard),
              R"({"defaultPlayerId":2,"serializableControls":[{"actionSet":2,"command":33,"keyCode":13,)"
              R"("negateValue":false}]})");
    MidiMappingAsset midi;
    midi.midiControllerName = "Pad A";
    auto note = std::make_shared<MidiSerializableControl>();
    note->midiChannel = 16;
    note->noteNumber = 200;
    midi.serializableControls = {note};
    EXPECT_EQ(engine::ToJson(midi),
              R"({"defaultPlayerId":0,"serializableControls":[{"actionSet":0,"command":0,"isKnob":false,)"
              R"("isKnobButton":false,"isSigned":false,"sensitivity":0.0,"midiChannel":16,"noteNumber":200}],)"
              R"("midiControllerName":"Pad A","windowsName":"","windowsVendorId":"","windowsProductId":"",)"
              R"("macAndIOSManufacturer":"","macAndIOSModel":""})");
    MidiMappingAsset read;
    ASSERT_TRUE(engine::FromJsonOverwrite(engine::ToJson(midi), read).Ok());
    EXPECT_EQ(engine::ToJson(read), engine::ToJson(midi));
    // A number a byte cannot hold does not read.
    MidiMappingAsset bad;
    // 300 is above 255, the largest byte. The read reports failure instead of wrapping the number
    // to 300 - 256 = 44.
    EXPECT_FALSE(engine::FromJsonOverwrite(
                     R"({"serializableControls":[{"midiChannel":300}]})", bad)
                     .Ok());
}

} // namespace
} // namespace vurn::testing
