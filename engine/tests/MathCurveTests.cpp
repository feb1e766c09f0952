// Tests of animation curves.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/content/Json.h"
#include "engine/math/AnimationCurve.h"
#include "engine/testing/Results.h"

namespace engine {
namespace {

TEST(MathCurve, HoldsItsEndsAndInterpolatesBetweenKeys) {
    const AnimationCurve line = AnimationCurve::Linear(1.0f, 10.0f, 3.0f, 30.0f);
    struct Case {
        float time;
        float value;
    };
    for (const Case& c : {Case{-5.0f, 10.0f}, Case{1.0f, 10.0f}, Case{1.5f, 15.0f}, Case{2.0f, 20.0f},
                          Case{3.0f, 30.0f}, Case{100.0f, 30.0f}})
        EXPECT_NEAR(line.Evaluate(c.time), c.value, 1e-4f) << c.time;

    // Flat tangents ease in and out: symmetric about the middle, not linear.
    const AnimationCurve eased({Keyframe(0.0f, 0.0f), Keyframe(1.0f, 1.0f)});
    EXPECT_NEAR(eased.Evaluate(0.5f), 0.5f, 1e-5f);
    EXPECT_LT(eased.Evaluate(0.25f), 0.25f);
    EXPECT_NEAR(eased.Evaluate(0.25f) + eased.Evaluate(0.75f), 1.0f, 1e-5f);

    EXPECT_EQ(AnimationCurve().Evaluate(3.0f), 0.0f);
    const float inf = std::numeric_limits<float>::infinity();
    const AnimationCurve step({Keyframe(0.0f, 2.0f, 0.0f, inf), Keyframe(1.0f, 5.0f, inf, 0.0f)});
    EXPECT_EQ(step.Evaluate(0.99f), 2.0f);
    EXPECT_EQ(step.Evaluate(1.0f), 5.0f);
}

TEST(MathCurve, ReadsKeysInAnyOrderAndWritesThemSorted) {
    AnimationCurve curve;
    std::string error;
    ASSERT_TRUE(engine::testing::Take(
        FromJsonOverwrite(
            R"({"keys":[{"time":2,"value":4,"inTangent":2,"outTangent":2},{"time":0,"value":0,"inTangent":2,"outTangent":2}]})",
            curve),
        error))
        << error;
    ASSERT_EQ(curve.length(), 2);
    EXPECT_EQ(curve.keys()[0].time, 0.0f);
    EXPECT_NEAR(curve.Evaluate(1.0f), 2.0f, 1e-5f);

    AnimationCurve copy;
    ASSERT_TRUE(engine::testing::Take(FromJsonOverwrite(ToJson(curve), copy), error)) << error;
    EXPECT_EQ(copy, curve);

    curve.AddKey(Keyframe(1.0f, 7.0f));
    curve.AddKey(Keyframe(1.0f, 3.0f));
    ASSERT_EQ(curve.length(), 3);
    EXPECT_EQ(curve.keys()[1].value, 3.0f);
}

} // namespace
} // namespace engine
