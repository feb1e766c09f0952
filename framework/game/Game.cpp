// Game: creating the game, initialising its systems within a frame budget, updating and quitting.
#include "framework/game/Game.h"

#include <climits>
#include <string>

#include "core/threading/ProfilerBlock.h"
#include "core/time/Time.h"
#include "engine/ProcessInstance.h"
#include "engine/platform/Stopwatch.h"
#include "engine/bundles/BundleOperation.h"
#include "engine/input/MidiDriver.h"
#include "engine/platform/Thread.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "framework/assets/AssetLoadingSystem.h"
#include "framework/assets/AssetLoadingSystemSettings.h"
#include "framework/assets/AssetReference.h"
#include "framework/assets/AssetReferenceHelpers.h"
#include "framework/bundles/AssetBundleManager.h"
#include "framework/game/EarliestExecutionOrder.h"
#include "framework/game/GameInitialisation.h"
#include "framework/game/StandardGameSystems.h"
#include "playerdata/settings/PlayerSettingsData.h"

namespace vurn {

namespace {

// Kept beside Game so that every program using Game gets its start-up hooks;
// engines booted with load hooks off (the unit tests) never run it.
const engine::LoadHookRegistrar createGameAfterCodeLoads(engine::RuntimeInitializeLoadType::AfterAssembliesLoaded,
                                                         &GameInitialisation::InitializeAfterAssembliesLoad);
const engine::LoadHookRegistrar createEarliestExecutionOrder(engine::RuntimeInitializeLoadType::BeforeSceneLoad,
                                                             &EarliestExecutionOrder::InitializeBeforeSceneLoad);
const engine::LoadHookRegistrar openLoadBudgetEachFrame(engine::RuntimeInitializeLoadType::BeforeSceneLoad,
                                                        &AssetReference<>::InitializeBeforeSceneLoad);

std::function<void(Game&)>& SystemsInstaller() {
    static std::function<void(Game&)> installer;
    return installer;
}

std::function<std::int64_t()>& BudgetClock() {
    static std::function<std::int64_t()> clock;
    return clock;
}

std::string_view StateName(AssetReference<>::AssetLoadState value) {
    const std::string_view name = engine::EnumToName(value);
    return name.empty() ? "Unknown" : name;
}

// What an initialisation pass can change. Bundle work only advances when the
// frame loop steps it, so a pass that changed none of this would be repeated
// unchanged by another pass in the same frame.
struct PassMark {
    Game::GameState state = Game::GameState::None;
    std::size_t systems = 0;
    int applied = 0;
    int initialised = 0;
    int blocking = 0;
    std::uint64_t settingsLoadStates = 0;
    int bundleRetries = 0;
    int managerOperations = 0;
    int engineOperations = 0;

