// Tests of the sliced bar and the mesh scaling effects.
#include <gtest/gtest.h>

#include <memory>

#include "engine/content/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/SceneTest.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/VertexHelper.h"
#include "ui/layout/CustomUIShape.h"
#include "ui/layout/HorizontalSlicedUI.h"
#include "ui/layout/MeshScaleEffects.h"

namespace vurn {
namespace {

using Region = HorizontalSlicedUI::SlicedRegion;
using Anchor = HorizontalSlicedUI::SliceAnchor;

// Builds a small canvas scene around a sliced bar and checks both its numbers and what reaches the
// renderer. Setting a slice list or fill amount changes nothing by itself: ApplyToCustomShape
// turns them into vertices held as fractions of the bar in CustomUIShape, and a Step then rebuilds
// the canvas and maps them to rectangle units. Each region takes four vertices, two at its start
// and then two at its end, so region r begins at index 4r. The last tests cover the two mesh
// scaling effects, mostly by calling them directly on a hand-made vertex or rectangle.
class MeshShapingTest : public engine::testing::SceneTest {
protected:
    // The sprite is made from this texture's address, so the texture is declared first and
    // destroyed last.
    engine::Texture2D texture{100, 10, engine::TextureFormat::RGBA32};
    std::unique_ptr<engine::Sprite> sprite = engine::Sprite::Create(&texture, {0, 0, 100, 10}, {0.5f, 0.5f}, 100);
    CustomUIShape* shape = nullptr;

