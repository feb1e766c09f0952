// Tests of the four-corner gradient colours and the menu colours.
#include <gtest/gtest.h>

#include "render/colors/GradientEffectColors.h"
#include "render/colors/MenuColors.h"
#include "render/tests/colors/GameplayColorTestSupport.h"

namespace vurn::rendertest {
namespace {

using engine::Color;

// Samples, flips, blends and scales a colour value that has four corners, then checks the menu's
// lookup of such a value by index. The tests share one constant, listed as bottom left, bottom
// right, top left, top right. Its corners all differ, so a swapped pair shows up as a wrong
// colour. No scene is needed, and each test works on its own copies.
const GradientEffectColors kCorners{Color::red, Color::green, Color::blue, Color::white};

// Sampling blends across first and then up. At (0.5, 0.5) the bottom edge gives (0.5, 0.5, 0), the
// top edge (0.5, 0.5, 1), and halfway between them is (0.5, 0.5, 0.5). The point (-1, 2) is
// clamped to (0, 1), the blue corner.
TEST(GradientEffectColors, EvaluatesAcrossThenUpWithClampedAmounts) {
    const struct {
        engine::Vector2 p;
        Color expected;
    } cases[] = {{{0, 0}, Color::red},
                 {{1, 0}, Color::green},
                 {{0, 1}, Color::blue},
                 {{1, 1}, Color::white},
                 {{0.5f, 0}, Color(0.5f, 0.5f, 0, 1)},
                 {{0.5f, 0.5f}, Color(0.5f, 0.5f, 0.5f, 1)},
                 {{-1, 2}, Color::blue}};
    for (const auto& c : cases) EXPECT_EQ(kCorners.Evaluate(c.p), c.expected) << c.p.x << ", " << c.p.y;
}

TEST(GradientEffectColors, FlipsComparesAndCombinesCornerByCorner) {
    EXPECT_TRUE(GradientEffectColors::AllWhite.IsAllWhite());
    GradientEffectColors nearlyWhite;
    // White is judged with a small tolerance: a channel 0.0005 short of one still passes, and one
    // 0.002 short does not.
    nearlyWhite.colorTopRight.g = 0.9995f;
    EXPECT_TRUE(nearlyWhite.IsAllWhite());
    nearlyWhite.colorTopRight.g = 0.998f;
    EXPECT_FALSE(nearlyWhite.IsAllWhite());
    const GradientEffectColors h = kCorners.FlipHorizontal();
    EXPECT_EQ(h.colorBottomLeft, Color::green);
    EXPECT_EQ(h.colorTopLeft, Color::white);
    const GradientEffectColors v = kCorners.FlipVertical();
    EXPECT_EQ(v.colorBottomLeft, Color::blue);
    EXPECT_EQ(v.colorTopRight, Color::green);
    // Without the clamp, an amount of 3 would carry red's green channel from 0 past 1 to 3.
    EXPECT_TRUE(GradientEffectColors::Lerp(kCorners, GradientEffectColors::AllWhite, 3.0f).IsAllWhite()) << "clamped";
    const GradientEffectColors half = kCorners * 0.5f;
    EXPECT_EQ(half.colorBottomLeft, Color(0.5f, 0, 0, 0.5f)) << "alpha included";
    EXPECT_EQ((kCorners * half).colorTopRight, Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ((half + half).colorBottomRight, Color::green);
}

TEST(GradientEffectColors, MultiplyingSaturationGivesOpaqueCorners) {
    GradientEffectColors corners{Color(1, 0, 0, 0.5f), Color::green, Color::white, Color(0, 0, 0, 0)};
    corners.MultiplySaturation(0.5f);
    EXPECT_EQ(corners.colorBottomLeft, Color(1, 0.5f, 0.5f, 1)) << "a half-transparent red comes back opaque pale red";
    EXPECT_EQ(corners.colorBottomRight, Color(0.5f, 1, 0.5f, 1));
    EXPECT_EQ(corners.colorTopLeft, Color::white);
    EXPECT_EQ(corners.colorTopRight, Color::black);
}

TEST(MenuColors, TheDifficultyBackingIsByIndexClamped) {
    MenuColors colors;
    EXPECT_TRUE(colors.DifficultyBackingColor(2).IsAllWhite()) << "no entries";
    colors.DifficultyBackingColors = {kCorners, kCorners.FlipVertical()};
    // With two entries, -3 is taken as index 0 and 9 as index 1; the flipped second entry has blue
    // at its bottom left.
    EXPECT_EQ(colors.DifficultyBackingColor(-3).colorBottomLeft, Color::red);
    EXPECT_EQ(colors.DifficultyBackingColor(1).colorBottomLeft, Color::blue);
    EXPECT_EQ(colors.DifficultyBackingColor(9).colorBottomLeft, Color::blue);
}

} // namespace
} // namespace vurn::rendertest
