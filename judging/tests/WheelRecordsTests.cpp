// Tests of wheel statistics samples, track event ordering and the wheel template.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/content/AssetCodec.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/platform/FileSystem.h"
#include "engine/testing/SceneTest.h"
#include "judging/TrackEvent.h"
#include "judging/Wheel.h"
#include "judging/WheelStatisticGatherer.h"
#include "judging/WheelVisuals.h"
#include "play/PlayState.h"

namespace vurn {
namespace {

// The initialiser, the CSV line and the header share one order, so moving a field of the sample
// means moving its column name too.
TEST(WheelStatisticsTest, ASamplePrintsAsItsFiveValues) {
    const WheelStatisticGatherer::WheelStateSample sample{1.5f, 2.0f, 0.25f, 90.0f, -3.0f};
    EXPECT_EQ(sample.CSVLine(), "1.5, 2, 0.25, 90, -3");
    EXPECT_EQ(WheelStatisticGatherer::WheelStateSample::CSVHeader(),
              "Input_Time, Rotation_Delta, Rotation_Delta_Change, Wheel_Angle, Rotation_Speed");
    // Shortest exact forms, never the locale's.
    const WheelStatisticGatherer::WheelStateSample other{0.1f, -0.0f, 1e-7f, 123456.7f,
                                                         std::numeric_limits<float>::infinity()};
    // Each value prints as the shortest text that reads back to the same float: 0.1f gives 0.1 and
    // not 0.100000001, and negative zero keeps its sign. Infinity is written as a word.
    EXPECT_EQ(other.CSVLine(), "0.1, -0, 1e-07, 123456.7, Infinity");
}

// Events are ordered by time alone, so two events of different types at 1 s compare as 0. A
// missing time (NaN) goes after a number and equals another NaN. With a plain less-than, NaN would
// seem equal to both 1 and 2, which no sort can order consistently.
TEST(TrackEventTest, EqualTimesCompareEqualBothWays) {
    const TrackEvent early{1.0f, TrackEventType::Beat};
    const TrackEvent late{2.0f, TrackEventType::Default};
    const TrackEvent sameAsEarly{1.0f, TrackEventType::Chorus};
    const TrackEvent noTime{std::nanf(""), TrackEventType::Default};
    EXPECT_EQ(TrackEvent::CompareEvents(early, late), -1);
    EXPECT_EQ(TrackEvent::CompareEvents(late, early), 1);
    EXPECT_EQ(TrackEvent::CompareEvents(early, sameAsEarly), 0);
    EXPECT_EQ(TrackEvent::CompareEvents(sameAsEarly, early), 0);
    // The sort predicate must be false both ways for equal times, since answering true would break
    // the strict weak order that standard sorts require.
    EXPECT_FALSE(TrackEvent::IsEarlier(early, sameAsEarly));
    EXPECT_FALSE(TrackEvent::IsEarlier(sameAsEarly, early));
    EXPECT_EQ(TrackEvent::CompareEvents(late, noTime), -1);
    EXPECT_EQ(TrackEvent::CompareEvents(noTime, late), 1);
    EXPECT_EQ(TrackEvent::CompareEvents(noTime, noTime), 0);
}

TEST(TrackEventTest, SortingAThousandEventsOfEqualTimesIsStableAndInRange) {
    // The types tag the original order within each time.
    std::vector<TrackEvent> events;
    // Multiples of 7 get 3 s, other multiples of 11 get NaN and the rest get 1 s. So 0 and 77 are
    // at 3 s, 11 has no time and 1 is at 1 s, which gives 143, 78 and 779 events.
    for (int i = 0; i < 1000; ++i)
        events.push_back({i % 7 == 0 ? 3.0f : (i % 11 == 0 ? std::nanf("") : 1.0f), static_cast<TrackEventType>(i % 3)});
    const std::vector<TrackEvent> original = events;
    TrackEvent::SortEvents(events);
    ASSERT_EQ(events.size(), original.size());
    // The expected order comes from filtering the original once per time, so events of one time
    // keep their relative order, as a stable sort must leave them.
    std::vector<TrackEvent> expected;
    for (float time : {1.0f, 3.0f})
        for (const TrackEvent& e : original)
            if (e.time == time) expected.push_back(e);
    // NaN is unequal even to itself, so the equality test above never picks these events up and
    // they need a pass of their own, placed last.
    for (const TrackEvent& e : original)
        if (std::isnan(e.time)) expected.push_back(e);
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].eventType, expected[i].eventType) << i;
        EXPECT_EQ(std::isnan(events[i].time), std::isnan(expected[i].time)) << i;
        // Comparing two NaN times for equality would fail even when both are rightly NaN, so only
        // numbers are compared here.
        if (!std::isnan(expected[i].time)) {
            EXPECT_EQ(events[i].time, expected[i].time) << i;
        }
    }

    // All equal, through the unstable sort as well: a strict weak order keeps it in range.
    std::vector<TrackEvent> same(1000, TrackEvent{2.0f, TrackEventType::Beat});
    std::sort(same.begin(), same.end(), &TrackEvent::IsEarlier);
    // These events are identical, so their order can't be checked, only that each still holds its
    // own time.
    EXPECT_TRUE(std::all_of(same.begin(), same.end(), [](const TrackEvent& e) { return e.time == 2.0f; }));
}

