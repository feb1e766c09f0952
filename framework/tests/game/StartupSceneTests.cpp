// Tests of the start-up scene: its sequence to the world menu, the logo hold and the time-out.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Time.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/SceneTest.h"
#include "framework/tests/bundles/RecordingAnalyticsFront.h"
#include "framework/game/EarliestExecutionOrder.h"
#include "framework/game/BuildSettingsSystem.h"
#include "framework/game/Game.h"
#include "framework/game/StartupScene.h"
#include "framework/game/StartupServices.h"
#include "framework/tests/game/StartupTestSupport.h"
#include "framework/states/GameStateManager.h"
#include "framework/states/GameStates.h"
#include "framework/states/MenuFrameworkServices.h"
#include "framework/tests/states/StateTestSupport.h"
#include "playerdata/PlayerServiceManager.h"

namespace vurn {
namespace {

using State = StartupScene::StartupState;

// Boots the start-up on the built-in bundles, with the state tree the tuning
// values would name and an analytics front that records what is reported.
class StartupSceneTest : public engine::testing::SceneTest {
protected:
    std::shared_ptr<testing::RecordingAnalyticsFront> analytics = std::make_shared<testing::RecordingAnalyticsFront>();
    SceneObjectAssetReference hierarchy{"tour/settings_b", "Game State Heirarchy"};
    testing::FixedGameplayVariables variables{&hierarchy};
    // Installed by the time-out test alone. The other tests leave the slot empty, and the start-up
    // then gets past its track-list wait without it.
    struct TrackLists : IStartupTrackLists {
        bool exists = true;
        bool PrimaryTrackListExists() const override { return exists; }
        bool PrimaryTrackListHandlesLoaded() const override { return true; }
    } trackLists;
    engine::TemplateTree logo;

    void SetUp() override {
        SceneTest::SetUp();
        // The frame-start hooks the game's boot makes: each frame opens its load budget.
        EarliestExecutionOrder::InitializeBeforeSceneLoad();
        AssetReference<>::InitializeBeforeSceneLoad();
        testing::RecordingAnalyticsFront::SetInstance(analytics);
        // The slot is given the address of a fixture member, so TearDown has to remove it before
        // the fixture is destroyed.
        engine::ProcessInstance<IStartupGameplayVariables>::InstallSelf(&variables);
    }
    void TearDown() override {
        SceneTest::TearDown();
        engine::ProcessInstance<IStartupGameplayVariables>::Remove(&variables);
        engine::ProcessInstance<IStartupTrackLists>::Remove(&trackLists);
        testing::RecordingAnalyticsFront::SetInstance(nullptr);
    }

    // A logo template whose animation plays for `seconds`; none for a negative value.
    const engine::GameObject* MakeLogo(float seconds) {
        engine::GameObject* root = engine::GameObject::CreateDetached("Logo");
        if (seconds >= 0.0f) root->AddComponent<engine::Animation>()->length = seconds;
        // The fixture's tree holds the detached root, so the returned pointer is good until the
        // next MakeLogo call or the end of the test.
        logo.Reset(root);
        return logo.Get();
    }
    StartupScene* MakeStartup(const engine::GameObject* logoTemplate) {
        auto* startup = Make("Startup Scene")->AddComponent<StartupScene>();
        startup->logoAnimationTemplate = const_cast<engine::GameObject*>(logoTemplate);
        return startup;
    }
    // Picks the stages of the startup_state events out of all that was recorded, in order, so a
    // test can compare the whole path of states.
    std::vector<std::string> Reported() const {
        std::vector<std::string> states;
        for (const auto& event : analytics->recordedEvents)
            if (event.eventName == "startup_state") states.push_back(event.stage);
        return states;
    }
    // The start-up removes itself when it is done, so the handle is tested before each read. The
    // limit of 900 frames makes a stuck state end in a failed check and not in a hang.
    static void StepUntilState(const engine::Handle<StartupScene>& startup, State state) {
        for (int frame = 0; frame < 900 && startup && startup->startupState() != state; ++frame) Step();
    }
    // False both before the game is created and while its systems are still loading.
    static bool GameInitialised() {
        return Game::Instance() && Game::Instance()->State() == Game::GameState::Initialised;
    }
};

TEST_F(StartupSceneTest, RunsFromTheGameSystemsToTheWorldMenuWithTheLogoHeldAfterInitialisation) {
    engine::testing::LogCapture log;
    engine::Handle<StartupScene> startup = MakeStartup(MakeLogo(100.0f));
    // Adding the component is enough for these two: no frame has been stepped yet.
    EXPECT_NE(PlayerServiceManager::Instance(), nullptr);
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("localPlayerCustomID"));

