// Tests of the conductor the play puts into a game scene without one: nothing left behind when it
// cannot be made, and in a play its wheel dressed with the tuning's visuals and wedges, tilted by the
// strip, and the timing grades shown above it.
#include <gtest/gtest.h>

#include <string>

#include "app/GameSceneConductor.h"
#include "app/PlaySession.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/testing/SceneTest.h"
#include "framework/game/Game.h"
#include "judging/Wheel.h"
#include "play/GameplayVariables.h"
#include "play/Track.h"
#include "render/feedback/FeedbackPool.h"
#include "render/feedback/TrackGameplayFeedbackObjects.h"
#include "world/camera/MainCamera.h"

namespace vurn {
namespace {

// A game booted as the program boots it, with the shipped tuning values.
class GameSceneConductorTest : public engine::testing::SceneTest {
protected:
    engine::EngineConfig Config() const override {
        engine::EngineConfig config = SceneTest::Config();
        config.runLoadHooks = true;
        return config;
    }
    void SetUp() override {
        SceneTest::SetUp();
        Game* game = Game::Instance();
        ASSERT_NE(game, nullptr);
        for (int frame = 0; frame < 600 && game->State() == Game::GameState::Initialising; ++frame) Step();
        for (int frame = 0; frame < 600 && !GameplayVariables::CreateInstance(); ++frame) Step();
        ASSERT_NE(GameplayVariables::Instance(), nullptr);
    }
    // Asks once a frame until the conductor is made or fails.
    static engine::Result<bool> Ensure(GameSceneConductor& conductor) {
        engine::Result<bool> made = conductor.EnsureConductor();
        for (int frame = 0; frame < 600 && made.Ok() && !made.value; ++frame) {
            Step();
            made = conductor.EnsureConductor();
        }
        return made;
    }
};

TEST_F(GameSceneConductorTest, AFailureLeavesNoHalfMadeTrackBehind) {
    struct Case {
        const char* asset;
        const char* says;
    };
    // A template that makes no wheel (the wedge), and one that is not in the bundle.
    for (const Case& c : {Case{"Wheel Wedge", "has no wheel"}, Case{"No Such Wheel", "did not load"}}) {
        SCOPED_TRACE(c.asset);
        GameSceneConductor conductor("common/wheel_b", c.asset);
        const engine::Result<bool> made = Ensure(conductor);
        ASSERT_FALSE(made.Ok());
        EXPECT_NE(made.status.message.find(c.says), std::string::npos) << made.status.message;
        // Inactive objects too: the Track is put together inactive.
        for (const engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects())
            EXPECT_NE(root->name(), "Track");
        EXPECT_EQ(Track::Instance(), nullptr);
    }
}

// The play's own path: the session boots the game and its conductor puts the track in.
TEST(GameSceneConductorPlayTest, ThePlaysWheelHasItsVisualsAndWedgesFacesTheCameraAndTheGradesShowAboveIt) {
    PlaySession::Options options;
    options.computerPlayer = true;
    // The grades are only spawned for a play that is drawn.
    options.drawn = true;
    PlaySession session(options);
    ASSERT_TRUE(session.Start()) << "the play did not start";
    for (int frame = 0; frame < 30; ++frame) ASSERT_TRUE(session.StepFrame());
    Track* track = Track::Instance();
    ASSERT_NE(track, nullptr);
    Wheel* wheel = track->mainWheel.Get();
    ASSERT_NE(wheel, nullptr);
    // The wheel makes these once, when it wakes: the conductor waits for their templates.
    EXPECT_TRUE(wheel->wheelVisuals);
    EXPECT_EQ(wheel->WedgeMeshes().size(), 6u);

    EXPECT_EQ(track->splineTilt, GameplayVariables::Current().wheelCamAngle);
    // The wheel's face turns by the tilt, as the camera does on its rig, so the camera sees it face on.
    ASSERT_NE(MainCamera::Instance(), nullptr);
    const engine::Vector3 face = wheel->transform()->forward();
    const engine::Vector3 view = MainCamera::Instance()->transform()->forward();
    EXPECT_NEAR(engine::Vector3::Dot(face, view), 1.0f, 1e-3f);

    // The first judged notes' timing grades show under the conductor's feedback parent, above the wheel.
    engine::Transform* feedbackParent = track->accuracyFeedbackParentTransform.Get();
    ASSERT_NE(feedbackParent, nullptr);
    const engine::GameObject* shown = nullptr;
    for (int frame = 0; frame < 10 * PlaySession::FramesPerSecond && !shown; ++frame) {
        ASSERT_TRUE(session.StepFrame());
        for (const auto& [id, pool] : TrackGameplayFeedbackObjects::FeedbackPools())
            for (int i = 0; i < pool->active.Length && !shown; ++i) {
                const engine::GameObject* instance =
                    pool->instances.GetElementRefOrDefault(pool->active.Values[static_cast<std::size_t>(i)]).sceneObject.Get();
                if (instance && instance->transform()->parent() == feedbackParent) shown = instance;
            }
    }
    ASSERT_NE(shown, nullptr) << "no timing grade showed above the wheel in the first ten seconds";
    const auto* label = shown->GetComponentInChildren<engine::Renderer>(false);
    ASSERT_NE(label, nullptr);
    EXPECT_NE(label->GetMesh(), nullptr);
}

// A headless play is never drawn: it judges the same notes but shows no grade and places no render object.
TEST(GameSceneConductorPlayTest, AHeadlessPlayDrawsNothingAndShowsNoGrades) {
    PlaySession::Options options;
    options.computerPlayer = true;
    PlaySession session(options);
    ASSERT_TRUE(session.Start()) << "the play did not start";
    EXPECT_TRUE(engine::Graphics::drawsNothing());
    for (int frame = 0; frame < 10 * PlaySession::FramesPerSecond; ++frame) {
        ASSERT_TRUE(session.StepFrame());
        ASSERT_EQ(TrackGameplayFeedbackObjects::ActiveInstanceCount(), 0) << "frame " << frame;
    }
    EXPECT_GT(session.Result().score, 0) << "notes were judged";
}

} // namespace
} // namespace vurn
