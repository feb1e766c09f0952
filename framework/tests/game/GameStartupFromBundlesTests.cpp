// Tests of the game's start-up from the built-in bundles and settings.
#include <gtest/gtest.h>

#include "core/time/Time.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/SceneTest.h"
#include "framework/assets/AssetLoadingSystem.h"
#include "framework/assets/AssetLoadingSystemSettings.h"
#include "framework/bundles/AssetBundleManager.h"
#include "framework/bundles/AssetBundleSystem.h"
#include "framework/game/AudioSystem.h"
#include "framework/game/BuildSettingsSystem.h"
#include "framework/game/EarliestExecutionOrder.h"
#include "framework/game/Game.h"
#include "framework/game/GlobalReferences.h"
#include "framework/game/References.h"
#include "framework/game/SoundEffectAssets.h"

namespace vurn {
namespace {

using engine::LogLevel;

// The built-in settings bundles the build packs into StreamingAssets.
class GameStartupFromBundlesTest : public engine::testing::SceneTest {};

TEST_F(GameStartupFromBundlesTest, EverySystemInitialisesFromTheBuiltInSettings) {
    engine::testing::LogCapture log;
    Game* game = Game::Create();
    ASSERT_NE(game, nullptr);
    for (int frame = 0; frame < 600 && game->State() == Game::GameState::Initialising; ++frame) Step();
    ASSERT_EQ(game->State(), Game::GameState::Initialised);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 0);

    int systemCount = 0;
    for (auto systems = game->Systems(); systems.MoveNext();) {
        const auto& record = systems.Current();
        ++systemCount;
        ASSERT_NE(record->gameSystem, nullptr);
        EXPECT_TRUE(record->gameSystem->HasAppliedSettings()) << record->gameSystem->SystemName();
        IGameSettingsAssetReference* settingsRef = record->requiredSettingsRef();
        ASSERT_NE(settingsRef, nullptr);
        EXPECT_NE(settingsRef->GetGameSettings(), nullptr) << record->gameSystem->SystemName();
    }
    // The translation and render-to-texture systems come with the text layer, which these tests do not link.
    EXPECT_EQ(systemCount, 14);

    AssetLoadingSystem* loading = AssetLoadingSystem::Instance();
    ASSERT_NE(loading, nullptr);
    ASSERT_NE(loading->settings.Get(), nullptr);
    EXPECT_EQ(loading->settings->GetName(), "Asset Loading System Settings");
    EXPECT_NE(GlobalReferences::Instance(), nullptr);
    EXPECT_NE(BuildSettingsAsset::Instance(), nullptr);
    EXPECT_NE(SoundEffectAssets::Instance(), nullptr);
    EXPECT_NE(References::Instance(), nullptr);
    EXPECT_EQ(game->GetSystem<AudioSystem>()->SystemName(), "AudioSystem");
    EXPECT_EQ(game->GetSystem<SoundEffectAssets::LoadSystem>()->SystemName(), "SoundEffectAssets::LoadSystem");

