// Tests of dropdowns: one open list at a time and scrolling to the selected row.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "ui/tests/widgets/WidgetTestSupport.h"
#include "ui/widgets/QZDropdown.h"
#include "ui/widgets/QZSelectable.h"

namespace vurn {
namespace {

using engine::Dropdown;
using engine::RectTransform;
using engine::Vector2;

// Builds dropdowns in code, opens them by clicks or Show, and checks which list is open and where
// it is scrolled. The widget remembers the last opened dropdown in a static reference, which is
// how opening one can close another. Selecting a row by controller scrolls the list in proportion
// to the row's place among the widgets, while a mouse selection leaves the position alone. Lists
// appear and go with the frames, so the helpers and tests step after opening or hiding.
class QZDropdownTest : public testing::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        canvas->gameObject()->AddComponent<engine::Canvas>();
    }
    static void Stretch(RectTransform* r) {
        r->SetAnchorMin(Vector2(0.0f, 0.0f));
        r->SetAnchorMax(Vector2(1.0f, 1.0f));
        r->SetSizeDelta(Vector2());
    }
    // A dropdown with a 50 px scroll view of 20 px rows, each row a widget.
    QZDropdown* MakeDropdown(const std::string& name, int options) {
        RectTransform* rect = MakeRect(name, canvas);
        rect->SetSizeDelta(Vector2(160.0f, 30.0f));
        rect->gameObject()->AddComponent<engine::Image>();
        auto* dropdown = rect->gameObject()->AddComponent<Dropdown>();
        // The dropdown is a selectable widget itself, so a search through its children finds it
        // ahead of the rows.
        rect->gameObject()->AddComponent<QZSelectable>();
        RectTransform* tmpl = MakeRect("Template", rect);
        tmpl->SetAnchorMin(Vector2(0.0f, 0.0f));
        tmpl->SetAnchorMax(Vector2(1.0f, 0.0f));
        tmpl->SetPivot(Vector2(0.5f, 1.0f));
        // A height of 50 shows two and a half rows of 20, so four rows, 80 in all, leave something
        // to scroll.
        tmpl->SetSizeDelta(Vector2(0.0f, 50.0f));
        auto* scroll = tmpl->gameObject()->AddComponent<engine::ScrollRect>();
        scroll->horizontal = false;
        RectTransform* viewport = MakeRect("Viewport", tmpl);
        Stretch(viewport);
        RectTransform* content = MakeRect("Content", viewport);
        content->SetAnchorMin(Vector2(0.0f, 1.0f));
        content->SetAnchorMax(Vector2(1.0f, 1.0f));
        content->SetPivot(Vector2(0.5f, 1.0f));
        content->SetSizeDelta(Vector2(0.0f, 20.0f));
        scroll->SetViewport(viewport);
        scroll->SetContent(content);
        RectTransform* item = MakeRect("Item", content);
        item->SetAnchorMin(Vector2(0.0f, 0.5f));
        item->SetAnchorMax(Vector2(1.0f, 0.5f));
        item->SetSizeDelta(Vector2(0.0f, 20.0f));
        item->gameObject()->AddComponent<engine::Toggle>();
        // Each row of an open list is copied from this item, so the widget placed here gives every
        // row its own onSelect.
        item->gameObject()->AddComponent<QZSelectable>();
        dropdown->itemText = MakeRect("Item Label", item)->gameObject()->AddComponent<engine::Text>();
        dropdown->SetTemplate(tmpl);
        for (int i = 0; i < options; ++i) dropdown->AddOptions(std::vector<std::string>{"Option " + std::to_string(i)});
        // Added last, when the dropdown, its template and its options are already in place.
        return rect->gameObject()->AddComponent<QZDropdown>();
    }
    // The frame stepped after the click lets the list open before the caller looks at it.
    void Click(QZDropdown* d) {
        Send<engine::IPointerClickHandler>(d, engine::ExecuteEvents::pointerClickHandler);
        Step();
    }
    // Gives null when no list is open, which a dropdown without options may cause, so callers that
    // allow for that have to check.
    static engine::ScrollRect* OpenScroll(QZDropdown* d) { return d->GetComponentInChildren<engine::ScrollRect>(); }
    // The open list's row widgets, in order.
    static std::vector<QZSelectable*> Rows(QZDropdown* d) {
        std::vector<QZSelectable*> widgets;
        d->GetComponentsInChildren(widgets);
        // Skips the dropdown's own widget, which comes first. MakeDropdown puts one on each
        // dropdown, so begin() + 1 stays within the vector.
        return {widgets.begin() + 1, widgets.end()};
    }
};

