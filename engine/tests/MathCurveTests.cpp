// Tests of animation curves and colour gradients.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>
#include <new>
#include <string>
#include <vector>

#include "engine/content/Json.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Gradient.h"
#include "engine/testing/Results.h"

namespace engine::testing {
// Set, larger requests to operator new on this thread fail (AudioThreadTests.cpp
// replaces the operator for the whole test binary).
extern thread_local std::size_t t_allocationCap;
} // namespace engine::testing

namespace engine {
namespace {

// Checks how AnimationCurve and Gradient evaluate, keep their keys in time order, refuse bad edits
// and survive a trip through JSON. Expected values are worked out by hand and listed in tables;
// ExpectSamples and ExpectColor compare them within a tolerance, while EXPECT_EQ is kept for
// results that must be exact, such as a held end value. RedToBlue builds the gradient used by both
// the blending test and the allocation test. The allocation test talks to the replaced operator
// new through the thread-local t_allocationCap, which it sets after its curve and gradient are
// built.
constexpr float kInf = std::numeric_limits<float>::infinity();

struct TimeValue {
    float time;
    float value;
};

// One call covers many samples, so a failure adds the time that missed. The check is non-fatal,
// and the remaining samples still run. The tolerance is absolute, which suits the small values
// used here.
void ExpectSamples(const AnimationCurve& curve, std::initializer_list<TimeValue> cases) {
    for (const TimeValue& c : cases) EXPECT_NEAR(curve.Evaluate(c.time), c.value, 1e-4f) << "at " << c.time;
}

// Compares channel by channel, so a failure names the channel that is off. The tolerance absorbs
// the rounding of a blend; colours that are only stored and read back are compared with ==
// instead.
void ExpectColor(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f);
    EXPECT_NEAR(actual.g, expected.g, 1e-5f);
    EXPECT_NEAR(actual.b, expected.b, 1e-5f);
    EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

// Between two keys the value follows a cubic. With zero tangents, time 0.25 gives 0.25 * 0.25 * (3
// - 2 * 0.25) = 0.0625 * 2.5 = 0.15625, where a straight line would give 0.25. The samples at -1
// and 9 lie outside the keys and get the nearest end value.
TEST(MathCurve, HermiteBetweenKeysAndHeldOutside) {
    // Flat tangents: smoothstep, symmetric about the middle.
    ExpectSamples(AnimationCurve({Keyframe(0.0f, 0.0f), Keyframe(1.0f, 1.0f)}),
                  {{-1.0f, 0.0f}, {0.0f, 0.0f}, {0.25f, 0.15625f}, {0.5f, 0.5f}, {0.75f, 0.84375f}, {1.0f, 1.0f},
                   {9.0f, 1.0f}});
    // The arguments are start time, start value, end time, end value. The slope is (30 - 10) / (3
    // - 1) = 10, so time 1.5 gives 10 + 0.5 * 10 = 15.
    ExpectSamples(AnimationCurve::Linear(1.0f, 10.0f, 3.0f, 30.0f),
                  {{-5.0f, 10.0f}, {1.0f, 10.0f}, {1.5f, 15.0f}, {2.0f, 20.0f}, {3.0f, 30.0f}, {100.0f, 30.0f}});
    // Time 2.5 is a quarter of the way from 2 to 4, so the value is 1 + (3 - 1) * 0.15625 =
    // 1.3125. Time 3.5 mirrors it: 1 + 2 * 0.84375 = 2.6875.
    ExpectSamples(AnimationCurve::EaseInOut(2.0f, 1.0f, 4.0f, 3.0f),
                  {{2.0f, 1.0f}, {2.5f, 1.3125f}, {3.0f, 2.0f}, {3.5f, 2.6875f}, {5.0f, 3.0f}});
    // The value must be 7 before, between and after the two times.
    ExpectSamples(AnimationCurve::Constant(0.0f, 2.0f, 7.0f), {{-1.0f, 7.0f}, {1.0f, 7.0f}, {3.0f, 7.0f}});

    // In and out tangents are separate: a tangent of 1 on both ends reproduces the line
    // y = t over a span of 2, so the span scaling is checked too.
    ExpectSamples(AnimationCurve({Keyframe(0.0f, 0.0f, 5.0f, 1.0f), Keyframe(2.0f, 2.0f, 1.0f, -5.0f)}),
                  {{0.5f, 0.5f}, {1.0f, 1.0f}, {1.5f, 1.5f}});
    // Three keys: the search picks the right segment.
    ExpectSamples(AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f), {{0.3f, 0.3f}});
    // The third key is added by hand, so the two segments have different slopes and picking the
    // wrong one shows in the value.
    AnimationCurve three = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    // AddKey returns the index the key ended up at. The samples below need that key, hence the
    // fatal check.
    ASSERT_EQ(three.AddKey(Keyframe(2.0f, 5.0f)), 2);
    // The 3 at time 1.5 is the plain midpoint of 1 and 5, which the cubic gives only when the
    // slopes at both ends of the segment are equal. A slope of 1 leaving the middle key and 0
    // entering the last would add 1/8 and give 3.125.
    ExpectSamples(three, {{0.5f, 0.5f}, {1.0f, 1.0f}, {1.5f, 3.0f}, {2.0f, 5.0f}});