    // Every authored effect has a clip that decodes, and the arrays have theirs.
    SoundEffectAssets* effects = SoundEffectAssets::Instance();
#define VURN_CHECK_EFFECT(name) EXPECT_EQ(effects->GetSoundEffect(#name).LoadedClips().size(), 1u) << #name;
    VURN_SOUND_EFFECT_NAMES(VURN_CHECK_EFFECT)
#undef VURN_CHECK_EFFECT
    EXPECT_FALSE(effects->multiplierIncreaseSounds.empty());
    EXPECT_FALSE(effects->medalAwardedSounds.empty());
    ASSERT_FALSE(effects->levelCompleteRankSounds.empty());
    EXPECT_EQ(effects->levelCompleteRankSounds[0].sound.LoadedClips().size(), 1u);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
    EXPECT_EQ(game->GetSystem<AudioSystem>()->_audioSystemSettings->framesBetweenAudioResets, 300);
    EXPECT_TRUE(game->GetSystem<BuildSettingsSystem>()->LoadStatus());
    EXPECT_NE(BuildSettingsTour::Instance(), nullptr);
    EXPECT_NE(BuildSettingsQZ::Instance(), nullptr);
}

TEST_F(GameStartupFromBundlesTest, ASecondGameInTheSameProcessStartsEverySystemFromItsSettings) {
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        engine::testing::LogCapture log;
        Game* game = Game::Create();
        ASSERT_NE(game, nullptr);
        for (int frame = 0; frame < 600 && game->State() == Game::GameState::Initialising; ++frame) Step();
        ASSERT_EQ(game->State(), Game::GameState::Initialised);
        // Leftovers of the first game must not release what the second one holds.
        for (int frame = 0; frame < 5; ++frame) Step();
        EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
        for (auto systems = game->Systems(); systems.MoveNext();) {
            const auto& record = systems.Current();
            EXPECT_NE(record->requiredSettingsRef()->GetGameSettings(), nullptr) << record->gameSystem->SystemName();
        }
        EXPECT_GT(AssetBundleManager::ReferenceCount("tour/settings_b"), 0);
        engine::DestroyImmediate(game->gameObject());
        ASSERT_EQ(Game::Instance(), nullptr);
    }
}

class GameCreatedByTheLoadHookTest : public engine::testing::SceneTest {
protected:
    engine::EngineConfig Config() const override {
        engine::EngineConfig config = SceneTest::Config();
        config.runLoadHooks = true;
        return config;
    }
};

TEST_F(GameCreatedByTheLoadHookTest, BootCreatesTheGameBeforeAnyScene) {
    Game* game = Game::Instance();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(engine::GameObject::Find(Game::GAME_OBJECT_NAME), game->gameObject());
    EXPECT_NE(game->State(), Game::GameState::None);
}

// Records, in its own update, what the earliest hook already did this frame.
class LateObserver : public engine::MonoBehaviour {
public:
    int updates = 0;
    int budgetLoadsSeen = -1;
    float budgetStartSeen = -1.0f;
    float frameStart = -2.0f;

protected:
    void Update() override {
        ++updates;
        budgetLoadsSeen = AssetReference<>::LoadsSinceFrameStart;
        budgetStartSeen = AssetReference<>::LastFrameStartTime;
        frameStart = Time::realtimeSinceStartup();
    }
};

TEST_F(GameCreatedByTheLoadHookTest, TheEarliestHookSurvivesSceneLoadsAndOpensEachFramesLoadBudget) {
    engine::GameObject* earliest = engine::GameObject::Find("EarliestExecutionOrder");
    ASSERT_NE(earliest, nullptr);
    EXPECT_NE(earliest->GetComponent<EarliestExecutionOrder>(), nullptr);
    EXPECT_EQ(earliest->hideFlags(), engine::HideFlags::DontSave);
    EXPECT_EQ(earliest->scene().name(), engine::SceneManager::kDontDestroyOnLoadName);

    // Created first, updated last among the others: the hook still runs before it.
    auto* observer = Make("Observer")->AddComponent<LateObserver>();
    int raised = 0;
    auto token = EarliestExecutionOrder::AddOnUpdate([&] {
        ++raised;
        EXPECT_EQ(observer->updates, raised - 1);
    });
    for (int frame = 0; frame < 3; ++frame) {
        AssetReference<>::LoadsSinceFrameStart = 7;  // spent by the previous frame
        Step();
        // Only this frame's completions (the game's own loads) count against it.
        EXPECT_LT(observer->budgetLoadsSeen, 7) << frame;
        EXPECT_EQ(observer->budgetStartSeen, observer->frameStart) << frame;
    }
    EXPECT_EQ(raised, 3);
    EarliestExecutionOrder::RemoveOnUpdate(token);
    Step();
    EXPECT_EQ(raised, 3);
}

} // namespace
} // namespace vurn
