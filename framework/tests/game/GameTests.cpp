// Tests of the game: initialising systems in order, missing settings and the frame budget.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/bundles/AssetBundle.h"
#include "engine/bundles/BundleBuilder.h"
#include "engine/application/Application.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/SceneTest.h"
#include "engine/testing/TestFiles.h"
#include "framework/bundles/AssetBundleManager.h"
#include "framework/tests/game/GameTestSupport.h"
#include "engine/testing/Results.h"

namespace vurn {
namespace {

using engine::testing::Take;

using LoadState = AssetReference<>::AssetLoadState;
using engine::LogLevel;

class GameTest : public engine::testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        AssetReference<>::Initialise();
        FakeSystemCalls().clear();
        Game::SetSystemsInstallerForTests([this](Game& game) {
            systems = {game.AddGameSystem<FakeGameSystemOf<0>>(), game.AddGameSystem<FakeGameSystemOf<1>>(),
                       game.AddGameSystem<FakeGameSystemOf<2>>()};
            for (int i = 0; i < 3; ++i) {
                systems[i]->index = i;
                systems[i]->scripted()->settings = &settings;
            }
            if (configure) configure();
        });
        // Every read moves the fake clock on, so a frame that never finishes initialising still ends.
        Game::SetBudgetClockForTests([this] { return clockMilliseconds += millisecondsPerClockRead; });
    }
    void TearDown() override {
        SceneTest::TearDown();
        Game::SetSystemsInstallerForTests({});
        Game::SetBudgetClockForTests({});
    }

    // Makes a system's settings stay loading until the test lets them arrive.
    void KeepLoading(int index) { systems[index]->scripted()->checkResult = LoadState::Loading; }

    GameTestSettings settings;
    std::vector<FakeGameSystem*> systems;
    std::function<void()> configure;
    std::int64_t clockMilliseconds = 0;
    std::int64_t millisecondsPerClockRead = 5;
};

TEST_F(GameTest, CreateWithAllSettingsLoadedInitialisesAndRunsTheFirstUpdate) {
    Game* game = Game::Create();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game, Game::Instance());
    EXPECT_EQ(game->gameObject()->name(), "Game");
    EXPECT_EQ(game->State(), Game::GameState::Initialised);
    EXPECT_TRUE(AssetReference<>::GameIsInitialised);
    for (FakeGameSystem* system : systems) {
        EXPECT_EQ(system->initCalls, 1);
        EXPECT_EQ(system->initSettings, &settings);
        EXPECT_EQ(system->updateInitialisedCalls, 1);
    }
    EXPECT_EQ(FakeSystemCalls(), (std::vector<std::string>{"UpdateInitialised 0", "UpdateInitialised 1",
                                                            "UpdateInitialised 2"}));
    EXPECT_EQ(Game::Create(), game);
    EXPECT_EQ(game->GetSystem<FakeGameSystemOf<1>>(), systems[1]);
    EXPECT_EQ(systems[1]->SystemName(), "FakeGameSystemOf<1>");
}

TEST_F(GameTest, BlockingSystemsHoldBackEveryLaterSystemUntilInitialised) {
    configure = [this] {
        systems[0]->blocks = true;
        systems[1]->blocks = true;
        KeepLoading(0);
        KeepLoading(1);
    };
    Game* game = Game::Create();
    EXPECT_EQ(game->State(), Game::GameState::Initialising);
    EXPECT_TRUE(systems[0]->requiredRefAsked);
    EXPECT_GT(systems[0]->updateInitialisingCalls, 0);
    EXPECT_FALSE(systems[1]->requiredRefAsked);
    EXPECT_EQ(systems[1]->updateInitialisingCalls, 0);
    EXPECT_FALSE(systems[2]->requiredRefAsked);

    systems[0]->scripted()->checkResult = LoadState::Loaded;
    Step();
    EXPECT_TRUE(systems[1]->requiredRefAsked);
    EXPECT_FALSE(systems[2]->requiredRefAsked);
    EXPECT_EQ(systems[2]->updateInitialisingCalls, 0);

    systems[1]->scripted()->checkResult = LoadState::Loaded;
    Step();
    EXPECT_TRUE(systems[2]->requiredRefAsked);
    EXPECT_EQ(game->State(), Game::GameState::Initialised);
}

TEST_F(GameTest, SettingsThatCannotLoadInitialiseWithNullAndLogOnce) {
    struct Case {
        LoadState start;
        LoadState check;
        const char* stateName;
    };
    for (Case c : {Case{LoadState::Loading, LoadState::FailedAssetNotFound, "FailedAssetNotFound"},
                   Case{LoadState::NothingToLoad, LoadState::Loaded, "NothingToLoad"}}) {
        SCOPED_TRACE(c.stateName);
        configure = [&] {
            systems[1]->scripted()->startResult = c.start;
            systems[1]->scripted()->checkResult = c.check;
        };
        AssetReference<>::Initialise();
        engine::testing::LogCapture log;
        Game* game = Game::Create();
        EXPECT_EQ(game->State(), Game::GameState::Initialised);
        EXPECT_EQ(systems[1]->initCalls, 1);
        EXPECT_EQ(systems[1]->initSettings, nullptr);
        EXPECT_EQ(log.Count(LogLevel::Error, std::string("Failed to load settings ref for test/scripted_b/Scripted "
                                                         "Settings. Type is: ScriptedSettingsReference. State is ") +
                                                 c.stateName),
                  1);
        EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
        engine::DestroyImmediate(game->gameObject());
    }
}

