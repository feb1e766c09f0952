// Tests of the animated graphs: the pie's shares and slice ends, the bar
// graph's growth by mode, and the pie row's preferred width.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Material.h"
#include "engine/testing/SceneTest.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/VertexHelper.h"
#include "ui/graphs/AnimatedBarGraph.h"
#include "ui/graphs/AnimatedPieGraph.h"
#include "ui/graphs/PieGroup.h"

namespace vurn {
namespace {

using engine::Vector4;

// These tests drive pies and bar graphs inside a scene and read the results from the pie's
// material properties, from the generated vertices or from a layout element's preferred width.
// Pies come from MakePie, which adds the component to an inactive object, hands it the shared
// source material and then activates it, so the material is in place before the pie first runs.
// Time passes through Step() in 1/60 s frames for the pies, while the bar tests write currentTime
// directly and query the graph without running frames.
class AnimatedGraphTest : public engine::testing::SceneTest {
protected:
    engine::Material pieSource{"Pie"};

    template <class Pie = AnimatedPieGraph>
    Pie* MakePie(engine::Transform* parent = nullptr) {
        engine::GameObject* object = MakeRect("Pie", parent)->gameObject();
        object->SetActive(false);
        auto* pie = object->AddComponent<Pie>();
        pie->materialToUse = &pieSource;
        object->SetActive(true);
        return pie;
    }
};

// Compares with a tolerance of 1e-5 per component, because cumulative sums and eased values need
// not be exact in float.
void ExpectVector(Vector4 actual, Vector4 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
    EXPECT_NEAR(actual.w, expected.w, 1e-5f);
}

TEST_F(AnimatedGraphTest, APieNormalisesSeveralSamplesInPlaceAndSetsCumulativeSliceEnds) {
    struct Case {
        std::vector<float> samples;
        std::vector<float> after;
        Vector4 ends;
    };
    const Case cases[] = {
        {{2, 1, 1}, {0.5f, 0.25f, 0.25f}, {0.5f, 0.75f, 1, 1}},
        // A single sample is already a share.
        {{0.3f}, {0.3f}, {0.3f, 0.3f, 0.3f, 0.3f}},
        // Zeros (a play without hits) are not divided: an empty pie.
        {{0, 0, 0}, {0, 0, 0}, {0, 0, 0, 0}},
    };
    AnimatedPieGraph* pie = MakePie();
    ASSERT_NE(pie->pieMaterial(), nullptr);
    EXPECT_NE(pie->pieMaterial(), &pieSource);
    for (const Case& c : cases) {
        // SetupRatio writes the shares back into the vector it is given, so the test passes a copy
        // and keeps the table intact. For {2, 1, 1} the sum is 4, the shares become 0.5, 0.25 and
        // 0.25, and the running ends are 0.5, 0.75 and 1. The unused fourth component repeats the
        // last end, so a fourth slice has no extent.
        std::vector<float> samples = c.samples;
        pie->SetupRatio(samples, 1.0f);
        // Exact equality works here because 0.5 and 0.25 are exact in binary and the other cases
        // come back unchanged.
        EXPECT_EQ(samples, c.after);
        ExpectVector(pie->pieMaterial()->GetVector(AnimatedPieGraph::PieValuesProperty), c.ends);
        // Straight after the setup, before a frame has run, the reveal stands at 0.
        EXPECT_EQ(pie->pieMaterial()->GetFloat(AnimatedPieGraph::PieTimeProperty), 0.0f);
        EXPECT_EQ(pie->pieMaterial()->GetFloat(AnimatedPieGraph::InnerRadiusProperty), 0.5f);
    }
    // The source material is left alone.
    ExpectVector(pieSource.GetVector(AnimatedPieGraph::PieValuesProperty), Vector4());
}

TEST_F(AnimatedGraphTest, APieRevealsByTheCurveAndEasesTowardsItsFirstShareWhenAnimatingFromLastValues) {
    AnimatedPieGraph* pie = MakePie();
    std::vector<float> samples{1, 1};
    pie->Setup(samples, false);
    // Fifteen frames of 1/60 s are 0.25 s, and the reveal read back is also 0.25, so the default
    // curve is at its linear value there.
    Step(15);
    EXPECT_NEAR(pie->pieMaterial()->GetFloat(AnimatedPieGraph::PieTimeProperty), 0.25f, 1e-3f);

    pie->animateFromLastValues = true;
    // The shares of {3, 1} are 0.75 and 0.25, so 0.75 is the target of the easing below.
    samples = {3, 1};
    pie->Setup(samples, false);
    // In this mode the pie is fully revealed from the start; the movement is in the slice value
    // instead of the reveal time.
    EXPECT_EQ(pie->pieMaterial()->GetFloat(AnimatedPieGraph::PieTimeProperty), 1.0f);
    Step();
    // One 1/60 s frame closes a fifth of the gap from 0.
    EXPECT_NEAR(pie->pieMaterial()->GetVector(AnimatedPieGraph::PieValuesProperty).x, 0.75f * 0.2f, 1e-4f);
    // With a fifth of the gap closed per frame, 61 frames leave 0.75 * 0.8^61, about 1e-6, which
    // is inside the tolerance of ExpectVector.
    Step(60);
    EXPECT_TRUE(pie->completedAnimation);
    // Just the first component is driven in this mode; the other three ends stay 0 although the
    // second share is 0.25.
    ExpectVector(pie->pieMaterial()->GetVector(AnimatedPieGraph::PieValuesProperty), {0.75f, 0, 0, 0});
}

TEST_F(AnimatedGraphTest, APieWithoutMaterialDrawsNothingAndOneWithASquareQuadOnThePivot) {
    // The using-declaration makes OnPopulateMesh callable from the test, so the mesh can be built
    // without a canvas.
    struct Probe : AnimatedPieGraph {
        using AnimatedPieGraph::OnPopulateMesh;
    };
    engine::VertexHelper vh;
    // This pie never gets a materialToUse, so it must leave the vertex helper empty.
    auto* bare = MakeRect("Bare")->gameObject()->AddComponent<Probe>();
    bare->OnPopulateMesh(vh);
    EXPECT_EQ(vh.currentVertCount(), 0);

    Probe* pie = MakePie<Probe>();
    // The shorter side decides the square: with 80 by 40 the side is 40, which puts the corners 20
    // from the pivot on both axes.
    pie->rectTransform()->SetSizeDelta(engine::Vector2(80, 40));
    pie->OnPopulateMesh(vh);
    ASSERT_EQ(vh.currentVertCount(), 4);
    // The corners run clockwise from the top right. The uv is 1 on the positive side of an axis
    // and 0 on the negative side, so the texture spans the square and not the whole rect.
    const engine::Vector2 corners[4] = {{20, 20}, {20, -20}, {-20, -20}, {-20, 20}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_FLOAT_EQ(vh.vertices()[k].position.x, corners[k].x);
        EXPECT_FLOAT_EQ(vh.vertices()[k].position.y, corners[k].y);
        EXPECT_FLOAT_EQ(vh.vertices()[k].uv0.x, corners[k].x > 0 ? 1.0f : 0.0f);
        EXPECT_FLOAT_EQ(vh.vertices()[k].uv0.y, corners[k].y > 0 ? 1.0f : 0.0f);
    }
}

TEST_F(AnimatedGraphTest, BarsGrowOneAfterAnotherOrAtOneRateByMode) {
    engine::RectTransform* rect = MakeRect("Bars");
    auto* bars = rect->gameObject()->AddComponent<AnimatedBarGraph>();
    std::vector<float> samples{1, 1, 1, 1};
    bars->Setup(samples, false);
    struct Case {
        float time;
        float bar2;
    };
    // Default curve, 4 bars: bar 2 owns 0.5 .. 0.75.
    for (const Case& c : {Case{0.49f, 0.0f}, Case{0.5f, 0.0f}, Case{0.625f, 0.5f}, Case{0.75f, 1.0f}, Case{2.0f, 1.0f}}) {
        // Setting the time by hand makes ShownValue a plain function of it. At 0.625 bar 2 is
        // (0.625 - 0.5) / 0.25 = 0.5 of the way up, and past its window it holds its full sample.
        bars->currentTime = c.time;
        EXPECT_NEAR(bars->ShownValue(2), c.bar2, 1e-4f) << c.time;
    }
    samples = {0.2f, 0.8f};
    bars->Setup(samples, false);
    // In this mode the bars rise together and stop at their own sample: at 0.5 the first is capped
    // at 0.2 while the second has reached 0.5 of its 0.8.
    bars->normalizationMode = AnimatedBarGraph::AnimationMode::NormalizeAgainstValue;
    bars->currentTime = 0.5f;
    EXPECT_NEAR(bars->ShownValue(0), 0.2f, 1e-5f);
    EXPECT_NEAR(bars->ShownValue(1), 0.5f, 1e-5f);
    bars->normalizationMode = AnimatedBarGraph::AnimationMode::TaperIn;
    // Growth starts slowly in this mode: bar 1 shows 0.8 * 0.25 = 0.2 at this time, where growing
    // linearly over its own half of the run would give 0.4.
    bars->currentTime = 0.75f;
    EXPECT_NEAR(bars->ShownValue(1), 0.8f * 0.25f, 1e-5f);
}

TEST_F(AnimatedGraphTest, ABarGraphBuildsOneQuadPerSampleAndCompletesAtTheCurvesEnd) {
    struct Probe : AnimatedBarGraph {
        using AnimatedBarGraph::OnPopulateMesh;
    };
    engine::RectTransform* rect = MakeRect("Bars");
    rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, 100);
    rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, 50);
    auto* bars = rect->gameObject()->AddComponent<Probe>();
    engine::VertexHelper vh;
    // Before Setup there are no samples, so no quads are built.
    bars->OnPopulateMesh(vh);
    EXPECT_EQ(vh.currentVertCount(), 0);

