// A binding made in the menu is in the stored keyboard mappings when the edit
// ends, and a store loaded again from that value binds it once more.
#include <gtest/gtest.h>

#include "input/MappingAssets.h"
#include "input/UserInputMapping.h"
#include "playmenus/tests/binding/BindingMenuTestSupport.h"

namespace vurn::testing {
namespace {

// Keeps the stored text in memory. It stands outside any mapping store, which is what lets a
// second store read what the first one wrote.
class BindingStoreValue final : public ILargeStringOrJson {
public:
    std::string Key() const override { return "memory"; }
    void ResetData() override { text.clear(); }
    void OnRemovedValue() override {}
    std::string Value() const override { return text; }
    void Value(const std::string& value) override { text = value; }
    std::string text;
};

class BindingMenuStoreTest : public BindingMenuTest {
protected:
    void SetUp() override {
        BindingMenuTest::SetUp();
        // The built-in asset binds one key, D to the right wheel direction, so each later count
        // starts from a known 1.
        auto d = std::make_shared<KeyboardSerializableControl>();
        d->command = Cmd::ControllerWheelDelta_Right;
        d->keyCode = engine::KeyCode::D;
        builtIn.defaultPlayerId = 0;
        builtIn.serializableControls = {d};
        value = std::make_shared<BindingStoreValue>();
        // Each request gets the same value whatever the key, and the keys are recorded for the
        // test to check.
        KeyboardUserInputMapping::SetValueSource([this](const std::string& key) -> LargeStringOrJsonPtr {
            asked.push_back(key);
            return value;
        });
    }
    void TearDown() override {
        // The source captures this fixture, so it is replaced before the fixture goes away.
        KeyboardUserInputMapping::SetValueSource({});
        BindingMenuTest::TearDown();
    }
    // Builds a store as a start of the game would and puts it in place of the recording store from
    // the base set-up. The override takes a bare pointer, so the caller has to keep the returned
    // store alive while it is in use.
    std::unique_ptr<KeyboardUserInputMapping> Load() {
        auto made = std::make_unique<KeyboardUserInputMapping>();
        made->inbuiltMappingAssets = {&builtIn};
        made->LoadUserMappings();
        UserMappingStores::Override(GameControllerType::Keyboard, made.get());
        return made;
    }

    KeyboardMappingAsset builtIn;
    std::shared_ptr<BindingStoreValue> value;
    std::vector<std::string> asked;
};

TEST_F(BindingMenuStoreTest, AKeyBoundInTheWizardIsStoredAndBoundAgainAfterARestart) {
    auto stored = Load();
    std::unique_ptr<BaseGameController> keyboard = builtIn.DeserializeToController();
    Connect({dynamic_cast<IGameController*>(keyboard.get())});
    InteractiveInputBindingMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    Step();
    ControlMappingGroup* right = GroupFor(menu, Cmd::ControllerWheelDelta_Right);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(right->mappingList.size(), 1u);
    right->StartAddInputWizard();
    auto g = std::make_unique<KeyboardSerializableControl>();
    g->keyCode = engine::KeyCode::G;
    // Hands the wizard a finished control in place of a real key press. It names only the key; the
    // checks at the end expect it under the group's command.
    menu->inputMappingWizard->GotInputForControl(std::move(g));
    EXPECT_EQ(right->mappingList.size(), 2u);
    EXPECT_EQ(asked.front(), "KeyboardUserInputMapping");
    // The quotes around keyCode are searched for with their backslashes, because the mapping's
    // JSON is stored as a string inside other JSON.
    EXPECT_NE(value->text.find("\\\"keyCode\\\":"), std::string::npos) << value->text;

    // The restart: a new store over the same value, and the controller it builds.
    menuObject->SetActive(false);
    // The old controller is unplugged and the override cleared before the first store is
    // destroyed, so nothing from before the restart is left in use.
    Connect({});
    UserMappingStores::Override(GameControllerType::Keyboard, nullptr);
    stored.reset();
    auto again = Load();
    ASSERT_EQ(again->userMappingAssets.size(), 1u);
    std::unique_ptr<BaseGameController> restarted = again->userMappingAssets.front()->DeserializeToController();
    // One probe serves both checks: only its key changes, from the newly bound G to the built-in
    // D, showing that the new binding was added beside the old one.
    KeyboardSerializableControl bound;
    bound.command = Cmd::ControllerWheelDelta_Right;
    bound.keyCode = engine::KeyCode::G;
    EXPECT_TRUE(restarted->MappingExists(bound));
    bound.keyCode = engine::KeyCode::D;
    EXPECT_TRUE(restarted->MappingExists(bound));
}

} // namespace
} // namespace vurn::testing
