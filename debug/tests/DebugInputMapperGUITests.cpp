// DebugInputMapperGUI: the listening elements' lives, locking and order, the
// input thresholds, and the overlay against the play and the options panel.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "debug/input/DebugInputMapperGUI.h"
#include "debug/panel/DebugOptionsPanel.h"
#include "engine/ProcessInstance.h"
#include "engine/testing/SceneTest.h"
#include "input/BaseGameController.h"
#include "input/GameController.h"

namespace vurn::testing {
namespace {

using input_commands::ActionSets;
using input_commands::VurnCommands;

class FakeKey final : public IKey {
public:
    bool IsPressed() override { return pressed; }
    bool IsPressedThisFrame() override { return false; }
    bool IsReleasedThisFrame() override { return false; }
    engine::Vector2 GetJoystick() override { return joystick; }
    engine::Vector2 GetMouseDelta() override { return mouseDelta; }
    engine::Vector2 GetMouseAbsolute() override { return {}; }
    float Value() override { return value; }
    std::string GetName() override { return "Fake"; }

    bool pressed = false;
    engine::Vector2 joystick;
    engine::Vector2 mouseDelta;
    float value = 0.0f;
};

class FakeController final : public BaseGameController {
public:
    std::string GetTranslationKeyOrName() override { return "Fake controller"; }
    GameControllerType GetControllerType() override { return GameControllerType::Keyboard; }
    void SaveMapping() override {}
    void ResetMappingsToDefaults() override {}
    void ModifyMapping(ActionSets, VurnCommands, IKey*) override {}
    bool IsPluggedIn() override { return true; }
    void UpdateController() override {}
    // Reports no used controls, so stepping the overlay with this controller fills the mapped list
    // alone.
    void GetAllInputThatWasUsed(std::vector<std::unique_ptr<AbstractSerializableControl>>&) override {}
};

// The fixture keeps its own reference to the mapped key, so a test can change the key's state
// between steps and the next poll sees it.
class InputDebuggerTest : public engine::testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        overlay = &DebugInputMapperGUI::GetOrCreate();
        key = std::make_shared<FakeKey>();
        controller.AddMapping(ActionSets::Gameplay, VurnCommands::Pause, key);
        controllers = {&controller};
    }
    // Bypasses Update, which would read the engine's clock and the input services' controllers.
    void Step(float now) { overlay->Step(now, controllers); }

    DebugInputMapperGUI* overlay = nullptr;
    std::shared_ptr<FakeKey> key;
    FakeController controller;
    std::vector<IGameController*> controllers;
};

TEST_F(InputDebuggerTest, AHeldKeyStaysAndAReleasedOneFadesOutThenGoes) {
    overlay->SetDisplay(true);
    key->pressed = true;
    // Seven polls of a held key must refresh one element rather than add new ones.
    for (float t = 0.0f; t <= 3.0f; t += 0.5f) Step(t);
    ASSERT_EQ(overlay->activeMappedInputs.size(), 1u);
    const auto& element = overlay->activeMappedInputs.front();
    EXPECT_EQ(element.vurnCommand, VurnCommands::Pause);
    EXPECT_EQ(element.actionSet, ActionSets::Gameplay);
    key->pressed = false;
    Step(3.25f);
    EXPECT_FLOAT_EQ(DebugInputMapperGUI::GetColorForActiveInput(overlay->activeMappedInputs.front(), 3.25f).a, 1.0f);
    Step(3.75f);
    ASSERT_EQ(overlay->activeMappedInputs.size(), 1u);
    EXPECT_NEAR(DebugInputMapperGUI::GetColorForActiveInput(overlay->activeMappedInputs.front(), 3.75f).a, 0.5f, 1e-4f);
    // Exactly on the deadline the element still stays, because expiry needs a later time; the next
    // step, just past it, removes it.
    Step(4.0f);
    EXPECT_EQ(overlay->activeMappedInputs.size(), 1u);
    Step(4.01f);
    EXPECT_TRUE(overlay->activeMappedInputs.empty());
}

