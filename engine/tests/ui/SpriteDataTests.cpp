// Tests of sprites as data: a round trip, an image in a template showing a
// sprite of a PNG resource, and the sprite's read errors.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/content/AssetCodec.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/content/Resources.h"
#include "engine/testing/PngBytes.h"
#include "engine/testing/TestFiles.h"
#include "engine/tests/ui/UITestSupport.h"
#include "engine/ui/Image.h"

namespace engine::testing {
namespace {

// Writes a small PNG and a sprite asset into a scratch resources folder, then loads them as the
// engine would. SpriteText wraps a sprite's data in the asset envelope, both for the file on disk
// and for text handed directly to ReadAssetJson. The tests follow the sprite from its JSON to the
// loaded object, through a second write and read, into an image made from a template, and down to
// the texture coordinates of its vertices. The last test feeds in data that must be refused.
std::string SpriteText(const std::string& data) {
    return R"({"type":"engine::Sprite","name":"arrow","data":)" + data + "}";
}

class SpriteData : public CanvasTest {
protected:
    void SetUp() override {
        CanvasTest::SetUp();
        // 4 x 2 pixels; the sprite is its right half.
        WriteFile(scratch.path / "resources/Images/arrow.png", MakeRgbaPng(4, 2, std::vector<std::uint8_t>(4 * 2 * 4, 255)));
        WriteFile(scratch.path / "resources/Images/arrow.asset",
                  SpriteText(R"({"texture":{"resource":"Images/arrow"},"rect":{"x":2,"y":0,"width":2,"height":2},
                                "pivot":{"x":0.5,"y":0},"pixelsPerUnit":50,"border":{"x":1,"y":0,"z":0,"w":1}})"));
    }
    // Repeated loads return the same object, so the loaded resources are dropped here to keep one
    // test's sprite and texture from reaching the next.
    void TearDown() override {
        Resources::UnloadAll();
        CanvasTest::TearDown();
    }

    // Declared before `streaming`, whose initialiser reads its path; members are built in the
    // order of declaration. Both exist before SetUp writes the files.
    ScratchFolder scratch{"sprite_data"};
    ScopedEnv streaming{"VURN_STREAMING_ASSETS", scratch.path.string()};
};

TEST_F(SpriteData, ASpriteOfAPngResourceRoundTrips) {
    auto* sprite = Resources::Load<Sprite>("Images/arrow");
    ASSERT_NE(sprite, nullptr);
    // The same name gives a different object here, because the requested type picks between the
    // sprite and the image.
    auto* texture = Resources::Load<Texture2D>("Images/arrow");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(sprite->texture.Get(), texture) << "the sprite and its image share the name";
    EXPECT_EQ(sprite->rect, Rect(2, 0, 2, 2));
    EXPECT_EQ(sprite->pivot, Vector2(0.5f, 0.0f));
    EXPECT_EQ(sprite->pixelsPerUnit, 50.0f);
    EXPECT_EQ(sprite->border, Vector4(1, 0, 0, 1));

    // The second sprite is a separate object, yet its texture must be the very same pointer: what
    // is written is a reference to the resource, not the pixels.
    auto again = ReadAssetJson<Sprite>(WriteAssetJson(*sprite));
    ASSERT_TRUE(again.Ok()) << again.status.message;
    EXPECT_EQ(again.value->texture.Get(), texture);
    EXPECT_EQ(again.value->rect, sprite->rect);
    EXPECT_EQ(again.value->pivot, sprite->pivot);
    EXPECT_EQ(again.value->pixelsPerUnit, sprite->pixelsPerUnit);
    EXPECT_EQ(again.value->border, sprite->border);

    // Without a rectangle, the whole texture.
    auto whole = ReadAssetJson<Sprite>(SpriteText(R"({"texture":{"resource":"Images/arrow"}})"));
    ASSERT_TRUE(whole.Ok()) << whole.status.message;
    EXPECT_EQ(whole.value->rect, Rect(0, 0, 4, 2));
}

TEST_F(SpriteData, AnImageInATemplateShowsItsSpriteFromAPngResource) {
    Canvas* canvas = MakeCanvas();
    auto made = ReadAssetJson<ObjectTemplate>(R"({"type":"engine::ObjectTemplate","name":"icon","data":{"root":
        {"fileID":1,"name":"Icon","transform":{"fileID":2,"rect":{"sizeDelta":{"x":40,"y":40}}},
         "components":[{"fileID":3,"type":"engine::Image","data":{"sprite":{"resource":"Images/arrow"}}}]}}})");
    ASSERT_TRUE(made.Ok()) << made.status.message;
    GameObject* icon = Instantiate(made.value.get(), canvas->transform());
    ASSERT_NE(icon, nullptr);
    auto* image = icon->GetComponent<Image>();
    ASSERT_NE(image, nullptr);
    // The image's vertices are read further down, so the scene has to run a step with the new
    // object in it first.
    Step();
    ASSERT_NE(image->sprite(), nullptr);
    // Comparing pointers shows that the template's reference led to the shared resource and not to
    // a second copy.
    EXPECT_EQ(image->sprite(), Resources::Load<Sprite>("Images/arrow"));
    EXPECT_EQ(image->mainTexture(), Resources::Load<Texture2D>("Images/arrow"));
    // Drawn from the right half of the texture.
    const auto& vertices = image->canvasRenderer()->vertices();
    // Stops the test before minmax_element, which on an empty range would return end iterators
    // that must not be read.
    ASSERT_FALSE(vertices.empty());
    auto [low, high] = std::minmax_element(vertices.begin(), vertices.end(),
                                           [](const UIVertex& a, const UIVertex& b) { return a.uv0.x < b.uv0.x; });
    // The sprite covers pixels 2 to 4 of a texture 4 wide, so u runs from 2 / 4 = 0.5 to 4 / 4 =
    // 1.
    EXPECT_FLOAT_EQ(low->uv0.x, 0.5f);
    EXPECT_FLOAT_EQ(high->uv0.x, 1.0f);
}

TEST_F(SpriteData, ASpriteThatDoesNotFitItsTextureFailsTheRead) {
    struct Case {
        const char* data;
        const char* message;
    };
    // The first rect ends at 3 + 2 = 5, beyond the width of 4. In the second, the borders at x and
    // z take 1 + 1.5 = 2.5 of a rect only 2 wide. The middle three name no texture, so those
    // checks must not depend on one.
    const Case cases[] = {
        {R"({"texture":{"resource":"Images/arrow"},"rect":{"x":3,"y":0,"width":2,"height":2}})",
         "the rect does not lie in the texture of 4 x 2"},
        {R"({"rect":{"x":0,"y":0,"width":2,"height":2},"border":{"x":1,"y":0,"z":1.5,"w":0}})",
         "the border does not fit in the rect"},
        {R"({"pixelsPerUnit":0})", "pixelsPerUnit must be above 0"},
        {R"({"rect":{"x":0,"y":0,"width":-1,"height":2}})", "the rect has a negative size"},
        {R"({"texture":{"resource":"Images/none"}})", "'texture': no resource 'Images/none' of type 'engine::Texture2D'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        auto read = ReadAssetJson<Sprite>(SpriteText(c.data));
        EXPECT_FALSE(read.Ok());
        // Looks for the text anywhere in the message, so the reader may put context around it.
        EXPECT_NE(read.status.message.find(c.message), std::string::npos) << read.status.message;
    }
}

} // namespace
} // namespace engine::testing