// The wheel's templates as authored under assets/.
class WheelTemplateTest : public engine::testing::SceneTest {
protected:
    // Reads one template by name, relative to the working directory, so the tests must run from a
    // directory that sits beside assets. A failed read or parse is recorded with EXPECT, because
    // ASSERT can't be used in a function that returns a value. The caller then gets null and must
    // check for it before instantiating. The caller owns the result.
    static std::unique_ptr<engine::ObjectTemplate> Load(const std::string& name) {
        auto text = engine::FileSystem::ReadAllText("../assets/common/wheel_b/" + name + ".json");
        EXPECT_TRUE(text) << name;
        if (!text) return nullptr;
        auto asset = engine::ReadAssetJson<engine::ObjectTemplate>(text.value);
        EXPECT_TRUE(asset) << name << ": " << asset.status.message;
        return asset ? std::move(asset.value) : nullptr;
    }
};

// Instantiates the authored wheel and checks its tuning numbers against each other and against the
// objects it refers to, so an edit to one value in the template that forgets its partner fails
// here.
TEST_F(WheelTemplateTest, TheWheelDrawsWhatItJudges) {
    auto wheelTemplate = Load("Wheel");
    ASSERT_NE(wheelTemplate, nullptr);
    engine::GameObject* object = engine::Instantiate(wheelTemplate.get());
    ASSERT_NE(object, nullptr);
    Wheel* wheel = object->GetComponent<Wheel>();
    ASSERT_NE(wheel, nullptr);
    // The six drawn wedges are 15 degrees and repeat every 30.
    EXPECT_FLOAT_EQ(wheel->colorAngle(), 15.0f);
    EXPECT_FLOAT_EQ(wheel->wedgeAngle(), 15.0f);
    // 7.5 is half of the 15 degree wedge, so a change of wedge width has to change this offset as
    // well.
    EXPECT_FLOAT_EQ(wheel->columnOffsetAngle(), 7.5f);
    // The controllers turn the other way, and the free wheel keeps less than 1% of its speed a second.
    EXPECT_LT(wheel->controllerSensitivity, 0.0f);
    // The factor must stay strictly between 0 and 1 because the decay works through its logarithm:
    // at 0 that is infinite, and above 1 it is positive and the wheel would speed up.
    EXPECT_GT(wheel->wheelFriction, 0.0f);
    EXPECT_LT(wheel->wheelFriction, 0.01f);
    EXPECT_FLOAT_EQ(wheel->GetFriction(), wheel->wheelFriction);
    EXPECT_GT(wheel->sensitivity, 0.0f);
    EXPECT_LT(wheel->innerRadius, wheel->radius);
    // The offset is taken off the inner radius, and what remains must still be a positive radius.
    EXPECT_GT(wheel->innerRadius - wheel->innerRadiusTouchableRegionOffset, 0.0f);
    EXPECT_LT(wheel->touchInputHeightRange.min, wheel->touchInputHeightRange.max);
    EXPECT_FALSE(wheel->shakeWheelSettingsList.empty());
    // References point into the copy.
    ASSERT_TRUE(wheel->topCenterTransform);
    EXPECT_EQ(wheel->topCenterTransform->gameObject()->name(), "TopCenter");
    // The marker's height repeats the radius, so the two have to be edited together in the
    // template.
    EXPECT_FLOAT_EQ(wheel->topCenterTransform->localPosition().y, wheel->radius);
    ASSERT_TRUE(wheel->wheelSpinning);
    EXPECT_EQ(wheel->wheelSpinning->gameObject()->name(), "WheelSpinning");
    ASSERT_TRUE(wheel->beatsPadsContainer);
    // Comparing the parent with this instance's own transform shows that the reference was
    // redirected to the copy and doesn't still lead to the template's object.
    EXPECT_EQ(wheel->beatsPadsContainer->transform()->parent(), object->transform());
    wheel->SetBeatsActive(false);
    EXPECT_FALSE(wheel->beatsPadsContainer->activeSelf());
    EXPECT_TRUE(wheel->beatBarGo);
}

