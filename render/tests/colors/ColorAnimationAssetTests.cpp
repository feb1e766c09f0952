// Tests of the authored weight clips of wedges, pads and graphics, and the interface colours.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/animation/Animator.h"
#include "engine/content/AssetCodec.h"
#include "engine/testing/Results.h"
#include "engine/ui/Image.h"
#include "framework/game/ColorPalette.h"
#include "render/colors/AnimatedGameplayColorOnGraphic.h"
#include "render/colors/BeatPadColorAnimator.h"
#include "render/colors/MenuColors.h"
#include "render/colors/WheelWedgeColorApplier.h"
#include "render/tests/colors/GameplayColorTestSupport.h"

namespace vurn::rendertest {
namespace {

using engine::testing::Take;

// The clips write their weights into fields of the component that shares an object with the
// animator, so the tests drive the animator's parameters and then read those fields.
class ColorAnimationAssetTest : public GameplayColorTest {
protected:
    // The controller is chosen by asset name, so these tests depend on the authored clips as well
    // as on the code.
    template <class T>
    T* Animated(const char* controller) {
        engine::GameObject* object = Make("Animated");
        T* component = object->AddComponent<T>();
        auto* animator = object->AddComponent<engine::Animator>();
        animator->controller = controller;
        return component;
    }
    static engine::Animator* AnimatorOf(engine::Component* c) { return c->GetComponent<engine::Animator>(); }
};

TEST_F(ColorAnimationAssetTest, TheWedgeClipsFollowTheWheelsTapsHoldsSpinsAndHeat) {
    auto* wedge = Animated<WheelWedgeColorApplier>("Animators/Wheel Wedge Colors");
    engine::Animator* animator = AnimatorOf(wedge);
    // A few steps let the animator enter its starting state before any weight is checked.
    Step(2);
    EXPECT_FLOAT_EQ(wedge->Idle, 1.0f);
    EXPECT_FLOAT_EQ(wedge->Tap, 0.0f);
    animator->SetTrigger("Tapped");
    // Short enough to catch the tap at full weight; the 40 steps that follow let it run out.
    Step(6);
    EXPECT_FLOAT_EQ(wedge->Tap, 1.0f);
    EXPECT_FLOAT_EQ(wedge->Idle, 0.0f);
    Step(40);
    EXPECT_FLOAT_EQ(wedge->Idle, 1.0f) << "back to idle after the tap";
    animator->SetBool("Held", true);
    Step(10);
    EXPECT_FLOAT_EQ(wedge->Hold, 1.0f);
    animator->SetBool("Held", false);
    // The sign picks the direction: a negative spin drives SpinLeft. Held is cleared first so that
    // the hold no longer takes the weight.
    animator->SetFloat("Spin", -0.9f);
    Step(30);
    EXPECT_FLOAT_EQ(wedge->SpinLeft, 1.0f);
    animator->SetFloat("Spin", 0.0f);
    // With Spin back at 0 the base layer returns to idle, and a HEAT layer at half weight splits
    // the result: Idle falls from 1 to 0.5 and Scratch rises from 0 to 0.5.
    animator->SetLayerWeight(animator->GetLayerIndex("HEAT"), 0.5f);
    Step(30);
    EXPECT_FLOAT_EQ(wedge->Idle, 0.5f);
    EXPECT_FLOAT_EQ(wedge->Scratch, 0.5f);
    wedge->SetEnabled(false);
    EXPECT_FLOAT_EQ(wedge->Idle, 0.0f) << "disabling writes the animator's defaults back";
}

TEST_F(ColorAnimationAssetTest, ThePadClipsShowHitsHoldsAndTaps) {
    auto* pad = Animated<BeatPadColorAnimator>("Animators/Beat Pad Colors");
    engine::Animator* animator = AnimatorOf(pad);
    Step(2);
    EXPECT_FLOAT_EQ(pad->PadOn1, 1.0f);
    EXPECT_FLOAT_EQ(pad->PadLineOn1, 1.0f);
    animator->SetTrigger("BeatHit");
    Step(3);
    EXPECT_FLOAT_EQ(pad->PadHit, 1.0f);
    EXPECT_FLOAT_EQ(pad->PadLineHit, 1.0f);
    animator->SetBool("BeatHold", true);
    Step(10);
    EXPECT_FLOAT_EQ(pad->PadOn2, 1.0f);
    // The hold is released before the tap is triggered, so the tap is checked on its own; the
    // longer wait afterwards confirms the return to PadOn1.
    animator->SetBool("BeatHold", false);
    animator->SetTrigger("BeatTap");
    Step(15);
    EXPECT_FLOAT_EQ(pad->PadTap1, 1.0f);
    Step(40);
    EXPECT_FLOAT_EQ(pad->PadOn1, 1.0f);
}

TEST_F(ColorAnimationAssetTest, ThePulseClipAnimatesAGraphicsOffsets) {
    auto* graphic = Animated<AnimatedGameplayColorOnGraphic>("Animators/Gameplay Color Pulse");
    // The two waits are equal: the first ends at the pulse's peak, the second back at its start.
    // The tolerance allows for sampling slightly off a key.
    Step(30);
    EXPECT_NEAR(graphic->lightnessOffset, 0.15f, 0.01f);
    EXPECT_NEAR(graphic->alphaOffset, -0.2f, 0.01f);
    Step(30);
    EXPECT_NEAR(graphic->lightnessOffset, 0.0f, 0.01f) << "it loops";
}

// Binary mode keeps the bytes as stored, without newline translation. A file that cannot be opened
// gives an empty string, not an error here.
std::string ReadText(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(InterfaceColourAssets, ThePaletteAndMenuColoursRead) {
    std::string error;
    // The path is relative to the working directory, so the test has to run from a folder next to
    // assets.
    auto palette = Take(engine::ReadAssetJson<ColorPalette>(ReadText("../assets/common/colors_b/Main Color Palette.json")), error);
    ASSERT_NE(palette, nullptr) << error;
    ASSERT_NE(palette->Colors(), nullptr);
    EXPECT_GE(palette->Colors()->size(), 4u);
    auto menu = Take(engine::ReadAssetJson<MenuColors>(ReadText("../assets/common/colors_b/Menu Colors.json")), error);
    ASSERT_NE(menu, nullptr) << error;
    EXPECT_EQ(menu->DifficultyBackingColors.size(), 5u);
    // Five colours are expected, so index 4 is the last one.
    EXPECT_FALSE(menu->DifficultyBackingColor(4).IsAllWhite());
    EXPECT_FALSE(menu->AdCostBackingColor.IsAllWhite());
}

} // namespace
} // namespace vurn::rendertest
