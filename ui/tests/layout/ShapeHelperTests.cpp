// Tests of the code-set shape, the fill-out effect and the copied rectangle.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/testing/SceneTest.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/VertexHelper.h"
#include "ui/layout/CopyRectTransform.h"
#include "ui/layout/CustomUIShape.h"
#include "ui/layout/FillOutToRectBounds.h"

namespace vurn {
namespace {

// Checks three layout helpers against an image of known size. Shape vertices are written as
// fractions, and a Step runs the canvas rebuild that turns them into the renderer's vertices. The
// fill-out tests skip the canvas and pass a generated grid straight to ModifyMesh, which edits it
// in place, then compare vertex counts, index counts and bounds with the rectangle. The copied
// rectangle is read back after a single Step.
class ShapeHelperTest : public engine::testing::SceneTest {
protected:
    // A 100 x 60 image at (10, 20) with its pivot at its bottom-left corner: rect x 0..100, y 0..60.
    engine::RectTransform* MakeImage() {
        engine::RectTransform* root = MakeRect("Canvas");
        root->gameObject()->AddComponent<engine::Canvas>();
        engine::RectTransform* rect = MakeRect("Image", root);
        rect->SetSizeDelta(engine::Vector2(100, 60));
        // A corner pivot puts the rectangle's minimum at the origin, so a fraction times the size
        // is directly the expected position.
        rect->SetPivot(engine::Vector2(0, 0));
        rect->gameObject()->AddComponent<engine::Image>();
        return rect;
    }
};

// A position is the rectangle's minimum plus the fraction times its size. The fifth vertex shows
// that fractions above 1 are kept: 1.5 * 100 = 150 and 0.5 * 60 = 30.
TEST_F(ShapeHelperTest, ALocalShapeMapsFractionsOntoTheRectangleWithoutClamping) {
    engine::RectTransform* rect = MakeImage();
    auto* shape = rect->gameObject()->AddComponent<CustomUIShape>();
    shape->useLocalVertexPosition = true;
    // The lists are sized before SetVert and SetTriangle write into them by index.
    shape->EnsureVertListSize(5);
    shape->EnsureTriangleListSize(2);
    const engine::Vector2 fractions[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {1.5f, 0.5f}};
    for (int i = 0; i < 5; ++i)
        shape->SetVert(i, {engine::Vector3(fractions[i].x, fractions[i].y, 0), engine::Vector2(fractions[i].x, 0), {}});
    shape->SetTriangle(0, {0, 1, 2});
    shape->SetTriangle(1, {0, 2, 3});
    // Called after the last edit and before the Step whose rebuild fills the renderer's list.
    shape->Relayout();
    Step();

    const auto& drawn = rect->GetComponent<engine::Image>()->canvasRenderer()->vertices();
    // The fifth vertex belongs to no triangle, yet it is passed on with the rest.
    ASSERT_EQ(drawn.size(), 5u);
    const engine::Vector2 expected[] = {{0, 0}, {100, 0}, {100, 60}, {0, 60}, {150, 30}};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(drawn[i].position.x, expected[i].x) << i;
        EXPECT_FLOAT_EQ(drawn[i].position.y, expected[i].y) << i;
    }
    EXPECT_FLOAT_EQ(drawn[1].uv0.x, 1.0f);
    EXPECT_FLOAT_EQ(shape->Width(), 100.0f);
}

// EnsureVertListSize sets an exact size: it cuts a longer list as well as filling up a shorter
// one.
TEST_F(ShapeHelperTest, ResizingTheListsKeepsTheFrontAndPadsWithZeroedEntries) {
    auto* shape = MakeImage()->gameObject()->AddComponent<CustomUIShape>();
    shape->EnsureVertListSize(2);
    ASSERT_EQ(shape->customVerts.size(), 2u);
    EXPECT_FLOAT_EQ(shape->customVerts[1].position.x, 0.0f);
    EXPECT_FLOAT_EQ(shape->customVerts[1].uv1.y, 0.0f);

    shape->EnsureVertListSize(5);
    // Each x holds its own index, so after the cut the values show which entries were kept.
    for (int i = 0; i < 5; ++i) shape->SetVert(i, {engine::Vector3(float(i), 0, 0), {}, {}});
    shape->EnsureVertListSize(2);
    ASSERT_EQ(shape->customVerts.size(), 2u);
    EXPECT_FLOAT_EQ(shape->customVerts[0].position.x, 0.0f);
    EXPECT_FLOAT_EQ(shape->customVerts[1].position.x, 1.0f);
}

// A grid of n x n vertices from lo to hi on both axes, as (n - 1)^2 quads.
engine::VertexHelper Grid(int n, float lo, float hi) {
    // Needs n of at least 2 for a real grid, since a single vertex would divide zero by zero. Rows
    // run from low y to high y, so the vertex in column i of row j has index j * n + i.
    engine::VertexHelper vh;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const float x = lo + (hi - lo) * float(i) / float(n - 1), y = lo + (hi - lo) * float(j) / float(n - 1);
            vh.AddVert(engine::Vector3(x, y, 0), engine::Color32(255, 255, 255, 255), engine::Vector2());
        }
    for (int j = 0; j + 1 < n; ++j)
        for (int i = 0; i + 1 < n; ++i) {
            // The quad's low corner; a + 1 is its neighbour in the row and a + n the vertex above
            // it. For n = 4 the first quad uses 0, 1, 5 and 4.
            const int a = j * n + i;
            vh.AddTriangle(a, a + 1, a + n + 1);
            vh.AddTriangle(a, a + n + 1, a + n);
        }
    return vh;
}