    // An infinite tangent marks a step: the left value holds until the next key's time is reached,
    // so 0.99 still gives 2 and 1.0 gives 5. Put through the cubic, the two infinite tangents
    // would have weights of opposite sign and produce NaN.
    const AnimationCurve step({Keyframe(0.0f, 2.0f, 0.0f, kInf), Keyframe(1.0f, 5.0f, kInf, 0.0f)});
    ExpectSamples(step, {{0.5f, 2.0f}, {0.99f, 2.0f}, {1.0f, 5.0f}});

    // A curve without keys has a defined value of zero.
    EXPECT_EQ(AnimationCurve().Evaluate(3.0f), 0.0f);
    // With a single key there is no segment to search, and its value is returned for a time before
    // it as well.
    EXPECT_EQ(AnimationCurve({Keyframe(1.0f, 4.0f)}).Evaluate(-3.0f), 4.0f);
    // NaN compares false with every key time, so range checks alone do not settle it. The expected
    // answer is the first key's value, not NaN.
    EXPECT_EQ(AnimationCurve::Linear(1.0f, 4.0f, 3.0f, 8.0f).Evaluate(std::nanf("")), 4.0f);
    // Equal start and end times would put two keys at one time and leave a span of zero, so only
    // one key is made.
    EXPECT_EQ(AnimationCurve::EaseInOut(1.0f, 4.0f, 1.0f, 8.0f).length(), 1);
}

TEST(MathCurve, WrapModesBeforeAndAfterTheKeys) {
    // A line from (1, 0) to (3, 2): the time inside the keys is value + 1.
    struct Case {
        // The first mode governs times before the first key and the second mode times after the
        // last. Rows with different modes prove that the sides do not mix: with Loop before and
        // Clamp after, time 5 holds the end value 2.
        WrapMode pre;
        WrapMode post;
        float time;
        float value;
    };
    // The span is 2, so Loop repeats every 2 and PingPong every 4. Loop at 7.25 is 6.25 past the
    // start, and 6.25 - 3 * 2 = 0.25. PingPong at 3.5 is 2.5 past the start, on the way back, so 4
    // - 2.5 = 1.5. Before the keys the remainder must be made positive: Loop at -3.5 is -4.5 from
    // the start, and -4.5 + 3 * 2 = 1.5. Infinite times have no remainder and hold the end on
    // their side.
    const Case cases[] = {
        {WrapMode::Clamp, WrapMode::Clamp, -4.0f, 0.0f},
        {WrapMode::Once, WrapMode::Once, 10.0f, 2.0f},
        {WrapMode::ClampForever, WrapMode::ClampForever, 10.0f, 2.0f},
        {WrapMode::Default, WrapMode::Default, 0.0f, 0.0f},
        {WrapMode::Loop, WrapMode::Clamp, 0.5f, 1.5f},
        {WrapMode::Loop, WrapMode::Clamp, -3.5f, 1.5f},
        {WrapMode::Loop, WrapMode::Clamp, 5.0f, 2.0f},
        {WrapMode::Clamp, WrapMode::Loop, 3.5f, 0.5f},
        {WrapMode::Clamp, WrapMode::Loop, 7.25f, 0.25f},
        {WrapMode::Clamp, WrapMode::Loop, 0.0f, 0.0f},
        {WrapMode::Clamp, WrapMode::PingPong, 3.5f, 1.5f},
        {WrapMode::Clamp, WrapMode::PingPong, 5.5f, 0.5f},
        {WrapMode::Clamp, WrapMode::PingPong, 7.0f, 2.0f},
        {WrapMode::PingPong, WrapMode::Clamp, 0.5f, 0.5f},
        {WrapMode::PingPong, WrapMode::Clamp, -1.5f, 1.5f},
        {WrapMode::Loop, WrapMode::Loop, kInf, 2.0f},
        {WrapMode::Loop, WrapMode::Loop, -kInf, 0.0f},
    };
    for (const Case& c : cases) {
        // The curve is built anew for each row, so no mode carries over from the row before.
        AnimationCurve curve = AnimationCurve::Linear(1.0f, 0.0f, 3.0f, 2.0f);
        curve.preWrapMode = c.pre;
        curve.postWrapMode = c.post;
        EXPECT_NEAR(curve.Evaluate(c.time), c.value, 1e-4f)
            << EnumToName(c.pre) << "/" << EnumToName(c.post) << " at " << c.time;
    }

    // A curve with no span holds its one value whatever the mode.
    AnimationCurve single({Keyframe(2.0f, 6.0f)});
    // With one key the repeat length is zero, and taking a remainder by it would give NaN. Both
    // sides are tried, as each has its own mode.
    single.preWrapMode = single.postWrapMode = WrapMode::PingPong;
    EXPECT_EQ(single.Evaluate(-7.0f), 6.0f);
    EXPECT_EQ(single.Evaluate(9.0f), 6.0f);
}

TEST(MathCurve, KeysStayInOrderAndBadEditsChangeNothing) {
    AnimationCurve curve;
    // The returned index is the place in time order, not the order of adding: 2 goes in at 0, then
    // 0 goes in before it at 0, then 1 lands between them at 1.
    EXPECT_EQ(curve.AddKey(2.0f, 20.0f), 0);
    EXPECT_EQ(curve.AddKey(0.0f, 0.0f), 0);
    EXPECT_EQ(curve.AddKey(Keyframe(1.0f, 10.0f)), 1);
    ASSERT_EQ(curve.length(), 3);

    // The copy is compared after the whole run of refused edits, so a change left by one of them
    // fails the test even if the edit itself reported -1 or false.
    const AnimationCurve before = curve;
    EXPECT_EQ(curve.AddKey(1.0f, 99.0f), -1) << "a key already sits at that time";
    // An infinite time is refused, since a segment ending there would have no finite span.
    EXPECT_EQ(curve.AddKey(kInf, 1.0f), -1);
    // The key at index 2 already sits at time 2. A move that took the key out first and then
    // failed to insert it would lose it, which the comparison with the copy would catch.
    EXPECT_EQ(curve.MoveKey(0, Keyframe(2.0f, 1.0f)), -1) << "would land on another key";
    // The length is 3, so index 3 is the first one past the end.
    EXPECT_EQ(curve.MoveKey(3, Keyframe(5.0f, 1.0f)), -1);
    EXPECT_EQ(curve.MoveKey(-1, Keyframe(5.0f, 1.0f)), -1);
    EXPECT_FALSE(curve.RemoveKey(3));
    EXPECT_FALSE(curve.RemoveKey(-1));
    EXPECT_EQ(curve, before);

    // Moving a key past others re-sorts; moving it onto its own time is allowed.
    EXPECT_EQ(curve.MoveKey(0, Keyframe(3.0f, 30.0f)), 2);
    // The keys are now at 1, 2 and 3, so index 0 is the key at time 1. Its own old time must not
    // count as a clash, or a value could not be changed in place.
    EXPECT_EQ(curve.MoveKey(0, Keyframe(1.0f, 11.0f)), 0);
    ASSERT_EQ(curve.length(), 3);
    EXPECT_EQ(curve[0], Keyframe(1.0f, 11.0f));
    EXPECT_EQ(curve[1].time, 2.0f);
    EXPECT_EQ(curve.keys().back(), Keyframe(3.0f, 30.0f));

    // Removing the key at time 2 shifts the one at time 3 from index 2 down to 1.
    EXPECT_TRUE(curve.RemoveKey(1));
    ASSERT_EQ(curve.length(), 2);
    EXPECT_EQ(curve[1].time, 3.0f);

    // Replacing the whole list sorts it too, so the key at time 4 comes first.
    curve.keys({Keyframe(5.0f, 1.0f), Keyframe(4.0f, 2.0f)});
    EXPECT_EQ(curve[0].time, 4.0f);
}

TEST(MathCurve, ReadFromDataInAnyOrderAndWrittenBackTheSame) {
    AnimationCurve curve;
    std::string error;
    // The data lists the later key first, and the modes come as numbers: 2 has to read as Loop and
    // 4 as PingPong.
    ASSERT_TRUE(engine::testing::Take(
        FromJsonOverwrite(
            R"({"keys":[{"time":2,"value":4,"inTangent":2,"outTangent":2},{"time":0,"value":0,"inTangent":2,"outTangent":2}],
                "preWrapMode":2,"postWrapMode":4})",
            curve),
        error))
        << error;
    ASSERT_EQ(curve.length(), 2);
    EXPECT_EQ(curve[0].time, 0.0f);
    EXPECT_EQ(curve.preWrapMode, WrapMode::Loop);
    EXPECT_EQ(curve.postWrapMode, WrapMode::PingPong);
    // Both tangents are 2 and the keys are (0, 0) and (2, 4), so the curve is the line y = 2t. Had
    // the keys stayed unsorted, the middle could not be found this way.
    EXPECT_NEAR(curve.Evaluate(1.0f), 2.0f, 1e-5f);

    // JSON has no number literal for infinity, so the infinite tangents show that the writer and
    // the reader agree on another form for them.
    curve.AddKey(Keyframe(1.0f, 3.0f, kInf, -kInf));
    AnimationCurve copy;
    ASSERT_TRUE(engine::testing::Take(FromJsonOverwrite(ToJson(curve), copy), error)) << error;
    EXPECT_EQ(copy, curve);

    AnimationCurve untouched = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    // One bad key refuses the whole read, and the curve must not be left half overwritten. It is
    // compared with a freshly built line.
    EXPECT_FALSE(FromJsonOverwrite(R"({"keys":[{"time":"NaN","value":1}]})", untouched).Ok());
    EXPECT_EQ(untouched, AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f));
}

