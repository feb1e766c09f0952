// Tests of the animator's parameters, ids and layers, and of an animator
// without a controller or with one found by resource name.
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/SceneTest.h"
#include "engine/tests/animation/AnimatorTestSupport.h"

namespace engine {
namespace {

using testing::MakeController;

using AnimatorTest = testing::SceneTest;

TEST_F(AnimatorTest, NamesHashToStableIds) {
    // FNV-1a: the same numbers in every run and build, known at compile time.
    static_assert(Animator::StringToHash("") == static_cast<int>(0x811C9DC5u));
    // One step of the hash: 0x811C9DC5 xor 0x61, times 0x01000193, cut to 32 bits. The top bit is
    // set, so the id is a negative int; ids may have either sign.
    static_assert(Animator::StringToHash("a") == static_cast<int>(0xE40C292Cu));
    EXPECT_NE(Animator::StringToHash("Tapped"), Animator::StringToHash("Held"));
}

TEST_F(AnimatorTest, KeepsParametersByNameOrIdWithTheirDefaults) {
    engine::testing::LogCapture log;
    // The types as the calls below use them: 0 is a float, 1 an integer, 2 a bool and 3 a trigger.
    // Tapped has no default and must start unset.
    auto controller = MakeController(R"({"parameters": [
        {"name": "Tapped", "type": 3}, {"name": "Held", "type": 2, "defaultBool": true},
        {"name": "Spin", "type": 0, "defaultFloat": -0.5}, {"name": "State", "type": 1, "defaultInt": 3}]})");
    Animator* animator = Make("Animated")->AddComponent<Animator>();
    // The animator is given a plain pointer; the local controller keeps ownership and has to live
    // through the checks.
    animator->runtimeAnimatorController = controller.get();

    // Nothing has been set yet, so these reads must come from the controller's defaults.
    EXPECT_TRUE(animator->GetBool("Held"));
    EXPECT_FLOAT_EQ(animator->GetFloat("Spin"), -0.5f);
    EXPECT_EQ(animator->GetInteger(Animator::StringToHash("State")), 3);
    EXPECT_FALSE(animator->IsTriggerSet("Tapped"));

    // From here each value is written by id and read by name or the other way round, which shows
    // that both reach the same parameter.
    const int held = Animator::StringToHash("Held");
    animator->SetBool(held, false);
    EXPECT_FALSE(animator->GetBool("Held"));
    animator->SetFloat("Spin", 0.75f);
    EXPECT_FLOAT_EQ(animator->GetFloat(Animator::StringToHash("Spin")), 0.75f);
    animator->SetInteger("State", -2);
    EXPECT_EQ(animator->GetInteger("State"), -2);
    animator->SetTrigger(Animator::StringToHash("Tapped"));
    EXPECT_TRUE(animator->IsTriggerSet("Tapped"));
    animator->ResetTrigger("Tapped");
    EXPECT_FALSE(animator->IsTriggerSet("Tapped"));

    // The controller's list, in order, for code that resets them all.
    ASSERT_EQ(animator->parameterCount(), 4);
    // Indices start at 0, so 3 is the last of the four, and one past the end gives null instead of
    // failing.
    EXPECT_EQ(animator->GetParameter(3)->name, "State");
    EXPECT_EQ(animator->GetParameter(4), nullptr);

    // Unknown names and other types are warned about once each and change nothing.
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 0);
    // Four bad calls make three warnings: Missing warns once although it is set twice, then Held
    // is refused as a float and Spin as a trigger.
    animator->SetBool("Missing", true);
    animator->SetBool("Missing", true);
    animator->SetFloat("Held", 1.0f);
    animator->SetTrigger("Spin");
    // These reads come before the count, so asking for the unknown name again must not add a
    // fourth warning.
    EXPECT_FALSE(animator->GetBool("Missing"));
    EXPECT_FLOAT_EQ(animator->GetFloat("Spin"), 0.75f);
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 3);
}

