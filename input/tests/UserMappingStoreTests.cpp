// The player's stored bindings: first launch, edits written through and saved
// once, loading over the built-in assets, resets, bad stored values, and MIDI
// devices keeping their one user asset by name.
#include "engine/content/Json.h"
#include "engine/content/Resources.h"
#include "input/KeyboardGameController.h"
#include "input/MidiGameController.h"
#include "input/MouseGameController.h"
#include "input/UserInputMapping.h"
#include "input/tests/InputTestSupport.h"

namespace vurn::testing {
namespace {

// A large-string player value in memory that counts its writes.
class MemoryValue final : public ILargeStringOrJson {
public:
    std::string Key() const override { return "memory"; }
    // Clearing through here leaves the write count alone; only the Value setter moves it.
    void ResetData() override { text.clear(); }
    void OnRemovedValue() override {}
    std::string Value() const override { return text; }
    // An assignment of the same text counts too, so a test can tell a save that changed nothing
    // from a save that did not happen.
    void Value(const std::string& value) override {
        text = value;
        ++writes;
    }
    // Tests set this field directly to seed a stored value, which keeps their own setup out of the
    // write count.
    std::string text;
    int writes = 0;
};

// Makes a fresh control on each call, so assets built from it share no controls. The fields not
// set here, the negation among them, keep their defaults.
std::shared_ptr<KeyboardSerializableControl> KeyControl(Set set, Cmd command, engine::KeyCode code) {
    auto control = std::make_shared<KeyboardSerializableControl>();
    control->actionSet = set;
    control->command = command;
    control->keyCode = code;
    return control;
}

// The stored value of a store holding these asset texts.
std::string Stored(const std::vector<std::string>& assets) {
    // Each asset goes in as a string that is itself JSON, not as a nested object. Readers
    // therefore parse twice: first the outer object, then each list entry.
    engine::Json value = engine::Json::object();
    value["userMappingAssetsJson"] = assets;
    return engine::DumpJson(value);
}

// The stores made in one test share one in-memory value, so a second Load reads what an earlier
// store saved.
class StoreTest : public InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        // The built-in asset holds one binding in the None set and one in the Menu set. Several
        // tests below count on this number and order.
        builtIn.defaultPlayerId = 0;
        builtIn.serializableControls = {KeyControl(Set::None, Cmd::Submit, engine::KeyCode::Return),
                                        KeyControl(Set::Menu, Cmd::Down, engine::KeyCode::DownArrow)};
        value = std::make_shared<MemoryValue>();
        // The lambda looks at provider and value at each call, so a test can take storage away
        // after a store has loaded. It captures this, so TearDown has to replace it before the
        // fixture goes away.
        KeyboardUserInputMapping::SetValueSource([this](const std::string& key) -> LargeStringOrJsonPtr {
            keysAsked.push_back(key);
            return provider ? value : nullptr;
        });
        // MIDI stores get the same value object as keyboard stores, and their keys are not
        // recorded. A test that saves both kinds would overwrite one with the other.
        MidiUserInputMapping::SetValueSource(
            [this](const std::string&) -> LargeStringOrJsonPtr { return provider ? value : nullptr; });
    }
    void TearDown() override {
        // The overrides were given raw pointers to stores owned by the test bodies, which are
        // destroyed by the time this runs. They are taken out before the rest of the teardown.
        UserMappingStores::Override(GameControllerType::Keyboard, nullptr);
        UserMappingStores::Override(GameControllerType::Midi, nullptr);
        KeyboardUserInputMapping::SetValueSource({});
        MidiUserInputMapping::SetValueSource({});
        InputTest::TearDown();
    }
    // A store over the test's built-in asset, loaded from the value.
    std::unique_ptr<KeyboardUserInputMapping> Load() {
        // The built-in assets must be in place before LoadUserMappings, since loading fills gaps
        // from them. The override comes last and holds no ownership: the caller must keep the
        // returned store alive for as long as controllers make edits through it.
        auto store = std::make_unique<KeyboardUserInputMapping>();
        store->inbuiltMappingAssets = {&builtIn};
        store->LoadUserMappings();
        UserMappingStores::Override(GameControllerType::Keyboard, store.get());
        return store;
    }

    KeyboardMappingAsset builtIn;
    std::shared_ptr<MemoryValue> value;
    // When false, both value sources answer null, as on a platform with no large-string storage.
    bool provider = true;
    // Filled by the keyboard source only, in the order of the calls.
    std::vector<std::string> keysAsked;
};

