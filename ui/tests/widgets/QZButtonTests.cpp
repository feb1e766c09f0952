// Tests of buttons: their sounds, the controller shortcuts and the slid-in object.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "ui/tests/widgets/WidgetTestSupport.h"
#include "ui/widgets/QZButton.h"

namespace vurn {
namespace {

using engine::ExecuteEvents;

// Sends submit, cancel, move and select events to buttons and checks what follows: clicks, raised
// callbacks, the new selection and the sounds played, compared by these names. The fixture's base
// supplies the canvas, the event system, a recorder of sounds and a settable last input device.
// That device decides whether a selection counts as the controller's or the mouse's. Tests step
// one frame after building their buttons, so that these have started before the first event
// arrives.
const std::string kForward = "SoundEffects/forwardSound";
const std::string kBack = "SoundEffects/backSound";
const std::string kSelection = "SoundEffects/uiNavigationSelectionSound";

class QZButtonTest : public testing::WidgetTest {
protected:
    // The plain button is added before the widget that works on it. The click counter is captured
    // as a pointer, so the caller's variable has to outlive the clicks.
    QZButton* MakeButton(const std::string& name, engine::Transform* parent = nullptr, int* clicks = nullptr) {
        engine::GameObject* object = MakeRect(name, parent ? parent : canvas)->gameObject();
        auto* button = object->AddComponent<engine::Button>();
        if (clicks) button->onClick.Subscribe([clicks] { ++*clicks; });
        return object->AddComponent<QZButton>();
    }
    // The record grows through the whole test and is not cleared between steps, so expectations
    // list the earlier sounds too.
    std::vector<std::string>& Played() { return sounds.played; }
};

// The mark left by a cancel is shared between buttons: cancelling A mutes the submit of B. It
// mutes the sound alone, as B still raises onSubmit, and one submit uses it up, so the second one
// plays.
TEST_F(QZButtonTest, ACancelSilencesTheNextSubmitOfAnyButtonOnly) {
    QZButton* a = MakeButton("A");
    QZButton* b = MakeButton("B");
    int cancels = 0, submits = 0;
    a->onCancel.Subscribe([&cancels] { ++cancels; });
    b->onSubmit.Subscribe([&submits] { ++submits; });
    Step();
    Send<engine::ICancelHandler>(a, ExecuteEvents::cancelHandler);
    Send<engine::ISubmitHandler>(b, ExecuteEvents::submitHandler);
    EXPECT_EQ(Played(), (std::vector<std::string>{kBack}));
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(submits, 1);
    Send<engine::ISubmitHandler>(b, ExecuteEvents::submitHandler);
    EXPECT_EQ(Played(), (std::vector<std::string>{kBack, kForward}));
}

// The flag changes what the cancel does but not how it sounds: the button is clicked, onCancel
// stays quiet and the back sound still plays.
TEST_F(QZButtonTest, ACancelThatCountsAsSubmitClicksInsteadOfRaisingOnCancel) {
    int clicks = 0, cancels = 0;
    QZButton* button = MakeButton("Button", nullptr, &clicks);
    button->cancelCountsAsSubmitForThisButton = true;
    button->onCancel.Subscribe([&cancels] { ++cancels; });
    Step();
    Send<engine::ICancelHandler>(button, ExecuteEvents::cancelHandler);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(cancels, 0);
    EXPECT_EQ(Played(), (std::vector<std::string>{kBack}));
}

TEST_F(QZButtonTest, OnlyAControllerSelectionPlaysTheSelectionSound) {
    QZButton* a = MakeButton("A");
    QZButton* b = MakeButton("B");
    int selected = 0;
    a->onSelect.Subscribe([&selected] { ++selected; });
    Step();
    Select(a);
    EXPECT_EQ(Played(), (std::vector<std::string>{kSelection}));
    EXPECT_EQ(selected, 1);

    menuInput.last = GameControllerType::Mouse;
    Select(b);
    EXPECT_EQ(Played().size(), 1u) << "a mouse selection is silent";

    // The menus' recovery silences one selection, and only one.
    menuInput.last = GameControllerType::Controller;
    // The request covers a single selection: the next one of A is silent, then B and A play again,
    // taking the count from 1 to 3.
    a->IgnoreSelectionForAudioThisTime();
    Select(a);
    EXPECT_EQ(Played().size(), 1u);
    Select(b);
    Select(a);
    EXPECT_EQ(Played().size(), 3u);
}

TEST_F(QZButtonTest, ControllerShortcutsClickSubmitAndCancel) {
    int clicks = 0;
    QZButton* button = MakeButton("Button", nullptr, &clicks);
    Step();
    // Without the flags a sideways move does nothing here.
    Move(button, engine::MoveDirection::Right);
    Move(button, engine::MoveDirection::Left);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(Played().empty());

    // The flags map right to submit and left to cancel. Right adds a click and the forward sound,
    // left just the back sound, so the count stays at 1.
    button->rightCountsAsSubmit = true;
    button->leftCountsAsCancel = true;
    Move(button, engine::MoveDirection::Right);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Played(), (std::vector<std::string>{kForward}));
    Move(button, engine::MoveDirection::Left);
    EXPECT_EQ(Played(), (std::vector<std::string>{kForward, kBack}));