    // A slow device: the logo plays, but its timer waits for the game systems.
    Step(240);
    ASSERT_NE(startup->animation(), nullptr);
    EXPECT_TRUE(startup->animation()->isPlaying());
    EXPECT_EQ(startup->animationTimer, 0.0f);
    EXPECT_EQ(startup->startupState(), State::WaitForGameSystems);

    ASSERT_NE(Game::Create(), nullptr);
    for (int frame = 0; frame < 600 && !GameInitialised(); ++frame) Step();
    ASSERT_TRUE(GameInitialised());
    ASSERT_NE(GameStateManager::Instance(), nullptr);

    // The logo holds for its 3 s, and the game scene template is not asked for meanwhile.
    int sceneLoadFrame = -1, fadeFrame = -1;
    // The logo's animation is 100 s long, far more than 600 frames can cover, so the loop reaches
    // the fade only if the hold is cut short of the animation's length.
    for (int frame = 0; frame < 600 && startup && startup->startupState() != State::FadeToSolidColor; ++frame) {
        // Read before the step, so the timer and the state compared below both come from the end
        // of the same frame.
        const bool holding = startup->animationTimer <= startup->animationLength;
        if (holding) {
            EXPECT_NE(startup->startupState(), State::WaitForSceneLoad);
            EXPECT_EQ(StartupScene::s_gameSceneTemplate()->assetLoadState(), AssetReference<>::AssetLoadState::None);
        }
        Step();
        // Notes only the first frame seen in this state; the -1 marks that none has been seen yet.
        if (startup->startupState() == State::WaitForSceneLoad && sceneLoadFrame < 0)
            sceneLoadFrame = engine::Time::frameCount();
    }
    ASSERT_TRUE(startup);
    fadeFrame = engine::Time::frameCount();
    // The wait for the scene takes exactly one frame: it is entered on one frame and left for the
    // fade on the next.
    EXPECT_EQ(fadeFrame - sceneLoadFrame, 1);
    EXPECT_GT(startup->animationTimer, 3.0f);
    ASSERT_NE(startup->gameSceneInstance.Get(), nullptr);
    // The instance is made inactive during the load and switched on one step later, together with
    // the move to ChangeScene.
    EXPECT_FALSE(startup->gameSceneInstance->activeSelf());

    Step();
    EXPECT_EQ(startup->startupState(), State::ChangeScene);
    EXPECT_TRUE(startup->gameSceneInstance->activeSelf());
    const int scenesLoaded = GameStateManager::ScenesLoadedOnFrame();
    EXPECT_EQ(scenesLoaded, engine::Time::frameCount());
    // Ends on the first frame more than 5 frames after the game scenes were marked loaded.
    while (startup && engine::Time::frameCount() < scenesLoaded + 10) Step();
    // The start-up destroys itself at the end of its sequence, which turns the handle false.
    EXPECT_FALSE(startup);
    EXPECT_EQ(engine::Time::frameCount(), scenesLoaded + 6);
    ASSERT_NE(GameStates::WorldMenu.Get(), nullptr);
    EXPECT_TRUE(GameStates::IsActive(GameStates::WorldMenu.Get()));
    EXPECT_GT(GameStates::WorldMenu->activationCount(), 0);
    // Each state is reported once, in the order entered, including those that are passed quickly.
    EXPECT_EQ(Reported(), (std::vector<std::string>{"WaitForGameSystems", "WaitForTrackList", "WaitForAnimation",
                                                     "WaitForSceneLoad", "FadeToSolidColor", "ChangeScene"}));
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Info, "Start-up: the world menu is active"), 1);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);
}

TEST_F(StartupSceneTest, ALogoWithoutAnimationHoldsNothing) {
    engine::Handle<StartupScene> startup = MakeStartup(MakeLogo(-1.0f));
    ASSERT_NE(Game::Create(), nullptr);
    // The comparison relies on the order of the enum: the loop stops at the first state that is
    // not before WaitForSceneLoad.
    for (int frame = 0; frame < 600 && startup && startup->startupState() < State::WaitForSceneLoad; ++frame) Step();
    ASSERT_TRUE(startup);
    EXPECT_EQ(startup->startupState(), State::WaitForSceneLoad);
    // A hold would have brought the timer past 3 s, as in the test above. Staying below 1 s shows
    // that a logo without an Animation skips it.
    EXPECT_LT(startup->animationTimer, 1.0f);
}