// The second key is not mapped on the controller and the first is not pressed, so the steps renew
// neither through polling. What survives depends on the deadlines and the lock alone.
TEST_F(InputDebuggerTest, ALockedElementStaysAndSortsBeforeTheUnlocked) {
    overlay->SetDisplay(true);
    FakeKey other;
    overlay->GotInputForMappedKey(key.get(), ActionSets::Gameplay, VurnCommands::Pause, 0.0f);
    overlay->GotInputForMappedKey(&other, ActionSets::Menu, VurnCommands::Context, 0.1f);
    // Newest first until sorted; then oldest first.
    EXPECT_EQ(overlay->activeMappedInputs.front().key, &other);
    overlay->SortActiveInputs();
    EXPECT_EQ(overlay->activeMappedInputs.front().key, key.get());
    overlay->GetActiveMappedListeningElementForKey(&other)->locked = true;
    // Moves the first key's deadline to 1.9, so both elements are present at 1.0 and the lock
    // alone decides which is in front.
    overlay->GotInputForMappedKey(key.get(), ActionSets::Gameplay, VurnCommands::Pause, 0.9f);
    Step(1.0f);
    ASSERT_EQ(overlay->activeMappedInputs.size(), 2u);
    EXPECT_EQ(overlay->activeMappedInputs.front().key, &other);
    // Far beyond both deadlines, 1.9 and 2.0: the unlocked element goes, while the locked one is
    // renewed before expiry is tested.
    Step(30.0f);
    ASSERT_EQ(overlay->activeMappedInputs.size(), 1u);
    EXPECT_EQ(overlay->activeMappedInputs.front().key, &other);
}

// Each case maps the same number to the same magnitude: {s, s} has the squared length 2 * s * s,
// and the plain value is set to that directly. So 0.5 gives exactly 0.5, which must not register,
// and 0.51 gives 0.5202, which must.
TEST_F(InputDebuggerTest, OnlyInputAboveTheThresholdRegisters) {
    overlay->SetDisplay(true);
    struct Case {
        const char* name;
        void (*apply)(FakeKey&, float);
    };
    const Case cases[] = {
        {"mouse delta", [](FakeKey& k, float s) { k.mouseDelta = {s, s}; }},
        {"joystick", [](FakeKey& k, float s) { k.joystick = {s, s}; }},
        {"value", [](FakeKey& k, float s) { k.value = s * s * 2.0f; }},
    };
    float now = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        *key = FakeKey();
        // The key is reset in place, since the controller's mapping refers to that object, and the
        // list is emptied so the previous case's element cannot be counted in this one.
        overlay->activeMappedInputs.clear();
        // Squared length (or value) exactly 0.5.
        c.apply(*key, 0.5f);
        Step(now += 10.0f);
        EXPECT_TRUE(overlay->activeMappedInputs.empty());
        c.apply(*key, 0.51f);
        Step(now += 10.0f);
        EXPECT_EQ(overlay->activeMappedInputs.size(), 1u);
    }
}

// The key stays pressed throughout, so an empty list shows that polling was skipped: first because
// the overlay starts hidden, then because the visible panel hides it before the poll in the same
// step.
TEST_F(InputDebuggerTest, TheVisiblePanelHidesTheOverlayAndNothingIsPolledWhileHidden) {
    key->pressed = true;
    Step(0.0f);
    EXPECT_TRUE(overlay->activeMappedInputs.empty());
    overlay->SetDisplay(true);
    DebugOptionsPanel panel;
    engine::ProcessInstance<DebugOptionsPanel>::InstallSelf(&panel);
    panel.SetVisible(true);
    Step(0.1f);
    EXPECT_FALSE(overlay->display());
    EXPECT_TRUE(overlay->activeMappedInputs.empty());
    // The panel is a local object, so it has to be uninstalled before the test returns. The checks
    // above are of the kind that carries on after a failure, so this line is still reached.
    engine::ProcessInstance<DebugOptionsPanel>::Remove(&panel);
}

// SetUp has already created the overlay, so both toggles must find that one; the instance is
// compared before and after.
TEST_F(InputDebuggerTest, ToggleCreatesTheOverlayOnceAndFlipsIt) {
    EXPECT_EQ(DebugInputMapperGUI::Instance(), overlay);
    DebugInputMapperGUI::Toggle();
    EXPECT_TRUE(overlay->display());
    DebugInputMapperGUI::Toggle();
    EXPECT_FALSE(overlay->display());
    EXPECT_EQ(DebugInputMapperGUI::Instance(), overlay);
}

} // namespace
} // namespace vurn::testing