    // Selecting by a controller clicks; by the mouse it does not.
    button->onSelectByMoveCountsAsClick = true;
    menuInput.last = GameControllerType::Mouse;
    Select(button);
    EXPECT_EQ(clicks, 1);
    // The button is still selected from the mouse step, so the selection is emptied first to make
    // the next Select a real change.
    Select(nullptr);
    menuInput.last = GameControllerType::Controller;
    Select(button);
    EXPECT_EQ(clicks, 2);
}

TEST_F(QZButtonTest, NavigatingOnSubmitAndCancelSelectsTheNeighbours) {
    QZButton* left = MakeButton("Left");
    QZButton* middle = MakeButton("Middle");
    QZButton* right = MakeButton("Right");
    engine::Navigation nav;
    // Explicit mode takes the neighbours from the fields below and not from the layout, so where
    // the buttons stand does not matter.
    nav.mode = engine::Navigation::Mode::Explicit;
    nav.selectOnLeft = left->button();
    nav.selectOnRight = right->button();
    middle->button()->SetNavigation(nav);
    middle->navigateOnSubmit = true;
    middle->navigateOnCancel = true;
    Step();
    Send<engine::ISubmitHandler>(middle, ExecuteEvents::submitHandler);
    EXPECT_EQ(eventSystem->currentSelectedGameObject(), right->gameObject());
    // The event goes straight to the middle button although the right one is now selected, so the
    // left neighbour is counted from the middle.
    Send<engine::ICancelHandler>(middle, ExecuteEvents::cancelHandler);
    EXPECT_EQ(eventSystem->currentSelectedGameObject(), left->gameObject());
}

TEST_F(QZButtonTest, TheSlidInObjectFollowsTheSelectionUntilAnotherButtonIsSelected) {
    VurnMenu* menu = MakeMenu("Menu");
    // The menu is brought in first, as the button and the panel it slides belong to it.
    menu->SetDesiredInAmount(1.0f);
    engine::Transform* panel = MakeRect("Panel", menu->transform());
    panel->SetPosition({0.0f, 0.0f, 0.0f});
    engine::Transform* destination = MakeRect("Destination", menu->transform());
    destination->SetPosition({100.0f, 0.0f, 0.0f});
    QZButton* button = MakeButton("Button", menu->transform());
    button->objectToAnimateInOnSelect = panel->gameObject();
    button->destinationToAnimateObjectIn = destination;
    // This button is a child of the sliding panel, which is what sets it apart from the other one
    // below.
    QZButton* inside = MakeButton("Inside", panel);
    QZButton* other = MakeButton("Other", menu->transform());
    Step();
    EXPECT_FALSE(panel->gameObject()->activeSelf()) << "hidden until selected";

    Select(button);
    Step(60);
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    EXPECT_NEAR(button->InAmount(), 1.0f, 1e-3f);
    EXPECT_NEAR(panel->position().x, 100.0f, 0.1f);

    // A button inside the slid-in object keeps it in; another withdraws it.
    Select(inside);
    Step();
    // One frame is enough here, because the test reads the amount the button aims for and not how
    // far the panel has moved.
    EXPECT_EQ(button->desiredInAmount, 1.0f);
    Select(other);
    // The panel has to travel all the way back before it is deactivated, so the wait covers both
    // the movement and the hiding.
    Step(120);
    EXPECT_EQ(button->desiredInAmount, 0.0f);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    EXPECT_NEAR(panel->position().x, 0.0f, 0.1f);
}

} // namespace
} // namespace vurn
