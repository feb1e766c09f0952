#pragma once
// The single owner of the game-state tree: builds it from the state-hierarchy
// template, binds GameStates, registers menu groups under their states' names,
// steps the tree once per frame, raises the one-shot all-scenes-activated
// event, owns the full-screen transitioner and keeps the interface's input
// modules in step with command input.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/values/EnumUtils.h"
#include "engine/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/ui/EventSystem.h"
#include "input/DisabledInput.h"
#include "framework/states/GameState.h"
#include "framework/states/MenuSeams.h"

namespace vurn {

class RootGameState;

class GameStateManager : public engine::MonoBehaviour {
public:
    // The older state enumeration: each value stands for the tree state whose
    // object name is the value's name.
    enum class GameState : std::int32_t {
        None = 0,
        Initializing = 1,
        MainMenu = 2,
        Options = 3,
        LevelSelect = 4,
        PlayingTrack = 5,
        PausedTrack = 6,
        LevelComplete = 7,
        CustomLevelSelect = 8,
        OnlineSelect = 9,
        WorldMenu = 10,
        Competition = 11,
        ArcadeNameEntry = 20,
        ArcadeLeaderboard = 21,
        TourShop = 51,
        TourUpgrade = 52,
        TourCareer = 53,
        ContinueMenu = 54,
        ItemSelectMenu = 55,
        DailyMenu = 56,
        SongCollectionsMenu = 57,
        MailboxMenu = 58,
    };

    static constexpr GameState StartupFirstState = GameState::LevelSelect;

    // Makes the manager and the tree from the state-hierarchy template (the
    // tuning values' `gameStateHeirarchy`). Does nothing when the manager exists
    // or the engine is not running; a missing template gives a tree of the root alone.
    static GameStateManager* CreateInstance(const engine::GameObject* gameStateHeirarchy);
    static GameStateManager* Instance() { return s_rawInstance.Get(); }
    static GameStateManager* RawInstance() { return s_rawInstance.Get(); }

    RootGameState* rootGameState() const { return m_rootGameState.Get(); }
    // Made on first use from the letterbox-and-transitioner template; null without one.
    IScreenTransitioner* screenTransitioner();
    IScreenLetterbox* screenLetterbox();

    // Start-up signals.
    static void ScenesLoaded();
    static bool LoadingScenes() { return s_scenesLoadedOnFrame < 0; }
    static bool ScenesLoadedLongEnoughForTransitionIn();
    static int ScenesLoadedOnFrame() { return s_scenesLoadedOnFrame; }
    static bool AllScenesLoadedAndActivated() { return s_allScenesLoadedAndActivated; }
    static int AllScenesLoadedAndActivatedOnFrame() { return s_allScenesLoadedAndActivatedOnFrame; }
    // Raised once, in the first frame after the scenes loaded in which it has subscribers.
    static engine::Event<>& onAllScenesActivated();
    static void CallOnceWhenGameIsLoaded(std::function<void()> action);
    // True while no track exists.
    static bool IsInitialising();

    // Menus and states.
    vurn::GameState* RegisterMenuSystem(IVurnMenuGroup* menuGroup);
    template <class T>
    T* FindRegisteredMenuOfType() const {
        for (const auto& [name, group] : menuGroups) {
            if (!group) continue;
            for (const auto& menu : group->menus())
                if (T* found = dynamic_cast<T*>(menu.Get())) return found;
        }
        return nullptr;
    }
    template <class T>
    T* FindRegisteredMenuOfTypeIfNull(engine::Handle<engine::Object>& cache) const {
        if (T* cached = dynamic_cast<T*>(cache.Get())) return cached;
        T* found = FindRegisteredMenuOfType<T>();
        cache = dynamic_cast<engine::Object*>(found);
        return found;
    }
    ISongCompleteMenu* songCompletedMenu();
    IVurnMenu* CurrentMenu();
    const CameraOverride* CurrentCameraOverride();
    vurn::GameState* GetGameStateForType(GameState value) const;
    // False when no state of that name exists; true once its activation was
    // requested (a switch of the root's child completes in a later frame).
    bool OpenMenuExclusively(GameState value);
    void ChangeState(GameState value) { (void)OpenMenuExclusively(value); }
    void SendSongComplete(PlayState* playState, TrackData* trackData);

