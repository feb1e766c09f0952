// Tests of selectables and buttons: states shown as tints, navigation, submit and cancel.
#include <gtest/gtest.h>

#include "engine/testing/SceneTest.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Image.h"

namespace engine {
namespace {

// Puts buttons through pointer, move, submit and cancel events and checks the state they report,
// the tint they show and the clicks they raise. Events are sent straight to an object with
// ExecuteEvents, so no raycast or input device takes part. States, selection and clicks change at
// once, whereas the tint fades over time and needs Step. The fixture makes buttons with an image
// as target graphic, and a derived fixture lays five of them out as a cross for navigation.
// Colours are compared channel by channel within 0.001, which absorbs the rounding of a fade.
void ExpectColor(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-3f);
    EXPECT_NEAR(actual.g, expected.g, 1e-3f);
    EXPECT_NEAR(actual.b, expected.b, 1e-3f);
    EXPECT_NEAR(actual.a, expected.a, 1e-3f);
}

// Gives each test an event system, which holds the current selection, and a canvas to put buttons
// on.
class SelectableTest : public testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        system = Make("EventSystem")->AddComponent<EventSystem>();
        canvas = MakeRect("Canvas")->gameObject()->AddComponent<Canvas>();
    }

    // A button with its own image as target, at a place on the canvas.
    Button* MakeButton(const std::string& name, Vector2 position, Transform* parent = nullptr) {
        // Without a parent the button goes straight onto the canvas; a test passes a panel to put
        // something between the two.
        RectTransform* rect = MakeRect(name, parent ? parent : canvas->transform());
        rect->SetSizeDelta(Vector2(40.0f, 20.0f));
        rect->SetAnchoredPosition(position);
        Image* image = rect->gameObject()->AddComponent<Image>();
        Button* button = rect->gameObject()->AddComponent<Button>();
        // The tint is applied to the target graphic, and Shown reads it from there, so a button
        // without one could not be checked.
        button->SetTargetGraphic(image);
        return button;
    }

    // Reads the renderer's colour, where the fade writes the tint, rather than the image's own
    // colour. The selectable must have a target graphic.
    static Color Shown(Selectable* s) { return s->targetGraphic()->canvasRenderer()->GetColor(); }

    EventSystem* system = nullptr;
    Canvas* canvas = nullptr;
};

TEST_F(SelectableTest, EachStateShowsItsTintAfterTheFade) {
    Button* button = MakeButton("Button", Vector2());
    ColorBlock colors;
    colors.normalColor = Color(1.0f, 1.0f, 1.0f, 1.0f);
    colors.highlightedColor = Color(0.8f, 0.8f, 0.8f, 1.0f);
    colors.pressedColor = Color(0.4f, 0.4f, 0.4f, 1.0f);
    colors.selectedColor = Color(0.5f, 0.5f, 1.0f, 1.0f);
    colors.disabledColor = Color(0.5f, 0.5f, 0.5f, 0.5f);
    colors.colorMultiplier = 1.0f;
    // 0.2 s is 12 frames at 60 a second, so 6 frames are half a fade and the 15 used further down
    // outlast one.
    colors.fadeDuration = 0.2f;
    button->SetColors(colors);
    Step();
    ExpectColor(Shown(button), colors.normalColor);

    PointerEventData pointer(system);
    ExecuteEvents::Execute<IPointerEnterHandler>(button->gameObject(), pointer, ExecuteEvents::pointerEnterHandler);
    EXPECT_TRUE(button->IsHighlighted());
    // The state changes with the event itself; the frames that follow move only the colour.
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Highlighted);
    // Half way through the fade the tint is half way there; after it, there.
    Step(6, 1.0 / 60.0);
    // Half way between 1.0 and 0.8, so 0.9 in red, green and blue.
    ExpectColor(Shown(button), Color::Lerp(colors.normalColor, colors.highlightedColor, 0.5f));
    Step(6, 1.0 / 60.0);
    ExpectColor(Shown(button), colors.highlightedColor);

    // A press selects it; while down it shows pressed, after it selected.
    ExecuteEvents::Execute<IPointerDownHandler>(button->gameObject(), pointer, ExecuteEvents::pointerDownHandler);
    EXPECT_TRUE(button->IsPressed());
    EXPECT_EQ(system->currentSelectedGameObject(), button->gameObject());
    Step(15);
    // The button is hovered, selected and pressed at once here, and pressed wins.
    ExpectColor(Shown(button), colors.pressedColor);
    ExecuteEvents::Execute<IPointerUpHandler>(button->gameObject(), pointer, ExecuteEvents::pointerUpHandler);
    Step(15);
    // The pointer has not left yet, so this also shows that selected ranks above highlighted.
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Selected);
    ExpectColor(Shown(button), colors.selectedColor);

    // Both the selection and the hover must go before the normal tint returns; either one alone
    // would keep another state.
    system->SetSelectedGameObject(nullptr);
    ExecuteEvents::Execute<IPointerExitHandler>(button->gameObject(), pointer, ExecuteEvents::pointerExitHandler);
    Step(15);
    ExpectColor(Shown(button), colors.normalColor);

    // The multiplier scales every state; disabling shows the disabled tint.
    colors.colorMultiplier = 0.5f;
    button->SetColors(colors);
    button->SetInteractable(false);
    Step(15);
    // The disabled tint of 0.5 times the multiplier of 0.5 shows as 0.25.
    ExpectColor(Shown(button), colors.disabledColor * 0.5f);
    EXPECT_FALSE(button->IsHighlighted());
}

