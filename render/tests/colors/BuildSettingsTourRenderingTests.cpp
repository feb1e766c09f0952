// The tour build settings' gradient and menu colours read into rendering's types.
#include <gtest/gtest.h>

#include "engine/content/Json.h"
#include "engine/testing/LogCapture.h"
#include "framework/game/BuildSettingsSystem.h"
#include "render/colors/BuildSettingsTourRendering.h"

namespace vurn {
namespace {

using R = BuildSettingsTourRendering;

// The steps build on one tour object, so their order matters: the first reads fill the stored
// results that the later checks compare with or replace.
TEST(BuildSettingsTourRendering, GradientsAreReadFromTheirAuthoredValuesOnceAndABadOneIsLeftOut) {
    BuildSettingsTour tour;
    // Corners left out of the JSON, and the whole empty second group, are expected to come back
    // white.
    ASSERT_TRUE(engine::ObjectFromJsonOverwrite(tour, R"({
        "unlockTypeColors": [{"colorBottomLeft": {"r": 1, "g": 0, "b": 0, "a": 1}}, {}],
        "unlockLevelLockedGradientColor": {"colorTopRight": {"r": 0, "g": 0, "b": 1, "a": 1}},
        "unlockCoinLockedGradientColor": "grey"})").Ok());
    const auto& groups = R::Gradients(tour.unlockTypeColors);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].colorBottomLeft, engine::Color::red);
    EXPECT_TRUE(groups[1].IsAllWhite());
    // Equal addresses show that the second call returns the stored list instead of building a new
    // one.
    EXPECT_EQ(&R::Gradients(tour.unlockTypeColors), &groups);
    EXPECT_EQ(R::Gradient(tour.unlockLevelLockedGradientColor).colorTopRight, engine::Color::blue);
    EXPECT_EQ(R::Gradient(tour.unlockLevelLockedGradientColor).colorTopLeft, engine::Color::white);
    // Nothing authored: all white, or no groups.
    EXPECT_TRUE(R::Gradient(tour.unlockCoinUnlockedGradientColor).IsAllWhite());

    // Capture starts just before the unreadable value is first read. Two reads but a single error
    // show that the failed result is remembered too.
    engine::testing::LogCapture log;
    EXPECT_TRUE(R::Gradient(tour.unlockCoinLockedGradientColor).IsAllWhite());
    EXPECT_TRUE(R::Gradient(tour.unlockCoinLockedGradientColor).IsAllWhite());
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "gradient colours do not read"), 1);

    // Authored again: read again.
    R::SetGradients(tour.unlockTypeColors, {GradientEffectColors{engine::Color::green, engine::Color::green,
                                                                 engine::Color::green, engine::Color::green}});
    // The size drops from 2 to 1, so setting gradients replaces the earlier list and does not
    // append to it.
    ASSERT_EQ(R::Gradients(tour.unlockTypeColors).size(), 1u);
    EXPECT_EQ(R::Gradients(tour.unlockTypeColors)[0].colorTopLeft, engine::Color::green);
    // A tour without menu colours gives null, just as a null tour does.
    EXPECT_EQ(R::GetMenuColors(&tour), nullptr);
    EXPECT_EQ(R::GetMenuColors(nullptr), nullptr);
}

} // namespace
} // namespace vurn
