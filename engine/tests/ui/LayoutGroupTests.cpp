// Layout groups, size fitters and the sizes the layout system reads from elements.
#include <gtest/gtest.h>

#include <vector>

#include "engine/tests/ui/LayoutTestSupport.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/DrivenRectTransformTracker.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {
namespace {

using testing::LayoutTest;

// Builds small trees of layout elements under the canvas, lets Step() run the layout, and compares
// the resulting rects with sizes and insets worked out by hand. MakeColumn gives several tests a
// vertical group with a fitter and refills the column and children fields they read. Changes to
// groups and elements reach the rects in the layout pass, so Step() comes between such a change
// and the checks on rects. The priority test needs no Step(), since it asks LayoutUtility for
// values rather than reading rects.
class LayoutGroupTest : public LayoutTest {
protected:
    // A column of elements with the given preferred heights, sized to fit.
    VerticalLayoutGroup* MakeColumn(const std::vector<float>& heights, float spacing, RectOffset padding = {}) {
        // The 50 is only a starting height, which the fitter below replaces; the width of 400
        // stays, because no horizontal fit is set here.
        column = MakePanel("Column", Vector2(400.0f, 50.0f), canvas);
        auto* group = column->gameObject()->AddComponent<VerticalLayoutGroup>();
        group->SetSpacing(spacing);
        group->SetPadding(padding);
        group->SetChildForceExpandHeight(false);
        auto* fitter = column->gameObject()->AddComponent<ContentSizeFitter>();
        fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
        // The padding cases call this once per case; without the clear, children would still begin
        // with pointers into the column destroyed before.
        children.clear();
        // Only the height is set (-1 leaves the width unset), so a child's final width comes from
        // the group.
        for (float h : heights) children.push_back(MakeElement(column, -1.0f, h)->rectTransform());
        return group;
    }

    // Not owned here: destroying the column's game object leaves this and children dangling until
    // MakeColumn fills them again.
    RectTransform* column = nullptr;
    std::vector<RectTransform*> children;
};

TEST_F(LayoutGroupTest, ColumnStacksChildrenTopDownAndTheFitterTakesTheirHeight) {
    struct Case {
        RectOffset padding;
        std::vector<float> tops;
        float height;
        float width;
    };
    // Each top is the previous top plus that child's height plus the spacing: 0, 0 + 100 + 10 =
    // 110, 110 + 200 + 10 = 320, and the column ends at 320 + 300 = 620. Padding shifts the tops
    // by 5, adds 5 + 7 to the height (632) and takes 4 + 6 from the width (390).
    const Case cases[] = {
        {{}, {0.0f, 110.0f, 320.0f}, 620.0f, 400.0f},
        // Padding: left 4, right 6, top 5, bottom 7.
        {{4, 6, 5, 7}, {5.0f, 115.0f, 325.0f}, 632.0f, 390.0f},
    };
    for (const Case& c : cases) {
        MakeColumn({100.0f, 200.0f, 300.0f}, 10.0f, c.padding);
        Step();
        EXPECT_FLOAT_EQ(column->rect().height, c.height);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            EXPECT_FLOAT_EQ(TopInset(children[i]), c.tops[i]);
            EXPECT_FLOAT_EQ(children[i]->rect().height, 100.0f * (i + 1));
            // Width: controlled and forced to expand, it fills the padded width.
            EXPECT_FLOAT_EQ(children[i]->rect().width, c.width);
            EXPECT_FLOAT_EQ(LeftInset(children[i]), static_cast<float>(c.padding.left));
        }
        // Removed at once, so the next case lays out its own column alone under the canvas.
        DestroyImmediate(column->gameObject());
    }
}

TEST_F(LayoutGroupTest, ReverseArrangementStacksFromTheLastChild) {
    // Only the order of places turns round, not the children's indices: the 300 tall child is at
    // 0, the 200 tall one at 300 + 10 = 310, the 100 tall one at 310 + 200 + 10 = 520.
    MakeColumn({100.0f, 200.0f, 300.0f}, 10.0f)->SetReverseArrangement(true);
    Step();
    EXPECT_FLOAT_EQ(TopInset(children[2]), 0.0f);
    EXPECT_FLOAT_EQ(TopInset(children[1]), 310.0f);
    EXPECT_FLOAT_EQ(TopInset(children[0]), 520.0f);
}

