// Tests of images: sliced borders, tiles, fills, aspect, native size, raw images.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/tests/ui/UITestSupport.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"

namespace engine::testing {
namespace {

// Sets up an image, steps a frame so that its mesh is rebuilt, and reads the vertices back from
// the canvas renderer. Sliced and tiled images are checked by the distinct x and y lines of their
// mesh, filled ones by area and by points inside and outside. Rectangles are centred on the
// origin, so a width of 100 runs from -50 to 50. Setters alone do not bring a new mesh into these
// checks; a step comes between a change and a look at the vertices, while plain getters are read
// at once.
class ImageTest : public CanvasTest {
protected:
    void SetUp() override {
        CanvasTest::SetUp();
        canvas = MakeCanvas();
    }
    Image* MakeImage(Vector2 size) { return MakeGraphic<Image>(canvas->transform(), size); }
    // The set sorts the positions and folds equal ones together, so a sliced mesh of many quads
    // comes down to its column lines. Values that differ by a rounding error stay apart and would
    // raise the count.
    static std::vector<float> Xs(const Image* image) {
        std::set<float> xs;
        for (const UIVertex& v : image->canvasRenderer()->vertices()) xs.insert(v.position.x);
        return {xs.begin(), xs.end()};
    }
    static std::vector<float> Ys(const Image* image) {
        std::set<float> ys;
        for (const UIVertex& v : image->canvasRenderer()->vertices()) ys.insert(v.position.y);
        return {ys.begin(), ys.end()};
    }
    Canvas* canvas = nullptr;
};

TEST_F(ImageTest, ASlicedImageKeepsItsBordersAtAnySize) {
    // 40 x 40 pixels with borders 10 left, 5 bottom, 8 right, 12 top, at 1 pixel per unit.
    Sprite* sprite = MakeSprite(MakeTexture(40, 40), 100.0f, Vector4(10, 5, 8, 12));
    Image* image = MakeImage(Vector2(100, 60));
    image->SetSprite(sprite);
    image->SetType(Image::Type::Sliced);
    struct Case {
        Vector2 size;
        std::vector<float> xs, ys;
    };
    // For 100 x 60 the edges are at 50 and 30 from the centre: -50 + 10 = -40 and 50 - 8 = 42 on
    // x, -30 + 5 = -25 and 30 - 12 = 18 on y. At 18 x 17 the borders use up the whole size, so two
    // lines fall together. At 9 wide they are halved, giving -4.5 + 5 = 0.5, while the height,
    // which still fits, keeps its full borders: the axes shrink separately.
    const Case cases[] = {
        {{100, 60}, {-50, -40, 42, 50}, {-30, -25, 18, 30}},
        {{300, 200}, {-150, -140, 142, 150}, {-100, -95, 88, 100}},
        {{18, 17}, {-9, 1, 9}, {-8.5f, -3.5f, 8.5f}},  // borders meet: no middle
        // Too small for its borders: they shrink together (9 wide for 18 of border).
        {{9, 17}, {-4.5f, 0.5f, 4.5f}, {-8.5f, -3.5f, 8.5f}},
    };
    for (const Case& c : cases) {
        image->rectTransform()->SetSizeDelta(c.size);
        Step();
        const std::vector<float> xs = Xs(image), ys = Ys(image);
        // The counts must agree before the loop indexes both lists, and a count that is off
        // already means a line missing or split.
        ASSERT_EQ(xs.size(), c.xs.size()) << c.size.x;
        for (std::size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], c.xs[i], 1e-4f) << c.size.x << " x " << i;
        ASSERT_EQ(ys.size(), c.ys.size()) << c.size.y;
        for (std::size_t i = 0; i < ys.size(); ++i) EXPECT_NEAR(ys[i], c.ys[i], 1e-4f) << c.size.y << " y " << i;
    }

    // The inner corner takes the border's texture coordinate; without the middle, 8 quads.
    image->rectTransform()->SetSizeDelta(Vector2(100, 60));
    image->SetFillCenter(false);
    Step();
    const auto& verts = image->canvasRenderer()->vertices();
    // Nine cells less the centre, with four vertices for each quad and none shared between
    // neighbours.
    EXPECT_EQ(verts.size(), 8u * 4u);
    // The lower left inner corner, at -50 + 10 and -30 + 5. It is searched by position so that the
    // test does not depend on the order of the quads.
    const auto inner = std::find_if(verts.begin(), verts.end(), [](const UIVertex& v) {
        return std::abs(v.position.x + 40.0f) < 1e-4f && std::abs(v.position.y + 25.0f) < 1e-4f;
    });
    ASSERT_NE(inner, verts.end());
    // Borders map to texture pixels, not to the stretched size: 10 of 40 pixels gives 0.25
    // whatever the image's width.
    EXPECT_NEAR(inner->uv0.x, 10.0f / 40.0f, 1e-6f);
    EXPECT_NEAR(inner->uv0.y, 5.0f / 40.0f, 1e-6f);