TEST_F(StartupSceneTest, TheGameSceneBecomesActiveOnlyOnceTheCoverHasBeenHeld) {
    engine::GameObject* cover = engine::GameObject::CreateDetached("Letterbox And Transitioner");
    cover->AddComponent<testing::FakeTransitioner>();
    engine::TemplateTree coverTemplate;
    coverTemplate.Reset(cover);
    // Shared, so the slot empties with the test however it ends.
    auto menus = std::make_shared<testing::FakeMenuFramework>();
    // The transitioner is created from this template, so the services must be installed before the
    // start-up and the game run.
    menus->transitionerTemplate = coverTemplate.Get();
    engine::ProcessInstance<IMenuFrameworkServices>::Install(menus);
    engine::Handle<StartupScene> startup = MakeStartup(nullptr);
    ASSERT_NE(Game::Create(), nullptr);
    StepUntilState(startup, State::FadeToSolidColor);
    ASSERT_TRUE(startup);
    // The manager's transitioner is a copy made from the template, so it has to be fetched here;
    // the component on the cover object itself would record nothing.
    auto* transitioner = dynamic_cast<testing::FakeTransitioner*>(GameStateManager::Instance()->screenTransitioner());
    ASSERT_NE(transitioner, nullptr);
    EXPECT_EQ(transitioner->starts, std::vector<ScreenInType>{ScreenInType::FadeIn});
    EXPECT_EQ(transitioner->colour, BuildSettingsAsset::Instance()->startScreenFadeTransitionColor);
    // Screen-out is refused as long as the game scene is inactive, so the cover can't lift on a
    // half-built scene. It is allowed once ChangeScene is reached.
    EXPECT_FALSE(transitioner->AllowScreenOut());
    // The fake's cover is in (and held) at the end of the next frame: the scene waits until then.
    EXPECT_FALSE(transitioner->ScreenHoldDone());
    Step();
    // Two steps are needed: the first brings the cover in, and the second sees it held and
    // switches the scene on.
    EXPECT_EQ(startup->startupState(), State::FadeToSolidColor);
    EXPECT_FALSE(startup->gameSceneInstance->activeSelf());
    Step();
    EXPECT_EQ(startup->startupState(), State::ChangeScene);
    EXPECT_TRUE(startup->gameSceneInstance->activeSelf());
    EXPECT_TRUE(transitioner->AllowScreenOut());
    engine::ProcessInstance<IMenuFrameworkServices>::Remove(menus.get());
}

// A wait that never ends gives up after the time-out with the state Error, reported like the others.
struct TimeoutCase {
    // Becomes the suffix of the test's name, so it may hold only characters that are valid there.
    const char* name;
    bool createGame;
    bool trackListExists;
    // Part of the error text expected in the log; it names the wait that gave up.
    const char* cause;
};

class StartupTimeoutTest : public StartupSceneTest, public ::testing::WithParamInterface<TimeoutCase> {};

TEST_P(StartupTimeoutTest, GivesUpWithTheCauseLogged) {
    const TimeoutCase& c = GetParam();
    engine::testing::LogCapture log;
    trackLists.exists = c.trackListExists;
    engine::ProcessInstance<IStartupTrackLists>::InstallSelf(&trackLists);
    // No logo is given, so no animation hold can add to the wait under test.
    StartupScene* startup = MakeStartup(nullptr);
    startup->loadingTimeout = 2.0f;
    if (c.createGame) {
        ASSERT_NE(Game::Create(), nullptr);
        // The track-list case needs the game ready first, or it would stall in the earlier wait
        // and log the other cause.
        for (int frame = 0; frame < 600 && !GameInitialised(); ++frame) Step();
        ASSERT_TRUE(GameInitialised());
    }
    // The 2 s time-out has to fall between 110 and 130 frames. At about 60 frames a second that is
    // 1.83 s, still waiting, and 2.17 s, given up.
    Step(110);
    EXPECT_NE(startup->startupState(), State::Error);
    Step(20);
    EXPECT_EQ(startup->startupState(), State::Error);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, c.cause), 1);
    EXPECT_EQ(Reported().back(), "Error");
    // Error is final: another 60 frames bring no later state.
    Step(60);
    EXPECT_EQ(Reported().back(), "Error");
}

// One case for each wait that can stall: without a game the start-up stays at the game systems,
// and with a game but no list it gets one state further.
INSTANTIATE_TEST_SUITE_P(Waits, StartupTimeoutTest,
                         ::testing::Values(TimeoutCase{"GameSystems", false, true, "the game systems to initialise"},
                                           TimeoutCase{"TrackList", true, false, "the primary track list"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartupSceneTest, AStagingCameraInTheOnlySceneChangesNothingButRemovesItself) {
    engine::GameObject* camera = Make("Staging Camera");
    camera->AddComponent<StagingCamera>();
    Step();
    ASSERT_NE(engine::GameObject::Find("Staging Camera"), nullptr);
    EXPECT_TRUE(camera->activeSelf());
    // Only the component goes. The camera object stays in the scene and active, since no other
    // scene is there to supply a camera.
    EXPECT_EQ(camera->GetComponent<StagingCamera>(), nullptr);
}

} // namespace
} // namespace vurn
