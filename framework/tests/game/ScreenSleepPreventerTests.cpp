// Tests of the screen sleep preventer's shared lock.
#include <gtest/gtest.h>

#include "engine/application/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/SceneTest.h"
#include "framework/assets/AssetReference.h"
#include "framework/game/Game.h"
#include "framework/game/ScreenSleepPreventer.h"
#include "framework/game/ScreenSystem.h"

namespace vurn {
namespace {

// Enabled preventers share one count of awake locks: the screen time-out reads NeverSleep while at
// least one of them is enabled and returns to SystemSetting when the last is disabled. The
// fixture's installer adds ScreenSystem alone, so a test that calls Game::Create gets the lock
// counter, and a test that doesn't runs with no system to talk to. The time-out is process-wide
// state, so it is put back both before and after each test.
class ScreenSleepPreventerTest : public engine::testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        AssetReference<>::Initialise();
        Game::SetSystemsInstallerForTests([](Game& game) { game.AddGameSystem<ScreenSystem>(); });
        engine::Screen::SetSleepTimeout(engine::SleepTimeout::SystemSetting);
    }
    void TearDown() override {
        SceneTest::TearDown();
        Game::SetSystemsInstallerForTests({});
        engine::Screen::SetSleepTimeout(engine::SleepTimeout::SystemSetting);
    }
};

TEST_F(ScreenSleepPreventerTest, TheScreenSleepsAgainOnlyOnceEveryPreventerIsDisabled) {
    ASSERT_NE(Game::Create(), nullptr);
    auto* first = Make("First")->AddComponent<ScreenSleepPreventer>();
    auto* second = Make("Second")->AddComponent<ScreenSleepPreventer>();
    EXPECT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::NeverSleep);
    first->SetEnabled(false);
    EXPECT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::NeverSleep);
    second->SetEnabled(false);
    EXPECT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::SystemSetting);
    // Both locks are already given back here, so disabling the second preventer again must not
    // release another one.
    second->SetEnabled(false);
    EXPECT_EQ(Game::Instance()->GetSystem<ScreenSystem>()->ScreenAwakeLockCount(), 0);
}

TEST_F(ScreenSleepPreventerTest, WithoutTheScreenSystemNothingHappens) {
    // Game::Create is not called in this test, so enabling the component finds no ScreenSystem and
    // the time-out stays as SetUp left it.
    auto* preventer = Make("Alone")->AddComponent<ScreenSleepPreventer>();
    EXPECT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::SystemSetting);
    preventer->SetEnabled(false);
    EXPECT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::SystemSetting);
}

} // namespace
} // namespace vurn
