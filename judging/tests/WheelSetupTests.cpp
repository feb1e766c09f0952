#include <gtest/gtest.h>

#include <cmath>

#include "engine/testing/LogCapture.h"
#include "engine/testing/SceneTest.h"
#include "framework/game/BuildSettingsSystem.h"
#include "framework/game/Game.h"
#include "judging/Wheel.h"
#include "judging/WheelVisuals.h"
#include "play/GameplayVariables.h"

namespace vurn {
namespace {

// A game booted as the program boots it, so that the shipped tuning values
// name the wheel's visuals and wedge templates.
class ShippedWheelTest : public engine::testing::SceneTest {
protected:
    engine::EngineConfig Config() const override {
        engine::EngineConfig config = SceneTest::Config();
        config.runLoadHooks = true;
        return config;
    }
};

TEST_F(ShippedWheelTest, SetUpMakesTheVisualsAndSixWedges) {
    engine::testing::LogCapture log;
    Game* game = Game::Instance();
    ASSERT_NE(game, nullptr);
    for (int frame = 0; frame < 600 && game->State() == Game::GameState::Initialising; ++frame) Step();
    bool created = false;
    for (int frame = 0; frame < 600 && !created; ++frame) {
        created = GameplayVariables::CreateInstance();
        if (!created) Step();
    }
    ASSERT_TRUE(created);
    GameplayVariables* variables = GameplayVariables::Instance();
    // Set-up runs once, so the templates are loaded first, as the conductor does.
    for (int frame = 0; frame < 600 && !(variables->wheelVisualsTemplate.asset() && variables->wheelWedgeTemplate.asset());
         ++frame)
        Step();
    ASSERT_NE(variables->wheelVisualsTemplate.asset(), nullptr);
    ASSERT_NE(variables->wheelWedgeTemplate.asset(), nullptr);

    engine::GameObject* object = Make("Wheel");
    Wheel* wheel = object->AddComponent<Wheel>();
    engine::GameObject* spinning = Make("WheelSpinning", object->transform());
    wheel->wheelSpinning = spinning->transform();
    wheel->InitWheel();
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);

    ASSERT_TRUE(wheel->wheelVisuals);
    EXPECT_EQ(wheel->wheelVisuals->transform()->parent(), object->transform());
    ASSERT_TRUE(wheel->wheelVisuals->shieldVisuals);

    const auto wedges = wheel->WedgeMeshes();
    ASSERT_EQ(wedges.size(), 6u);
    const float offsets[] = {-52.5f, -37.5f, -22.5f, -7.5f, 7.5f, 22.5f};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(wedges[i].angleOffset, offsets[i]) << i;
        ASSERT_TRUE(wedges[i].transform);
        engine::Transform* t = wedges[i].transform.Get();
        EXPECT_EQ(t->parent(), spinning->transform());
        // Turned about the forward axis by the wedge's start angle.
        float angle = 0.0f;
        engine::Vector3 axis;
        t->localRotation().ToAngleAxis(angle, axis);
        const float expected = offsets[i] - 7.5f;
        if (std::fabs(expected) > 0.01f) {
            EXPECT_NEAR(std::fabs(axis.z), 1.0f, 1e-4f) << i;
            EXPECT_NEAR(angle * axis.z, expected, 1e-3f) << i;
        }
        EXPECT_FLOAT_EQ(t->localScale().x, 1.0f);
        EXPECT_FLOAT_EQ(t->localPosition().magnitude(), 0.0f);
    }
    // What is drawn is what is judged: the wedges alternate NoteB (colour 0)
    // and NoteA (colour 1), as the blocks under their centres do.
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(wheel->GetColorForAngleOffset(wedges[i].angleOffset), int(i % 2)) << i;
}

} // namespace
} // namespace vurn
