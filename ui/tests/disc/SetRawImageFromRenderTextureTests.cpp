// Tests of the render-texture image: overrides, shared handles, targets and
// the resolution a display asks for.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/content/ObjectTemplate.h"
#include "engine/testing/SceneTest.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "ui/disc/SetRawImageFromRenderTexture.h"
#include "ui/tests/disc/RenderToTextureTestSupport.h"

namespace vurn {
namespace {

// Checks how a display gets a shared render handle, registers as its target and shows its part of
// the texture. The fixture puts a fake system into a process-wide slot, which a display asks for a
// handle once it is enabled and has an object to show. Control then comes back the other way:
// Render asks each handle for its resolution and lets it tell its displays. Keys here all have the
// same name, so what separates them is the key object itself.
struct Key : IUniqueRenderObjectKey {
    std::string Name() const override { return "Key"; }
};

class SetRawImageFromRenderTextureTest : public engine::testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        engine::ProcessInstance<ISceneObjectsToRenderTexture>::Install(system);
        engine::GameObject* model = Make("Model");
        icon = engine::ObjectTemplate::FromObject(*model);
        canvas = MakeRect("Canvas");
        canvas->gameObject()->AddComponent<engine::Canvas>();
    }
    void TearDown() override {
        engine::ProcessInstance<ISceneObjectsToRenderTexture>::Clear();
        SceneTest::TearDown();
    }

    // The 60 by 40 size is what the resolution test counts on. The raw image is added before the
    // display, which is expected to find it on the same object, as ImageShown reads it from there.
    SetRawImageFromRenderTexture* MakeDisplay(bool active = true) {
        engine::RectTransform* rect = MakeRect("Display", canvas);
        rect->SetSizeDelta(engine::Vector2(60, 40));
        rect->gameObject()->SetActive(active);
        rect->gameObject()->AddComponent<engine::RawImage>();
        return rect->gameObject()->AddComponent<SetRawImageFromRenderTexture>();
    }
    static bool ImageShown(const SetRawImageFromRenderTexture* display) { return display->rawImage.Get()->enabled(); }

    std::shared_ptr<testing::FakeRenderToTexture> system = std::make_shared<testing::FakeRenderToTexture>();
    std::unique_ptr<engine::ObjectTemplate> icon;
    engine::RectTransform* canvas = nullptr;
    std::shared_ptr<Key> key = std::make_shared<Key>();
};

TEST_F(SetRawImageFromRenderTextureTest, ADisabledDisplayKeepsTheOverrideUntilEnabled) {
    SetRawImageFromRenderTexture* display = MakeDisplay();
    // With nothing to show yet, the display has switched its raw image off.
    EXPECT_FALSE(ImageShown(display));
    display->SetEnabled(false);
    // While disabled, the display stores the template and key but asks the system for nothing, so
    // the fake's map stays empty.
    display->SetSceneObjectWithUniqueKey(icon.get(), key);
    EXPECT_TRUE(display->useAssetOverride);
    EXPECT_EQ(display->handle(), nullptr);
    EXPECT_TRUE(system->handles.empty());
    EXPECT_FALSE(ImageShown(display));

    // Enabling is the moment the stored override is turned into a handle, with this display as its
    // one target.
    display->SetEnabled(true);
    ASSERT_NE(display->handle(), nullptr);
    EXPECT_TRUE(ImageShown(display));
    EXPECT_EQ(display->handle()->renderTargets().size(), 1u);

    // Back to an (empty) asset reference: the key goes too, and so does the handle.
    display->SetSceneObjectAssetReference(SceneObjectAssetReference());
    EXPECT_FALSE(display->useAssetOverride);
    EXPECT_EQ(display->uniqueKeyOverride, nullptr);
    EXPECT_EQ(display->assetOverride.Get(), nullptr);
    EXPECT_EQ(display->handle(), nullptr);
    EXPECT_FALSE(ImageShown(display));
}