TEST_F(SelectableTest, ACanvasGroupThatForbidsInteractionDisablesIt) {
    RectTransform* panel = MakeRect("Panel", canvas->transform());
    CanvasGroup* group = panel->gameObject()->AddComponent<CanvasGroup>();
    // Made under the panel, so the group above it decides along with the button's own flag, which
    // this test leaves alone.
    Button* button = MakeButton("Button", Vector2(), panel);
    int clicks = 0;
    button->onClick.Subscribe([&] { ++clicks; });
    Step();
    group->SetInteractable(false);
    EXPECT_FALSE(button->IsInteractable());
    // No Step in between: the group's change reaches the buttons below it at once.
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Disabled);
    button->Press();
    // Press checks for itself whether the button is interactable, so a call from code is refused
    // like a click.
    EXPECT_EQ(clicks, 0);
    group->SetInteractable(true);
    EXPECT_TRUE(button->IsInteractable());
    button->Press();
    EXPECT_EQ(clicks, 1);
}

// Five buttons in a cross, 100 px from the centre. Each arm is 10 or 15 px off its axis, so the
// search has to cope with neighbours that are not exactly in line.
class SelectableNavigationTest : public SelectableTest {
protected:
    void SetUp() override {
        SelectableTest::SetUp();
        centre = MakeButton("Centre", Vector2(0.0f, 0.0f));
        left = MakeButton("Left", Vector2(-100.0f, 10.0f));
        right = MakeButton("Right", Vector2(100.0f, -10.0f));
        up = MakeButton("Up", Vector2(15.0f, 100.0f));
        down = MakeButton("Down", Vector2(-15.0f, -100.0f));
        Step();
    }
    Button* centre = nullptr;
    Button* left = nullptr;
    Button* right = nullptr;
    Button* up = nullptr;
    Button* down = nullptr;
};

TEST_F(SelectableNavigationTest, AutomaticNavigationFindsTheNeighbourInEachDirection) {
    EXPECT_EQ(centre->FindSelectableOnLeft(), left);
    EXPECT_EQ(centre->FindSelectableOnRight(), right);
    EXPECT_EQ(centre->FindSelectableOnUp(), up);
    EXPECT_EQ(centre->FindSelectableOnDown(), down);
    // Right lies in the same direction but twice as far away, so the nearer Centre is chosen.
    EXPECT_EQ(left->FindSelectableOnRight(), centre);
    EXPECT_EQ(up->FindSelectableOnUp(), nullptr);

    // Not interactable, or taking no navigation: passed over.
    left->SetInteractable(false);
    // Down's centre is 15 px to the left of Centre's, yet it must not stand in for the missing
    // left neighbour.
    EXPECT_EQ(centre->FindSelectableOnLeft(), nullptr);
    left->SetInteractable(true);
    Navigation none;
    none.mode = Navigation::Mode::None;
    right->SetNavigation(none);
    // Mode None also takes a selectable out of the others' search; it does not just stop moves
    // that start from it.
    EXPECT_EQ(centre->FindSelectableOnRight(), nullptr);

    // Horizontal only ignores up and down; explicit names its targets.
    Navigation horizontal;
    horizontal.mode = Navigation::Mode::Horizontal;
    centre->SetNavigation(horizontal);
    EXPECT_EQ(centre->FindSelectableOnUp(), nullptr);
    // Found again because Left was made interactable above; the horizontal mode still searches by
    // position.
    EXPECT_EQ(centre->FindSelectableOnLeft(), left);
    Navigation named;
    named.mode = Navigation::Mode::Explicit;
    named.selectOnLeft = up;
    centre->SetNavigation(named);
    // An explicit target is taken as named, wherever it lies: Up is not to the left. A direction
    // with no target gives null instead of falling back to a search.
    EXPECT_EQ(centre->FindSelectableOnLeft(), up);
    EXPECT_EQ(centre->FindSelectableOnRight(), nullptr);
}

