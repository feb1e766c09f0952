// The conductor's camera turn to the results: the look-at place beside the
// ship, the turn's weight over its time, the results waiting on it, and the
// scene's turn back to the play.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "play/ITrackWorld.h"
#include "play/tests/TrackConductorTestSupport.h"

namespace vurn {
namespace {

using State = Track::TrackGameState;
using testing::MakeNote;

// The camera rig as the conductor drives it: the last override it was given.
struct ResultsCameraWorld : ITrackWorld {
    engine::Transform* target = nullptr;
    float amount = -1.0f;
    int overrides = 0;
    void SetCameraOverride(engine::Transform* to, float by) override {
        target = to;
        amount = by;
        ++overrides;
    }
};

class TrackResultsCamera : public testing::TrackConductorTest {
protected:
    void SetUp() override {
        TrackConductorTest::SetUp();
        world = &seams.Install<ITrackWorld, ResultsCameraWorld>();
        ship = engine::GameObject::Create("Ship");
        ship->transform()->SetPositionAndRotation(engine::Vector3(2.0f, 0.0f, 10.0f),
                                                  engine::Quaternion::AngleAxis(90.0f, engine::Vector3::up));
        HoldSong({MakeNote(4.0f, 1)});
        track->PlayTrack();
        track->active = {State::PlayingTrack, State::PlayRunning};
        track->TrackStartedPlaying();
        Step();
    }
    void TearDown() override {
        if (track && track->spinAroundTargetTransform) engine::DestroyImmediate(track->spinAroundTargetTransform->gameObject());
        engine::DestroyImmediate(ship);
        TrackConductorTest::TearDown();
    }
    // Frames of 0.02 s for about `seconds`.
    void Seconds(float seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds / 0.02f)); ++i) Step();
    }

    ResultsCameraWorld* world = nullptr;
    engine::GameObject* ship = nullptr;
};

TEST_F(TrackResultsCamera, TheCameraTurnsToAPlaceBesideTheShipOverHalfASecondAndTheResultsWaitForIt) {
    track->spinAroundTarget = ship->transform();
    Seconds(0.2f);
    EXPECT_FALSE(track->WaitCameraRotate) << "no turn during the play";
    EXPECT_EQ(track->spinAroundTargetTransform.Get(), nullptr);

    track->active = {State::LevelComplete};
    Step();
    ASSERT_TRUE(track->WaitCameraRotate);
    engine::Transform* lookAt = track->spinAroundTargetTransform.Get();
    ASSERT_NE(lookAt, nullptr);
    EXPECT_EQ(lookAt->gameObject()->name(), "LookAtShipTransform");
    EXPECT_EQ(lookAt->gameObject()->hideFlags(), engine::HideFlags::HideAndDontSave);
    EXPECT_FLOAT_EQ(track->currentRotationAroundTarget, 30.0f);
    // 30 degrees around the ship's up from its own back-and-above offset, looking at the ship.
    const engine::Vector3 expected = ship->transform()->position() +
                                     ship->transform()->rotation() * engine::Quaternion::AngleAxis(30.0f, engine::Vector3::up) *
                                         engine::Vector3(0.0f, 1.0f, -3.0f);
    EXPECT_LT((lookAt->position() - expected).magnitude(), 1e-4f);
    const engine::Vector3 towardsShip = (ship->transform()->position() - lookAt->position()).normalized();
    EXPECT_GT(engine::Vector3::Dot(lookAt->forward(), towardsShip), 0.9999f);
    EXPECT_FLOAT_EQ(track->spinAroundTargetTransformAmount, 0.0f) << "the turn starts from the play's camera";

    // The amount reaches the rig a frame later, weighted by the curve; the turn ends after 0.5 s.
    Step();
    EXPECT_EQ(world->overrides, 0) << "nothing to follow at amount 0";
    const float amountWas = track->spinAroundTargetTransformAmount;
    EXPECT_GT(amountWas, 0.0f);
    EXPECT_LT(amountWas, 0.1f);
    Step();
    EXPECT_EQ(world->target, lookAt);
    EXPECT_FLOAT_EQ(world->amount, amountWas);
    Seconds(0.2f);
    EXPECT_TRUE(track->WaitCameraRotate);
    Seconds(0.32f);
    EXPECT_FALSE(track->WaitCameraRotate);
    EXPECT_FLOAT_EQ(track->spinAroundTargetTransformAmount, 1.0f);
    Step();
    EXPECT_FLOAT_EQ(world->amount, 1.0f);

    // Leaving the results takes the override back once.
    track->active = {State::PlayingTrack};
    Step();
    EXPECT_EQ(world->target, nullptr);
    EXPECT_FLOAT_EQ(world->amount, 0.0f);
    const int overrides = world->overrides;
    Step();
    EXPECT_EQ(world->overrides, overrides);
}

TEST_F(TrackResultsCamera, WithoutAShipNothingTurnsAndTheResultsNeedNotWait) {
    track->active = {State::LevelComplete};
    Seconds(0.2f);
    EXPECT_FALSE(track->WaitCameraRotate);
    EXPECT_EQ(track->spinAroundTargetTransform.Get(), nullptr);
    EXPECT_EQ(world->overrides, 0);
}

TEST_F(TrackResultsCamera, AScenesTurnBackRunsOnGameTimeFromFullyTurnedToThePlay) {
    track->spinAroundTarget = ship->transform();
    track->_playCameraRotateBackAnimation = true;
    Step();
    EXPECT_TRUE(track->WaitCameraRotate);
    EXPECT_GT(track->spinAroundTargetTransformAmount, 0.9f);
    // Outside the results the rig is not told to follow it.
    EXPECT_EQ(world->overrides, 0);
    Seconds(0.6f);
    EXPECT_FALSE(track->WaitCameraRotate);
    EXPECT_FALSE(track->_playCameraRotateBackAnimation);
    EXPECT_FLOAT_EQ(track->spinAroundTargetTransformAmount, 0.0f);
}

} // namespace
} // namespace vurn