// Calls NewTrackPlaying first on a bare wheel, which must cope with having no visuals, and then
// with the authored visuals attached, where it must reset the shield and show it.
TEST_F(WheelTemplateTest, ANewPlayPutsTheShieldBack) {
    auto visualsTemplate = Load("Wheel Visuals");
    ASSERT_NE(visualsTemplate, nullptr);
    engine::GameObject* wheelObject = Make("Wheel");
    Wheel* wheel = wheelObject->AddComponent<Wheel>();
    PlayState playState;
    // Without visuals nothing happens.
    wheel->NewTrackPlaying(playState);

    engine::GameObject* visualsObject = engine::Instantiate(visualsTemplate.get(), wheelObject->transform());
    ASSERT_NE(visualsObject, nullptr);
    WheelVisuals* visuals = visualsObject->GetComponent<WheelVisuals>();
    ASSERT_NE(visuals, nullptr);
    ASSERT_TRUE(visuals->shieldVisuals);
    ASSERT_TRUE(visuals->minClipTransform && visuals->maxClipTransform && visuals->innerGripRotation &&
                visuals->outerGripRotation && visuals->beatHoldParticleContainer);
    WheelShieldVisual* shield = visuals->shieldVisuals.Get();
    // The shield is authored inactive, which makes the active check at the end evidence that
    // NewTrackPlaying switched it on.
    EXPECT_FALSE(shield->gameObject()->activeSelf());
    // Starting from a value other than 0 makes the reset visible.
    shield->inAmount = 0.7f;
    // Parenting the visuals under the wheel isn't relied on to connect them; the test sets the
    // reference by hand.
    wheel->wheelVisuals = visuals;
    wheel->NewTrackPlaying(playState);
    EXPECT_FLOAT_EQ(shield->inAmount, 0.0f);
    EXPECT_TRUE(shield->gameObject()->activeSelf());
}

// Poses the authored clips at chosen times and reads the scale they give. This ties together the
// state names, the looping flag and the transforms each clip drives.
TEST_F(WheelTemplateTest, TheGripAndWedgeEdgesCarryTheClipsTheWheelPlays) {
    auto visualsTemplate = Load("Wheel Visuals");
    ASSERT_NE(visualsTemplate, nullptr);
    engine::GameObject* object = engine::Instantiate(visualsTemplate.get());
    WheelVisuals* visuals = object->GetComponent<WheelVisuals>();
    ASSERT_NE(visuals, nullptr);
    engine::Animation* grip = visuals->gripWheelAnimation.Get();
    engine::Animation* minEdge = visuals->minWedgeAnimation.Get();
    engine::Animation* maxEdge = visuals->maxWedgeAnimation.Get();
    ASSERT_TRUE(grip && minEdge && maxEdge);
    // Hiding the grip object hides both grips; the edges move with the clip planes but not them.
    EXPECT_EQ(visuals->innerGripRotation->parent(), grip->transform());
    EXPECT_EQ(visuals->outerGripRotation->parent(), grip->transform());
    EXPECT_EQ(minEdge->transform()->parent(), visuals->minClipTransform.Get());
    EXPECT_EQ(maxEdge->transform()->parent(), visuals->maxClipTransform.Get());

    // Each clip posed at a time: {animation, state, time, posed transform, its x scale}.
    struct Case {
        engine::Animation* animation;
        const char* state;
        float time;
        engine::Transform* posed;
        float scale;
    };
    const Case cases[] = {
        {grip, "GripWheelActive", 0.25f, visuals->innerGripRotation.Get(), 1.08f},
        {grip, "GripWheelActive", 0.0f, visuals->outerGripRotation.Get(), 1.05f},
        {grip, "GripWheelIdle", 0.5f, visuals->innerGripRotation.Get(), 0.9f},
        {minEdge, "WheelEdgeCycle", 0.5f, minEdge->transform(), 1.2f},
        {maxEdge, "WheelEdgeCycle", 1.0f, maxEdge->transform(), 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.state) + " at " + std::to_string(c.time));
        // Three cases share the grip's component, so a state left enabled by an earlier case could
        // mix into the next pose. Switching all of them off first leaves just the one under test.
        for (engine::AnimationState& other : *c.animation) other.enabled = false;
        engine::AnimationState* state = (*c.animation)[c.state];
        ASSERT_NE(state, nullptr);
        EXPECT_TRUE(state->clip()->isLooping());
        state->enabled = true;
        state->time = c.time;
        // Sample applies the pose for the time just set, so no frame has to be stepped.
        c.animation->Sample();
        EXPECT_NEAR(c.posed->localScale().x, c.scale, 1e-4f);
    }
    // The minimum edge was last posed at 1.2, and its parent must still be at 1: the pulse belongs
    // to the edge and must not scale the clip plane it hangs from.
    EXPECT_FLOAT_EQ(visuals->minClipTransform->localScale().x, 1.0f);
}

} // namespace
} // namespace vurn