    std::vector<float> samples{1, 0.5f};
    bars->Setup(samples, false);
    // No frame runs between this line and the completedAnimation check, so the flag must be set by
    // the time the mesh has been built.
    bars->currentTime = 1.0f;
    bars->OnPopulateMesh(vh);
    ASSERT_EQ(vh.currentVertCount(), 8);
    EXPECT_TRUE(bars->completedAnimation);
    // gap 5, bar width 47.5, pivot at the centre.
    const auto& v = vh.vertices();
    // A quad has four vertices, starting at the bottom left and then the top left, so bar 1 begins
    // at index 4. Bar 0 spans -50 to -2.5 and bar 1 starts after the gap at 2.5. The base is at
    // -25, so the sample 0.5 tops out at 0, half of the 50 high rect.
    EXPECT_FLOAT_EQ(v[0].position.x, -50.0f);
    EXPECT_FLOAT_EQ(v[0].position.y, -25.0f);
    EXPECT_FLOAT_EQ(v[1].position.y, 25.0f);
    EXPECT_FLOAT_EQ(v[2].position.x, -2.5f);
    EXPECT_FLOAT_EQ(v[4].position.x, 2.5f);
    EXPECT_FLOAT_EQ(v[5].position.y, 0.0f);
    // Without a palette the colour samples red .. blue at the shown value.
    EXPECT_EQ(v[0].color.b, 255);
    // Halfway between red and blue the red channel is 127.5, hence the tolerance of one step.
    EXPECT_NEAR(v[4].color.r, 128, 1);
}

