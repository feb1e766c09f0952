// Tests of the shipped sliced bar: its sprite loads and its copy lays caps and a middle slice across it.
#include <gtest/gtest.h>

#include "engine/content/ObjectTemplate.h"
#include "engine/content/Resources.h"
#include "engine/content/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/testing/SceneTest.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Image.h"
#include "ui/layout/CustomUIShape.h"
#include "ui/layout/HorizontalSlicedUI.h"

namespace vurn {
namespace {

using SlicedBarContentTest = engine::testing::SceneTest;

// Loads the bar template from the game's resources, places a copy under a canvas and checks it
// from its components down to the drawn vertices. The components must be present before the Step,
// because that is what builds the shape: here nothing calls ApplyToCustomShape by hand. A changed
// fill amount is likewise picked up by the next Step.
TEST_F(SlicedBarContentTest, TheBarTemplateDrawsItsSpriteAsCapsAndOneMiddleSlice) {
    auto* templ = engine::Resources::Load<engine::ObjectTemplate>("Sliced Bar");
    ASSERT_NE(templ, nullptr);
    engine::RectTransform* canvas = MakeRect("Canvas");
    canvas->gameObject()->AddComponent<engine::Canvas>();
    engine::GameObject* bar = engine::Instantiate(templ->Root(), canvas);
    ASSERT_NE(bar, nullptr);
    auto* image = bar->GetComponent<engine::Image>();
    auto* sliced = bar->GetComponent<HorizontalSlicedUI>();
    auto* shape = bar->GetComponent<CustomUIShape>();
    ASSERT_NE(image, nullptr);
    ASSERT_NE(sliced, nullptr);
    ASSERT_NE(shape, nullptr);
    ASSERT_NE(image->sprite(), nullptr);
    EXPECT_EQ(image->sprite()->GetResourceName(), "Sprites/Bar");
    ASSERT_NE(image->sprite()->texture.Get(), nullptr);
    ASSERT_EQ(sliced->extraSlices.size(), 1u);
    Step();
    // Two caps and one middle slice are three regions of four vertices, 12 in all, and one strip
    // over them has 12 - 2 = 10 triangles.
    EXPECT_EQ(shape->customVerts.size(), 12u);
    EXPECT_EQ(shape->triangles.size(), 10u);
    // The strip spans the whole 400-wide bar, caps at its ends.
    const auto& drawn = shape->graphic()->canvasRenderer()->vertices();
    ASSERT_EQ(drawn.size(), 12u);
    EXPECT_FLOAT_EQ(drawn.front().position.x, -200.0f);
    EXPECT_FLOAT_EQ(drawn.back().position.x, 200.0f);
    sliced->fillAmount = 0.5f;
    Step();
    // The last vertex belongs to the right cap, which collapses onto the cut: half of 400 from the
    // left edge at -200 is 0.
    EXPECT_FLOAT_EQ(shape->graphic()->canvasRenderer()->vertices().back().position.x, 0.0f);
}

} // namespace
} // namespace vurn