    // A 200-wide bar whose caps are 20 texture pixels (0.1 of the bar, 0.2 of the texture).
    HorizontalSlicedUI* MakeBar(std::vector<Region> middle) {
        engine::RectTransform* root = MakeRect("Canvas");
        root->gameObject()->AddComponent<engine::Canvas>();
        engine::RectTransform* rect = MakeRect("Bar", root);
        rect->SetSizeDelta(engine::Vector2(200, 10));
        // Image, shape and bar sit on one game object; the tests reach the image through the bar,
        // and the drawn vertices through the shape's graphic.
        rect->gameObject()->AddComponent<engine::Image>()->SetSprite(sprite.get());
        // Each call overwrites this pointer, so after several bars the tests see the shape of the
        // last one.
        shape = rect->gameObject()->AddComponent<CustomUIShape>();
        auto* bar = rect->gameObject()->AddComponent<HorizontalSlicedUI>();
        bar->leftSlice = {20, Anchor::Right, 0, 0};  // the anchors are forced
        bar->rightSlice = {20, Anchor::Left, 0, 0};
        bar->extraSlices = std::move(middle);
        return bar;
    }
};

// Neighbouring regions share no vertices but are still joined by triangles, so n vertices give n -
// 2 triangles. With no middle slice the two caps give 8 and 6; two middle slices make four
// regions, 16 and 14.
TEST_F(MeshShapingTest, ABarHasFourVerticesPerRegionJoinedIntoOneStrip) {
    struct Case {
        int middle;
        size_t vertices;
        size_t triangles;
    };
    for (const Case& c : {Case{0, 8, 6}, Case{2, 16, 14}}) {
        HorizontalSlicedUI* bar = MakeBar(std::vector<Region>(static_cast<size_t>(c.middle), Region{10, Anchor::Left, 0.2f, 0.1f}));
        bar->ApplyToCustomShape();
        EXPECT_EQ(shape->customVerts.size(), c.vertices);
        ASSERT_EQ(shape->triangles.size(), c.triangles);
        const auto& last = shape->triangles.back();
        // The strip ends on the last three vertices, in the order that keeps its winding: 6, 5, 7
        // for 8 vertices.
        EXPECT_EQ(last.index0, static_cast<int>(c.vertices) - 2);
        EXPECT_EQ(last.index1, static_cast<int>(c.vertices) - 3);
        EXPECT_EQ(last.index2, static_cast<int>(c.vertices) - 1);
    }
    // Both bars are in the scene, but shape is now that of the second, hence the 16 vertices
    // below.
    Step();
    // The shape maps the fractions onto the rectangle: the bar spans -100 .. 100.
    const auto& drawn = shape->graphic()->canvasRenderer()->vertices();
    ASSERT_EQ(drawn.size(), 16u);
    EXPECT_FLOAT_EQ(drawn[0].position.x, -100.0f);
    EXPECT_FLOAT_EQ(drawn[15].position.x, 100.0f);
    EXPECT_FLOAT_EQ(drawn[15].position.y, 5.0f);
}

// A slice is given as a width in texture pixels, an anchor, a texture fraction and a bar fraction.
// This one is 200 / 200 = 1.0 of the bar wide and starts at 0.1, so unclamped it would run to 1.1,
// over the right cap.
TEST_F(MeshShapingTest, CapsAndSlicesArePlacedFromTheirAnchorsAndClampedBetweenTheCaps) {
    // A middle slice of the whole texture width starting after the left cap.
    HorizontalSlicedUI* bar = MakeBar({Region{200, Anchor::Left, 0.2f, 0.1f}});
    bar->ApplyToCustomShape();
    // A reference to the shape's own list, so the checks after the later calls read the new
    // values.
    const auto& v = shape->customVerts;
    EXPECT_FLOAT_EQ(v[0].position.x, 0.0f);
    EXPECT_FLOAT_EQ(v[2].position.x, 0.1f);
    EXPECT_FLOAT_EQ(v[2].uv.x, 0.2f);
    EXPECT_FLOAT_EQ(v[4].position.x, 0.1f);
    // Ends where the right cap starts.
    EXPECT_FLOAT_EQ(v[6].position.x, 0.9f);
    // The right cap is 20 pixels at the far end: 1 - 0.1 = 0.9 of the bar, and 1 - 0.2 = 0.8 of
    // the texture.
    EXPECT_FLOAT_EQ(v[8].position.x, 0.9f);
    EXPECT_FLOAT_EQ(v[8].uv.x, 0.8f);
    EXPECT_FLOAT_EQ(v[10].position.x, 1.0f);
    EXPECT_FLOAT_EQ(v[11].uv.x, 1.0f);
    EXPECT_FLOAT_EQ(v[11].uv1.y, 1.0f);

    // Nothing changes while the width and the fill stay.
    shape->customVerts[0].position.x = 7.0f;
    // The planted 7 survives only if this call skips the rebuild; the changed fill further down
    // brings the vertex back to 0.
    bar->ApplyToCustomShape();
    EXPECT_FLOAT_EQ(shape->customVerts[0].position.x, 7.0f);

    // Half filled: the left cap whole, the middle cut at 0.5, the right cap collapsed onto it.
    bar->fillAmount = 0.5f;
    bar->ApplyToCustomShape();
    EXPECT_FLOAT_EQ(v[0].position.x, 0.0f);
    EXPECT_FLOAT_EQ(v[6].position.x, 0.5f);
    // The cut shortens the texture span along with the slice instead of squeezing it: 0.5 - 0.1 =
    // 0.4 of a slice 1.0 wide is shown, so 0.4 of its texture span of 2.0 is added to the start at
    // 0.2, giving 1.0.
    EXPECT_NEAR(v[6].uv.x, 0.2f + 2.0f * (0.4f / 1.0f), 1e-5f);
    EXPECT_FLOAT_EQ(v[8].position.x, 0.5f);
    EXPECT_FLOAT_EQ(v[10].position.x, 0.5f);
}

// A region cut away completely has zero width, and its end takes the start's texture coordinate,
// so no part of the texture span is left in it. One middle slice is anchored on each side, so both
// anchor kinds are covered.
TEST_F(MeshShapingTest, AtFillZeroEveryRegionCollapsesOntoZeroWithItsEndUvAtItsStart) {
    HorizontalSlicedUI* bar = MakeBar({Region{10, Anchor::Left, 0.3f, 0.2f}, Region{10, Anchor::Right, 0.3f, 0.2f}});
    bar->fillAmount = 0.0f;
    bar->ApplyToCustomShape();
    for (size_t base = 0; base < shape->customVerts.size(); base += 4) {
        for (size_t k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(shape->customVerts[base + k].position.x, 0.0f) << base;
        EXPECT_FLOAT_EQ(shape->customVerts[base + 2].uv.x, shape->customVerts[base].uv.x) << base;
        EXPECT_FLOAT_EQ(shape->customVerts[base + 3].uv.x, shape->customVerts[base + 1].uv.x) << base;
    }
}

TEST_F(MeshShapingTest, ABarWithoutItsSpriteIsLeftAlone) {
    HorizontalSlicedUI* bar = MakeBar({});
    bar->GetComponent<engine::Image>()->SetSprite(nullptr);
    // No Step has run and MakeBar does not apply the bar, so an empty list shows that this call
    // wrote nothing.
    bar->ApplyToCustomShape();
    EXPECT_TRUE(shape->customVerts.empty());
}

// The position varies per case, while colour and texture coordinate are fixed so that a test can
// see them come through unchanged.
engine::VertexHelper OneVertexAt(float x, float y) {
    engine::VertexHelper vh;
    vh.AddVert(engine::Vector3(x, y, 0), engine::Color32(1, 2, 3, 4), engine::Vector2(0.25f, 0.75f));
    return vh;
}

TEST_F(MeshShapingTest, TheScaleEffectScalesAboutTheRectanglesCentreUnlessNearlyIdentity) {
    // Centred on the origin, so the expected values are plain products: 10 * 2 = 20, and a vertex
    // on the centre stays put.
    const engine::Rect bounds(-50, -50, 100, 100);
    struct Case {
        engine::Vector3 scale;
        float x, expected;
    };
    const Case cases[] = {
        {{1.0005f, 0.9995f, 1.0009f}, 10.0f, 10.0f},
        {{2, 1, 1}, 10.0f, 20.0f},
        {{2, 1, 1}, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        engine::VertexHelper vh = OneVertexAt(c.x, 3.0f);
        ScaleMeshEffect::PerformScale(bounds, c.scale, vh);
        // In the first case scaling would give 10.005, which this comparison tells apart from 10,
        // so the vertex must have been left alone.
        EXPECT_FLOAT_EQ(vh.vertices()[0].position.x, c.expected);
        EXPECT_FLOAT_EQ(vh.vertices()[0].position.y, 3.0f);
        EXPECT_FLOAT_EQ(vh.vertices()[0].uv0.y, 0.75f);
    }

    // On a graphic, through the canvas rebuild; the centre is the rectangle's, not the origin.
    engine::RectTransform* root = MakeRect("Canvas");
    root->gameObject()->AddComponent<engine::Canvas>();
    engine::RectTransform* rect = MakeRect("Image", root);
    rect->SetSizeDelta(engine::Vector2(20, 20));
    rect->SetPivot(engine::Vector2(0, 0));
    rect->gameObject()->AddComponent<engine::Image>();
    rect->gameObject()->AddComponent<ScaleMeshEffect>()->scale = engine::Vector3(2, 1, 1);
    Step();
    const auto& drawn = rect->GetComponent<engine::Image>()->canvasRenderer()->vertices();
    ASSERT_EQ(drawn.size(), 4u);
    // With the pivot at its corner the rectangle runs from 0 to 20 and its centre is 10. The left
    // edge goes to 10 - 10 * 2 = -10, the right to 10 + 10 * 2 = 30.
    EXPECT_FLOAT_EQ(drawn[0].position.x, -10.0f);
    EXPECT_FLOAT_EQ(drawn[2].position.x, 30.0f);
}

TEST_F(MeshShapingTest, TheAspectEffectShrinksRectanglesNarrowerThanItsAspect) {
    // ScaleFor needs only the effect's two fields and the rectangle, so no game object or canvas
    // is made.
    AspectRatioMeshEffect effect;
    effect.aspectRatio = 2.0f;
    effect.scale = 0.8f;
    struct Case {
        engine::Rect bounds;
        float s;
    };
    // The square has aspect 1, half of the wanted 2, so 0.8 is halved to 0.4. At 300 x 100 the
    // aspect is 3 and the scale stays 0.8. A height of zero gives 0 instead of a division by zero.
    for (const Case& c : {Case{{0, 0, 100, 100}, 0.4f}, Case{{0, 0, 300, 100}, 0.8f}, Case{{0, 0, 100, 0}, 0.0f}})
        EXPECT_FLOAT_EQ(effect.ScaleFor(c.bounds), c.s) << c.bounds.width << "x" << c.bounds.height;
}

} // namespace
} // namespace vurn