TEST_F(GameTest, InitialisationPassesStopOnceTheFrameBudgetIsSpent) {
    struct Case {
        std::int64_t millisecondsPerPass;
        int passesPerFrame;
    };
    for (Case c : {Case{7, 3}, Case{10, 3}, Case{21, 1}, Case{50, 1}}) {
        SCOPED_TRACE(c.millisecondsPerPass);
        millisecondsPerClockRead = 0;
        configure = [&] {
            KeepLoading(2);
            // Every pass starts bundle work, so every pass made progress.
            systems[2]->onUpdateInitialising = [&] {
                clockMilliseconds += c.millisecondsPerPass;
                engine::AssetBundle::LoadFromFileAsync("missing.bundle");
            };
        };
        Game* game = Game::Create();
        int afterCreate = systems[2]->updateInitialisingCalls;
        EXPECT_EQ(afterCreate, 1);
        Step();
        EXPECT_EQ(systems[2]->updateInitialisingCalls - afterCreate, c.passesPerFrame);
        Step();
        EXPECT_EQ(systems[2]->updateInitialisingCalls - afterCreate, 2 * c.passesPerFrame);
        engine::DestroyImmediate(game->gameObject());
    }
}

TEST_F(GameTest, APassThatChangesNothingEndsTheFramesInitialisation) {
    millisecondsPerClockRead = 0;
    configure = [this] {
        systems[0]->blocks = true;
        KeepLoading(0);
        KeepLoading(1);
    };
    Game* game = Game::Create();
    EXPECT_EQ(systems[0]->updateInitialisingCalls, 1);
    // The budget is far from spent, but a second pass would only repeat the first.
    Step();
    EXPECT_EQ(systems[0]->updateInitialisingCalls, 2);
    EXPECT_EQ(systems[1]->updateInitialisingCalls, 0);

    // A pass that initialises the blocking system and starts the loads behind
    // it made progress: one more pass follows, which changes nothing.
    systems[0]->scripted()->checkResult = LoadState::Loaded;
    Step();
    EXPECT_EQ(systems[0]->updateInitialisingCalls, 4);
    EXPECT_EQ(systems[1]->updateInitialisingCalls, 2);
    EXPECT_EQ(game->State(), Game::GameState::Initialising);
    systems[1]->scripted()->checkResult = LoadState::Loaded;
    Step();
    EXPECT_EQ(game->State(), Game::GameState::Initialised);
    engine::DestroyImmediate(game->gameObject());
}

TEST_F(GameTest, QuitShutsDownEverySystemInOrderAndDestroysTheGameObject) {
    Game* game = Game::Create();
    engine::Handle<engine::GameObject> object = game->gameObject();
    FakeSystemCalls().clear();
    engine::testing::LogCapture log;

    engine::Engine::Quit();
    EXPECT_EQ(FakeSystemCalls(), (std::vector<std::string>{"Shutdown 0", "Shutdown 1", "Shutdown 2"}));
    EXPECT_EQ(game->State(), Game::GameState::ShutDown);
    EXPECT_EQ(game->Systems().GetEnumerator().MoveNext(), false);
    EXPECT_EQ(game->GetSystem<FakeGameSystemOf<0>>(), nullptr);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);

    Step();
    EXPECT_TRUE(object.IsMissing());
    EXPECT_EQ(Game::Instance(), nullptr);
}

TEST_F(GameTest, LookupsOfMissingSystemsAndUnknownStatesAreLogged) {
    engine::testing::LogCapture log;
    FakeGameSystemOf<7>* found = nullptr;
    EXPECT_FALSE(Game::TryGetSystem(found));
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);

    Game* game = Game::Create();
    EXPECT_EQ(game->GetSystem<FakeGameSystemOf<7>>(), nullptr);
    EXPECT_FALSE(Game::TryGetSystem(found));
    EXPECT_EQ(log.Count(LogLevel::Error, "No game systems of type FakeGameSystemOf<7>"), 2);

    game->SetState(static_cast<Game::GameState>(9));
    EXPECT_EQ(log.Count(LogLevel::Error, "Unhandled State 9"), 2);
    engine::DestroyImmediate(game->gameObject());
}

