// Tests of the shipped wheel's drawn half: its visuals and six wedges made at set-up, each wedge
// coloured as the wheel judges the block under it.
#include <gtest/gtest.h>

#include <cmath>

#include "chart/Note.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/SceneTest.h"
#include "framework/game/Game.h"
#include "judging/Wheel.h"
#include "judging/WheelVisuals.h"
#include "play/GameplayVariables.h"
#include "render/colors/WheelWedgeColorApplier.h"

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

TEST_F(ShippedWheelTest, SetUpMakesTheVisualsAndSixWedgesColouredAsTheyAreJudged) {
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

    // Rendering's way to colour the wedges, as the game installs it with the colour blends.
    WheelWedgeColorApplier::InstallWedgeColoring();
    engine::GameObject* object = Make("Wheel");
    Wheel* wheel = object->AddComponent<Wheel>();
    engine::GameObject* spinning = Make("WheelSpinning", object->transform());
    wheel->wheelSpinning = spinning->transform();
    wheel->InitWheel();
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);

    ASSERT_TRUE(wheel->wheelVisuals);
    EXPECT_EQ(wheel->wheelVisuals->transform()->parent(), object->transform());
    ASSERT_TRUE(wheel->wheelVisuals->shieldVisuals);
    // The damage animator has the low-health layer.
    ASSERT_TRUE(wheel->wheelVisuals->damageAnimator);
    EXPECT_GE(wheel->wheelVisuals->damageAnimator->GetLayerIndex("HEALTH"), 0);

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
    // Each wedge's applier is given that colour kind, and the shipped wedge draws its beam, band and bright band.
    for (std::size_t i = 0; i < 6; ++i) {
        const auto* applier = wedges[i].transform->gameObject()->GetComponentInChildren<WheelWedgeColorApplier>(true);
        ASSERT_NE(applier, nullptr) << i;
        EXPECT_EQ(applier->wedgeColorType, Note::ColorIndexToNoteColorType(int(i % 2))) << i;
        EXPECT_EQ(wedges[i].renderers.size(), 3u) << i;
    }
    // Every part of the visuals and wedges has a mesh to draw.
    for (engine::Renderer* renderer : object->GetComponentsInChildren<engine::Renderer>(true))
        EXPECT_NE(renderer->GetMesh(), nullptr) << renderer->gameObject()->name();
}


} // namespace
} // namespace vurn
