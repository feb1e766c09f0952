// Tests of the state-hierarchy template named by the tuning values.
#include <gtest/gtest.h>

#include "engine/content/ObjectTemplate.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/SceneTest.h"
#include "framework/game/Game.h"
#include "framework/states/GameStateManager.h"
#include "framework/states/GameStates.h"
#include "play/GameplayVariables.h"

namespace vurn {
namespace {

// The game booted as the program boots it, so the shipped tuning values load.
class StateHierarchyTest : public engine::testing::SceneTest {
protected:
    engine::EngineConfig Config() const override {
        engine::EngineConfig config = SceneTest::Config();
        config.runLoadHooks = true;
        return config;
    }
};

TEST_F(StateHierarchyTest, TheTuningValuesNameATemplateThatBindsEveryState) {
    // Capturing starts before the tuning values load, so the error count at the end covers loading
    // as well as binding.
    engine::testing::LogCapture log;
    bool created = false;
    // Creation fails until the values are ready, so it is retried once a frame. The limit of 1200
    // frames turns a load that never ends into a failed assertion.
    for (int frame = 0; frame < 1200 && !created; ++frame) {
        created = GameplayVariables::CreateInstance();
        if (!created) Step();
    }
    ASSERT_TRUE(created);
    SceneObjectAssetReference hierarchy = GameplayVariables::Instance()->gameStateHeirarchy;
    engine::ObjectTemplate* loaded = nullptr;
    for (int frame = 0; frame < 600 && !loaded; ++frame) {
        // The asset stays null while it loads, and asking again after each step picks it up.
        loaded = hierarchy.asset();
        if (!loaded) Step();
    }
    ASSERT_NE(loaded, nullptr);

    // The manager has to be created from the template's root first, because the state fields
    // checked next are bound by it.
    ASSERT_NE(GameStateManager::CreateInstance(loaded->Root()), nullptr);
    for (const GameStates::NamedField& field : GameStates::Fields()) EXPECT_NE(field.get(), nullptr) << field.name;
    // Checks the concrete type too, which a non-null field alone does not prove.
    EXPECT_NE(dynamic_cast<WorldMenuGameState*>(GameStates::WorldMenu.Get()), nullptr);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);
}

} // namespace
} // namespace vurn