TEST_F(LayoutGroupTest, InactiveAndIgnoringChildrenTakeNoPlace) {
    // With two of the four left out, their spacing goes too: 100 + 10 + 400 = 510. Once the 300
    // tall child is back there are two gaps, so the last child starts at 100 + 10 + 300 + 10 = 420
    // and the height is 820.
    MakeColumn({100.0f, 200.0f, 300.0f, 400.0f}, 10.0f);
    children[1]->gameObject()->GetComponent<LayoutElement>()->SetIgnoreLayout(true);
    children[2]->gameObject()->SetActive(false);
    Step();
    EXPECT_FLOAT_EQ(TopInset(children[0]), 0.0f);
    EXPECT_FLOAT_EQ(TopInset(children[3]), 110.0f);
    EXPECT_FLOAT_EQ(column->rect().height, 510.0f);

    // Taking part again re-lays the column out.
    children[2]->gameObject()->SetActive(true);
    Step();
    EXPECT_FLOAT_EQ(TopInset(children[3]), 420.0f);
    EXPECT_FLOAT_EQ(column->rect().height, 820.0f);
}

TEST_F(LayoutGroupTest, ScaledChildrenTakeTheirScaledSizeWhenScaleCounts) {
    MakeColumn({100.0f, 200.0f}, 0.0f)->SetChildScaleHeight(true);
    children[0]->SetLocalScale(Vector3(1.0f, 0.5f, 1.0f));
    Step();
    // The scale changes the room a child takes, not its rect: the column counts 100 * 0.5 + 200 =
    // 250, and the second child starts at 50.
    EXPECT_FLOAT_EQ(children[0]->rect().height, 100.0f);
    // Drawn at half height about its centre, its drawn top is the column's
    // top; the unscaled rect reaches 25 above it.
    EXPECT_FLOAT_EQ(TopInset(children[0]), -25.0f);
    EXPECT_FLOAT_EQ(TopInset(children[1]), 50.0f);
    EXPECT_FLOAT_EQ(column->rect().height, 250.0f);
}

TEST_F(LayoutGroupTest, RowSharesTheRoomLeftOverByFlexibleWidth) {
    struct Case {
        float width;
        float widths[3];
    };
    // In the 600 case the preferred sizes use 300, and the other 300 splits into 100 and 200. In
    // the 225 case the row is (225 - 150) / (300 - 150) = 0.5 of the way from min to preferred, so
    // a cell gets 50 + 0.5 * 50 = 75.
    const Case cases[] = {
        {600.0f, {200.0f, 300.0f, 100.0f}},  // 300 spare: 1 : 2 : 0
        {300.0f, {100.0f, 100.0f, 100.0f}},  // exactly the preferred sizes
        {225.0f, {75.0f, 75.0f, 75.0f}},     // half way from min (50) to preferred
        {100.0f, {50.0f, 50.0f, 50.0f}},     // below the mins: the mins, overflowing
    };
    RectTransform* row = MakePanel("Row", Vector2(600.0f, 80.0f), canvas);
    auto* group = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    group->SetChildForceExpandWidth(false);
    // The -1 leaves the third cell's flexible width unset, which counts as 0 both in the sharing
    // and in the row's total of 3.
    const float flexible[3] = {1.0f, 2.0f, -1.0f};
    std::vector<RectTransform*> cells;
    for (float f : flexible) {
        LayoutElement* e = MakeElement(row, 100.0f, -1.0f, f);
        e->SetMinWidth(50.0f);
        cells.push_back(e->rectTransform());
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        // The row has no fitter, so the width set here is kept and the cells must adapt to it,
        // even where their mins overflow it.
        row->SetSizeDelta(Vector2(c.width, 80.0f));
        Step();
        // Running sum of the expected widths; with no spacing or padding set, each cell must start
        // exactly where the one before it ends.
        float left = 0.0f;
        for (int i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(cells[i]->rect().width, c.widths[i]);
            EXPECT_FLOAT_EQ(LeftInset(cells[i]), left);
            // Across the row: forced to expand, the full height.
            EXPECT_FLOAT_EQ(cells[i]->rect().height, 80.0f);
            left += c.widths[i];
        }
    }
    // The row's own sizes, for a fitter or a parent group.
    EXPECT_FLOAT_EQ(LayoutUtility::GetMinWidth(row), 150.0f);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(row), 300.0f);
    EXPECT_FLOAT_EQ(LayoutUtility::GetFlexibleWidth(row), 3.0f);
}

