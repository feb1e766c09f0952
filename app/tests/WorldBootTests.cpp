// Tests of the world a play boots with: its own services, the background the chart shows and its lit sky.
#include <gtest/gtest.h>

#include "app/PlaySession.h"
#include "chart/WorldReferences.h"
#include "engine/ProcessInstance.h"
#include "engine/render/Material.h"
#include "engine/render/ShaderProperties.h"
#include "engine/testing/LogCapture.h"
#include "world/WorldServices.h"
#include "world/background/BackgroundActiveLayer.h"
#include "world/background/BackgroundManager.h"

namespace vurn {
namespace {

// Starts a whole play session inside the test and checks it in two stages. Right after Start the
// service seams must be filled; after two seconds of frames the main layer must show its
// background. Those later checks walk from the manager to the layer, its background and its sky
// material, with an ASSERT guarding each pointer before the next step follows it.
TEST(WorldBootTest, APlayBootsTheWorldsServicesAndShowsTheChartsBackgroundUnderALitSky) {
    // Declared before the session, so it already listens while Start fills the seams.
    engine::testing::LogCapture logs;
    PlaySession::Options options;
    options.computerPlayer = true;
    // The sky's material is the picture's: a play that draws nothing leaves it unlit.
    options.drawn = true;
    PlaySession session(options);
    ASSERT_TRUE(session.Start()) << "the play did not start";
    // A dynamic_cast of a null pointer gives null, so this one check fails both for an empty seam
    // and for a seam that holds another implementation.
    EXPECT_NE(dynamic_cast<WorldServices*>(engine::ProcessInstance<IWorldServices>::Get()), nullptr);
    EXPECT_NE(dynamic_cast<WorldServices*>(engine::ProcessInstance<IHeightmapGround>::Get()), nullptr);
    EXPECT_EQ(logs.CountContaining(engine::LogLevel::Info, "seam IWorldServices is empty"), 0);
    EXPECT_EQ(logs.CountContaining(engine::LogLevel::Info, "seam IHeightmapGround is empty"), 0);

    for (int frame = 0; frame < 2 * PlaySession::FramesPerSecond; ++frame) ASSERT_TRUE(session.StepFrame());
    BackgroundManager* manager = BackgroundManager::Instance();
    ASSERT_NE(manager, nullptr);
    BackgroundActiveLayer* main = manager->MainActiveLayer();
    ASSERT_NE(main, nullptr);
    Background* shown = main->background();
    ASSERT_NE(shown, nullptr) << "the chart's (or the default) background is on the main layer";
    EXPECT_EQ(shown->GetName(), "Star Field");
    EXPECT_TRUE(shown->skyboxTexture) << "its sky cube was made from its image";
    engine::Material* sky = main->SkyboxMaterial();
    ASSERT_NE(sky, nullptr);
    EXPECT_EQ(sky->properties().GetTexture(engine::PropertyToID("_Cube")), shown->skyboxTexture.Get());
    const engine::Color tint = sky->properties().GetColor(engine::PropertyToID("_CubeColor"));
    // Alpha is left out of the sum. A grey of 0.1 per channel gives 0.3 and fails, while 0.2 per
    // channel gives 0.6 and passes.
    EXPECT_GT(tint.r + tint.g + tint.b, 0.5f) << "a ground look lights the sky: its backing colour is not black";
}

} // namespace
} // namespace vurn
