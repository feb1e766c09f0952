// Tests of the animator's parameters and layer weights.
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/testing/SceneTest.h"

namespace engine {
namespace {

using AnimatorTest = testing::SceneTest;

TEST_F(AnimatorTest, KeepsParametersAndNamedLayerWeights) {
    Animator* animator = Make("Animated")->AddComponent<Animator>();
    animator->layerNames = {"Base Layer", "HEALTH"};
    EXPECT_EQ(animator->GetLayerIndex("HEALTH"), 1);
    EXPECT_EQ(animator->GetLayerIndex("HEAT"), -1);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(0), 1.0f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0.0f);
    animator->SetLayerWeight(1, 0.75f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0.75f);
    // A layer the controller does not have is ignored.
    animator->SetLayerWeight(2, 1.0f);
    animator->SetLayerWeight(-1, 1.0f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(2), 0.0f);

    EXPECT_FALSE(animator->GetBool("Held"));
    animator->SetBool("Held", true);
    EXPECT_TRUE(animator->GetBool("Held"));
    animator->SetFloat("Spin", -0.5f);
    EXPECT_FLOAT_EQ(animator->GetFloat("Spin"), -0.5f);
    animator->SetTrigger("Tapped");
    EXPECT_TRUE(animator->IsTriggerSet("Tapped"));
    animator->ResetTrigger("Tapped");
    EXPECT_FALSE(animator->IsTriggerSet("Tapped"));
}

} // namespace
} // namespace engine
