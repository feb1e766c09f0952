// Tests of colours, gradients and the random source.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "engine/math/Random.h"

namespace engine {
namespace {

TEST(MathColor, HsvRoundTripKeepsBrightColours) {
    // The red of 2.5 lies above 1 and must come back unclamped. The grey has no saturation, so its
    // hue means nothing, yet it must still be within the range checked below.
    const Color cases[] = {Color(1.0f, 0.0f, 0.0f), Color(0.2f, 0.7f, 0.4f), Color(0.1f, 0.2f, 0.9f),
                           Color(2.5f, 1.0f, 0.5f), Color(0.4f, 0.4f, 0.4f)};
    for (Color c : cases) {
        float h, s, v;
        Color::RGBToHSV(c, h, s, v);
        EXPECT_GE(h, 0.0f);
        EXPECT_LT(h, 1.0f);
        Color back = Color::HSVToRGB(h, s, v);
        EXPECT_NEAR(back.r, c.r, 1e-5f);
        EXPECT_NEAR(back.g, c.g, 1e-5f);
        EXPECT_NEAR(back.b, c.b, 1e-5f);
        EXPECT_EQ(back.a, 1.0f);
    }
    // With false as the last argument the result is clamped, so a value of 3 gives 1.
    EXPECT_EQ(Color::HSVToRGB(0.0f, 0.0f, 3.0f, false).r, 1.0f);
    // A NaN hue must not reach the sector switch.
    EXPECT_EQ(Color::HSVToRGB(NAN, 1.0f, 0.5f).g, 0.5f);
}

TEST(MathColor, GradientEvaluatesBetweenKeys) {
    Gradient g;
    g.SetKeys({GradientColorKey(Color::red, 0.0f), GradientColorKey(Color::blue, 1.0f)},
              {GradientAlphaKey(1.0f, 0.0f), GradientAlphaKey(0.0f, 1.0f)});
    Color mid = g.Evaluate(0.25f);
    // A quarter of the way from red to blue leaves 1 - 0.25 = 0.75 of red and of the alpha, which
    // falls from 1 to 0.
    EXPECT_FLOAT_EQ(mid.r, 0.75f);
    EXPECT_FLOAT_EQ(mid.b, 0.25f);
    EXPECT_FLOAT_EQ(mid.a, 0.75f);
    // A time before the first key gives that key's colour and alpha and does not extend the slope.
    EXPECT_EQ(g.Evaluate(-1.0f), Color::red);
    g.mode = GradientMode::Fixed;
    // Fixed mode does not blend: the red key's full 1 is returned where blending gave 0.75.
    EXPECT_FLOAT_EQ(g.Evaluate(0.25f).r, 1.0f);
}

TEST(MathRandom, InitStateRepeatsTheSequence) {
    Random::InitState(42);
    std::vector<float> first;
    for (int i = 0; i < 5; ++i) first.push_back(Random::value());
    Random::InitState(42);
    for (float f : first) EXPECT_EQ(Random::value(), f);
}

TEST(MathRandom, RangesStayInBounds) {
    Random::InitState(7);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 2000; ++i) {
        // The upper bound is excluded for integers, leaving the five values -2 to 2, but allowed
        // for floats.
        int v = Random::Range(-2, 3);
        EXPECT_GE(v, -2);
        EXPECT_LT(v, 3);
        sawLow |= v == -2;
        sawHigh |= v == 2;
        float f = Random::Range(1.0f, 2.0f);
        EXPECT_GE(f, 1.0f);
        EXPECT_LE(f, 2.0f);
    }
    // With 2000 draws over five values both ends are all but certain to appear, and the fixed seed
    // makes each run draw the same.
    EXPECT_TRUE(sawLow && sawHigh);
    // An empty range gives its lower bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
    // The widest range must not overflow.
    for (int i = 0; i < 100; ++i) EXPECT_LT(Random::Range(INT32_MIN, INT32_MAX), INT32_MAX);
}

} // namespace
} // namespace engine
