// Tests of the layout and canvas fitting components.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/content/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/SceneTest.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutUtility.h"
#include "ui/layout/CanvasFitters.h"
#include "ui/layout/LayoutFitters.h"
#include "ui/layout/ScaleSpriteToRectTransform.h"

namespace vurn {
namespace {

using engine::Vector2;
using engine::Vector3;
using Mode = AspectRatioLayoutElement::LayoutMode;

// Layout and canvas fitters are given known sizes, scales and aspects, and the tests read back
// what they write to rects, scalers and renderers. Components that work by frame are checked after
// a Step(), while others are queried or applied directly. Several of them act only on a change of
// their input, so some tests overwrite a result by hand and expect it to survive the next call or
// frame.
class FittingTest : public engine::testing::SceneTest {};

TEST_F(FittingTest, AnAspectElementAsksForItsParentsOtherSideAtItsRatio) {
    engine::RectTransform* parent = MakeRect("Parent");
    parent->SetSizeDelta(Vector2(400, 300));
    auto* element = MakeRect("Element", parent)->gameObject()->AddComponent<AspectRatioLayoutElement>();
    element->ratio = 0.5f;
    element->layoutMode = Mode::SetHeightBasedOnParentWidth;
    // The height is the parent's width times the ratio, 400 * 0.5 = 200, given as both minimum and
    // preferred so the layout cannot shrink it. The side that is not driven reports -1, which
    // stands for no request.
    EXPECT_FLOAT_EQ(element->preferredHeight(), 200.0f);
    EXPECT_FLOAT_EQ(element->minHeight(), 200.0f);
    EXPECT_FLOAT_EQ(element->preferredWidth(), -1.0f);
    EXPECT_FLOAT_EQ(element->minWidth(), -1.0f);
    element->layoutMode = Mode::SetWidthBasedOnParentHeight;
    // In the other mode the parent's height counts: 300 * 0.5 = 150.
    EXPECT_FLOAT_EQ(element->preferredWidth(), 150.0f);
    EXPECT_FLOAT_EQ(element->preferredHeight(), -1.0f);
    EXPECT_EQ(element->layoutPriority(), 2);
    EXPECT_FLOAT_EQ(element->flexibleWidth(), -1.0f);

    // Through the layout system, which asks the highest priority.
    auto* other = element->gameObject()->AddComponent<engine::LayoutElement>();
    other->SetPreferredWidth(10);
    // The plain element asks for 10, but the aspect element's priority of 2 wins, so the answer is
    // 150.
    EXPECT_FLOAT_EQ(engine::LayoutUtility::GetPreferredWidth(element->RectTransform()), 150.0f);

    // A disabled element reports -1, so it makes no request at all.
    element->SetEnabled(false);
    EXPECT_FLOAT_EQ(element->preferredWidth(), -1.0f);

    // Under a plain transform the parent has no size.
    element->SetEnabled(true);
    engine::GameObject* plain = Make("Plain");
    element->transform()->SetParent(plain->transform());
    // The element is still enabled, so it computes a width from a parent size of 0 and reports 0
    // instead of the -1 for no request.
    EXPECT_FLOAT_EQ(element->preferredWidth(), 0.0f);
}

TEST_F(FittingTest, APreferredSizeFitterCapsTheSourcesPreferredSize) {
    engine::RectTransform* source = MakeRect("Source");
    auto* sourceElement = source->gameObject()->AddComponent<engine::LayoutElement>();
    engine::RectTransform* own = MakeRect("Own");
    auto* fitter = own->gameObject()->AddComponent<PreferredSizeFitter>();
    fitter->sourceRect = source;
    fitter->minSize = 250;
    struct Case {
        float preferred;
        float width;
    };
    // minSize works as an upper limit on the source's preferred width: 300 is cut to 250, while
    // 200 passes unchanged.
    for (const Case& c : {Case{300, 250}, Case{200, 200}}) {
        sourceElement->SetPreferredWidth(c.preferred);
        Step();
        EXPECT_FLOAT_EQ(own->rect().width, c.width) << c.preferred;
        // The height keeps its starting value until doHeight is turned on.
        EXPECT_FLOAT_EQ(own->rect().height, 100.0f);
    }
    fitter->doHeight = true;
    fitter->minHeight = 40;
    sourceElement->SetPreferredHeight(90);
    Step();
    // The height follows the same rule: the smaller of 90 and 40.
    EXPECT_FLOAT_EQ(own->rect().height, 40.0f);
}

TEST_F(FittingTest, CanvasScalingRaisesTheReferenceHeightOnNarrowScreensOnce) {
    auto* scaler = MakeRect("Canvas")->gameObject()->AddComponent<engine::CanvasScaler>();
    auto* scaling = scaler->gameObject()->AddComponent<SetCanvasScaling>();
    scaling->canvasScaler = scaler;
    // This aspect is 0.45, narrower than 9:16 at 0.5625. The reference height grows by the
    // quotient, 480 * 0.5625 / 0.45 = 600, while the width stays the same.
    scaling->ApplyForAspect(1080.0f / 2400.0f);
    EXPECT_FLOAT_EQ(scaler->referenceResolution.x, 432.22f);
    EXPECT_NEAR(scaler->referenceResolution.y, 600.0f, 1e-3f);
    // The same aspect again sets nothing.
    scaler->referenceResolution = Vector2(1, 1);
    scaling->ApplyForAspect(1080.0f / 2400.0f);
    EXPECT_FLOAT_EQ(scaler->referenceResolution.y, 1.0f);
    // From 9:16 upwards the height stays at 480, so the wide 16:9 screen gets no smaller value.
    for (float aspect : {1080.0f / 1920.0f, 16.0f / 9.0f}) {
        scaling->ApplyForAspect(aspect);
        EXPECT_FLOAT_EQ(scaler->referenceResolution.x, 432.22f);
        EXPECT_FLOAT_EQ(scaler->referenceResolution.y, 480.0f);
    }
}

TEST_F(FittingTest, CanvasBoundsAnchorThePanelToTheSafeArea) {
    engine::RectTransform* panel = MakeRect("Panel");
    // An anchor away from the corner, so the first step has something visible to overwrite.
    panel->SetAnchorMin(Vector2(0.2f, 0.2f));
    auto* bounds = MakeRect("Canvas")->gameObject()->AddComponent<SetCanvasBounds>();
    bounds->panel = panel;
    Step();
    EXPECT_EQ(panel->anchorMin(), Vector2(0, 0));
    EXPECT_EQ(panel->anchorMax(), Vector2(1, 1));
    // Applied only on a change of the area.
    panel->SetAnchorMin(Vector2(0.3f, 0.3f));
    Step();
    EXPECT_EQ(panel->anchorMin(), Vector2(0.3f, 0.3f));
    // The area is given as fractions of the screen. The lower anchor is its origin and the upper
    // one is origin plus size, so y ends at 0.05 + 0.9 = 0.95.
    bounds->ApplySafeArea(engine::Rect(0.1f, 0.05f, 0.8f, 0.9f));
    EXPECT_EQ(panel->anchorMin(), Vector2(0.1f, 0.05f));
    EXPECT_NEAR(panel->anchorMax().y, 0.95f, 1e-6f);
}

TEST_F(FittingTest, UniformScalingCopiesOneAxisClampingTheAxis) {
    struct Case {
        int axis;
        float s;
    };
    // The axis is limited to 0 to 2: 5 reads z, which is 4, and -1 reads x, which is 2.
    for (const Case& c : {Case{0, 2}, Case{1, 3}, Case{2, 4}, Case{5, 4}, Case{-1, 2}}) {
        engine::GameObject* object = Make("Scaled");
        object->transform()->SetLocalScale(Vector3(2, 3, 4));
        object->AddComponent<SetUniformScaling>()->sourceAxis = c.axis;
        Step();
        EXPECT_EQ(object->transform()->localScale(), Vector3(c.s, c.s, c.s)) << c.axis;
    }
}

TEST_F(FittingTest, ASpriteIsScaledToCoverItsParentStretchedOrTiled) {
    engine::Texture2D texture(200, 100, engine::TextureFormat::RGBA32);
    // At 100 pixels per unit the 200 by 100 texture is 2 by 1 units, the size that the scales
    // below are worked out from.
    std::unique_ptr<engine::Sprite> sprite = engine::Sprite::Create(&texture, {0, 0, 200, 100}, {0.5f, 0.5f}, 100);
    engine::RectTransform* parent = MakeRect("Parent");
    parent->SetSizeDelta(Vector2(400, 100));
    engine::RectTransform* own = MakeRect("Sprite", parent);
    auto* renderer = own->gameObject()->AddComponent<engine::SpriteRenderer>();
    renderer->sprite = sprite.get();
    auto* fit = own->gameObject()->AddComponent<ScaleSpriteToRectTransform>();
    struct Case {
        bool tileX, tileY;
        Vector3 scale;
        Vector2 drawn;
    };
    // Scale times drawn size is always the parent's 400 by 100. Stretched, the scales are 400 / 2
    // = 200 and 100 / 1 = 100. Tiled along x, the x scale takes the y scale of 100, so the drawn
    // width becomes 400 / 100 = 4. Tiled along y, the y scale takes the x scale of 200 and the
    // drawn height is 100 / 200 = 0.5.
    const Case cases[] = {
        {false, false, {200, 100, 1}, {2, 1}},
        {true, false, {100, 100, 1}, {4, 1}},
        // Tiling along y of a wide parent only stretches the tile down.
        {false, true, {200, 200, 1}, {2, 0.5f}},
    };
    for (const Case& c : cases) {
        fit->tileX = c.tileX;
        fit->tileY = c.tileY;
        Step();
        EXPECT_EQ(own->localScale(), c.scale) << c.tileX << c.tileY;
        EXPECT_EQ(renderer->size, c.drawn);
        // The rect gets the drawn size too, and the anchors are pulled to the centre so that the
        // size delta is the size itself.
        EXPECT_EQ(own->sizeDelta(), c.drawn);
        EXPECT_EQ(own->anchorMin(), Vector2(0.5f, 0.5f));
    }
    // Nothing changes while nothing it fitted for changed.
    own->SetLocalScale(Vector3(7, 7, 7));
    Step();
    // A refit would have put the scale back to 200, so the value set by hand shows that the step
    // skipped it.
    EXPECT_EQ(own->localScale(), Vector3(7, 7, 7));
    // A zero-sized parent gets the tiny scale, not a division by zero.
    parent->SetSizeDelta(Vector2(0, 100));
    Step();
    // The tile flags are still those of the last case, along y. Both x and y get the tiny scale,
    // and z stays 1.
    EXPECT_EQ(own->localScale(), Vector3(0.0001f, 0.0001f, 1));
}

} // namespace
} // namespace vurn