// The colour keys are passed latest first on purpose, so SetKeys has to sort them. An alpha key
// takes alpha and then time, so opacity falls from 1 at time 0 to 0 at time 1.
Gradient RedToBlue(GradientMode mode) {
    Gradient g;
    g.SetKeys({GradientColorKey(Color::blue, 1.0f), GradientColorKey(Color::red, 0.0f)},
              {GradientAlphaKey(1.0f, 0.0f), GradientAlphaKey(0.0f, 1.0f)});
    g.mode = mode;
    return g;
}

TEST(MathGradient, BlendsOrHoldsBetweenKeys) {
    struct Case {
        GradientMode mode;
        float time;
        Color color;
    };
    // Blend at 0.25 mixes three parts red with one part blue, and alpha is 1 - 0.25 = 0.75. Fixed
    // holds the earlier key until the next one's time is reached: 0.999 is still opaque red, 1.0
    // is blue with alpha 0. NaN gives the first key's colour.
    const Case cases[] = {
        {GradientMode::Blend, -1.0f, Color(1, 0, 0, 1)},     {GradientMode::Blend, 0.0f, Color(1, 0, 0, 1)},
        {GradientMode::Blend, 0.5f, Color(0.5f, 0, 0.5f, 0.5f)}, {GradientMode::Blend, 0.25f, Color(0.75f, 0, 0.25f, 0.75f)},
        {GradientMode::Blend, 1.0f, Color(0, 0, 1, 0)},     {GradientMode::Blend, 2.0f, Color(0, 0, 1, 0)},
        {GradientMode::Fixed, 0.5f, Color(1, 0, 0, 1)},     {GradientMode::Fixed, 0.999f, Color(1, 0, 0, 1)},
        {GradientMode::Fixed, 1.0f, Color(0, 0, 1, 0)},     {GradientMode::Fixed, -1.0f, Color(1, 0, 0, 1)},
        {GradientMode::Blend, std::nanf(""), Color(1, 0, 0, 1)},
    };
    for (const Case& c : cases) {
        // A failure inside ExpectColor points at a line of the helper, so the trace tells which
        // row it came from.
        SCOPED_TRACE(std::string(EnumToName(c.mode)) + " at " + std::to_string(c.time));
        ExpectColor(RedToBlue(c.mode).Evaluate(c.time), c.color);
    }

    // Several keys: the search finds the enclosing pair; alpha keys are independent.
    Gradient g;
    // Time 0.75 is halfway from green at 0.5 to blue at 1, which gives (0, 0.5, 0.5). The single
    // alpha key sits at 0.3, yet its 0.2 applies at any time.
    g.SetKeys({GradientColorKey(Color::red, 0.0f), GradientColorKey(Color::green, 0.5f), GradientColorKey(Color::blue, 1.0f)},
              {GradientAlphaKey(0.2f, 0.3f)});
    ExpectColor(g.Evaluate(0.75f), Color(0, 0.5f, 0.5f, 0.2f));
    g.mode = GradientMode::Fixed;
    ExpectColor(g.Evaluate(0.75f), Color(0, 1, 0, 0.2f));
    // A gradient with no keys set by the caller is opaque white.
    ExpectColor(Gradient().Evaluate(0.3f), Color::white);
}

