// Tests of the menu base: the eased in-amount, opening and closing, the input
// focus down the sub-menus (and lists that name a menu below itself), the exit
// button and its sound.
#include <gtest/gtest.h>

#include "core/time/FakeTime.h"
#include "core/time/Time.h"
#include "ui/tests/menus/MenuTestSupport.h"

namespace vurn {
namespace {

// Exercises a menu's two amounts: the desired one, set at once by opening and closing, and the
// actual one, which at 60 frames a second covers a fifth of the remaining distance per frame.
// Focus depends on the desired amount together with the child menus, the state transition and the
// modal dialog, so the tests change one of these at a time and ask again. An immediate change can
// be checked straight away, an animated one after Step has run.
class VurnMenuTest : public testing::MenuTest {};

TEST_F(VurnMenuTest, TheInAmountEasesOnUnscaledTimeAndSnapsWithinAThousandth) {
    VurnMenu* menu = MakeMenu("Menu");
    FakeTime clock;
    Time::SetCurrentImplementationForTests(&clock);
    menu->SetDesiredInAmount(1.0f);

    // With no time passed an update must not move the amount.
    clock.unscaledDeltaTimeValue = 0.0f;
    menu->UpdateInAmount();
    EXPECT_EQ(menu->InAmount(), 0.0f);

    clock.unscaledDeltaTimeValue = 1.0f / 60.0f;
    menu->UpdateInAmount();
    EXPECT_NEAR(menu->InAmount(), 0.2f, 1e-5f);
    float before = menu->InAmount();
    int frames = 1;
    // After n updates 0.8^n is left. That is about 0.00124 at 30 and 0.00099 at 31, so the snap
    // comes on the 31st update; the limit of 100 ends the loop if it never comes.
    while (menu->InAmount() != 1.0f && frames < 100) {
        before = menu->InAmount();
        menu->UpdateInAmount();
        ++frames;
    }
    EXPECT_EQ(menu->InAmount(), 1.0f);
    // The frame before the snap was further than a thousandth away.
    EXPECT_LT(before, 0.999f);
    // One more ease from the last value must reach the snap range: 0.00124 x 0.8 = 0.00099 away
    // from 1.
    EXPECT_GE(1.0f - (1.0f - before) * 0.8f, 0.999f);
    // The clock is a local of this test, so the global pointer to it must be cleared before it
    // goes out of scope.
    Time::SetCurrentImplementationForTests(nullptr);
}

TEST_F(VurnMenuTest, OpeningAMenuThatIsInRaisesItsOpenEventAgain) {
    VurnMenu* menu = MakeMenu("Menu");
    int opens = 0;
    menu->onMenuOpen.Subscribe([&] { ++opens; });
    menu->OpenMenu(true);
    EXPECT_EQ(menu->InAmount(), 1.0f);
    // Unlike a world-space menu, one that is already in keeps its amount on an animated open; the
    // event alone is repeated.
    menu->OpenMenu(false);
    EXPECT_EQ(opens, 2);
    EXPECT_EQ(menu->InAmount(), 1.0f);
    EXPECT_EQ(menu->rectT()->anchorMin(), engine::Vector2(0, 0));
}

TEST_F(VurnMenuTest, AnAnimatedCloseSlidesOutAndDeactivatesOnceOut) {
    VurnMenu* menu = MakeMenu("Menu");
    engine::GameObject* indicator = MakeRect("Indicator", menu->transform())->gameObject();
    menu->indicatorSymbol = indicator;
    menu->supportedNavigationType = NavigationType::AxisSubmitCancel;
    menu->OpenMenu(true);
    EXPECT_TRUE(indicator->activeSelf());

    menu->CloseMenu(false);
    // The indicator goes as soon as closing starts, whereas the menu object stays active until the
    // slide ends.
    EXPECT_FALSE(indicator->activeSelf());
    EXPECT_TRUE(menu->gameObject()->activeSelf());
    Step();
    EXPECT_NEAR(menu->InAmount(), 0.8f, 1e-4f);
    // Out by 1.5 parent heights times what is left to go.
    EXPECT_NEAR(menu->rectT()->anchorMin().y, -1.5f * 0.2f, 1e-4f);
    // Sixty frames outlast the 31 that easing across the full range takes.
    Step(60);
    EXPECT_EQ(menu->InAmount(), 0.0f);
    EXPECT_FALSE(menu->gameObject()->activeSelf());
    EXPECT_NEAR(menu->rectT()->anchorMax().y, 1.0f - 1.5f, 1e-4f);

    menu->OpenMenu(false);
    EXPECT_TRUE(menu->gameObject()->activeSelf());
    Step(60);
    EXPECT_EQ(menu->InAmount(), 1.0f);
}

TEST_F(VurnMenuTest, ClosingTakesTheSelectionOutOfTheMenuOnly) {
    VurnMenu* menu = MakeMenu("Menu");
    engine::GameObject* row = MakeRect("Row", menu->transform())->gameObject();
    engine::GameObject* outside = MakeRect("Outside")->gameObject();
    menu->OpenMenu(true);
    eventSystem->SetSelectedGameObject(row);
    // The selection is dropped when the close begins, while the menu is still sliding.
    menu->CloseMenu(false);
    EXPECT_EQ(eventSystem->currentSelectedGameObject(), nullptr);

    eventSystem->SetSelectedGameObject(outside);
    menu->CloseMenu(true);
    EXPECT_EQ(eventSystem->currentSelectedGameObject(), outside);
}

TEST_F(VurnMenuTest, NoMenuHasTheFocusDuringATransitionOrAModalDialog) {
    CreateManager({"Root", {{"WorldMenu"}}});
    VurnMenu* menu = MakeMenu("Menu");
    menu->OpenMenu(true);
    EXPECT_TRUE(menu->InputInFocus());

    Cover()->transitioning = true;
    EXPECT_FALSE(menu->InputInFocus());
    Cover()->transitioning = false;

    dialog.active = true;
    EXPECT_FALSE(menu->InputInFocus());
    dialog.active = false;

    // An animated close takes the focus at once: no frame has run, so the menu has not yet begun
    // to move.
    menu->CloseMenu(false);
    EXPECT_FALSE(menu->InputInFocus());
}

TEST_F(VurnMenuTest, TheFocusMovesDownToTheSubMenuAndOnlyAHidingOneTakesItsParentOut) {
    for (bool hides : {false, true}) {
        VurnMenu* parent = MakeMenu("Parent");
        VurnMenu* sub = MakeMenu("Sub");
        sub->hideParentWhenOpen = hides;
        // The leading null handle checks that empty list entries are passed over.
        parent->childrenMenu = {engine::Handle<VurnMenu>(), sub};
        parent->OpenMenu(true);
        sub->OpenMenu(true);

        EXPECT_FALSE(parent->InputInFocus());
        EXPECT_TRUE(sub->InputInFocus());
        EXPECT_EQ(parent->ActiveSubMenu(), sub);
        EXPECT_EQ(parent->ActiveSubMenuOrSelf(), sub);
        EXPECT_EQ(parent->ActiveVisualExclusiveSubMenu(), hides ? sub : nullptr);
        Step(60);
        EXPECT_EQ(parent->InAmount(), hides ? 0.0f : 1.0f) << hides;
        // Still desired: it stays active and slides back when the sub-menu goes.
        EXPECT_TRUE(parent->gameObject()->activeSelf());
        EXPECT_EQ(parent->DesiredInAmount(), 1.0f);

        sub->CloseMenu(true);
        EXPECT_TRUE(parent->InputInFocus());
        Step(60);
        EXPECT_EQ(parent->InAmount(), 1.0f);
    }
}

TEST_F(VurnMenuTest, AMenuListedBelowItselfIsSkipped) {
    VurnMenu* self = MakeMenu("Self");
    self->childrenMenu = {self};
    self->OpenMenu(true);
    EXPECT_EQ(self->ActiveSubMenu(), nullptr);
    EXPECT_TRUE(self->InputInFocus());
    EXPECT_EQ(self->ActualDesiredInAmount(), 1.0f);
    self->CloseChildrenMenus();
    EXPECT_TRUE(self->gameObject()->activeSelf());

    // A loop A -> B -> A ends wherever it is asked: each sees the other as its focused sub-menu.
    VurnMenu* a = MakeMenu("A");
    VurnMenu* b = MakeMenu("B");
    a->childrenMenu = {a, b};
    b->childrenMenu = {b, a};
    a->OpenMenu(true);
    b->OpenMenu(true);
    EXPECT_EQ(a->ActiveSubMenu(), b);
    EXPECT_EQ(b->ActiveSubMenu(), a);
    EXPECT_FALSE(a->InputInFocus());
    // With b open below a and hideParentWhenOpen left at its default, a's effective target is 0
    // although opening it set its own desired amount to 1.
    EXPECT_EQ(a->ActualDesiredInAmount(), 0.0f);
    Step();

    // Closing the children leaves the menu itself open.
    a->CloseChildrenMenus();
    EXPECT_TRUE(a->gameObject()->activeSelf());
    EXPECT_FALSE(b->gameObject()->activeSelf());
    EXPECT_TRUE(a->InputInFocus());
}

TEST_F(VurnMenuTest, TheExitButtonClosesASubMenuOrChangesState) {
    CreateManager({"Root", {{"WorldMenu"}, {"MainMenu"}, {"Options"}}});
    struct Case {
        const char* label;
        bool desired;
        bool subMenu;
        std::string exitState;
        const char* requested;  // the state asked to become active, or null
        bool sound;
    };
    // A sub-menu closes itself and ignores its exit state, and a name that matches no state falls
    // back to MainMenu. The order helps: the third case leaves Options desired, so the fourth
    // passes only if the request really moves to MainMenu.
    const Case cases[] = {
        {"not desired", false, false, "Options", nullptr, false},
        {"sub-menu", true, true, "Options", nullptr, true},
        {"named state", true, false, "Options", "Options", true},
        {"unknown state", true, false, "Nowhere", "MainMenu", true},
    };
    for (const Case& c : cases) {
        sounds.played.clear();
        VurnMenu* menu = MakeMenu(c.label);
        menu->isSubMenu = c.subMenu;
        menu->gameStateToChangeToOnExitPress = c.exitState;
        if (c.desired) menu->OpenMenu(true);
        // Earlier cases leave their request on the root, so cases without one are compared with
        // the index just before the press.
        const int desiredBefore = GameStates::Root.Get()->DesiredChildIndex();

        menu->ExitButtonPressed();
        EXPECT_EQ(sounds.played, c.sound ? std::vector<std::string>{"SoundEffects/backSound"} : std::vector<std::string>{}) << c.label;
        if (c.subMenu) {
            EXPECT_EQ(menu->DesiredInAmount(), 0.0f) << c.label;
        }
        GameState* requested = c.requested ? State(c.requested) : nullptr;
        if (requested)
            EXPECT_EQ(GameStates::Root.Get()->DesiredChildIndex(), requested->SiblingIndex()) << c.label;
        else
            EXPECT_EQ(GameStates::Root.Get()->DesiredChildIndex(), desiredBefore) << c.label;
    }
}

} // namespace
} // namespace vurn