    // A multiplier of 2 halves the borders.
    image->SetPixelsPerUnitMultiplier(2.0f);
    Step();
    // The left border is now 10 / 2 = 5 units, so its inner line moves from -40 to -45.
    EXPECT_NEAR(Xs(image)[1], -45.0f, 1e-4f);
}

TEST_F(ImageTest, FilledImagesCoverTheirShareFromTheirOrigin) {
    Image* image = MakeImage(Vector2(100, 100));
    image->SetSprite(MakeSprite(MakeTexture(8, 8)));
    image->SetType(Image::Type::Filled);
    using M = Image::FillMethod;
    struct Case {
        M method;
        int origin;
        bool clockwise;
        float amount;
        float area;              // share of the rectangle
        Vector2 inside, outside; // in 0..1 of the rectangle
    };
    // A quarter clockwise from the top is the upper right quadrant, so (0.75, 0.75) is covered;
    // anticlockwise it is the upper left. An eighth ends on the diagonal: (0.6, 0.9) is about 14
    // degrees from the top and inside, (0.9, 0.6) about 76 degrees and outside. A full image
    // leaves no point of the rectangle uncovered, so those cases take their outside point at (2,
    // 2), beyond it.
    const Case cases[] = {
        {M::Radial360, int(Image::Origin360::Top), true, 0.25f, 0.25f, {0.75f, 0.75f}, {0.25f, 0.75f}},
        {M::Radial360, int(Image::Origin360::Top), false, 0.25f, 0.25f, {0.25f, 0.75f}, {0.75f, 0.75f}},
        {M::Radial360, int(Image::Origin360::Top), true, 0.125f, 0.125f, {0.6f, 0.9f}, {0.9f, 0.6f}},
        {M::Radial360, int(Image::Origin360::Bottom), true, 0.5f, 0.5f, {0.25f, 0.5f}, {0.75f, 0.5f}},
        {M::Radial360, int(Image::Origin360::Right), true, 0.75f, 0.75f, {0.25f, 0.25f}, {0.75f, 0.75f}},
        {M::Radial360, int(Image::Origin360::Left), false, 1.0f, 1.0f, {0.9f, 0.9f}, {2.0f, 2.0f}},
        {M::Radial90, int(Image::Origin90::BottomLeft), true, 0.5f, 0.5f, {0.2f, 0.8f}, {0.8f, 0.2f}},
        {M::Radial90, int(Image::Origin90::TopRight), false, 0.5f, 0.5f, {0.2f, 0.8f}, {0.8f, 0.2f}},
        {M::Radial180, int(Image::Origin180::Bottom), true, 0.5f, 0.5f, {0.25f, 0.5f}, {0.75f, 0.5f}},
        {M::Radial180, int(Image::Origin180::Left), false, 1.0f, 1.0f, {0.9f, 0.9f}, {2.0f, 2.0f}},
        {M::Horizontal, int(Image::OriginHorizontal::Right), true, 0.3f, 0.3f, {0.9f, 0.5f}, {0.5f, 0.5f}},
        {M::Vertical, int(Image::OriginVertical::Top), true, 0.5f, 0.5f, {0.5f, 0.75f}, {0.5f, 0.25f}},
    };
    for (const Case& c : cases) {
        image->SetFillMethod(c.method);
        image->SetFillOrigin(c.origin);
        image->SetFillClockwise(c.clockwise);
        image->SetFillAmount(c.amount);
        Step();
        const CanvasRenderer* r = image->canvasRenderer();
        // From shares of the rectangle to its centred units: 0.75 becomes 25, and 2 becomes 150,
        // well outside.
        const auto at = [](Vector2 p) { return Vector2(p.x * 100.0f - 50.0f, p.y * 100.0f - 50.0f); };
        const std::string what = std::to_string(int(c.method)) + "/" + std::to_string(c.origin) + "/" +
                                 std::to_string(c.clockwise) + "/" + std::to_string(c.amount);
        // The rectangle is 100 x 100, so a share of 0.25 should measure 2500.
        EXPECT_NEAR(MeshArea(r->vertices(), r->indices()), c.area * 10000.0f, 1.0f) << what;
        // A wedge of the right size on the wrong side would pass the area check; the two points
        // pin down where it lies.
        EXPECT_TRUE(MeshCovers(r->vertices(), r->indices(), at(c.inside))) << what;
        EXPECT_FALSE(MeshCovers(r->vertices(), r->indices(), at(c.outside))) << what;
        // Texture coordinates follow the positions over the sprite.
        for (const UIVertex& v : r->vertices()) {
            // This also holds for vertices made by the cut: one at x = 0 must take u = 0.5, or the
            // picture would be squeezed into the part that is shown.
            EXPECT_NEAR(v.uv0.x, (v.position.x + 50.0f) / 100.0f, 1e-5f) << what;
            EXPECT_NEAR(v.uv0.y, (v.position.y + 50.0f) / 100.0f, 1e-5f) << what;
        }
    }
    image->SetFillAmount(0.0f);
    Step();
    EXPECT_TRUE(image->canvasRenderer()->vertices().empty());
    // Amounts below the range are clamped when set, so the getter shows 0 without a step.
    image->SetFillAmount(-3.0f);
    EXPECT_EQ(image->fillAmount(), 0.0f);
}

TEST_F(ImageTest, TiledImagesRepeatTheSpriteAndCutTheLastTile) {
    // 10 x 10 pixels at 1 unit each, over 25 x 10: two whole tiles and a half.
    Image* image = MakeImage(Vector2(25, 10));
    // The sprite is the right half of a texture 20 pixels wide, so its u starts at 0.5 and a tile
    // that ignored the sprite's rectangle would be noticed.
    image->SetSprite(MakeSprite(MakeTexture(20, 10), 100.0f, Vector4(), Rect(10, 0, 10, 10)));
    image->SetType(Image::Type::Tiled);
    Step();
    // From the left edge at -12.5 the tiles end at -2.5 and 7.5, and the third is cut at 12.5.
    // These numbers are exact in binary, so they can be compared without a tolerance.
    EXPECT_EQ(Xs(image), (std::vector<float>{-12.5f, -2.5f, 7.5f, 12.5f}));
    // Takes u from the right edge of the cut tile: 0.5 plus half of the sprite's width of 0.5
    // makes 0.75.
    float maxU = 0.0f;
    for (const UIVertex& v : image->canvasRenderer()->vertices())
        if (v.position.x == 12.5f) maxU = v.uv0.x;
    // Half of the sprite's part of the texture (u 0.5 to 1).
    EXPECT_NEAR(maxU, 0.75f, 1e-6f);

    // A tile far smaller than the rectangle grows rather than making a huge mesh.
    image->rectTransform()->SetSizeDelta(Vector2(100000, 100000));
    Step();
    // At its own size the tile would repeat 10000 times along each side, 100 million quads in all;
    // the bound allows 17000 quads of four vertices.
    EXPECT_LE(image->canvasRenderer()->vertices().size(), 4u * 17000u);
}

TEST_F(ImageTest, AspectNativeSizeAndTexturesFollowTheActiveSprite) {
    Image* image = MakeImage(Vector2(100, 100));
    Texture2D* wide = MakeTexture(64, 32);
    image->SetSprite(MakeSprite(wide, 200.0f));
    EXPECT_EQ(image->mainTexture(), wide);
    // The sprite's 200 pixels per unit are divided by the canvas's reference of 100, so 2 pixels
    // go into a unit.
    EXPECT_FLOAT_EQ(image->pixelsPerUnit(), 2.0f);
    image->SetPreserveAspect(true);
    Step();
    // The sprite is twice as wide as high, so in a square of 100 it keeps the full width and half
    // the height, centred.
    EXPECT_EQ(Ys(image), (std::vector<float>{-25.0f, 25.0f}));
    EXPECT_EQ(Xs(image), (std::vector<float>{-50.0f, 50.0f}));

    image->SetNativeSize();
    // 64 x 32 pixels at 2 pixels per unit. The size comes from the sprite, not from the fitted
    // shape above.
    EXPECT_EQ(image->rectTransform()->sizeDelta(), Vector2(32, 16));

    Texture2D* other = MakeTexture(4, 4);
    // The override takes the place of the sprite without removing it, and the texture follows at
    // once.
    image->SetOverrideSprite(MakeSprite(other));
    EXPECT_EQ(image->mainTexture(), other);
    image->SetOverrideSprite(nullptr);
    image->SetSprite(nullptr);
    // With both sprites gone the plain white texture stands in, so there is still something to
    // multiply the colour with.
    EXPECT_EQ(image->mainTexture(), Texture2D::whiteTexture());
    Step();
    // Without a sprite: its colour over the rectangle.
    EXPECT_EQ(image->canvasRenderer()->vertices().size(), 4u);
    EXPECT_EQ(image->canvasRenderer()->GetTexture(), Texture2D::whiteTexture());
}

TEST_F(ImageTest, ARawImageShowsItsUVRectOfItsTexture) {
    RawImage* raw = MakeGraphic<RawImage>(canvas->transform(), Vector2(40, 20));
    Texture2D* t = MakeTexture(256, 128);
    raw->SetTexture(t);
    raw->SetUVRect(Rect(0.25f, 0.5f, 0.5f, 0.25f));
    Step();
    const auto& v = raw->canvasRenderer()->vertices();
    ASSERT_EQ(v.size(), 4u);
    // The first vertex has the lower corner of the UV rectangle and the third the opposite one:
    // 0.25 + 0.5 and 0.5 + 0.25, both 0.75.
    EXPECT_EQ(Vector2(v[0].uv0.x, v[0].uv0.y), Vector2(0.25f, 0.5f));
    EXPECT_EQ(Vector2(v[2].uv0.x, v[2].uv0.y), Vector2(0.75f, 0.75f));
    EXPECT_EQ(raw->canvasRenderer()->GetTexture(), t);
    raw->SetNativeSize();
    // Native size counts the part that is shown: half of 256 and a quarter of 128.
    EXPECT_EQ(raw->rectTransform()->sizeDelta(), Vector2(128, 32));
}

} // namespace
} // namespace engine::testing