TEST(MathGradient, KeepsAtMostEightKeysOfEachKind) {
    std::vector<GradientColorKey> colors;
    std::vector<GradientAlphaKey> alphas;
    // Ten keys are added from the latest to the earliest. Cutting the list to eight before sorting
    // would keep times 2/9 to 9/9; the right result is 0/9 to 7/9.
    for (int i = 9; i >= 0; --i) {
        colors.emplace_back(Color(float(i) / 9.0f, 0, 0, 1), float(i) / 9.0f);
        alphas.emplace_back(float(i) / 9.0f, float(i) / 9.0f);
    }
    Gradient g;
    g.SetKeys(colors, alphas);
    // The earliest eight are kept, in time order.
    ASSERT_EQ(g.colorKeys().size(), 8u);
    ASSERT_EQ(g.alphaKeys().size(), 8u);
    EXPECT_EQ(g.colorKeys().front().time, 0.0f);
    EXPECT_FLOAT_EQ(g.colorKeys().back().time, 7.0f / 9.0f);
    EXPECT_FLOAT_EQ(g.alphaKeys()[3].time, 3.0f / 9.0f);

    // Empty lists keep what was there.
    const Gradient before = g;
    // Empty lists are ignored rather than stored, so the gradient still has keys to evaluate.
    g.SetKeys({}, {});
    EXPECT_EQ(g, before);
}