TEST_F(AnimatedGraphTest, APieRowPrefersAWidthForItsShownPies) {
    engine::RectTransform* row = MakeRect("Row");
    auto* element = row->gameObject()->AddComponent<engine::LayoutElement>();
    std::vector<engine::RectTransform*> holders;
    for (int i = 0; i < 3; ++i) {
        holders.push_back(MakeRect("Holder", row));
        MakePie(holders.back());
    }
    // The group is added last, when its three holders and their pies already exist.
    row->gameObject()->AddComponent<PieGroup>();
    Step();
    // The width is 50 per shown pie plus 3 between neighbours: 3 * 50 + 2 * 3 = 156. The same sum
    // gives 103 for two, 50 for one and -3 for none, as it is not clamped at 0.
    EXPECT_FLOAT_EQ(element->preferredWidth(), 156.0f);
    struct Case {
        int shown;
        float width;
    };
    for (const Case& c : {Case{2, 103.0f}, Case{1, 50.0f}, Case{0, -3.0f}}) {
        // The holders are hidden, not the pies inside them, and the following Step() lets the
        // group work out the width again.
        for (int i = 0; i < 3; ++i) holders[static_cast<size_t>(i)]->gameObject()->SetActive(i < c.shown);
        Step();
        EXPECT_FLOAT_EQ(element->preferredWidth(), c.width) << c.shown;
    }
}

} // namespace
} // namespace vurn
