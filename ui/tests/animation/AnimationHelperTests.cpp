// Tests of the small animation behaviours: the colour flash, animations that
// run on a stopped clock, animated trigger indices, and the editor queries.
#include <gtest/gtest.h>

#include <memory>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/content/AssetCodec.h"
#include "engine/math/AnimationCurve.h"
#include "engine/scene/Time.h"
#include "engine/testing/SceneTest.h"
#include "engine/ui/Image.h"
#include "ui/animation/AnimateAnimatorTriggers.h"
#include "ui/animation/AnimationClipEditorHelper.h"
#include "ui/animation/AnimationIgnoreTime.h"
#include "ui/animation/ImageColorAnimator.h"

namespace vurn {
namespace {

using engine::Color;

class AnimationHelperTest : public engine::testing::SceneTest {
protected:
    void TearDown() override {
        // The time scale is static and outlives a test, and one test here sets it to 0. Restoring
        // it in TearDown also covers a test that an ASSERT ends early.
        engine::Time::SetTimeScale(1.0f);
        SceneTest::TearDown();
    }
};

// Compares each channel by itself, so a failure names the one that is off. The tolerance is finer
// than one step of an 8-bit channel, about 0.004.
void ExpectColor(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-3f);
    EXPECT_NEAR(actual.g, expected.g, 1e-3f);
    EXPECT_NEAR(actual.b, expected.b, 1e-3f);
    EXPECT_NEAR(actual.a, expected.a, 1e-3f);
}

TEST_F(AnimationHelperTest, AColourChangeFlashesHalfWayToWhiteAndFadesBack) {
    engine::GameObject* object = MakeRect("Image")->gameObject();
    auto* image = object->AddComponent<engine::Image>();
    auto* animator = object->AddComponent<ImageColorAnimator>();
    Step();
    ExpectColor(image->color(), Color::white);

    animator->color = Color(1, 0, 0, 0.4f);
    // Half way from red to white is (1, 0.5, 0.5). Were alpha blended as well, it would read 0.7
    // instead of 0.4.
    Step();
    // Alpha keeps the colour's own value.
    ExpectColor(image->color(), Color(1, 0.5f, 0.5f, 0.4f));
    Step(3);  // 0.05 s on: still the full flash
    ExpectColor(image->color(), Color(1, 0.5f, 0.5f, 0.4f));
    // Green and blue have lost a third of their 0.5, which leaves 1/3. That fits an even fade
    // running from 0.05 s to 0.2 s.
    Step(3);  // 0.1 s: a third of the way back
    ExpectColor(image->color(), Color(1, 1.0f / 3.0f, 1.0f / 3.0f, 0.4f));

    // The same colour again does not start over.
    animator->color = Color(1, 0, 0, 0.4f);
    // Six more steps add 0.1 s and reach the end of the fade. Had assigning the equal colour
    // restarted the flash, green and blue would still be above zero here.
    Step(6);
    ExpectColor(image->color(), Color(1, 0, 0, 0.4f));

    // Without the flash the colour shows as it is.
    animator->animateOnChange = false;
    animator->color = Color(0, 0, 1, 1);
    Step();
    ExpectColor(image->color(), Color(0, 0, 1, 1));
}

TEST_F(AnimationHelperTest, AnAnimationAdvancesByRealTimeOnlyWhileTheClockStandsStill) {
    auto clip = std::make_unique<engine::AnimationClip>("Pulse");
    // The curve rises by 1 per second, so the x position equals the clip's time and the two can be
    // checked against the same number. Ten seconds is far longer than the test plays, which keeps
    // the end of the clip out of it.
    clip->SetCurve("", "Transform", "localPosition.x", engine::AnimationCurve::Linear(0, 0, 10, 10));
    engine::GameObject* object = Make("Animated");
    auto* animation = object->AddComponent<engine::Animation>();
    animation->clip = clip.get();
    animation->AddClip(clip.get(), "Pulse");
    object->AddComponent<AnimationIgnoreTime>();
    ASSERT_TRUE(animation->Play());
    // The clock runs normally here, so six steps must give 0.1 s. If the component added real time
    // as well, the reading would be about 0.2 s.
    Step(6);
    const float playedTime = (*animation)["Pulse"]->time;
    EXPECT_NEAR(playedTime, 0.1f, 1e-3f);

    // At scale 0 the animation gets no game time of its own, so the further 0.1 s can only come
    // from the component.
    engine::Time::SetTimeScale(0.0f);
    Step(6);
    EXPECT_NEAR((*animation)["Pulse"]->time, playedTime + 0.1f, 1e-3f);
    // Sampled at once: the pose follows the time.
    EXPECT_NEAR(object->transform()->localPosition().x, playedTime + 0.1f, 1e-3f);
}

TEST_F(AnimationHelperTest, EachChangeOfTheIndexFiresTheTriggerAtIt) {
    auto read = engine::ReadAssetJson<engine::AnimatorController>(
        R"({"type": "engine::AnimatorController", "name": "Triggers", "data": {
            "parameters": [{"name": "In", "type": 3}, {"name": "Out", "type": 3}],
            "layers": [{"name": "Base Layer", "states": [{"name": "Idle"}]}]}})");
    ASSERT_TRUE(read.status.Ok()) << read.status.message;
    engine::GameObject* object = Make("Animated");
    auto* animator = object->AddComponent<engine::Animator>();
    animator->runtimeAnimatorController = read.value.get();
    auto* triggers = object->AddComponent<AnimateAnimatorTriggers>();
    triggers->animator = animator;
    // The empty name sits between two real ones, so an index that is valid but names no trigger is
    // tested apart from those outside the list.
    triggers->triggers = {"In", "", "Out"};
    Step();

    struct Case {
        int index;
        bool in, out;
    };
    // The order matters: every index differs from the one before it, so each row counts as a
    // change. The first row also needs the component to start out remembering something other than
    // 0.
    const Case cases[] = {
        {0, true, false},   // fires "In"
        {1, false, false},  // an empty name fires nothing
        {-1, false, false}, // before the list
        {3, false, false},  // past its end
        {2, false, true},
        {0, true, false},   // back again fires again
    };
    for (const Case& c : cases) {
        // A trigger stays set until it is consumed or reset, so one fired by an earlier row would
        // otherwise be mistaken for this row's.
        animator->ResetTrigger("In");
        animator->ResetTrigger("Out");
        triggers->triggerIndex = c.index;
        triggers->SignalTrigger();
        // The index is remembered even when nothing fires, as with -1 and 3. That is what makes a
        // later return to an earlier index a new change.
        EXPECT_EQ(triggers->triggerIndexWas, c.index);
        EXPECT_EQ(animator->IsTriggerSet("In"), c.in) << c.index;
        EXPECT_EQ(animator->IsTriggerSet("Out"), c.out) << c.index;
    }
    // An unchanged index fires nothing.
    animator->ResetTrigger("In");
    // The last row left the index at 0, the slot of "In", so a second signal with the same index
    // would set that trigger if changes were not checked.
    triggers->SignalTrigger();
    EXPECT_FALSE(animator->IsTriggerSet("In"));
}

// Uses no scene fixture because the queries are static. Each must give its empty answer, zero,
// false or null, so that callers can ask without checking first whether they run in an editor.
TEST(AnimationClipEditorHelperTest, NothingPreviewsInTheGame) {
    EXPECT_EQ(AnimationClipEditorHelper::GetActivePreviewTime(), 0.0f);
    EXPECT_FALSE(AnimationClipEditorHelper::IsAnimationClipPreviewing());
    EXPECT_EQ(AnimationClipEditorHelper::GetActiveAnimationClip(), nullptr);
    EXPECT_EQ(AnimationClipEditorHelper::GetActiveOrSelectedClip(), nullptr);
    EXPECT_FALSE(AnimationClipEditorHelper::IsAnimationWindowFocused());
}

} // namespace
} // namespace vurn
