// Tests of the code-built graphic: its quads reach the canvas as one stream,
// and the pixel size follows the lossy scale.
#include <gtest/gtest.h>

#include <functional>

#include "engine/testing/SceneTest.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "ui/graphs/CodeControlledMaskableGraphic.h"

namespace vurn {
namespace {

// A test graphic hands its rebuild to a function that the test supplies, which adds quads to the
// graphic's own vertex and index lists. RebuildVertexUIVertexStream runs that function and records
// the rect and the pixel size; the following Step() carries the lists to the canvas renderer. The
// fixture puts the graphic under a canvas, whose transform also supplies the scale for the pixel
// size test.
class QuadGraphic : public CodeControlledMaskableGraphic {
public:
    std::function<void(QuadGraphic&)> build;

protected:
    void OnRebuild() override {
        // Calling an empty std::function throws, so a graphic without a build function rebuilds to
        // no quads.
        if (build) build(*this);
    }
};

class CodeControlledMaskableGraphicTest : public engine::testing::SceneTest {
protected:
    QuadGraphic* MakeGraphic() {
        engine::RectTransform* root = MakeRect("Canvas");
        root->gameObject()->AddComponent<engine::Canvas>();
        return MakeRect("Graphic", root)->gameObject()->AddComponent<QuadGraphic>();
    }
};

TEST_F(CodeControlledMaskableGraphicTest, QuadsReachTheCanvasAsOneStreamInTheirOrder) {
    QuadGraphic* graphic = MakeGraphic();
    graphic->RebuildVertexUIVertexStream();
    Step();
    EXPECT_TRUE(graphic->canvasRenderer()->vertices().empty());
    EXPECT_TRUE(graphic->canvasRenderer()->indices().empty());

    graphic->SetColor(engine::Color(1, 1, 1, 0.5f));
    graphic->build = [](QuadGraphic& g) {
        // The arguments are left, right, bottom, top, as the corner table below shows.
        g.AddQuad(-10, 10, -5, 5, engine::Color::red);
        g.AddQuad(0, 1, 2, 3, engine::Color::white);
    };
    graphic->RebuildVertexUIVertexStream();
    Step();
    // A quad becomes the triangles 0, 1, 2 and 0, 2, 3, and the second quad uses the same pattern
    // shifted by its four vertices.
    const std::vector<int> expected{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
    EXPECT_EQ(graphic->indicies, expected);
    EXPECT_EQ(graphic->canvasRenderer()->indices(), expected);
    const auto& v = graphic->canvasRenderer()->vertices();
    ASSERT_EQ(v.size(), 8u);
    // The rows hold x, y, u, v, going from the bottom left through the top left and top right to
    // the bottom right.
    const float corners[4][4] = {{-10, -5, 0, 0}, {-10, 5, 0, 1}, {10, 5, 1, 1}, {10, -5, 1, 0}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_FLOAT_EQ(v[k].position.x, corners[k][0]);
        EXPECT_FLOAT_EQ(v[k].position.y, corners[k][1]);
        EXPECT_FLOAT_EQ(v[k].uv0.x, corners[k][2]);
        EXPECT_FLOAT_EQ(v[k].uv0.y, corners[k][3]);
    }
    // The quad's colour times the graphic's own.
    EXPECT_EQ(v[0].color.r, 255);
    EXPECT_EQ(v[0].color.g, 0);
    // Red has alpha 1 and the graphic 0.5, so the product is 127.5 of 255 and may round either
    // way.
    EXPECT_NEAR(v[0].color.a, 128, 1);
    // A rebuild starts from empty lists.
    graphic->RebuildVertexUIVertexStream();
    // Appending to the old lists would give 16 vertices here.
    EXPECT_EQ(graphic->verts.size(), 8u);
}

TEST_F(CodeControlledMaskableGraphicTest, RecordsTheRectAndThePixelSizeFromTheLossyScale) {
    QuadGraphic* graphic = MakeGraphic();
    graphic->rectTransform()->SetSizeDelta(engine::Vector2(40, 20));
    struct Case {
        float scale;
        float pixel;
    };
    // The pixel size is one over the absolute scale: 0.5 gives 2 and -4 gives 0.25. A scale of 0
    // cannot be inverted and falls back to 1.
    for (const Case& c : {Case{0.5f, 2.0f}, Case{0.0f, 1.0f}, Case{-4.0f, 0.25f}}) {
        // Scaling the parent leaves the graphic's own local scale alone, so the result can come
        // only from the combined scale.
        graphic->transform()->parent()->SetLocalScale(engine::Vector3(c.scale, c.scale, 1));
        graphic->RebuildVertexUIVertexStream();
        EXPECT_FLOAT_EQ(graphic->pixelWidth, c.pixel) << c.scale;
        EXPECT_FLOAT_EQ(graphic->pixelHeight, c.pixel) << c.scale;
    }
    // The rect is recorded in local units, so the last scale of -4 does not affect it; the
    // position is the lower left corner, half the size away from the centred pivot.
    EXPECT_FLOAT_EQ(graphic->graphicWidth, 40);
    EXPECT_FLOAT_EQ(graphic->graphicHeight, 20);
    EXPECT_FLOAT_EQ(graphic->graphicPosition.x, -20);
    EXPECT_FLOAT_EQ(graphic->graphicPosition.y, -10);
}

} // namespace
} // namespace vurn