TEST_F(StoreTest, TheFirstEditCopiesTheBuiltInBindingsAndItsEndSavesOnce) {
    auto store = Load();
    EXPECT_TRUE(store->userMappingAssets.empty());
    // Exactly one request during the load, under the store's own key.
    EXPECT_EQ(keysAsked, std::vector<std::string>{"KeyboardUserInputMapping"});
    // This controller comes from the built-in asset while no user asset exists, so the edit below
    // has to create one.
    auto controller = builtIn.DeserializeToController();
    controller->BeginModifyingMapping();
    controller->AddMapping(Set::Gameplay, Cmd::TapDrumButton, std::make_shared<KeyboardKey>(engine::KeyCode::J, false));
    EXPECT_EQ(value->writes, 0);  // edits do not save
    controller->EndModifyingMapping();
    EXPECT_EQ(value->writes, 1);
    auto parsed = engine::ParseJson(value->text);
    ASSERT_TRUE(parsed.Ok());
    // The parse is asserted first, because indexing into a failed result would hide the real
    // cause.
    const auto& list = parsed.value["userMappingAssetsJson"];
    ASSERT_EQ(list.size(), 1u);
    KeyboardMappingAsset saved;
    // The list entry is a string holding JSON, hence the second parse into an asset.
    ASSERT_TRUE(engine::FromJsonOverwrite(list[0].get<std::string>(), saved).Ok());
    // Two copied built-in bindings plus the new one make three, and the new one is appended, so it
    // sits at index 2.
    ASSERT_EQ(saved.serializableControls.size(), 3u);
    EXPECT_EQ(saved.serializableControls[2]->keyCode, engine::KeyCode::J);
    EXPECT_EQ(saved.serializableControls[2]->actionSet, Set::Gameplay);
}

TEST_F(StoreTest, AKeyAlreadyBoundAnswersFalseAndTheEditSavesNothing) {
    auto store = Load();
    auto controller = builtIn.DeserializeToController();
    controller->BeginModifyingMapping();
    KeyboardKey returnKey(engine::KeyCode::Return, true);  // negation is not compared
    // Asked of the store directly to see the answer; the next line tries the same binding through
    // the controller, whose call gives no result to this test.
    EXPECT_FALSE(store->AddMapping(*controller, Set::None, Cmd::Submit, &returnKey));
    controller->AddMapping(Set::None, Cmd::Submit, std::make_shared<KeyboardKey>(engine::KeyCode::Return, false));
    controller->EndModifyingMapping();
    EXPECT_EQ(value->writes, 0);
    // Removing and rewriting find the control by its key.
    EXPECT_TRUE(store->ModifyMapping(*controller, Set::None, Cmd::Submit, &returnKey));
    // Return was the first built-in control, so its copy is at index 0. The key matched, and the
    // control then took over the true negation from returnKey.
    EXPECT_TRUE(store->userMappingAssets[0]->serializableControls[0]->negateValue);
    EXPECT_TRUE(store->RemoveMapping(*controller, Set::None, Cmd::Submit, &returnKey));
    // The first removal took the only match, so the same call now finds nothing and answers false.
    EXPECT_FALSE(store->RemoveMapping(*controller, Set::None, Cmd::Submit, &returnKey));
}

TEST_F(StoreTest, LoadingTakesNonBindableCommandsFromTheBuiltInAsset) {
    KeyboardMappingAsset stored;
    // Up is not bindable, so the stored W binding is dropped; Cancel is bindable and stays.
    stored.serializableControls = {KeyControl(Set::Menu, Cmd::Up, engine::KeyCode::W),
                                   KeyControl(Set::None, Cmd::Cancel, engine::KeyCode::Backspace)};
    value->text = Stored({engine::ToJson(stored)});
    auto store = Load();
    ASSERT_EQ(store->userMappingAssets.size(), 1u);
    const auto& controls = store->userMappingAssets[0]->serializableControls;
    // One kept plus one added makes two. Down is added from the built-in asset because it is not
    // bindable, while the built-in Submit is left out: a bindable command missing from the
    // player's list stays missing. Kept controls come before added ones.
    ASSERT_EQ(controls.size(), 2u);
    EXPECT_EQ(controls[0]->command, Cmd::Cancel);
    EXPECT_EQ(controls[1]->command, Cmd::Down);
}