TEST_F(QZDropdownTest, OpeningOneListHidesTheOtherOpenOne) {
    QZDropdown* a = MakeDropdown("A", 3);
    QZDropdown* b = MakeDropdown("B", 3);
    Step();
    Click(a);
    ASSERT_TRUE(a->dropdown->IsExpanded());
    EXPECT_EQ(QZDropdown::lastExpandedDropdown.Get(), a);
    Click(b);
    // The click on B is what closes A; nothing here hides A directly.
    EXPECT_FALSE(a->dropdown->IsExpanded());
    EXPECT_TRUE(b->dropdown->IsExpanded());
    EXPECT_EQ(QZDropdown::lastExpandedDropdown.Get(), b);

    // Picking a value forgets the open list.
    b->dropdown->SetValue(2);
    EXPECT_EQ(QZDropdown::lastExpandedDropdown.Get(), nullptr);
}

TEST_F(QZDropdownTest, AControllerSelectionScrollsToItsRowWithOneCallbackHoweverOftenTheListOpened) {
    QZDropdown* d = MakeDropdown("D", 4);
    auto* own = d->GetComponent<QZSelectable>();
    // Counted before the first frame, so the callback that the dropdown adds to its own widget on
    // starting is the one extra expected below.
    const int before = own->onSelect.SubscriberCount();
    Step();
    for (int i = 0; i < 10; ++i) {
        d->dropdown->Show();
        Step();
        d->dropdown->Hide();
        Step();
    }
    // Ten openings must not add ten callbacks, or a single selection would scroll ten times.
    EXPECT_EQ(own->onSelect.SubscriberCount(), before + 1);

    d->dropdown->Show();
    Step();
    std::vector<QZSelectable*> rows = Rows(d);
    ASSERT_EQ(rows.size(), 4u);
    for (QZSelectable* row : rows) EXPECT_EQ(row->onSelect.SubscriberCount(), 1);
    // Rows 1..4 of 5 widgets: the first at the top, the last at the bottom.
    Select(rows[2]);
    // The position runs from 1 at the top to 0 at the bottom. Row i of n stands at 1 - i / (n -
    // 1), so index 2 of 4 gives 1 - 2/3 = 1/3 and index 3 gives 0.
    EXPECT_NEAR(OpenScroll(d)->verticalNormalizedPosition(), 1.0f / 3.0f, 1e-4f);
    Select(rows[3]);
    EXPECT_NEAR(OpenScroll(d)->verticalNormalizedPosition(), 0.0f, 1e-4f);

    menuInput.last = GameControllerType::Mouse;
    Select(rows[0]);
    // Row 0 would scroll to 1 if the controller had selected it; an unchanged 0 shows that the
    // mouse selection was ignored.
    EXPECT_NEAR(OpenScroll(d)->verticalNormalizedPosition(), 0.0f, 1e-4f) << "the mouse scrolls for itself";
}

// With one row the divisor n - 1 is 0, and dividing by it would put a NaN or an infinity into the
// content's position. With no options there may be no scroll view at all, hence the test for null.
TEST_F(QZDropdownTest, OneRowOrNoOptionsKeepTheScrollPositionFinite) {
    for (int options : {0, 1}) {
        QZDropdown* d = MakeDropdown("D" + std::to_string(options), options);
        Step();
        Click(d);
        if (options == 1) Select(Rows(d).at(0));
        if (engine::ScrollRect* scroll = OpenScroll(d)) {
            const Vector2 at = scroll->content()->anchoredPosition();
            EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y)) << options << " options";
        }
        // Closes the list before the next round builds another dropdown on the same canvas.
        d->dropdown->Hide();
        Step();
    }
}

} // namespace
} // namespace vurn