struct Box {
    float xMin, yMin, xMax, yMax;
};
Box BoundsOf(const engine::VertexHelper& vh) {
    const float big = std::numeric_limits<float>::max();
    // Starts inside out, so the first vertex replaces all four limits. An empty mesh leaves the
    // box inverted.
    Box b{big, big, -big, -big};
    for (const auto& v : vh.vertices()) {
        b.xMin = std::min(b.xMin, v.position.x);
        b.yMin = std::min(b.yMin, v.position.y);
        b.xMax = std::max(b.xMax, v.position.x);
        b.yMax = std::max(b.yMax, v.position.y);
    }
    return b;
}

class FillOutTest : public ShapeHelperTest {
protected:
    void SetUp() override {
        // GoogleTest calls only the most derived SetUp, so the base has to be run by hand before
        // MakeImage builds anything.
        ShapeHelperTest::SetUp();
        // A square image: rect -50..50 on both axes.
        engine::RectTransform* rect = MakeImage();
        rect->SetSizeDelta(engine::Vector2(100, 100));
        // Replaces the corner pivot from MakeImage; half of 100 on either side of the centre gives
        // the -50 to 50 used by the tests.
        rect->SetPivot(engine::Vector2(0.5f, 0.5f));
        fill = rect->gameObject()->AddComponent<FillOutToRectBounds>();
    }
    FillOutToRectBounds* fill = nullptr;
};

