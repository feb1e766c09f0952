// Tests of the render-to-texture system's place in the start-up: the seam is filled while the game's system lives.
#include <gtest/gtest.h>

#include "engine/ProcessInstance.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/SceneTest.h"
#include "framework/game/Game.h"
#include "framework/game/StandardGameSystems.h"
#include "text/icons/SceneObjectsToRenderTexture.h"

namespace vurn {
namespace {

using RenderToTextureStartupTest = engine::testing::SceneTest;

TEST_F(RenderToTextureStartupTest, EveryStandardGameMakesTheSystemAndTheSeamEmptiesWithIt) {
    SceneObjectsToRenderTexture::InstallServices();
    // Checked before the game exists, to show that installing the services does not itself make a
    // system. The instance found further down must then come from the standard game systems.
    EXPECT_EQ(engine::ProcessInstance<ISceneObjectsToRenderTexture>::Get(), nullptr);
    engine::GameObject* owner = engine::GameObject::Create("Game");
    Game* game = owner->AddComponent<Game>();
    AddStandardGameSystemsTo(*game);
    // The records hold systems by their base type, so the cast finds the one wanted, wherever it
    // stands in the list.
    const bool made = [&] {
        for (const auto& record : game->Systems())
            if (dynamic_cast<SceneObjectsToRenderTexture*>(record->gameSystem.get())) return true;
        return false;
    }();
    EXPECT_TRUE(made);
    EXPECT_NE(SceneObjectsToRenderTexture::Instance(), nullptr);

    engine::Destroy(owner);
    Step();
    EXPECT_EQ(engine::ProcessInstance<ISceneObjectsToRenderTexture>::Get(), nullptr);
    // The adder seam is separate from the one just checked. It is emptied by hand so that nothing
    // installed here carries over to later tests.
    engine::ProcessInstance<ISceneObjectsToRenderTextureAdder>::Clear();
}

} // namespace
} // namespace vurn
