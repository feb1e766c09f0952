// Tests of the shared icon texture: the packing tree, handles and keys,
// targets and repacking, and the idle system without settings.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "text/tests/icons/RenderTextureTestSupport.h"

namespace vurn {
namespace {

using testing::FixedTarget;
using testing::NamedKey;

void ExpectRect(const engine::RectInt& r, int x, int y, int w, int h) {
    EXPECT_EQ(r.x, x);
    EXPECT_EQ(r.y, y);
    EXPECT_EQ(r.width, w);
    EXPECT_EQ(r.height, h);
}

TEST(RenderTexturePacking, SquaresGrowUpThenRightKeepingTheAtlasNoWiderThanTall) {
    struct Step {
        int x, y, atlasW, atlasH;
    };
    // Traced with squares of 110: the second goes above the first (110 x 220), the third to the
    // right (220 x 220), the fourth fills the free corner without growth, and the fifth goes up
    // again (220 x 330).
    const Step steps[] = {{0, 0, 110, 110}, {0, 110, 110, 220}, {110, 0, 220, 220}, {110, 110, 220, 220},
                          {0, 220, 220, 330}};
    RenderTexturePacking packing;
    for (const Step& step : steps) {
        const auto node = packing.Insert(110);
        EXPECT_EQ(node.x(), step.x);
        EXPECT_EQ(node.y(), step.y);
        EXPECT_EQ(packing.PackedSize(), engine::Vector2Int(step.atlasW, step.atlasH));
    }
    packing.Clear();
    EXPECT_EQ(packing.PackedSize(), engine::Vector2Int(0, 0));
    // A smaller square grows the atlas only by its own width.
    packing.Insert(100);
    packing.Insert(100);
    // The two squares of 100 are stacked into 100 x 200. The 50 goes to their right at the bottom,
    // so the width becomes 150 and the height stays 200.
    const auto small = packing.Insert(50);
    EXPECT_EQ(small.x(), 100);
    EXPECT_EQ(small.y(), 0);
    EXPECT_EQ(packing.PackedSize(), engine::Vector2Int(150, 200));
}

class SceneObjectsToRenderTextureTest : public testing::RenderTextureTest {};

TEST_F(SceneObjectsToRenderTextureTest, ObjectsArePackedWithTheirPaddingAndGetTheirTextureCoordinates) {
    Start();
    FixedTarget hundred(100);
    ObjectRenderedToTextureHandle* handles[3];
    for (int i = 0; i < 3; ++i) {
        handles[i] = system->GetOrAddTemplateRenderHandle(MakeTemplate("Icon" + std::to_string(i)), nullptr, false).get();
        ASSERT_NE(handles[i], nullptr);
    }
    handles[0]->AddTarget(&hundred);
    // The same target is added twice on purpose. The single prepare call expected below shows that
    // a duplicate is not notified again.
    handles[0]->AddTarget(&hundred);
    Step();
    // The border is 5% of 100, so a square of 110 is packed and the object's own rectangle starts
    // 5 in from its corner.
    ExpectRect(handles[0]->packedRect, 5, 5, 100, 100);
    EXPECT_EQ(system->textureWidth, 110);
    EXPECT_EQ(system->textureHeight, 110);
    // Texture coordinates are the packed rectangle divided by the atlas size, so they leave out
    // the border.
    EXPECT_FLOAT_EQ(handles[0]->uvs.x, 5.0f / 110.0f);
    EXPECT_FLOAT_EQ(handles[0]->uvs.width, 100.0f / 110.0f);
    EXPECT_FLOAT_EQ(handles[0]->uvs.height, 100.0f / 110.0f);
    EXPECT_EQ(hundred.prepared, 1);
    ASSERT_NE(system->RenderCam.Get(), nullptr);
    EXPECT_TRUE(system->RenderCam->enabled());
    ASSERT_NE(SceneObjectsToRenderTexture::renderTexture(), nullptr);
    EXPECT_EQ(handles[0]->RenderTexture.Get(), SceneObjectsToRenderTexture::renderTexture());
    EXPECT_TRUE(handles[0]->ObjectBeingRendered.Get()->activeSelf());
    // A handle without targets already has its copy, but the copy stays inactive and takes no room
    // in the atlas.
    EXPECT_FALSE(handles[1]->ObjectBeingRendered.Get()->activeSelf());

    handles[1]->AddTarget(&hundred);
    Step();
    // The second square starts at (0, 110), and the border of 5 moves the rectangle to (5, 115).
    ExpectRect(handles[1]->packedRect, 5, 115, 100, 100);
    EXPECT_EQ(system->textureHeight, 220);
    handles[2]->AddTarget(&hundred);
    Step();
    ExpectRect(handles[2]->packedRect, 115, 5, 100, 100);
    EXPECT_EQ(system->textureWidth, 220);
    EXPECT_EQ(system->textureHeight, 220);
    // One world unit is the largest object; the camera frames the atlas.
    EXPECT_FLOAT_EQ(system->RenderCam->orthographicSize, 220.0f / 100.0f * 0.5f);
    // The container sits at the centre of its rectangle: (115 + 50) pixels at 100 pixels to the
    // unit is 1.65.
    EXPECT_FLOAT_EQ(handles[2]->containerTransform->localPosition().x, 1.65f);
    EXPECT_FLOAT_EQ(handles[2]->containerTransform->localScale().x, 1.0f);
}

TEST_F(SceneObjectsToRenderTextureTest, ResolutionsAreAtLeast24AndALostLastTargetRepacksWithoutTheObject) {
    Start();
    FixedTarget ten(10), hundred(100);
    auto* small = system->GetOrAddTemplateRenderHandle(MakeTemplate("Small"), nullptr, false).get();
    auto* large = system->GetOrAddTemplateRenderHandle(MakeTemplate("Large"), nullptr, false).get();
    small->AddTarget(&ten);
    large->AddTarget(&hundred);
    Step();
    // The target asks for 10 and the minimum lifts it to 24.
    EXPECT_EQ(small->preferredResolution, 24);
    // Large is packed first although Small was registered first. Its square takes 0 to 110, so
    // Small's square starts at y 110 and its border of 2 gives 112.
    ExpectRect(small->packedRect, 2, 112, 24, 24);  // border ceil(24 x 0.05) = 2
    // The id counts packings. An idle step must leave it alone, and the removal below must raise
    // it by exactly one.
    const int generation = SceneObjectsToRenderTexture::PackingGenerationId();
    Step();
    EXPECT_EQ(SceneObjectsToRenderTexture::PackingGenerationId(), generation) << "nothing changed";

    large->RemoveTarget(&hundred);
    Step();
    EXPECT_EQ(SceneObjectsToRenderTexture::PackingGenerationId(), generation + 1);
    EXPECT_FALSE(large->ObjectBeingRendered.Get()->activeSelf());
    EXPECT_FALSE(large->wasRendered);
    // An object that is no longer packed has its rectangle reset, so no stale position remains on
    // the handle.
    ExpectRect(large->packedRect, 0, 0, 0, 0);
    ExpectRect(small->packedRect, 2, 2, 24, 24);
    // Only Small is left: 24 plus a border of 2 on both sides is 28.
    EXPECT_EQ(system->textureWidth, 28);

    small->RemoveTarget(&ten);
    Step();
    // With no targets left there is nothing to draw, so the camera is switched off instead of
    // rendering an empty atlas.
    EXPECT_EQ(system->activeObjectsToRender, 0);
    EXPECT_FALSE(system->RenderCam->enabled());
}

TEST_F(SceneObjectsToRenderTextureTest, EqualKeysShareAHandleAndUnequalKeysMakeTheirOwnCopies) {
    Start();
    engine::GameObject* disc = MakeTemplate("Disc");
    auto* plain = system->GetOrAddTemplateRenderHandle(disc, nullptr, false).get();
    EXPECT_EQ(system->GetOrAddTemplateRenderHandle(disc, nullptr, false).get(), plain);
    auto* a = system->GetOrAddTemplateRenderHandle(disc, std::make_shared<NamedKey>("a"), false).get();
    auto* b = system->GetOrAddTemplateRenderHandle(disc, std::make_shared<NamedKey>("b"), false).get();
    // A newly made key with the same name finds the first handle, so keys are matched by value and
    // not by address.
    EXPECT_EQ(system->GetOrAddTemplateRenderHandle(disc, std::make_shared<NamedKey>("a"), false).get(), a);
    EXPECT_EQ(system->GetTemplateRenderHandle(disc, std::make_shared<NamedKey>("b"), false), b);
    // The lookup without "Add" returns null for an unknown key and makes nothing, which the count
    // of three below confirms: the plain handle, a and b.
    EXPECT_EQ(system->GetTemplateRenderHandle(disc, std::make_shared<NamedKey>("c"), false), nullptr);
    EXPECT_NE(a, b);
    EXPECT_NE(a->ObjectBeingRendered.Get(), b->ObjectBeingRendered.Get());
    EXPECT_EQ(a->containerTransform->gameObject()->name(), "Disc (a)");
    EXPECT_EQ(system->handleCount(), 3);
    EXPECT_EQ(system->GetOrAddTemplateRenderHandle(nullptr, nullptr, false), nullptr);
    // A new handle is needed when there is none yet or when the key differs, but not when template
    // and key both match.
    EXPECT_TRUE(ObjectRenderedToTextureHandle::NeedsNewHandle(nullptr, disc, nullptr));
    EXPECT_FALSE(ObjectRenderedToTextureHandle::NeedsNewHandle(a, disc, a->uniqueKey.get()));
    EXPECT_TRUE(ObjectRenderedToTextureHandle::NeedsNewHandle(a, disc, b->uniqueKey.get()));
}

TEST_F(SceneObjectsToRenderTextureTest, WithoutSettingsNothingIsMadeOrRendered) {
    Start(false);
    FixedTarget hundred(100);
    // Init was given null, so asking for a handle returns null even with a valid template, and
    // callers have to allow for that.
    EXPECT_EQ(system->GetOrAddTemplateRenderHandle(MakeTemplate("Disc"), nullptr, false), nullptr);
    Step();
    EXPECT_EQ(system->RenderCam.Get(), nullptr);
    EXPECT_EQ(SceneObjectsToRenderTexture::renderTexture(), nullptr);
}

} // namespace
} // namespace vurn