TEST_F(AnimatorTest, LayersAreTheControllersWithTheirWeights) {
    // Base Layer gives no weight and is expected to read as 1 below; the other two state theirs,
    // and an explicit 0 must be kept as 0.
    auto controller = MakeController(R"({"layers": [{"name": "Base Layer"}, {"name": "HEALTH", "defaultWeight": 0},
                                                    {"name": "HEAT", "defaultWeight": 0.5}]})");
    Animator* animator = Make("Animated")->AddComponent<Animator>();
    animator->runtimeAnimatorController = controller.get();
    EXPECT_EQ(animator->layerCount(), 3);
    EXPECT_EQ(animator->GetLayerIndex("HEALTH"), 1);
    // An unknown name gives -1, and an index past the last layer gives an empty name.
    EXPECT_EQ(animator->GetLayerIndex("Glow"), -1);
    EXPECT_EQ(animator->GetLayerName(2), "HEAT");
    EXPECT_EQ(animator->GetLayerName(3), "");
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(0), 1.0f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0.0f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(2), 0.5f);
    animator->SetLayerWeight(1, 0.75f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0.75f);
    // Weights stay within 0..1; layers the controller does not have are ignored.
    animator->SetLayerWeight(2, 3.0f);
    // 3 is pulled down to 1; had the call been ignored, the weight would still be 0.5.
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(2), 1.0f);
    // With three layers, 3 and -1 lie just outside the valid indices 0..2. Reading layer 3
    // afterwards gives 0, not the 1 that was passed.
    animator->SetLayerWeight(3, 1.0f);
    animator->SetLayerWeight(-1, 1.0f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(3), 0.0f);
    // A layer without states has no current state.
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(1).shortNameHash, 0);
}

TEST_F(AnimatorTest, WithoutAControllerNothingIsKeptOrWarned) {
    engine::testing::LogCapture log;
    Animator* animator = Make("Animated")->AddComponent<Animator>();
    // Setters, Play, a direct Update and whole frames must all be harmless with no controller. The
    // reads that follow give false, 0 or -1, showing that no value was stored for later.
    animator->SetBool("Held", true);
    animator->SetTrigger("Tapped");
    animator->Play("Idle");
    animator->Update(1.0f);
    Step(3);
    EXPECT_FALSE(animator->GetBool("Held"));
    EXPECT_FALSE(animator->IsTriggerSet("Tapped"));
    EXPECT_EQ(animator->layerCount(), 0);
    EXPECT_EQ(animator->GetLayerIndex("HEALTH"), -1);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).fullPathHash, 0);
    EXPECT_FALSE(animator->IsInTransition(0));
    // Counted after the reads as well, so neither the setters nor the queries may warn.
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 0);

    // A controller that goes away leaves the animator as if it had none.
    auto controller = MakeController(R"({"parameters": [{"name": "Held", "type": 2}], "layers": [{"name": "L"}]})");
    animator->runtimeAnimatorController = controller.get();
    animator->SetBool("Held", true);
    EXPECT_TRUE(animator->GetBool("Held"));
    // Destroys the controller while the animator still refers to it. The reads below must notice
    // that it is gone: the true set above is no longer visible and the layer count falls to 0.
    controller.reset();
    EXPECT_FALSE(animator->GetBool("Held"));
    EXPECT_EQ(animator->layerCount(), 0);
    // A frame must also run cleanly with the vanished controller.
    Step();
}

TEST_F(AnimatorTest, FindsItsControllerByResourceName) {
    engine::testing::LogCapture log;
    Animator* animator = Make("Damage")->AddComponent<Animator>();
    // Only the name is set. No frame runs before the next line, so the layer query itself has to
    // find and load the controller.
    animator->controller = "Animators/Wheel Damage";
    EXPECT_EQ(animator->GetLayerIndex("HEALTH"), 1);
    ASSERT_NE(animator->runtimeAnimatorController.Get(), nullptr);
    // The loaded object is named after the last part of the resource path.
    EXPECT_EQ(animator->runtimeAnimatorController->GetName(), "Wheel Damage");

    // A missing one is looked for once.
    Animator* missing = Make("Other")->AddComponent<Animator>();
    missing->controller = "Animators/None Such";
    // The query is made twice on purpose: the single warning below shows that the failed search is
    // remembered and not repeated.
    EXPECT_EQ(missing->layerCount(), 0);
    EXPECT_EQ(missing->layerCount(), 0);
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 1);
}

} // namespace
} // namespace engine
