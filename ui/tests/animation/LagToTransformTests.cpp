// Tests of the lagging follower: fixed steps at any frame rate, the drag per
// step, the first jumps, outside moves and InstantUpdate.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/testing/SceneTest.h"
#include "ui/animation/LagToTransform.h"

namespace vurn {
namespace {

class LagToTransformTest : public engine::testing::SceneTest {
protected:
    // A follower that has started, with its first jumps used up unless told.
    LagToTransform* Follower(int jumps = 0) {
        LagToTransform* lag = Make("Follower")->AddComponent<LagToTransform>();
        target = Make("Target")->transform();
        lag->DesiredTransform = target;
        Step();
        lag->setToFinalForNextNFrames = jumps;
        return lag;
    }
    engine::Transform* target = nullptr;
};

TEST_F(LagToTransformTest, RunsFourStepsAFrameAt30FpsAndOneEverySecondFrameAt240) {
    LagToTransform* lag = Follower();
    int steps = 0;
    lag->callback = [&](LagToTransform&, engine::Vector3& position, engine::Quaternion&, bool&) {
        position = engine::Vector3(10, 0, 0);
        ++steps;
    };
    lag->UpdateInternal(1.0f / 30.0f);
    EXPECT_EQ(steps, 4);

    steps = 0;
    lag->UpdateInternal(1.0f / 240.0f);
    EXPECT_EQ(steps, 0);
    // Half-way between the last two simulated poses.
    const engine::Vector3 shown = lag->transform()->position();
    EXPECT_NEAR(shown.x, (lag->m_prevPosition.x + lag->m_currPosition.x) * 0.5f, 1e-4f);
    EXPECT_LT(lag->m_prevPosition.x, lag->m_currPosition.x);
    lag->UpdateInternal(1.0f / 240.0f);
    EXPECT_EQ(steps, 1);
}

TEST_F(LagToTransformTest, TheSameTimeGivesTheSamePoseAtAnyFrameRate) {
    LagToTransform* fast = Follower();
    target->SetPosition(engine::Vector3(0, 5, 0));
    for (int i = 0; i < 120; ++i) fast->UpdateInternal(1.0f / 120.0f);
    const engine::Vector3 atFast = fast->transform()->position();

    LagToTransform* slow = Follower();
    target->SetPosition(engine::Vector3(0, 5, 0));
    for (int i = 0; i < 30; ++i) slow->UpdateInternal(1.0f / 30.0f);
    EXPECT_NEAR(slow->transform()->position().y, atFast.y, 1e-3f);
    EXPECT_GT(atFast.y, 0.0f);
    EXPECT_LT(atFast.y, 5.0f * 2.0f);
}

TEST_F(LagToTransformTest, ADragOfPointNineKeepsAbout94Point9PercentAStep) {
    LagToTransform* lag = Follower();
    lag->m_positionVel = engine::Vector3(1, 0, 0);
    // At the target: no spring force in the step, only the drag.
    lag->UpdateInternal(1.0f / 120.0f);
    EXPECT_NEAR(lag->m_positionVel.x, std::sqrt(0.9f), 1e-5f);
    EXPECT_NEAR(lag->m_positionVel.x, 0.949f, 5e-4f);
}

TEST_F(LagToTransformTest, StartsInPlaceAndJumpsOnInstantUpdate) {
    LagToTransform* lag = Make("Follower")->AddComponent<LagToTransform>();
    engine::Transform* far = Make("Far")->transform();
    far->SetPosition(engine::Vector3(3, 4, 5));
    lag->DesiredTransform = far;
    Step();
    // The first steps jump straight to the target.
    EXPECT_EQ(lag->transform()->position(), engine::Vector3(3, 4, 5));
    ASSERT_TRUE(lag->defaultTransform);
    EXPECT_EQ(lag->defaultTransform->gameObject()->name(), "Default Transform");
    EXPECT_EQ(lag->defaultTransform->position(), engine::Vector3::zero);

    Step(10);
    far->SetPosition(engine::Vector3(-3, 0, 0));
    lag->InstantUpdate();
    EXPECT_EQ(lag->transform()->position(), engine::Vector3(-3, 0, 0));
    EXPECT_EQ(lag->m_positionVel, engine::Vector3::zero);
    EXPECT_EQ(lag->setToFinalForNextNFrames, 0);

    // Without a target it goes back to where it started.
    lag->DesiredTransform.Reset();
    lag->InstantUpdate();
    EXPECT_EQ(lag->transform()->position(), engine::Vector3::zero);
}

TEST_F(LagToTransformTest, AMoveFromOutsideIsCarriedIntoTheSimulation) {
    LagToTransform* lag = Follower();
    lag->transform()->SetPosition(engine::Vector3(0, 0, 7));
    target->SetPosition(engine::Vector3(0, 0, 7));
    lag->UpdateInternal(1.0f / 120.0f);
    // Already at the target: it stays where it was put.
    EXPECT_NEAR(lag->transform()->position().z, 7.0f, 1e-4f);
    EXPECT_NEAR(lag->m_currPosition.z, 7.0f, 1e-4f);
}

TEST_F(LagToTransformTest, TurnsTowardsTheTargetRotation) {
    LagToTransform* lag = Follower();
    target->SetRotation(engine::Quaternion::Euler(0, 90, 0));
    for (int i = 0; i < 600; ++i) lag->UpdateInternal(1.0f / 60.0f);
    EXPECT_NEAR(engine::Quaternion::Angle(lag->transform()->rotation(), target->rotation()), 0.0f, 0.5f);

    // Position only: the target rotation is identity.
    lag->mode = LagToTransform::Mode::PositionOnly;
    for (int i = 0; i < 600; ++i) lag->UpdateInternal(1.0f / 60.0f);
    EXPECT_NEAR(engine::Quaternion::Angle(lag->transform()->rotation(), engine::Quaternion::identity), 0.0f, 0.5f);
}

} // namespace
} // namespace vurn
