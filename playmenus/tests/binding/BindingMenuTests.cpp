// The binding menu over connected controllers: choosing one, its groups and
// rows, sensitivity edits, removals and the wizard's button mode.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/RichTextUI.h"
#include "playmenus/binding/ActiveInputTracker.h"
#include "playmenus/tests/binding/BindingMenuTestSupport.h"

namespace vurn::testing {
namespace {

// The mouse's default wheel binding: the cursor's movement.
void BindCursorToWheel(MouseGameController& mouse) {
    // The new mapping goes in between BeginModifyingMapping and EndModifyingMapping, so keep any
    // further mapping inside this pair. Tests that count store calls clear store.calls after this
    // helper, so that nothing recorded during the setup reaches their counts.
    mouse.BeginModifyingMapping();
    mouse.AddMapping(Set::None, Cmd::CursorWheelDelta,
                     std::make_shared<MouseKey>(0, MouseKeyType::CursorPosition, MouseWheelAxis::Y, 1.0f));
    mouse.EndModifyingMapping();
}

// Only the key code is set; the command keeps its default. That is enough for the wizard, which
// binds for the group that started it. A test that calls AddInputBinding itself has to set the
// command first.
std::unique_ptr<KeyboardSerializableControl> KeyControl(engine::KeyCode code) {
    auto control = std::make_unique<KeyboardSerializableControl>();
    control->keyCode = code;
    return control;
}

TEST_F(BindingMenuTest, TheProfileTextCountsTheConnectedDevicesAndTheNextButtonStepsThroughThem) {
    auto a = Midi("Pad A"), b = Midi("Pad B"), c = Midi("Pad C");
    Connect({a.get(), b.get()});
    InteractiveInputBindingMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    Step();
    // The current controller is compared as an IMappableGameController pointer, so the menu must
    // hold the connected object itself and not merely one with the same name.
    EXPECT_EQ(menu->currentController, static_cast<IMappableGameController*>(a.get()));
    EXPECT_EQ(menu->currentControlProfile->text(), "Midi Pad A (1/2)");
    EXPECT_TRUE(Shown(menu->nextInputProfile.Get()));
    EXPECT_TRUE(Shown(menu->defaultButton.Get()));
    EXPECT_TRUE(Shown(menu->midiHelpButton.Get()));
    EXPECT_EQ(menu->controlMappingGroups.size(), a->BindableCommands().size());

    // The first step goes through the button and the second calls the method directly. With two
    // devices the index goes from 0 to 1 and then back to 0.
    menu->nextInputProfile->Press();
    EXPECT_EQ(menu->currentControlProfile->text(), "Midi Pad B (2/2)");
    menu->NextControllerProfile();  // wraps
    EXPECT_EQ(menu->currentController, static_cast<IMappableGameController*>(a.get()));

    // Connect takes the full set of connected devices, so leaving A out unplugs it. The Step that
    // follows lets the menu notice. With one device left the "(1/2)" part goes and so does the
    // next button, since there is nothing to step to.
    Connect({b.get()});  // A unplugged: the menu follows
    Step();
    EXPECT_EQ(menu->currentController, static_cast<IMappableGameController*>(b.get()));
    EXPECT_EQ(menu->currentControlProfile->text(), "Midi Pad B");
    EXPECT_FALSE(Shown(menu->nextInputProfile.Get()));

    Connect({a.get(), b.get(), c.get()});
    // An index of -1 stands for no valid choice. With three devices the getter settles on the last
    // one and writes 2 back to the index. No Step runs in between, so the getter itself has to see
    // the new list.
    menu->currentMappableControllerIndex = -1;
    EXPECT_EQ(menu->GetCurrentMappableController(), static_cast<IMappableGameController*>(c.get()));
    EXPECT_EQ(menu->currentMappableControllerIndex, 2);
}

TEST_F(BindingMenuTest, WithoutAnAllowedControllerThereAreNoGroupsAndTheNoMidiText) {
    // This device is connected but of type Controller, which the menu does not offer. The result
    // must therefore match an empty list: no current controller, no groups and no rows left in the
    // layout.
    ScriptedController pad(GameControllerType::Controller);
    Connect({&pad});
    InteractiveInputBindingMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    Step();
    EXPECT_EQ(menu->currentController, nullptr);
    EXPECT_TRUE(menu->controlMappingGroups.empty());
    EXPECT_EQ(menu->rootVerticalLayout->childCount(), 0);
    EXPECT_EQ(menu->currentControlProfile->text(), "NoMidi");
    EXPECT_FALSE(Shown(menu->nextInputProfile.Get()));
    EXPECT_FALSE(Shown(menu->defaultButton.Get()));
}

TEST_F(BindingMenuTest, TheKeyboardsGroupsShowItsBindingsAndTheWizardAddsTheFirstPressedKey) {
    KeyboardGameController keyboard;
    Connect({&keyboard});
    InteractiveInputBindingMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    Step();
    ASSERT_EQ(menu->controlMappingGroups.size(), keyboard.BindableCommands().size());
    ControlMappingGroup* right = GroupFor(menu, Cmd::ControllerWheelDelta_Right);
    ASSERT_NE(right, nullptr);
    // Later checks are relative to this count, so the test does not depend on how many keys the
    // keyboard binds to the command by default.
    const std::size_t before = right->mappingList.size();
    EXPECT_EQ(before, keyboard.GetKeyHandles(Set::None, Cmd::ControllerWheelDelta_Right).size());

    right->StartAddInputWizard();
    InputMappingWizard* wizard = menu->inputMappingWizard.Get();
    ASSERT_TRUE(Shown(wizard));
    EXPECT_EQ(wizard->mappingState, InputMappingWizard::MappingState::GettingButton);
    // In button mode there is nothing to confirm: the first accepted press completes the wizard,
    // so the submit button stays hidden.
    EXPECT_FALSE(Shown(wizard->submitButton.Get()));
    wizard->GotInputForControl(KeyControl(engine::KeyCode::G));
    EXPECT_FALSE(Shown(wizard)) << "the first accepted press binds and closes the wizard";
    EXPECT_EQ(Calls("add"), 1);
    ASSERT_EQ(right->mappingList.size(), before + 1);
    KeyboardSerializableControl g;
    // The control given to the wizard had no command. Looking it up under this one shows that the
    // binding was stored for the group that started the wizard.
    g.command = Cmd::ControllerWheelDelta_Right;
    g.keyCode = engine::KeyCode::G;
    EXPECT_TRUE(keyboard.MappingExists(g));
    // A new binding goes to the end of both lists, so the last row has to show the name of the
    // last key handle.
    EXPECT_EQ(right->mappingList.back()->inputText->text(), keyboard.GetKeyHandles(Set::None, Cmd::ControllerWheelDelta_Right).back()->GetName());

    // The same key again: shown as already bound, nothing added.
    right->StartAddInputWizard();
    wizard->GotInputForControl(KeyControl(engine::KeyCode::G));
    EXPECT_EQ(Calls("add"), 1);
    EXPECT_EQ(right->mappingList.size(), before + 1);

    // Removing the new row removes its binding once.
    InputMappingUIElement* row = right->mappingList.back().Get();
    // The row is used again after this call through the pointer taken above, so a removed row must
    // still exist at that point. Its own RemoveBinding must then not reach the store a second
    // time: the count stays at 1.
    right->RemoveInputBinding(*row);
    EXPECT_EQ(Calls("remove"), 1);
    EXPECT_FALSE(keyboard.MappingExists(g));
    row->RemoveBinding();
    EXPECT_EQ(Calls("remove"), 1);
}

TEST_F(BindingMenuTest, AnAlreadyBoundKeyShowsTheNoteCompletesTheWizardAndAddsNothing) {
    KeyboardGameController keyboard;
    Connect({&keyboard});
    InteractiveInputBindingMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    Step();
    ControlMappingGroup* right = GroupFor(menu, Cmd::ControllerWheelDelta_Right);
    ASSERT_NE(right, nullptr);
    auto h = KeyControl(engine::KeyCode::H);
    h->command = Cmd::ControllerWheelDelta_Right;
    // H is bound directly, without the wizard. The row and add counts are taken after this, so
    // they already include it and must not change again.
    right->AddInputBinding(h.get(), &keyboard);
    const std::size_t rows = right->mappingList.size();
    const int adds = Calls("add");

    InputMappingWizard* wizard = menu->inputMappingWizard.Get();
    right->StartAddInputWizard();
    // Each start value is the opposite of what is expected below. If the callback never runs, the
    // checks on these flags fail instead of passing by accident.
    bool completed = false, wasBindable = true, noteShown = false;
    std::string note;
    // The tracker is examined inside the callback because the wizard is hidden once it completes.
    // The callback then passes the control to AddInputBinding itself, so the unchanged add count
    // also covers the group's refusal of a duplicate. A failing ASSERT here leaves only the
    // lambda, not the test.
    wizard->onCompleteWizard = [&](AbstractSerializableControl* control, IMappableGameController*) {
        completed = control != nullptr;
        ActiveInputTracker* tracker = wizard->activeInputsTracker.controlReadyToBind;
        ASSERT_NE(tracker, nullptr);
        wasBindable = tracker->isBindable;
        noteShown = Shown(tracker->activatedText.Get());
        note = tracker->activatedText->text();
        right->AddInputBinding(control, &keyboard);
    };
    wizard->GotInputForControl(KeyControl(engine::KeyCode::H));
    EXPECT_TRUE(completed);
    EXPECT_FALSE(wasBindable);
    EXPECT_TRUE(noteShown);
    EXPECT_EQ(note, "BindingWizardAlreadyBound");
    EXPECT_EQ(Calls("add"), adds);
    EXPECT_EQ(right->mappingList.size(), rows);
    EXPECT_FALSE(Shown(wizard));
}

TEST_F(BindingMenuTest, TheMouseWheelCommandTakesOnlyTheWheelAndKeepsItsCursorBinding) {
    MouseGameController mouse;
    BindCursorToWheel(mouse);
    store.calls.clear();
    Connect({&mouse});
    InteractiveInputBindingMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    Step();
    ControlMappingGroup* spin = GroupFor(menu, Cmd::CursorWheelDelta);
    ASSERT_NE(spin, nullptr);
    // Without this flag the loop would pass even if no row held the cursor binding, because its
    // checks run only for that row.
    bool sawCursor = false;
    for (const auto& row : spin->mappingList) {
        // A row holds its key through a base type; the cast gives null for a key of another kind,
        // and such rows are skipped.
        auto* key = dynamic_cast<MouseKey*>(row->key);
        if (key && key->mouseKeyType == MouseKeyType::CursorPosition) {
            sawCursor = true;
            EXPECT_FALSE(Shown(row->removeButton.Get())) << "the cursor binding of the wheel stays";
            EXPECT_TRUE(Shown(row->optionsInput.Get()));
        }
    }
    EXPECT_TRUE(sawCursor);

    spin->StartAddInputWizard();
    InputMappingWizard* wizard = menu->inputMappingWizard.Get();
    auto button = std::make_unique<MouseSerializableControl>();
    button->buttonId = 1;
    wizard->GotInputForControl(std::move(button));
    // An ignored input leaves no trace: the wizard stays open and no tracker is created, so the
    // wheel offered next starts from a clean state.
    EXPECT_TRUE(Shown(wizard)) << "a mouse button is ignored for the wheel";
    EXPECT_TRUE(wizard->activeInputsTracker.trackers.empty());
    auto wheel = std::make_unique<MouseSerializableControl>();
    wheel->mouseKeyType = MouseKeyType::MouseWheel;
    wheel->mouseWheelAxis = MouseWheelAxis::Y;
    wheel->command = Cmd::CursorWheelDelta;
    const int adds = Calls("add");
    wizard->GotInputForControl(std::move(wheel));
    EXPECT_FALSE(Shown(wizard));
    EXPECT_EQ(Calls("add"), adds + 1);
}

TEST_F(BindingMenuTest, ASensitivityTextThatParsesIsStoredAndOneThatDoesNotChangesNothing) {
    MouseGameController mouse;
    BindCursorToWheel(mouse);
    store.calls.clear();
    Connect({&mouse});
    InteractiveInputBindingMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    Step();
    ControlMappingGroup* spin = GroupFor(menu, Cmd::CursorWheelDelta);
    ASSERT_NE(spin, nullptr);
    ASSERT_FALSE(spin->mappingList.empty());
    InputMappingUIElement& row = *spin->mappingList.front();
    auto* key = dynamic_cast<MouseKey*>(row.key);
    ASSERT_NE(key, nullptr);
    spin->ChangeSensitivity(row, "2.5");
    EXPECT_FLOAT_EQ(key->sensitivity, 2.5f);
    ASSERT_EQ(Calls("modify"), 1);
    // The store is told about the very key object the row shows, not a copy of it.
    EXPECT_EQ(store.calls.back().key, row.key);
    // The whole text has to be a number. "2.5x" is the subtle case: reading only its leading 2.5
    // would leave the sensitivity as it is, so that check alone could not tell. The modify count
    // after the loop catches it.
    for (const char* bad : {"abc", "", "2.5x", "-"}) {
        spin->ChangeSensitivity(row, bad);
        EXPECT_FLOAT_EQ(key->sensitivity, 2.5f) << bad;
    }
    EXPECT_EQ(Calls("modify"), 1);
}

} // namespace
} // namespace vurn::testing
