// Tests of the render-to-texture system as the rest of the game meets it: a
// menu display showing an object through it, and the font system handing it
// the rendered-objects sprite asset.
#include <gtest/gtest.h>

#include <memory>

#include "engine/content/ObjectTemplate.h"
#include "engine/content/Resources.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/RectTransform.h"
#include "engine/text/RichText.h"
#include "engine/ui/RawImage.h"
#include "framework/game/FontAssetSystem.h"
#include "text/tests/icons/RenderTextureTestSupport.h"
#include "ui/disc/SetRawImageFromRenderTexture.h"

namespace vurn {
namespace {

class RenderToTextureSystemTest : public testing::RenderTextureTest {};

TEST_F(RenderToTextureSystemTest, ADisplayShowsItsObjectThroughTheSystemUntilDisabled) {
    Start();
    ASSERT_EQ(engine::ProcessInstance<ISceneObjectsToRenderTexture>::Get(), system.get());
    auto icon = engine::ObjectTemplate::FromObject(*engine::GameObject::Create("Icon"));
    auto* canvas = engine::GameObject::Create("Canvas", nullptr, engine::TransformKind::Rect);
    canvas->AddComponent<engine::Canvas>();
    auto* object = engine::GameObject::Create("Display", canvas->transform(), engine::TransformKind::Rect);
    object->GetComponent<engine::RectTransform>()->SetSizeDelta(engine::Vector2(60, 40));
    engine::RawImage* image = object->AddComponent<engine::RawImage>();
    auto* display = object->AddComponent<SetRawImageFromRenderTexture>();

    display->SetSceneObject(icon.get());
    ObjectRenderedToTextureHandle* handle = display->handle();
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle, system->GetTemplateRenderHandle(icon->Root(), nullptr, false));
    Step();
    // Rendered at the display's larger side, 60, with a border of 3.
    EXPECT_EQ(handle->packedRect, engine::RectInt(3, 3, 60, 60));
    EXPECT_EQ(system->textureWidth, 66);
    engine::GameObject* copy = handle->ObjectBeingRendered.Get();
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->activeSelf());
    ASSERT_NE(SceneObjectsToRenderTexture::renderTexture(), nullptr);
    EXPECT_EQ(image->texture(), SceneObjectsToRenderTexture::renderTexture());
    EXPECT_FLOAT_EQ(image->uvRect().x, 3.0f / 66.0f);
    EXPECT_FLOAT_EQ(image->uvRect().width, 60.0f / 66.0f);
    EXPECT_TRUE(image->enabled());

    // A disabled display leaves the handle: its copy is put away at the next update.
    display->SetEnabled(false);
    Step();
    EXPECT_TRUE(handle->renderTargets().empty());
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_FALSE(image->enabled());
}

TEST_F(RenderToTextureSystemTest, TheFontSystemHandsOverTheRenderedObjectsSpriteAsset) {
    SceneObjectsToRenderTexture::InstallServices();
    engine::RichTextSpriteAsset published("Rendered");
    FontAssetSystemSettings settings;
    settings.renderedObjectsSpriteAsset = &published;
    FontAssetSystem fonts;
    fonts.Init(&settings);
    EXPECT_EQ(SceneObjectsToRenderTexture::SpriteAsset(), &published);
    fonts.Shutdown();

    // Without one published, the built-in resource stands in.
    FontAssetSystemSettings none;
    FontAssetSystem other;
    other.Init(&none);
    EXPECT_NE(SceneObjectsToRenderTexture::SpriteAsset(), &published);
    EXPECT_EQ(SceneObjectsToRenderTexture::SpriteAsset(),
              engine::Resources::Load<engine::RichTextSpriteAsset>(SceneObjectsToRenderTexture::kObjectsSpriteResource));
    other.Shutdown();
}

} // namespace
} // namespace vurn