TEST_F(LayoutGroupTest, ChildAlignmentPlacesChildrenThatDoNotFill) {
    struct Case {
        TextAnchor alignment;
        float left;
        float top;
    };
    // A 400 x 400 column holding two 100 x 50 children whose sizes are their own.
    const Case cases[] = {
        {TextAnchor::UpperLeft, 0.0f, 0.0f},     {TextAnchor::UpperCenter, 150.0f, 0.0f},
        {TextAnchor::UpperRight, 300.0f, 0.0f},  {TextAnchor::MiddleLeft, 0.0f, 150.0f},
        {TextAnchor::MiddleCenter, 150.0f, 150.0f}, {TextAnchor::MiddleRight, 300.0f, 150.0f},
        {TextAnchor::LowerLeft, 0.0f, 300.0f},   {TextAnchor::LowerCenter, 150.0f, 300.0f},
        {TextAnchor::LowerRight, 300.0f, 300.0f},
    };
    RectTransform* box = MakePanel("Box", Vector2(400.0f, 400.0f), canvas);
    auto* group = box->gameObject()->AddComponent<VerticalLayoutGroup>();
    // With control and expansion both off, the group only positions the children, so they keep
    // their size and stay packed together while the alignment moves them.
    group->SetChildControlWidth(false);
    group->SetChildControlHeight(false);
    group->SetChildForceExpandWidth(false);
    group->SetChildForceExpandHeight(false);
    RectTransform* first = MakePanel("First", Vector2(100.0f, 50.0f), box);
    RectTransform* second = MakePanel("Second", Vector2(100.0f, 50.0f), box);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        group->SetChildAlignment(c.alignment);
        Step();
        EXPECT_FLOAT_EQ(LeftInset(first), c.left);
        EXPECT_FLOAT_EQ(TopInset(first), c.top);
        EXPECT_FLOAT_EQ(TopInset(second), c.top + 50.0f);
        EXPECT_EQ(first->sizeDelta(), Vector2(100.0f, 50.0f));
    }
}

TEST_F(LayoutGroupTest, NestedGroupsSizeFromTheInsideOut) {
    // A column holding a row of two 120-wide, 40 and 70 tall cells, then a 30 tall element.
    MakeColumn({}, 5.0f);
    // The width now follows the widest child, the row's 120 + 10 + 120 = 250, instead of staying
    // at 400.
    column->gameObject()->GetComponent<ContentSizeFitter>()->SetHorizontalFit(
        ContentSizeFitter::FitMode::PreferredSize);
    RectTransform* row = MakeRect("Row", column);
    auto* rowGroup = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    rowGroup->SetSpacing(10.0f);
    RectTransform* a = MakeElement(row, 120.0f, 40.0f)->rectTransform();
    RectTransform* b = MakeElement(row, 120.0f, 70.0f)->rectTransform();
    RectTransform* below = MakeElement(column, 50.0f, 30.0f)->rectTransform();
    Step();
    EXPECT_FLOAT_EQ(row->rect().width, 250.0f);
    EXPECT_FLOAT_EQ(row->rect().height, 70.0f);
    EXPECT_FLOAT_EQ(column->rect().width, 250.0f);
    // The row is as tall as its tallest cell, 70, so the column is 70 + 5 + 30 = 105 and the last
    // element starts at 75. Raising that cell to 90 later moves both by 20.
    EXPECT_FLOAT_EQ(column->rect().height, 105.0f);
    EXPECT_FLOAT_EQ(LeftInset(b), 130.0f);
    EXPECT_FLOAT_EQ(a->rect().height, 70.0f);  // forced to expand across the row
    EXPECT_FLOAT_EQ(TopInset(below), 75.0f);
    EXPECT_FLOAT_EQ(below->rect().width, 250.0f);

    // A change deep inside reaches the outer fitter.
    b->gameObject()->GetComponent<LayoutElement>()->SetPreferredHeight(90.0f);
    Step();
    EXPECT_FLOAT_EQ(column->rect().height, 125.0f);
    EXPECT_FLOAT_EQ(TopInset(below), 95.0f);
}

