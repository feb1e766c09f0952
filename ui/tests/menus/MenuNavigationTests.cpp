// Tests of a menu's navigation: explicit up/down chains, the navigation style
// and the selection recovered for controllers, and scrolling to the selection.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "ui/menus/SilentSelection.h"
#include "ui/tests/menus/MenuTestSupport.h"

namespace vurn {
namespace {

using engine::Selectable;

// Checks how a menu links its rows for up and down, which navigation style it picks, and which
// object it selects or scrolls to. SetContentNavigation writes the links, RecoverInputSelection
// settles style and selection together, and UpdateScroll follows the remembered selection. The
// tests call these directly and steer them through the fake input, dialog and event system of the
// shared fixture. The button here counts requests to skip the selection sound, which shows when
// the menu itself made a selection.
class QuietButton : public Selectable, public ISilentSelection {
public:
    int silenced = 0;
    void IgnoreSelectionForAudioThisTime() override { ++silenced; }
};

// Adds a maker of selectable rows and a check of vertical links. Menus, canvas, input and dialog
// come from the shared menu fixture.
class MenuNavigationTest : public testing::MenuTest {
protected:
    template <class S = Selectable>
    S* Row(const std::string& name, engine::Transform* parent) {
        // The scene owns the component. S may be any component type, which lets a test ask for the
        // counting button and get it back without a cast.
        return MakeRect(name, parent)->gameObject()->AddComponent<S>();
    }
    static void ExpectUpDown(const Selectable* s, const Selectable* up, const Selectable* down) {
        // The mode is checked as well as the links, because the up and down targets count only in
        // Explicit mode.
        EXPECT_EQ(s->navigation().mode, engine::Navigation::Mode::Explicit) << s->name();
        EXPECT_EQ(s->navigation().selectOnUp.Get(), up) << s->name();
        EXPECT_EQ(s->navigation().selectOnDown.Get(), down) << s->name();
    }
};

TEST_F(MenuNavigationTest, AChainRunsFromTopThroughTheRowsToBottomAndRoundAgain) {
    // Both ends lie on the canvas and outside every menu, so they are linked to but not collected
    // as rows.
    Selectable* top = Row("Top", canvas);
    Selectable* bottom = Row("Bottom", canvas);

    // No rows: nothing changes, bottom included.
    VurnMenu* empty = MakeMenu("Empty");
    empty->SetContentNavigation(top, bottom);
    // Automatic is the untouched default, so this shows that the call wrote nothing to bottom.
    EXPECT_EQ(bottom->navigation().mode, engine::Navigation::Mode::Automatic);

    VurnMenu* single = MakeMenu("Single");
    Selectable* only = Row("Only", single->transform());
    single->SetContentNavigation(top, bottom);
    // A single row is first and last at once, so it links straight to both ends.
    ExpectUpDown(only, top, bottom);
    ExpectUpDown(bottom, only, top);

    VurnMenu* menu = MakeMenu("Menu");
    Selectable* first = Row("First", menu->transform());
    Selectable* second = Row("Second", menu->transform());
    Selectable* hidden = Row("Hidden", menu->transform());
    Selectable* third = Row("Third", menu->transform());
    hidden->gameObject()->SetActive(false);
    // Navigation is a value: it is copied, changed and set back. The chain must alter only mode,
    // up and down, and keep the fields filled in here.
    engine::Navigation sideways = second->navigation();
    sideways.selectOnLeft = first;
    sideways.wrapAround = true;
    second->SetNavigation(sideways);

    menu->SetContentNavigation(top, bottom);
    // Inactive rows are left out, so second links directly to third.
    ExpectUpDown(first, top, second);
    ExpectUpDown(second, first, third);
    ExpectUpDown(third, second, bottom);
    // Bottom still pointed up at the row of the earlier menu; each call points it at the last row
    // of its own.
    ExpectUpDown(bottom, third, top);
    // Left, right and wrap-around stay.
    EXPECT_EQ(second->navigation().selectOnLeft.Get(), first);
    EXPECT_TRUE(second->navigation().wrapAround);

    // Without a bottom the last row leads nowhere down.
    menu->SetContentNavigation(nullptr, nullptr);
    // Given no top, the first row's upward link is cleared, not left at its earlier target.
    ExpectUpDown(first, nullptr, second);
    ExpectUpDown(third, second, nullptr);
}

// Two inactive rows stand before the right one: the remembered row and one that was inactive from
// the start. The search must pass both and end at Next.
TEST_F(MenuNavigationTest, AControllerGetsTheFirstActiveRowWhenTheRememberedOneWasDeactivated) {
    VurnMenu* menu = MakeMenu("Menu");
    menu->supportedNavigationType = NavigationType::AxisSubmitCancel;
    QuietButton* gone = Row<QuietButton>("Gone", menu->transform());
    Row("Off", menu->transform())->gameObject()->SetActive(false);
    QuietButton* next = Row<QuietButton>("Next", menu->transform());
    menu->OpenMenu(true);
    menu->lastSelectedSceneObject = gone->gameObject();
    // Deactivated only after the menu is open and remembers it, as happens when a row disappears
    // during use.
    gone->gameObject()->SetActive(false);

    menu->RecoverInputSelection();
    EXPECT_EQ(menuInput.submitPolls, 1);
    EXPECT_EQ(menu->CurrentNavigationType(), NavigationType::AxisSubmitCancel);
    EXPECT_TRUE(eventSystem->sendNavigationEvents);
    // The new choice is also remembered, so the next recovery finds a usable row and has nothing
    // to do.
    EXPECT_EQ(menu->lastSelectedSceneObject.Get(), next->gameObject());
    EXPECT_EQ(eventSystem->currentSelectedGameObject(), next->gameObject());
    // Selected by the menu, without the selection sound.
    EXPECT_EQ(next->silenced, 1);

    // A valid selection of the same controller stays.
    menu->RecoverInputSelection();
    // The count stays at 1, so the second call did not select the row again.
    EXPECT_EQ(next->silenced, 1);
    EXPECT_EQ(eventSystem->currentSelectedGameObject(), next->gameObject());
}

// Style and selection are decided from what the menu supports, whether glyphs are available, and
// whether the controller has just changed.
TEST_F(MenuNavigationTest, TheNavigationStyleFollowsTheMenuAndTheLastController) {
    struct Case {
        const char* label;
        NavigationType supported;
        // The same value in both means no change of controller; differing values mean that last
        // has just taken over.
        GameControllerType last, previous;
        // Whether glyphs can be shown. A menu that supports only Glyph falls back to
        // AxisSubmitCancel without them.
        bool glyphs;
        NavigationType chosen;
        // Glyph style and the mouse both turn navigation events off, while a controller in axis
        // style leaves them on.
        bool navigationEvents;
        // False means that nothing may be selected afterwards. A mouse clears the selection only
        // when it takes over from another controller; later selections made while it stays in use
        // are kept.
        bool selectionKept;
    };
    const Case cases[] = {
        {"no navigation", NavigationType::None, GameControllerType::Controller, GameControllerType::Controller, false,
         NavigationType::None, true, false},
        {"glyph controller", NavigationType::Glyph_Or_AxisSubmitCancel, GameControllerType::Controller,
         GameControllerType::Controller, true, NavigationType::Glyph, false, false},
        {"glyphs unavailable", NavigationType::Glyph, GameControllerType::Controller, GameControllerType::Controller,
         false, NavigationType::AxisSubmitCancel, true, true},
        {"mouse takes over", NavigationType::AxisSubmitCancel, GameControllerType::Mouse,
         GameControllerType::Keyboard, false, NavigationType::AxisSubmitCancel, false, false},
        {"mouse stays", NavigationType::AxisSubmitCancel, GameControllerType::Mouse, GameControllerType::Mouse, false,
         NavigationType::AxisSubmitCancel, false, true},
    };
    for (const Case& c : cases) {
        VurnMenu* menu = MakeMenu(c.label);
        Selectable* row = Row("Row", menu->transform());
        menu->supportedNavigationType = c.supported;
        menu->OpenMenu(true);
        // Starts as true, so a false result must come from the recovery.
        eventSystem->sendNavigationEvents = true;
        eventSystem->SetSelectedGameObject(row->gameObject());
        menuInput.last = c.last;
        menuInput.previous = c.previous;
        menuInput.glyphs = c.glyphs;

        menu->RecoverInputSelection();
        EXPECT_EQ(menu->CurrentNavigationType(), c.chosen) << c.label;
        EXPECT_EQ(eventSystem->sendNavigationEvents, c.navigationEvents) << c.label;
        EXPECT_EQ(eventSystem->currentSelectedGameObject(), c.selectionKept ? row->gameObject() : nullptr) << c.label;
        // Closed at once, so the menu does not remain open beside that of the next case.
        menu->CloseMenu(true);
    }
}

TEST_F(MenuNavigationTest, SelectionsAreRefusedWhileTheModalDialogIsActive) {
    VurnMenu* menu = MakeMenu("Menu");
    menu->supportedNavigationType = NavigationType::AxisSubmitCancel;
    Selectable* row = Row("Row", menu->transform());
    menu->defaultSelected = row->gameObject();
    menu->OpenMenu(true);
    // Raised after the menu is open, so the refusal is tested on a menu already in use.
    dialog.active = true;
    menu->RecoverInputSelection();
    EXPECT_EQ(eventSystem->currentSelectedGameObject(), nullptr);
    // The dialog's own menu may select.
    dialog.menu = menu;
    menu->RecoverInputSelection();
    // With nothing remembered that can be selected, the choice falls on the default row. This also
    // shows that the earlier null came from the dialog and not from a lack of candidates.
    EXPECT_EQ(eventSystem->currentSelectedGameObject(), row->gameObject());
}

TEST_F(MenuNavigationTest, TheViewScrollsUntilTheSelectionShows) {
    VurnMenu* menu = MakeMenu("Menu");
    engine::RectTransform* viewport = MakeRect("Viewport", menu->transform());
    viewport->SetAnchorMin({0.5f, 0.5f});
    viewport->SetAnchorMax({0.5f, 0.5f});
    viewport->SetSizeDelta({100, 100});
    engine::RectTransform* content = MakeRect("Content", viewport);
    content->SetSizeDelta({100, 400});
    auto* scroll = menu->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->SetViewport(viewport);
    scroll->SetContent(content);
    engine::RectTransform* row = MakeRect("Row", content);
    row->SetAnchorMin({0.5f, 0.5f});
    row->SetAnchorMax({0.5f, 0.5f});
    row->SetSizeDelta({100, 20});
    // UpdateScroll follows this remembered object; the event system has no selection in this test.
    menu->lastSelectedSceneObject = row->gameObject();

    struct Case {
        float rowY;
        bool moves;
        float position;  // the row's inverse place in the viewport's height
    };
    // Viewport from -50 to 50; a row 20 high.
    for (const Case& c : {Case{0, false, 0}, Case{60, true, 1.0f}, Case{45, true, 0.85f}, Case{-45, true, 0.15f}}) {
        row->SetAnchoredPosition({0, c.rowY});
        // At one half the 400-high content is centred on the viewport, so rowY can be read
        // directly as a viewport coordinate, and each case starts from the same view.
        scroll->SetVerticalNormalizedPosition(0.5f);
        // Read back rather than assumed to be 0.5, because the unmoved cases are compared exactly.
        const float before = scroll->verticalNormalizedPosition();
        menu->UpdateScroll(scroll);
        if (!c.moves) {
            EXPECT_EQ(scroll->verticalNormalizedPosition(), before) << c.rowY;
            continue;
        }
        // The expected values match the row edge nearer the centre. At 45 the row spans 35 to 55
        // and passes the top; its lower edge gives (35 + 50) / 100 = 0.85. At -45 the upper edge,
        // -35, gives 0.15.
        EXPECT_NEAR(scroll->verticalNormalizedPosition(), c.position, 1e-3f) << c.rowY;
    }
    // With the mouse the view is the player's own.
    menuInput.last = GameControllerType::Mouse;
    // The same place that made the view move above, so only the mouse can be the reason that it
    // now stays.
    row->SetAnchoredPosition({0, 60});
    scroll->SetVerticalNormalizedPosition(0.5f);
    const float before = scroll->verticalNormalizedPosition();
    menu->UpdateScroll(scroll);
    EXPECT_EQ(scroll->verticalNormalizedPosition(), before);
}

} // namespace
} // namespace vurn