TEST(MathGradient, ReadFromDataAndRefusedWhenKeysAreMissingOrTooMany) {
    Gradient g;
    std::string error;
    ASSERT_TRUE(engine::testing::Take(
        FromJsonOverwrite(R"({"colorKeys":[{"color":{"r":0,"g":0,"b":1,"a":1},"time":1},
                                           {"color":{"r":1,"g":0,"b":0,"a":1},"time":0}],
                              "alphaKeys":[{"alpha":0.5,"time":0}],"mode":1})",
                          g),
        error))
        << error;
    EXPECT_EQ(g.mode, GradientMode::Fixed);
    ASSERT_EQ(g.colorKeys().size(), 2u);
    EXPECT_EQ(g.colorKeys()[0].color, Color::red);
    // Mode 1 is Fixed, so time 0.5 still shows the red key, and the one alpha key gives 0.5
    // throughout.
    ExpectColor(g.Evaluate(0.5f), Color(1, 0, 0, 0.5f));

    // Besides proving the round trip, this copy is the target of the refused reads below, with g
    // as the state it must keep.
    Gradient copy;
    ASSERT_TRUE(engine::testing::Take(FromJsonOverwrite(ToJson(g), copy), error)) << error;
    EXPECT_EQ(copy, g);

    std::string nine;
    // Joins nine alpha keys with times 0 to 8; the comma is left out before the first.
    for (int i = 0; i < 9; ++i) nine += std::string(i ? "," : "") + R"({"alpha":1,"time":)" + std::to_string(i) + "}";
    struct Case {
        std::string json;
        std::string says;
    };
    // SetKeys quietly cuts a long list to eight, but data with nine keys is refused with a message
    // that gives both numbers.
    const Case refused[] = {
        {R"({"alphaKeys":[)" + nine + "]}", "at most 8 alpha keys, not 9"},
        {R"({"colorKeys":[]})", "at least one colour key"},
        {R"({"alphaKeys":[{"alpha":1,"time":"Infinity"}]})", "not a finite number"},
    };
    for (const Case& c : refused) {
        Status status = FromJsonOverwrite(c.json, copy);
        EXPECT_FALSE(status.Ok()) << c.json;
        EXPECT_NE(status.message.find(c.says), std::string::npos) << status.message;
        EXPECT_EQ(copy, g) << "a refused read leaves the gradient as it was";
    }
}