TEST_F(LayoutGroupTest, FitterTakesTheMinSizeOrLeavesAnAxisAlone) {
    RectTransform* rect = MakePanel("Fitted", Vector2(10.0f, 20.0f), canvas);
    auto* e = rect->gameObject()->AddComponent<LayoutElement>();
    e->SetMinWidth(30.0f);
    e->SetPreferredWidth(80.0f);
    auto* fitter = rect->gameObject()->AddComponent<ContentSizeFitter>();
    fitter->SetHorizontalFit(ContentSizeFitter::FitMode::MinSize);
    Step();
    // The height stays 20 throughout this part, since no vertical fit is set.
    EXPECT_EQ(rect->rect().size(), Vector2(30.0f, 20.0f));
    fitter->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    Step();
    EXPECT_EQ(rect->rect().size(), Vector2(80.0f, 20.0f));
    // A stretched rect keeps its anchors; the size comes from its size delta.
    rect->SetAnchorMin(Vector2(0.0f, 0.0f));
    rect->SetAnchorMax(Vector2(1.0f, 1.0f));
    // Between stretched anchors the width is the parent's width plus the size delta, so the fitter
    // has to store 80 minus the canvas width. The height isn't fitted and now follows the canvas,
    // so only the width is checked.
    Step();
    EXPECT_EQ(rect->anchorMax(), Vector2(1.0f, 1.0f));
    EXPECT_FLOAT_EQ(rect->rect().width, 80.0f);
}

// Opens the base group's tracker for reading, so a test can see which properties are recorded as
// driven.
class TrackedColumn : public VerticalLayoutGroup {
public:
    const DrivenRectTransformTracker& tracker() const { return m_Tracker; }
};

TEST_F(LayoutGroupTest, GroupsRecordWhatTheyDrive) {
    RectTransform* box = MakePanel("Box", Vector2(200.0f, 200.0f), canvas);
    auto* group = box->gameObject()->AddComponent<TrackedColumn>();
    RectTransform* child = MakeElement(box, 50.0f, 50.0f)->rectTransform();
    Step();
    using P = DrivenTransformProperties;
    EXPECT_EQ(group->tracker().drivenProperties(child), P::Anchors | P::AnchoredPosition | P::SizeDelta);
    EXPECT_EQ(group->tracker().driverOf(child), group);
    // The group drives its children, not its own rect.
    EXPECT_EQ(group->tracker().drivenProperties(box), P::None);

    // Without height control the child's own height is left to it, so only the x half of the size
    // delta stays recorded after the next pass.
    group->SetChildControlHeight(false);
    Step();
    EXPECT_EQ(group->tracker().drivenProperties(child), P::Anchors | P::AnchoredPosition | P::SizeDeltaX);
    // Disabling releases the records at once; no Step() comes before the check.
    group->SetEnabled(false);
    EXPECT_EQ(group->tracker().drivenProperties(child), P::None);
}

TEST_F(LayoutGroupTest, TheHighestPriorityElementThatSetsAValueDecides) {
    RectTransform* rect = MakeRect("Element", canvas);
    auto* low = rect->gameObject()->AddComponent<LayoutElement>();
    auto* high = rect->gameObject()->AddComponent<LayoutElement>();
    // The other element keeps its default priority, which equals the 1 set further down for the
    // tie.
    high->SetLayoutPriority(2);
    low->SetPreferredWidth(100.0f);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(rect), 100.0f);  // the higher one sets nothing
    high->SetPreferredWidth(60.0f);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(rect), 60.0f);   // smaller, yet it decides
    high->SetLayoutPriority(1);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(rect), 100.0f);  // equal priorities: the largest
    low->SetEnabled(false);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(rect), 60.0f);   // disabled elements count for nothing
    high->SetMinWidth(75.0f);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(rect), 75.0f);   // never below the min
    EXPECT_FLOAT_EQ(LayoutUtility::GetFlexibleWidth(rect), 0.0f);     // unset everywhere
    EXPECT_FLOAT_EQ(LayoutUtility::GetMinHeight(nullptr), 0.0f);
}

} // namespace
} // namespace engine