    friend bool operator==(const PassMark&, const PassMark&) = default;
};

PassMark MarkOf(const Game& game) {
    PassMark mark;
    mark.state = game.State();
    for (auto systems = game.Systems(); systems.MoveNext();) {
        const auto& record = systems.Current();
        ++mark.systems;
        const GameSystem* system = record->gameSystem.get();
        if (!system) continue;
        mark.applied += system->HasAppliedSettings() ? 1 : 0;
        mark.initialised += system->IsInitialized() ? 1 : 0;
        mark.blocking += system->BlockSubsequentSystemsFromInitialising() ? 1 : 0;
        mark.bundleRetries += record->bundleErrorRetries;
        if (record->_requiredSettingsRef)
            if (AssetReference<>* reference = record->_requiredSettingsRef->GetAssetReference())
                mark.settingsLoadStates =
                    mark.settingsLoadStates * 8 + static_cast<std::uint64_t>(reference->assetLoadState()) + 1;
    }
    mark.managerOperations = AssetBundleManager::InProgressOperationCount();
    mark.engineOperations = engine::BundleOperation::PendingCount();
    return mark;
}

void LogUnhandledState(Game::GameState value) {
    engine::Log::Error("Unhandled State " + std::to_string(static_cast<std::int32_t>(value)));
}

void InitWithoutSettings(Game::LoadedGameSystem& record, IGameSettingsAssetReference* settingsRef,
                         AssetReference<>* reference) {
    std::string text = reference ? reference->ToString() : "null";
    std::string typeName = settingsRef ? GameTypeName(typeid(*settingsRef)) : "null";
    std::string stateName(reference ? StateName(reference->assetLoadState()) : "None");
    engine::Log::Error("Failed to load settings ref for " + text + ". Type is: " + typeName + ". State is " +
                       stateName);
    record.gameSystem->Init(nullptr);
    record.gameSystem->SetHasAppliedSettings(true);
}

} // namespace

IGameSettingsAssetReference* Game::LoadedGameSystem::requiredSettingsRef() {
    if (!hasCreatedAssetReference) {
        hasCreatedAssetReference = true;
        _requiredSettingsRef = gameSystem ? gameSystem->RequiredGameSettingsRef() : nullptr;
        AssetReferenceCollection* collection = nullptr;
        if (auto* loading = TypedLoadedGameSystem<AssetLoadingSystem>::system(); loading && loading->settings)
            collection = &loading->settings->settingsCollection;
        if (_requiredSettingsRef) _requiredSettingsRef->FindAndApplyAssetReference(collection);
    }
    return _requiredSettingsRef.get();
}

Game::~Game() = default;

Game* Game::Instance() { return engine::ProcessInstance<Game>::Get(); }

Game* Game::Create() {
    if (Game* existing = Instance()) return existing;
    engine::GameObject* object = engine::GameObject::Create(GAME_OBJECT_NAME);
    if (!object) return nullptr;
    Game* game = object->AddComponent<Game>();
    if (!game) return nullptr;
    engine::ProcessInstance<Game>::Install(game);
    // The engine always plays here: the object survives scene loads and is never saved.
    object->SetHideFlags(engine::HideFlags::DontSave | engine::HideFlags::DontUnloadUnusedAsset);
    engine::DontDestroyOnLoad(object);
    game->CreationStep();
    return Instance();
}

void Game::CreationStep() {
    // The engine has no physics simulation to switch off and no screen
    // autorotation to set, so only the clock is prepared here.
    Time::SetTimeScale(1.0f);
    SetState(GameState::Initialising);
}

void Game::SetSystemsInstallerForTests(std::function<void(Game&)> installer) {
    SystemsInstaller() = std::move(installer);
}

void Game::SetBudgetClockForTests(std::function<std::int64_t()> milliseconds) {
    BudgetClock() = std::move(milliseconds);
}

void Game::SetState(GameState value) {
    ExitStep(state);
    state = value;
    EnterStep(state);
    UpdateStep(state);
}

void Game::EnterStep(GameState value) {
    switch (value) {
    case GameState::None: break;
    case GameState::Initialising:
        if (SystemsInstaller()) SystemsInstaller()(*this);
        else AddStandardGameSystemsTo(*this);
        break;
    case GameState::Initialised: AssetReference<>::GameIsInitialised = true; break;
    case GameState::ShuttingDown:
        for (auto& record : loadedGameSystems)
            if (record->gameSystem) record->gameSystem->Shutdown();
        break;
    case GameState::ShutDown: break;
    default: LogUnhandledState(value); break;
    }
}

void Game::UpdateStep(GameState value) {
    switch (value) {
    case GameState::None: break;
    case GameState::Initialising: InitialisationPass(); break;
    case GameState::Initialised: UpdateAllSystems(); break;
    case GameState::ShuttingDown: SetState(GameState::ShutDown); break;
    case GameState::ShutDown:
        if (gameObject() && !gameObject()->IsDestroyPending()) engine::Destroy(gameObject());
        break;
    default: LogUnhandledState(value); break;
    }
}

void Game::ExitStep(GameState value) {
    switch (value) {
    case GameState::None:
    case GameState::Initialising:
    case GameState::Initialised:
    case GameState::ShutDown: break;
    case GameState::ShuttingDown: DropSystems(); break;
    default: LogUnhandledState(value); break;
    }
}

void Game::DropSystems() {
    // The settings loads are this game's: released here, on the main thread,
    // while the bundle manager is still up, also for references kept beyond it.
    for (auto& record : loadedGameSystems)
        if (record->_requiredSettingsRef)
            if (AssetReference<>* reference = record->_requiredSettingsRef->GetAssetReference()) reference->Unload();
    for (auto& record : loadedGameSystems) record->gameSystem.reset();
    // Dropping the records ends their settings references too; a next game
    // must not find them (or the loads they hold) in the typed slots.
    for (auto& release : typedSlotReleases) release();
    typedSlotReleases.clear();
    loadedGameSystems.clear();
    updatingSystems.clear();
    updatingStale = true;
}

void Game::InitialisationPass() {
    int firstBlockingIndex = INT_MAX;
    // Index loop: a system may change the state (and so the list) from inside the pass.
    for (std::size_t i = 0; i < loadedGameSystems.size(); ++i) {
        std::shared_ptr<LoadedGameSystem> record = loadedGameSystems[i];
        GameSystem* system = record->gameSystem.get();
        if (!system) continue;
        if (static_cast<int>(i) < firstBlockingIndex) {
            IGameSettingsAssetReference* settingsRef = record->requiredSettingsRef();
            if (!system->HasAppliedSettings()) {
                AssetReference<>* reference = settingsRef ? settingsRef->GetAssetReference() : nullptr;
                std::string bundle = reference ? reference->Bundle() : std::string();
                using LoadState = AssetReference<>::AssetLoadState;
                if (reference && AssetReferenceHelpers::IsLoaded(reference, true)) {
                    system->Init(settingsRef->GetGameSettings());
                    system->SetHasAppliedSettings(true);
                } else if (reference && AssetBundleManager::HasError(bundle)) {
                    // A bundle error may pass, so it is retried; one that stays is given up.
                    if (record->bundleErrorRetries < MaxSettingsBundleRetries) {
                        ++record->bundleErrorRetries;
                        AssetBundleManager::ClearErrorForBundle(bundle);
                    } else {
                        InitWithoutSettings(*record, settingsRef, reference);
                    }
                } else if (!reference || reference->assetLoadState() == LoadState::FailedBundle ||
                           reference->assetLoadState() == LoadState::FailedAssetNotFound ||
                           reference->assetLoadState() == LoadState::NothingToLoad) {
                    InitWithoutSettings(*record, settingsRef, reference);
                }
            }
            system->UpdateInitialising();
        }
        if (system->BlockSubsequentSystemsFromInitialising() && static_cast<int>(i) < firstBlockingIndex)
            firstBlockingIndex = static_cast<int>(i);
        if (state != GameState::Initialising) return;
    }

    bool allInitialised = true;
    for (auto& record : loadedGameSystems)
        if (record->gameSystem && !record->gameSystem->IsInitialized()) allInitialised = false;
    if (allInitialised) SetState(GameState::Initialised);
}

void Game::UpdateAllSystems() {
    // The MIDI driver reads only while the player has MIDI switched on.
    const PlayerSettingsData* settings = PlayerSettingsData::Instance();
    engine::MidiDriver::Instance().Enabled = settings && settings->MidiEnabled();
    if (updatingStale || updatingListed != loadedGameSystems.size()) {
        updatingSystems.clear();
        for (const auto& record : loadedGameSystems)
            if (GameSystem* system = record->gameSystem.get(); system && system->UpdatesWhenInitialised())
                updatingSystems.push_back(system);
        updatingListed = loadedGameSystems.size();
        updatingStale = false;
    }
    // Raw pointers: records and their systems are dropped only all at once, in
    // DropSystems, which changes the state and so ends this walk.
    for (std::size_t i = 0; i < updatingSystems.size(); ++i) {
        GameSystem* system = updatingSystems[i];
        auto block = ProfilerBlock::Start(system->SystemName());
        system->UpdateInitialised();
        if (state != GameState::Initialised) return;
        if (!system->UpdatesWhenInitialised()) updatingStale = true;
    }
    // Systems added meanwhile come last, as they do in the list.
    for (std::size_t i = updatingListed; i < loadedGameSystems.size(); ++i) {
        GameSystem* system = loadedGameSystems[i]->gameSystem.get();
        if (!system || !system->UpdatesWhenInitialised()) continue;
        auto block = ProfilerBlock::Start(system->SystemName());
        system->UpdateInitialised();
        if (state != GameState::Initialised) return;
    }
}

void Game::Update() {
    // The graphics quality level is applied by the player-data layer once it exists.
    if (state == GameState::Initialised || state == GameState::ShuttingDown || state == GameState::ShutDown) {
        UpdateStep(state);
        return;
    }
    engine::Stopwatch stopwatch = engine::Stopwatch::StartNew();
    const std::int64_t startedAt = BudgetClock() ? BudgetClock()() : 0;
    auto elapsed = [&]() -> std::int64_t {
        return BudgetClock() ? BudgetClock()() - startedAt : stopwatch.ElapsedMilliseconds();
    };
    PassMark before = MarkOf(*this);
    UpdateStep(state);
    for (PassMark after = MarkOf(*this); state < GameState::Initialised && after != before; after = MarkOf(*this)) {
        if (elapsed() > InitialisationBudgetMilliseconds) break;
        engine::Thread::Sleep(0);
        before = after;
        UpdateStep(state);
    }
}

void Game::OnApplicationQuit() { SetState(GameState::ShuttingDown); }

void Game::OnDestroy() {
    // A game ended without quitting leaves no systems behind in the typed slots.
    DropSystems();
    if (Instance() != this) return;
    engine::ProcessInstance<Game>::Remove(this);
    AssetReference<>::GameIsInitialised = false;
}

} // namespace vurn