TEST(MathCurve, EvaluatingAllocatesNothing) {
    AnimationCurve curve = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    // Keys are added before the cap is set, since growing the key list may need memory.
    curve.AddKey(0.5f, 2.0f);
    curve.preWrapMode = WrapMode::PingPong;
    curve.postWrapMode = WrapMode::Loop;
    const Gradient gradient = RedToBlue(GradientMode::Blend);
    float sum = 0.0f;
    // With a cap of 1, a request for more than one byte on this thread throws std::bad_alloc.
    testing::t_allocationCap = 1;
    try {
        // Curve times run from -3.7 to 3.7, so PingPong before the keys, both segments and Loop
        // after them are reached. Gradient times run from -1 to 1.
        for (int i = -100; i <= 100; ++i) {
            sum += curve.Evaluate(float(i) * 0.037f);
            sum += gradient.Evaluate(float(i) * 0.01f).b;
        }
    } catch (const std::bad_alloc&) {
        ADD_FAILURE() << "an evaluation allocated";
    }
    // Zero lifts the cap again, before the check below and whatever later tests run on this
    // thread.
    testing::t_allocationCap = 0;
    // Using the sum gives the evaluations a visible result and also rules out NaN and infinity.
    EXPECT_TRUE(std::isfinite(sum));
}

} // namespace
} // namespace engine