TEST_F(SetRawImageFromRenderTextureTest, DisplaysOfOneTemplateAndKeyShareAHandle) {
    SetRawImageFromRenderTexture* first = MakeDisplay();
    SetRawImageFromRenderTexture* second = MakeDisplay();
    first->SetSceneObjectWithUniqueKey(icon.get(), key);
    second->SetSceneObjectWithUniqueKey(icon.get(), key);
    ASSERT_NE(first->handle(), nullptr);
    EXPECT_EQ(first->handle(), second->handle());
    EXPECT_EQ(system->handles.size(), 1u);
    // Another key is another copy.
    MakeDisplay()->SetSceneObjectWithUniqueKey(icon.get(), std::make_shared<Key>());
    // The second key has the same name but is a new object, so the system makes a second handle
    // and a second copy of the model.
    EXPECT_EQ(system->handles.size(), 2u);

    // The raw pointer stays valid after both displays let go, because the fake's map still owns
    // the handle.
    ObjectRenderedToTextureHandle* shared = first->handle();
    // Disabling one display removes its own target only; the handle keeps rendering for the other.
    first->SetEnabled(false);
    EXPECT_FALSE(ImageShown(first));
    EXPECT_TRUE(ImageShown(second));
    ASSERT_EQ(shared->renderTargets().size(), 1u);
    EXPECT_EQ(shared->renderTargets()[0], second);
    EXPECT_EQ(system->Render().count(shared), 1u);
    // Deactivating the object releases the target just as disabling the component does. With no
    // targets left the handle's resolution is not above 0, so Render leaves it out.
    second->gameObject()->SetActive(false);
    EXPECT_TRUE(shared->renderTargets().empty());
    EXPECT_EQ(system->Render().count(shared), 0u);
}

TEST_F(SetRawImageFromRenderTextureTest, AfterPackingTheImageShowsItsPartOfTheTexture) {
    SetRawImageFromRenderTexture* display = MakeDisplay();
    display->SetSceneObject(icon.get());
    ObjectRenderedToTextureHandle* handle = display->handle();
    ASSERT_NE(handle, nullptr);
    EXPECT_NE(handle->ObjectBeingRendered.Get(), nullptr);
    // Set by hand in place of a packing step. Render then has the handle tell its displays, which
    // is when the rectangle reaches the raw image.
    handle->uvs = engine::Rect(0.5f, 0.25f, 0.25f, 0.25f);
    system->Render();
    EXPECT_EQ(display->rawImage.Get()->uvRect().x, 0.5f);
    EXPECT_EQ(display->rawImage.Get()->uvRect().y, 0.25f);
    // A trigger without an animator on the rendered object does nothing.
    display->SetTriggerOnRenderObjectAnimation("Pop");
}

TEST_F(SetRawImageFromRenderTextureTest, ADisplayAsksForItsLargerSideScaledAndTheObjectRendersAtLeastAt24) {
    SetRawImageFromRenderTexture* display = MakeDisplay();
    display->SetSceneObject(icon.get());
    // The larger side of 60 by 40, with no canvas scale applied.
    EXPECT_EQ(display->PreferredResolution(), 60);
    EXPECT_EQ(system->Render()[display->handle()], 60);

    display->GetComponent<engine::RectTransform>()->SetSizeDelta(engine::Vector2(0, 0));
    EXPECT_EQ(display->PreferredResolution(), 0);
    // A display of no size asks for 0 but is still a target, so the handle raises the resolution
    // to its minimum of 24. That differs from a handle without targets, which is not rendered at
    // all.
    EXPECT_EQ(system->Render()[display->handle()], 24);

    // In a camera-space canvas the canvas's scale factor counts.
    auto* root = canvas->GetComponent<engine::Canvas>();
    root->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    root->SetScaleFactor(2.5f);
    display->GetComponent<engine::RectTransform>()->SetSizeDelta(engine::Vector2(30, 40));
    // The larger side is now 40, and 40 * 2.5 = 100.
    EXPECT_EQ(display->PreferredResolution(), 100);
}

TEST_F(SetRawImageFromRenderTextureTest, WithoutTheSystemADisplayStaysAsItIs) {
    // The fixture has already installed the system, so the slot is emptied before the display is
    // made. The display must then accept a template without getting a handle, and a step must not
    // change that.
    engine::ProcessInstance<ISceneObjectsToRenderTexture>::Clear();
    SetRawImageFromRenderTexture* display = MakeDisplay();
    display->SetSceneObject(icon.get());
    Step();
    EXPECT_EQ(display->handle(), nullptr);
    EXPECT_FALSE(ImageShown(display));
}

} // namespace
} // namespace vurn
