// Tests of the content cycler, the time-parameter state behaviour, the rotation lock and the aspect-ratio scaler.
#include <gtest/gtest.h>

#include <memory>

#include "core/animation/AnimatorTimeParameterBehaviour.h"
#include "core/scene/CycleContentAlongAxis.h"
#include "core/scene/LockRotation.h"
#include "core/scene/ScaleBetweenAspectRatios.h"
#include "core/time/FakeTime.h"
#include "core/time/Time.h"
#include "engine/animation/Animator.h"
#include "engine/application/Screen.h"
#include "engine/animation/AnimatorController.h"
#include "engine/content/AssetCodec.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/testing/SceneTest.h"

using namespace engine;
using vurn::CycleContentAlongAxis;

namespace {

// The tests drive four small behaviours with controlled time or single steps and compare the
// resulting positions, parameters, rotations and scales with values worked out by hand. The cycler
// tests share a fixture that puts a fake clock in place of the real one, sets an absolute time and
// updates the cycler directly, without running frames. The others add their component to a scene
// object and let Step run it, except for the aspect-ratio mapping, which is also tested as a plain
// calculation.
class CycleContentTest : public engine::testing::SceneTest {
protected:
    vurn::FakeTime clock;
    CycleContentAlongAxis* cycler = nullptr;
    RectTransform* content = nullptr;

    void SetUp() override {
        SceneTest::SetUp();
        // The time source is given a pointer to a fixture member, so it must be taken out again
        // before the fixture is destroyed.
        vurn::Time::SetCurrentImplementationForTests(&clock);
        RectTransform* viewport = MakeRect("Viewport");
        // The tests count on this width of 200: content of 300 overflows by 100, and content of
        // 100 leaves 100 free.
        viewport->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 200);
        content = MakeRect("Content", viewport);
        cycler = viewport->gameObject()->AddComponent<CycleContentAlongAxis>();
        cycler->viewport = viewport;
        cycler->content = content;
    }
    // Passing null takes the fake clock out before this fixture, which owns it, goes away.
    void TearDown() override {
        vurn::Time::SetCurrentImplementationForTests(nullptr);
        SceneTest::TearDown();
    }
    // The time is absolute, not a delta, so a test can jump to any point of the cycle. Only x is
    // returned; the vertical test reads y by itself.
    float XAt(float seconds) {
        clock.unscaledTimeValue = seconds;
        cycler->UpdatePosition();
        return content->anchoredPosition().x;
    }
};

// The content is 100 longer than the viewport, so x runs between 0 and -100. The table describes
// an eight-second cycle: rest until 2, move until 4, rest until 6, move back until 8. Time 3 is
// halfway out, giving -50, and 12 is 8 + 4, giving -100 again.
TEST_F(CycleContentTest, LongContentPausesMovesToTheFarEndAndBack) {
    content->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
    struct Case {
        float time;
        float x;
    };
    const Case cases[] = {{0, 0},    {1.9f, 0},  {3, -50},   {4, -100},  {5, -100},
                          {6, -100}, {7, -50},   {8, 0},     {9.5f, 0},  {12, -100}};
    for (const Case& c : cases) EXPECT_NEAR(XAt(c.time), c.x, 1e-3f) << c.time;
    // Cycling along the horizontal axis must leave the other coordinate alone.
    EXPECT_EQ(content->anchoredPosition().y, 0.0f);
}

// The three times fall in the first rest, at the far end and on the way back of the long-content
// cycle, so any movement would show. Centring puts half of the free space in front: (200 - 100) /
// 2 = 50.
TEST_F(CycleContentTest, ContentThatFitsIsCentredOrLeftAtTheStart) {
    content->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    for (float t : {0.0f, 4.0f, 7.0f}) EXPECT_EQ(XAt(t), 0.0f);
    cycler->centerIfContentFits = true;
    for (float t : {0.0f, 4.0f, 7.0f}) EXPECT_EQ(XAt(t), 50.0f);
}

TEST_F(CycleContentTest, AMissingContentMovesNothingAndTheVerticalAxisMovesY) {
    cycler->axis = RectTransform::Axis::Vertical;
    content->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 300);
    cycler->viewport->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 200);
    // The comma operator runs the update for time 4 first and discards the returned x, then reads
    // y, which the update has just changed.
    EXPECT_NEAR((XAt(4), content->anchoredPosition().y), -100.0f, 1e-3f);
    cycler->content = nullptr;
    // The clock moves on as well, so the update cannot be skipped merely because the time is the
    // same.
    clock.unscaledTimeValue = 6.5f;
    cycler->UpdatePosition();
    // After an update without content the size must read -1, whatever sizes the update before it
    // had seen.
    EXPECT_EQ(cycler->state.createdForSizeState.x, -1.0f);
}