TEST_F(SelectableNavigationTest, WrapAroundComesRoundToTheFarSide) {
    Navigation wrap;
    // The mode keeps its default, so wrapping only adds to the search.
    wrap.wrapAround = true;
    right->SetNavigation(wrap);
    // Nothing lies beyond Right at x = 100, so the search starts over from the other side and
    // finds Left at x = -100, not the nearer Centre.
    EXPECT_EQ(right->FindSelectableOnRight(), left);
}

TEST_F(SelectableNavigationTest, AMoveSelectsTheNeighbourAndSubmitClicksTheSelection) {
    int centreClicks = 0;
    int rightClicks = 0;
    centre->onClick.Subscribe([&] { ++centreClicks; });
    right->onClick.Subscribe([&] { ++rightClicks; });
    centre->Select();
    EXPECT_EQ(system->currentSelectedGameObject(), centre->gameObject());
    EXPECT_EQ(centre->currentSelectionState(), Selectable::SelectionState::Selected);

    AxisEventData move(system);
    move.moveDir = MoveDirection::Right;
    // Sent to whatever is selected, as the move handler of that object is what passes the
    // selection on.
    ExecuteEvents::Execute<IMoveHandler>(system->currentSelectedGameObject(), move, ExecuteEvents::moveHandler);
    EXPECT_EQ(system->currentSelectedGameObject(), right->gameObject());
    EXPECT_EQ(centre->currentSelectionState(), Selectable::SelectionState::Normal);

    BaseEventData submit(system);
    ExecuteEvents::Execute<ISubmitHandler>(system->currentSelectedGameObject(), submit, ExecuteEvents::submitHandler);
    // Submit raises the same onClick as a pointer click, on the selected button alone.
    EXPECT_EQ(rightClicks, 1);
    EXPECT_EQ(centreClicks, 0);
    // Submit flashes towards the pressed tint for one fade, then the state comes back.
    Step(3);
    // Three frames are 0.05 s, early enough to catch the flash. The red channel serves as the
    // measure, with a margin of 0.05 so that rounding cannot pass for a flash.
    EXPECT_LT(Shown(right).r, right->colors().selectedColor.r - 0.05f);
    // Half a second covers the flash and the fade back to the selected tint.
    Step(30);
    ExpectColor(Shown(right), right->colors().selectedColor);
}

// Closes its panel on cancel.
class CancelCounter : public MonoBehaviour, public ICancelHandler {
public:
    // Counts the calls, so a test can tell which of two nested handlers was reached.
    int cancels = 0;
    void OnCancel(BaseEventData&) override { ++cancels; }
};

TEST_F(SelectableTest, CancelReachesTheNearestHandlerAbove) {
    RectTransform* outer = MakeRect("Outer", canvas->transform());
    CancelCounter* far = outer->gameObject()->AddComponent<CancelCounter>();
    RectTransform* panel = MakeRect("Panel", outer);
    CancelCounter* near = panel->gameObject()->AddComponent<CancelCounter>();
    Button* button = MakeButton("Button", Vector2(), panel);
    BaseEventData cancel(system);
    // The button handles no cancel, so the search climbs to the panel. The return value is the
    // object that handled the event.
    EXPECT_EQ(ExecuteEvents::ExecuteHierarchy<ICancelHandler>(button->gameObject(), cancel, ExecuteEvents::cancelHandler),
              panel->gameObject());
    EXPECT_EQ(near->cancels, 1);
    // The event stops at the first handler found; a dialog inside another does not cancel both.
    EXPECT_EQ(far->cancels, 0);
}

TEST_F(SelectableTest, OnlyTheLeftButtonClicks) {
    Button* button = MakeButton("Button", Vector2());
    int clicks = 0;
    button->onClick.Subscribe([&] { ++clicks; });
    PointerEventData pointer(system);
    // The same event object is used for both clicks, with only its button changed.
    pointer.button = PointerEventData::InputButton::Right;
    ExecuteEvents::Execute<IPointerClickHandler>(button->gameObject(), pointer, ExecuteEvents::pointerClickHandler);
    EXPECT_EQ(clicks, 0);
    pointer.button = PointerEventData::InputButton::Left;
    ExecuteEvents::Execute<IPointerClickHandler>(button->gameObject(), pointer, ExecuteEvents::pointerClickHandler);
    EXPECT_EQ(clicks, 1);
    button->SetEnabled(false);
    button->Press();
    // A disabled component refuses Press just as a non-interactable one does, so the count stays
    // at 1.
    EXPECT_EQ(clicks, 1);
}

} // namespace
} // namespace engine