// Bundle errors go through the real bundle manager: the settings bundle is
// missing from a private streaming-assets folder until the test packs it.
class GameBundleErrorTest : public GameTest {
protected:
    void SetUp() override {
        scratch.emplace("vurn_game_bundles");
        folder = scratch->path;
        // Open bundles outlive an engine boot, so each test names its own.
        bundleName = std::string("test/") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_b";
        for (char& c : bundleName) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        streamingAssets.emplace("VURN_STREAMING_ASSETS", folder.string());
        // The manifest lists the bundle; its file is what is missing.
        std::string error;
        ASSERT_TRUE(Take(engine::WriteManifestBundle({engine::PackedBundle{bundleName, {}, {}}}, folder.string(), engine::Application::platformName()), error))
            << error;
        GameTest::SetUp();
        manager = std::make_unique<AssetBundleManager>();
        ASSERT_TRUE(AssetBundleManager::HasManifest());
        configure = [this] {
            systems[0]->blocks = true;
            systems[0]->onUpdateInitialising = [] { AssetBundleManager::Update(); };
            systems[1]->settingsRef = std::make_shared<FixedSettingsReference>(bundleName, "Late Settings");
        };
    }
    void TearDown() override {
        GameTest::TearDown();
        streamingAssets.reset();
        scratch.reset();
    }

    void PackLateBundle() {
        auto source = folder / "source";
        std::filesystem::create_directories(source);
        std::ofstream(source / "Late Settings.json")
            << R"({"type":"vurn::GameTestSettings","name":"Late Settings","data":{}})";
        engine::Hash128 hash;
        std::string error;
        std::filesystem::create_directories(folder / "test");
        ASSERT_TRUE(Take(engine::PackBundle(source.string(), bundleName, (folder / bundleName).string()), hash, error))
            << error;
    }

    // Frames until the error has been seen and cleared `clears` times.
    void StepUntilCleared(int clears) {
        for (int frame = 0; frame < 200 && Record(1).bundleErrorRetries < clears; ++frame) Step();
        ASSERT_EQ(Record(1).bundleErrorRetries, clears);
    }
    Game::LoadedGameSystem& Record(int index) {
        auto systemsOfGame = Game::Instance()->Systems();
        for (int i = 0; i <= index; ++i) systemsOfGame.MoveNext();
        return *systemsOfGame.Current();
    }

    std::optional<engine::testing::ScratchFolder> scratch;
    std::optional<engine::testing::ScopedEnv> streamingAssets;
    std::filesystem::path folder;
    std::string bundleName;
    std::unique_ptr<AssetBundleManager> manager;
};

TEST_F(GameBundleErrorTest, ABundleErrorIsClearedAndTheLoadRetried) {
    engine::testing::LogCapture log;
    Game* game = Game::Create();
    StepUntilCleared(1);
    EXPECT_FALSE(AssetBundleManager::HasError(bundleName));
    EXPECT_EQ(systems[1]->initCalls, 0);

    PackLateBundle();
    for (int frame = 0; frame < 200 && game->State() != Game::GameState::Initialised; ++frame) Step();
    EXPECT_EQ(game->State(), Game::GameState::Initialised);
    EXPECT_EQ(systems[1]->initCalls, 1);
    ASSERT_NE(systems[1]->initSettings, nullptr);
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "Failed to load settings ref"), 0);
}

TEST_F(GameBundleErrorTest, AnEndedGameLeavesNoSystemsLoadsOrInitialisedFlagToTheNext) {
    PackLateBundle();
    for (const char* ending : {"destroyed", "quit"}) {
        SCOPED_TRACE(ending);
        Game* game = Game::Create();
        for (int frame = 0; frame < 200 && game->State() != Game::GameState::Initialised; ++frame) Step();
        ASSERT_EQ(game->State(), Game::GameState::Initialised);
        ASSERT_NE(systems[1]->initSettings, nullptr);
        EXPECT_EQ(AssetReference<>::SharedLoadCount(), 1u);
        EXPECT_EQ(AssetBundleManager::ReferenceCount(bundleName), 1);

        if (std::string(ending) == "quit") {
            engine::Engine::Quit();
            Step();
        } else {
            engine::DestroyImmediate(game->gameObject());
        }
        EXPECT_EQ(Game::Instance(), nullptr);
        EXPECT_FALSE(AssetReference<>::GameIsInitialised);
        EXPECT_EQ(Game::TypedLoadedGameSystem<FakeGameSystemOf<1>>::slot, nullptr);
        EXPECT_EQ(AssetReference<>::SharedLoadCount(), 0u);
        EXPECT_EQ(AssetBundleManager::ReferenceCount(bundleName), 0);
    }
}

TEST_F(GameBundleErrorTest, ABundleErrorThatStaysIsGivenUpAfterThreeRetries) {
    engine::testing::LogCapture log;
    Game* game = Game::Create();
    StepUntilCleared(Game::MaxSettingsBundleRetries);
    EXPECT_EQ(systems[1]->initCalls, 0);
    for (int frame = 0; frame < 200 && game->State() != Game::GameState::Initialised; ++frame) Step();
    EXPECT_EQ(game->State(), Game::GameState::Initialised);
    EXPECT_EQ(systems[1]->initCalls, 1);
    EXPECT_EQ(systems[1]->initSettings, nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error,
                        "Failed to load settings ref for " + bundleName +
                            "/Late Settings. Type is: FixedSettingsReference. State is FailedBundle"),
              1);
}

} // namespace
} // namespace vurn