// Each edge that falls short gets a copy of its outer row of vertices moved onto the rectangle's
// edge, joined to the old row by quads. This leaves a gap at each corner, which one new vertex and
// one quad close.
TEST_F(FillOutTest, ASlicedMeshShortOfEachEdgeIsPaddedOutAndItsCornersClosed) {
    // A 9-sliced mesh 4 units inside each edge.
    engine::VertexHelper vh = Grid(4, -46, 46);
    fill->ModifyMesh(vh);

    // Four rows of four copied out, four corner vertices.
    EXPECT_EQ(vh.currentVertCount(), 16 + 4 * 4 + 4);
    // 9 quads, 3 quads per row, one per corner.
    EXPECT_EQ(vh.currentIndexCount(), 3 * 2 * (9 + 4 * 3 + 4));
    // Bounds alone would not show an unclosed corner, so the counts above and the corner vertex
    // below are checked too.
    const Box b = BoundsOf(vh);
    EXPECT_FLOAT_EQ(b.xMin, -50);
    EXPECT_FLOAT_EQ(b.yMin, -50);
    EXPECT_FLOAT_EQ(b.xMax, 50);
    EXPECT_FLOAT_EQ(b.yMax, 50);
    // The first corner closed is the bottom-left, on the rectangle's corner.
    const auto& bl = vh.vertices()[32];
    EXPECT_FLOAT_EQ(bl.position.x, -50);
    EXPECT_FLOAT_EQ(bl.position.y, -50);
    // Every index names a vertex.
    for (int index : vh.indices()) EXPECT_LT(index, vh.currentVertCount());

    // Run again on its own result: it now fills the rectangle and is left as it is.
    const int count = vh.currentVertCount();
    // The bounds now meet the rectangle on all four sides, so no edge is short and a second pass
    // adds nothing.
    fill->ModifyMesh(vh);
    EXPECT_EQ(vh.currentVertCount(), count);
}

// Padding only ever adds outside a short edge: a mesh larger than the rectangle is not cut back,
// and one without vertices has no row to copy.
TEST_F(FillOutTest, AMeshThatFillsOrPassesTheRectangleOrIsEmptyIsUnchanged) {
    struct Case {
        const char* name;
        int n;
        float lo, hi;
    };
    for (const Case& c : {Case{"touching", 4, -50, 50}, Case{"beyond", 3, -60, 70}, Case{"empty", 0, 0, 0}}) {
        engine::VertexHelper vh = c.n > 0 ? Grid(c.n, c.lo, c.hi) : engine::VertexHelper();
        const int verts = vh.currentVertCount(), indices = vh.currentIndexCount();
        fill->ModifyMesh(vh);
        EXPECT_EQ(vh.currentVertCount(), verts) << c.name;
        EXPECT_EQ(vh.currentIndexCount(), indices) << c.name;
    }
}

// A corner is closed only where both of its edges were padded. The top-left needs no vertex of its
// own, because the copied left row already reaches y = 50.
TEST_F(FillOutTest, OnlyTheEdgesShortOfTheRectangleArePaddedAndTheirSharedCornerClosed) {
    // Short on the left and bottom only: two rows and the bottom-left corner.
    engine::VertexHelper vh = Grid(3, -46, 50);
    fill->ModifyMesh(vh);
    // 9 original vertices, 3 for each of the two rows and 1 corner make 16.
    EXPECT_EQ(vh.currentVertCount(), 9 + 3 + 3 + 1);
    const Box b = BoundsOf(vh);
    EXPECT_FLOAT_EQ(b.xMin, -50);
    EXPECT_FLOAT_EQ(b.yMin, -50);
    EXPECT_FLOAT_EQ(b.xMax, 50);
}

TEST_F(ShapeHelperTest, ACopiedRectangleFollowsItsSourceInTheSameFrame) {
    engine::RectTransform* from = MakeRect("From");
    engine::RectTransform* to = MakeRect("To");
    auto* copy = to->gameObject()->AddComponent<CopyRectTransform>();
    // Linked before the source is changed, so the copy has to be taken during the Step and not
    // when the field is set.
    copy->fromTransform = from;
    // The eight numbers all differ, so a swapped axis or corner would show.
    from->SetAnchorMin(engine::Vector2(0.1f, 0.2f));
    from->SetAnchorMax(engine::Vector2(0.9f, 0.8f));
    from->SetOffsetMin(engine::Vector2(3, 4));
    from->SetOffsetMax(engine::Vector2(-5, -6));
    Step();
    EXPECT_EQ(to->anchorMin(), from->anchorMin());
    EXPECT_EQ(to->anchorMax(), from->anchorMax());
    EXPECT_EQ(to->offsetMin(), from->offsetMin());
    EXPECT_EQ(to->offsetMax(), from->offsetMax());
}

} // namespace
} // namespace vurn
