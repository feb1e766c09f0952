// The rect transform values a canvas layout starts from.
#include <gtest/gtest.h>

#include "engine/testing/ScriptedTouches.h"
#include "engine/tests/ui/LayoutTestSupport.h"

namespace engine {
namespace {

class LayoutRectTransformTest : public testing::LayoutTest {
protected:
    // Sets the pivot, moving the anchored position so that the corners stay.
    // The anchored position counts from a point between the anchors chosen by
    // the pivot, so the move is by the size delta (the size itself when the
    // anchors meet).
    static void MovePivotKeepingCorners(RectTransform* rect, Vector2 pivot) {
        const Vector2 shift = Vector2::Scale(pivot - rect->pivot(), rect->sizeDelta());
        rect->SetPivot(pivot);
        rect->SetAnchoredPosition(rect->anchoredPosition() + shift);
    }
    static void ExpectCorners(const RectTransform* rect, const Vector3 (&expected)[4]) {
        Vector3 corners[4];
        rect->GetWorldCorners(corners);
        for (int i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(corners[i].x, expected[i].x) << "corner " << i;
            EXPECT_FLOAT_EQ(corners[i].y, expected[i].y) << "corner " << i;
        }
    }
};

TEST_F(LayoutRectTransformTest, StretchedOffsetsAndAPivotChangeThatKeepsTheCorners) {
    testing::ScriptedTouches screen(1080, 2400);
    Step();
    ASSERT_EQ(canvas->rect().size(), Vector2(1080.0f, 2400.0f));
    RectTransform* inset = MakeRect("Inset", canvas);
    inset->SetAnchorMin(Vector2(0.0f, 0.0f));
    inset->SetAnchorMax(Vector2(1.0f, 1.0f));
    inset->SetOffsetMin(Vector2(10.0f, 10.0f));
    inset->SetOffsetMax(Vector2(-10.0f, -10.0f));
    EXPECT_EQ(inset->rect().size(), Vector2(1060.0f, 2380.0f));
    const Vector3 insetCorners[4] = {{10.0f, 10.0f, 0.0f}, {10.0f, 2390.0f, 0.0f}, {1070.0f, 2390.0f, 0.0f},
                                     {1070.0f, 10.0f, 0.0f}};
    ExpectCorners(inset, insetCorners);

    RectTransform* box = MakePanel("Box", Vector2(200.0f, 100.0f), canvas);
    box->SetAnchoredPosition(Vector2(40.0f, -30.0f));
    const Vector3 boxCorners[4] = {{480.0f, 1120.0f, 0.0f}, {480.0f, 1220.0f, 0.0f}, {680.0f, 1220.0f, 0.0f},
                                   {680.0f, 1120.0f, 0.0f}};
    ExpectCorners(box, boxCorners);

    const Vector2 pivots[] = {Vector2(0.0f, 0.0f), Vector2(1.0f, 0.25f), Vector2(0.5f, 1.0f)};
    for (Vector2 pivot : pivots) {
        SCOPED_TRACE(pivot.y);
        MovePivotKeepingCorners(inset, pivot);
        EXPECT_EQ(inset->rect().size(), Vector2(1060.0f, 2380.0f));
        EXPECT_EQ(inset->offsetMin(), Vector2(10.0f, 10.0f));
        ExpectCorners(inset, insetCorners);
        MovePivotKeepingCorners(box, pivot);
        EXPECT_EQ(box->rect().size(), Vector2(200.0f, 100.0f));
        ExpectCorners(box, boxCorners);
    }

    // The pivot alone moves the rect about its anchored position.
    box->SetPivot(Vector2(0.5f, 0.5f));
    Vector3 moved[4];
    box->GetWorldCorners(moved);
    EXPECT_FLOAT_EQ(moved[0].y, boxCorners[0].y + 50.0f);
}

} // namespace
} // namespace engine
