#pragma once
// The one persistent object of the program: owns, starts, updates and shuts down the game systems.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/collections/BasicEnumerators.h"
#include "engine/EnumNames.h"
#include "engine/Log.h"
#include "engine/scene/Component.h"
#include "framework/game/GameSystem.h"
#include "framework/game/TypeNames.h"

namespace vurn {

// The one persistent object of the running program: owns the game systems,
// brings them up from their settings, updates them every frame and shuts them
// down at quit. Systems are found through it by type.
class Game : public engine::MonoBehaviour {
public:
    enum class GameState : std::int32_t {
        None = 0,
        Initialising = 1,
        Initialised = 2,
        ShuttingDown = 3,
        ShutDown = 4,
    };

    static constexpr const char* GAME_OBJECT_NAME = "Game";
    // This build is the tour variant of the game.
    static constexpr bool IsTour = true;
    // A frame stops its initialisation passes once they took longer than this,
    // and as soon as a pass changed nothing (bundle work advances only between frames).
    static constexpr std::int64_t InitialisationBudgetMilliseconds = 20;
    // A settings bundle whose error persists after this many clears is given up.
    static constexpr int MaxSettingsBundleRetries = 3;

    // One system and the reference to its settings.
    class LoadedGameSystem {
    public:
        bool hasCreatedAssetReference = false;
        std::shared_ptr<GameSystem> gameSystem;
        std::shared_ptr<IGameSettingsAssetReference> _requiredSettingsRef;
        // How often a bundle error of the settings was cleared for a retry.
        int bundleErrorRetries = 0;

        // Created on first use and kept.
        IGameSettingsAssetReference* requiredSettingsRef();
    };

    // The by-type registry: one static slot per system type.
    template <class T>
    struct TypedLoadedGameSystem {
        static inline std::shared_ptr<LoadedGameSystem> slot;
        static T* system() {
            if (!slot || !slot->gameSystem) return nullptr;
            return dynamic_cast<T*>(slot->gameSystem.get());
        }
    };

    Game() = default;
    ~Game() override;

    // The instance, created first when there is none.
    static Game* Create();
    // Defined beside the start-up hooks, so that any program reaching the
    // game links them too.
    static Game* Instance();

    // The system registered for T; null, with an error logged unless the game
    // has shut down, when there is none.
    template <class T>
    T* GetSystem() const {
        T* found = TypedLoadedGameSystem<T>::system();
        if (!found && state != GameState::ShutDown) engine::Log::Error("No game systems of type " + GameTypeName<T>());
        return found;
    }
    // False, logging nothing, while no Game exists; else GetSystem and whether it found one.
    template <class T>
    static bool TryGetSystem(T*& system) {
        system = nullptr;
        Game* game = Instance();
        if (!game) return false;
        system = game->GetSystem<T>();
        return system != nullptr;
    }

    BasicListEnumerator<std::shared_ptr<LoadedGameSystem>> Systems() const {
        return BasicListEnumerator<std::shared_ptr<LoadedGameSystem>>(loadedGameSystems);
    }
    GameState State() const { return state; }
    // A state change: the new state's first update step runs before this returns.
    void SetState(GameState value);

    // Adds T at the end of the list and registers it under its type.
    template <class T>
    T* AddGameSystem() {
        auto record = std::make_shared<LoadedGameSystem>();
        auto system = std::make_shared<T>();
        T* raw = system.get();
        system->SetSystemName(GameTypeName<T>());
        record->gameSystem = std::move(system);
        TypedLoadedGameSystem<T>::slot = record;
        // The slot outlives this game; the game empties it when it drops its systems.
        typedSlotReleases.push_back([held = std::weak_ptr<LoadedGameSystem>(record)] {
            auto& slot = TypedLoadedGameSystem<T>::slot;
            if (slot && slot == held.lock()) slot.reset();
        });
        loadedGameSystems.push_back(std::move(record));
        return raw;
    }

    // Test seams: what entering Initialising adds in place of the sixteen
    // systems (empty restores them), and the millisecond clock of the
    // initialisation budget (empty restores the monotonic stopwatch).
    static void SetSystemsInstallerForTests(std::function<void(Game&)> installer);
    static void SetBudgetClockForTests(std::function<std::int64_t()> milliseconds);

protected:
    void Update() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    void CreationStep();
    void EnterStep(GameState value);
    void UpdateStep(GameState value);
    void ExitStep(GameState value);
    void InitialisationPass();
    void UpdateAllSystems();
    void DropSystems();

    GameState state = GameState::None;
    std::vector<std::shared_ptr<LoadedGameSystem>> loadedGameSystems;
    // The systems with per-frame work, in list order, as of the first
    // `updatingListed` records; listed again once a system drops out or is added.
    std::vector<GameSystem*> updatingSystems;
    std::size_t updatingListed = 0;
    bool updatingStale = true;
    std::vector<std::function<void()>> typedSlotReleases;
};

} // namespace vurn

template <>
struct engine::EnumNames<vurn::Game::GameState> {
    using State = vurn::Game::GameState;
    static constexpr EnumEntry<State> table[] = {
        {State::None, "None"},
        {State::Initialising, "Initialising"},
        {State::Initialised, "Initialised"},
        {State::ShuttingDown, "ShuttingDown"},
        {State::ShutDown, "ShutDown"},
    };
};