    IVurnMenu* optionsMenu() const { return m_optionsMenu.Get(); }
    IVurnMenu* continueMenu() const { return m_continueMenu.Get(); }
    IVurnMenu* mailboxMenu() const { return m_mailboxMenu.Get(); }
    IShopMenu* shopMenu() const { return dynamic_cast<IShopMenu*>(m_shopMenu.Get()); }
    // Bundle names whose download failed, followed while the world menu is active.
    const std::vector<std::string>& currentlyHandledErrors() const { return m_currentlyHandledErrors; }

    void ApplyStartupSettings();
    void OnControllerDisconnect();
    void OnProviderStealsFocus();

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void UpdateInputModulesEnabled();
    void UpdateFailedDownloads();
    engine::EventSystem* CurrentEventSystem() const;
    void MakeTransitionerAndLetterbox();

    engine::Handle<RootGameState> m_rootGameState;
    engine::Handle<engine::GameObject> m_stateHierarchyInstance;
    engine::Handle<IScreenTransitioner> _screenTransitioner;
    engine::Handle<IScreenLetterbox> _screenLetterbox;
    bool instantiatedTransitionerAndLetterbox = false;
    engine::Handle<engine::Object> _songCompletedMenu;
    engine::Handle<IVurnMenu> m_optionsMenu;
    engine::Handle<IVurnMenu> m_shopMenu;
    engine::Handle<IVurnMenu> m_continueMenu;
    engine::Handle<IVurnMenu> m_mailboxMenu;
    // In the order of registration.
    std::vector<std::pair<std::string, engine::Handle<IVurnMenuGroup>>> menuGroups;
    bool appliedSettings = false;
    std::vector<engine::Handle<engine::BaseInputModule>> uiInputModules;
    std::vector<engine::Handle<engine::BaseInput>> uiInputs;
    engine::Handle<DisabledInputModule> disableInputModules;
    engine::Handle<DisabledInput> disableInput;
    // The object and component count the inputs were last looked for on: the
    // search runs again only when either changes, not every frame.
    engine::Handle<engine::GameObject> m_inputsSearchedOn;
    int m_inputsSearchedComponents = -1;
    std::vector<std::string> m_currentlyHandledErrors;

    static inline engine::Handle<GameStateManager> s_rawInstance;
    static inline int s_scenesLoadedOnFrame = -1;
    static inline bool s_allScenesLoadedAndActivated = false;
    static inline int s_allScenesLoadedAndActivatedOnFrame = -1;
};

// Lets interface buttons change states by name.
class GameStateUIHelper : public engine::MonoBehaviour {
public:
    void ChangeState(const std::string& stateName);
    void ExitButtonPressed();
};

namespace detail {
inline const engine::RegisterType<GameStateUIHelper, engine::MonoBehaviour> gameStateUIHelperRegistration{
    "vurn::GameStateUIHelper"};
}

} // namespace vurn

template <>
struct engine::EnumNames<vurn::GameStateManager::GameState> {
    using E = vurn::GameStateManager::GameState;
    static constexpr EnumEntry<E> table[] = {
        {E::None, "None"},
        {E::Initializing, "Initializing"},
        {E::MainMenu, "MainMenu"},
        {E::Options, "Options"},
        {E::LevelSelect, "LevelSelect"},
        {E::PlayingTrack, "PlayingTrack"},
        {E::PausedTrack, "PausedTrack"},
        {E::LevelComplete, "LevelComplete"},
        {E::CustomLevelSelect, "CustomLevelSelect"},
        {E::OnlineSelect, "OnlineSelect"},
        {E::WorldMenu, "WorldMenu"},
        {E::Competition, "Competition"},
        {E::ArcadeNameEntry, "ArcadeNameEntry"},
        {E::ArcadeLeaderboard, "ArcadeLeaderboard"},
        {E::TourShop, "TourShop"},
        {E::TourUpgrade, "TourUpgrade"},
        {E::TourCareer, "TourCareer"},
        {E::ContinueMenu, "ContinueMenu"},
        {E::ItemSelectMenu, "ItemSelectMenu"},
        {E::DailyMenu, "DailyMenu"},
        {E::SongCollectionsMenu, "SongCollectionsMenu"},
        {E::MailboxMenu, "MailboxMenu"},
    };
};