TEST_F(StoreTest, OfTwoAssetsOfOnePlayerTheFirstTakesTheEdits) {
    // Neither asset sets a player id, so both belong to the same default player.
    KeyboardMappingAsset first, second;
    first.serializableControls = {KeyControl(Set::None, Cmd::Cancel, engine::KeyCode::Backspace)};
    second.serializableControls = {KeyControl(Set::None, Cmd::Exit, engine::KeyCode::Q)};
    value->text = Stored({engine::ToJson(first), engine::ToJson(second)});
    auto store = Load();
    // Taken after loading, because loading adds the built-in Down binding; the text of the asset
    // as first built would not match.
    const std::string secondText = engine::ToJson(*store->userMappingAssets[1]);  // as loaded
    auto controller = store->userMappingAssets[0]->DeserializeToController();
    controller->BeginModifyingMapping();
    controller->AddMapping(Set::None, Cmd::Submit, std::make_shared<KeyboardKey>(engine::KeyCode::Space, false));
    controller->EndModifyingMapping();
    // Cancel from the stored text, Down added on load, and the new Submit on Space.
    EXPECT_EQ(store->userMappingAssets[0]->serializableControls.size(), 3u);
    ASSERT_EQ(store->userMappingAssetsJson.size(), 2u);
    // Saving writes out both assets, and the second must come through the edit unchanged.
    EXPECT_EQ(store->userMappingAssetsJson[1], secondText);
}

TEST_F(StoreTest, AResetDropsTheUserAssetAndRebuildsTheBuiltInBindings) {
    KeyboardMappingAsset stored;
    stored.serializableControls = {KeyControl(Set::None, Cmd::Cancel, engine::KeyCode::Backspace)};
    value->text = Stored({engine::ToJson(stored)});
    auto store = Load();
    auto controller = store->userMappingAssets[0]->DeserializeToController();
    // Called without a begin and end pair: a reset saves by itself.
    controller->ResetMappingsToDefaults();
    // The list is written empty, not left out, so the next load still finds the key it expects.
    EXPECT_EQ(value->text, Stored({}));
    EXPECT_TRUE(store->userMappingAssets.empty());
    // The reset controller is compared with a fresh one over two sets and three commands. Cancel
    // is included because only the dropped user asset bound it, so a leftover binding would show
    // here.
    auto fromBuiltIn = builtIn.DeserializeToController();
    for (Set set : {Set::None, Set::Menu})
        for (Cmd command : {Cmd::Submit, Cmd::Down, Cmd::Cancel})
            EXPECT_EQ(controller->GetKeyHandles(set, command).size(), fromBuiltIn->GetKeyHandles(set, command).size());
    // Without a user asset there is nothing to reset.
    controller->ResetMappingsToDefaults();
    // The single write is from the first reset. Seeding the text went past the counter, and the
    // second reset added nothing.
    EXPECT_EQ(value->writes, 1);
}

TEST_F(StoreTest, BadStoredValuesLeaveTheStoreWithoutUserAssets) {
    struct Case {
        const char* text;
        // Valid JSON without the list, text that is not JSON, and a list of the wrong type each
        // give one warning.
        int warnings;
    } const cases[] = {{"", 0}, {"{}", 1}, {"not json", 1}, {R"({"userMappingAssetsJson":"x"})", 1}};
    for (const Case& c : cases) {
        // Without this the warnings of earlier rounds would add up.
        log.Clear();
        value->text = c.text;
        auto store = Load();
        EXPECT_TRUE(store->userMappingAssets.empty()) << c.text;
        EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), c.warnings) << c.text;
    }
    // One asset that does not read is skipped; the others load.
    KeyboardMappingAsset good;
    // An unusual id, so the check below can tell that the surviving asset is this one.
    good.defaultPlayerId = 3;
    value->text = Stored({"{broken", engine::ToJson(good)});
    log.Clear();
    auto store = Load();
    // The broken entry leaves no gap: the good asset was second in the stored list and is first in
    // the loaded one.
    ASSERT_EQ(store->userMappingAssets.size(), 1u);
    EXPECT_EQ(store->userMappingAssets[0]->defaultPlayerId, 3);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 1);
    // Without a large-string provider nothing is written.
    provider = false;
    auto unsaved = Load();
    unsaved->SaveUserMappings();
    // The count covers the whole test, so this also shows that none of the loads above wrote
    // anything.
    EXPECT_EQ(value->writes, 0);
}