using TimeParameterTest = engine::testing::SceneTest;

// A scale acts as a period in seconds: at time 4.5 a scale of 2 gives 4.5 / 2 = 2.25, and the
// fraction 0.25 is the phase. A scale of 0 has no period and must give 0 instead of a division by
// zero.
TEST_F(TimeParameterTest, StateFeedsRealTimePhasesIntoItsParameters) {
    auto read = ReadAssetJson<AnimatorController>(R"({"type": "engine::AnimatorController", "name": "T", "data": {
        "parameters": [{"name": "Phase", "type": 0}, {"name": "Still", "type": 0}],
        "layers": [{"name": "Base Layer", "states": [{"name": "Idle", "behaviours": [
            {"type": "vurn::AnimatorTimeParameterBehaviour", "data": {"timeScales": [
                {"scale": 2, "name": "Phase"}, {"scale": 0, "name": "Still"}]}}]}]}]}})");
    // This has to stop the test on failure, since the controller that was read is used right
    // below.
    ASSERT_TRUE(read.status.Ok()) << read.status.message;
    Animator* animator = Make("Animated")->AddComponent<Animator>();
    animator->runtimeAnimatorController = read.value.get();
    Time::SetTimeScale(0.0f); // real time, not game time
    Step();
    // The step length is the gap up to 4.5 seconds, so the frame lands on that time however much
    // had passed before.
    Step(1, 4.5 - Time::realtimeSinceStartupAsDouble());
    // The time scale is a global setting, so it is put back before the results are checked.
    Time::SetTimeScale(1.0f);
    EXPECT_NEAR(animator->GetFloat("Phase"), 0.25f, 1e-4f);
    EXPECT_EQ(animator->GetFloat("Still"), 0.0f);
}

using LockRotationTest = engine::testing::SceneTest;

// The child ends at the grandparent's 30 degrees in world space, where plain inheritance would
// give 30 + 45 = 75. The second object's parent is the topmost one, so there is no grandparent to
// follow and it keeps its inherited 30 + 10 = 40.
TEST_F(LockRotationTest, FollowsTheGrandparentAndIgnoresAMissingOne) {
    GameObject* grandparent = Make("Grandparent");
    GameObject* parent = Make("Parent", grandparent->transform());
    GameObject* child = Make("Child", parent->transform());
    grandparent->transform()->SetRotation(Quaternion::Euler(0, 0, 30));
    parent->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 45));
    child->AddComponent<vurn::LockRotation>();
    Step();
    EXPECT_NEAR(child->transform()->eulerAngles().z, 30.0f, 1e-3f);

    GameObject* orphan = Make("Orphan", grandparent->transform());
    orphan->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 10));
    orphan->AddComponent<vurn::LockRotation>();
    Step();
    EXPECT_NEAR(orphan->transform()->eulerAngles().z, 40.0f, 1e-3f);
}

// The first pair is the range of aspect ratios, the second the range of scales. 1.75 lies halfway
// between 1.5 and 2, so it maps halfway between 0.8 and 1, to 0.9. 2.2 and 4:3 lie outside the
// range and stop at its ends.
TEST(ScaleBetweenAspectRatiosTest, MapsTheAspectRatioOntoTheScalesClamped) {
    const vurn::ScaleBetweenAspectRatios::Properties properties{{1.5f, 2.0f}, {0.8f, 1.0f}};
    EXPECT_NEAR(properties.ScaleFor(1.75f), 0.9f, 1e-5f);
    EXPECT_NEAR(properties.ScaleFor(2.2f), 1.0f, 1e-5f);
    EXPECT_NEAR(properties.ScaleFor(4.0f / 3.0f), 0.8f, 1e-5f);
}

using ScaleBetweenAspectRatiosComponentTest = engine::testing::SceneTest;

TEST_F(ScaleBetweenAspectRatiosComponentTest, ScalesItsRectangleByTheScreen) {
    RectTransform* rect = MakeRect("Scaled");
    auto* scaler = rect->gameObject()->AddComponent<vurn::ScaleBetweenAspectRatios>();
    scaler->properties = {{1.5f, 2.0f}, {0.8f, 1.0f}};
    Step();
    // The expected scale is worked out from the actual screen size, so the test holds for any
    // size. Both sides are cast before dividing, as integer division would turn 4 / 3 into 1.
    const float s = scaler->properties.ScaleFor(float(Screen::width()) / float(Screen::height()));
    EXPECT_NEAR(rect->localScale().x, s, 1e-5f);
    // Depth is scaled too, not just the two axes of the rectangle.
    EXPECT_NEAR(rect->localScale().z, s, 1e-5f);
}

} // namespace