TEST_F(StoreTest, WritingReadingAndWritingAgainGivesTheSameText) {
    KeyboardMappingAsset stored;
    stored.serializableControls = {KeyControl(Set::None, Cmd::Submit, engine::KeyCode::Return),
                                   KeyControl(Set::Menu, Cmd::Down, engine::KeyCode::DownArrow)};
    value->text = Stored({engine::ToJson(stored)});
    auto store = Load();
    store->SaveUserMappings();
    // The comparison starts from the store's own first output, not from the seeded text, so a load
    // that normalises the asset does not fail the test.
    const std::string once = value->text;
    // Key codes are stored as numbers, not names, so renumbering the enum would change what saved
    // bindings mean.
    EXPECT_NE(once.find(R"(\"keyCode\":13)"), std::string::npos) << once;  // an escaped string
    auto again = Load();
    again->SaveUserMappings();
    EXPECT_EQ(value->text, once);
}

TEST_F(StoreTest, AMidiDeviceKeepsOneUserAssetFoundByItsName) {
    auto store = std::make_unique<MidiUserInputMapping>();
    store->LoadUserMappings();
    // From here on, edits made on any MIDI controller in this test reach this store.
    UserMappingStores::Override(GameControllerType::Midi, store.get());
    auto device = [](const char* name) {
        auto d = std::make_shared<MidiDevice>();
        d->hasName = true;
        d->name = name;
        return d;
    };
    MidiGameController pad;
    pad.SetMidiDevice(device("Pad A"));
    auto key = [](int note) {
        auto k = std::make_shared<MidiKey>();
        k->noteNumber = static_cast<std::uint8_t>(note);
        return k;
    };
    // The first round creates the user asset and the second must find it again by device name; a
    // failed lookup would leave two assets.
    for (int note : {60, 61}) {
        pad.BeginModifyingMapping();
        pad.AddMapping(Set::None, Cmd::MidiGrabWheel, key(note));
        pad.EndModifyingMapping();
    }
    ASSERT_EQ(store->userMappingAssets.size(), 1u);
    EXPECT_EQ(store->userMappingAssets[0]->midiControllerName, "Pad A");

    auto reloaded = std::make_unique<MidiUserInputMapping>();
    reloaded->LoadUserMappings();
    // The first of these shares only its name with the edited pad: both the controller and the
    // device are new objects, so a match cannot come from identity.
    MidiGameController again, other;
    again.SetMidiDevice(device("Pad A"));
    other.SetMidiDevice(device("Pad B"));
    MidiMappingAsset* found = reloaded->GetUserMappingForController(again);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->serializableControls.size(), 2u);
    // A device with another name gets null, not the asset of the first.
    EXPECT_EQ(reloaded->GetUserMappingForController(other), nullptr);
    // Its controller is made from it with both bindings.
    auto controller = found->DeserializeToController();
    EXPECT_EQ(controller->GetKeyHandles(Set::None, Cmd::MidiGrabWheel).size(), 2u);
}

// Uses the plain input fixture, so no stored user bindings take part.
TEST_F(InputTest, TheBuiltInKeyboardAndMouseMappingsAreResources) {
    auto keyboards = engine::Resources::LoadAll<KeyboardMappingAsset>("");
    auto mice = engine::Resources::LoadAll<MouseMappingAsset>("");
    ASSERT_EQ(keyboards.size(), 1u);
    ASSERT_EQ(mice.size(), 1u);
    EXPECT_EQ(keyboards[0]->GetName(), "Keyboard Mapping");
    auto keyboard = keyboards[0]->DeserializeToController();
    keyboard->SetActionSet(Set::Gameplay);
    // These counts describe the shipped asset, so adding or removing one of its bindings means
    // changing them here.
    EXPECT_EQ(keyboard->GetKeyHandles(Set::Gameplay, Cmd::TapDrumButton).size(), 2u);
    EXPECT_EQ(keyboard->GetKeyHandles(Set::Gameplay, Cmd::ControllerWheelDelta_Left).size(), 2u);
    EXPECT_EQ(keyboard->GetKeyHandles(Set::Menu, Cmd::Up).size(), 1u);
    EXPECT_EQ(keyboard->GetKeyHandles(Set::None, Cmd::Exit).size(), 1u);
    auto mouse = mice[0]->DeserializeToController();
    EXPECT_EQ(mouse->GetKeyHandles(Set::None, Cmd::CursorWheelDelta)[0]->GetName(), "Mouse Cursor");
    EXPECT_EQ(mouse->GetKeyHandles(Set::None, Cmd::TapDrumButton)[0]->GetName(), "Mouse Button 1");
}

} // namespace
} // namespace vurn::testing
