// GameStateManager: building the state tree, the transitioner and letterbox, and updating the states.
#include "framework/states/GameStateManager.h"

#include <algorithm>

#include "engine/content/ObjectTemplate.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "framework/bundles/AssetBundleManager.h"
#include "framework/states/GameStates.h"
#include "framework/states/ITrack.h"
#include "framework/states/MenuFrameworkServices.h"
#include "framework/states/WorldAndInputSeams.h"
#include "input/InputMapping.h"

namespace vurn {

namespace {
// Builds one manager object and a tree of states, then steps that tree once per frame after the
// scenes have loaded. CreateInstance makes both and publishes the root, and RegisterMenuSystem
// later attaches menu groups to states by matching names. ScenesLoaded opens the gate in Update;
// the waiting callbacks run next, and only then do settings, states, command input and input
// modules get their turn, in that order. The load progress and the current manager are static, so
// OnDestroy puts them back for a later manager.
constexpr int TargetFrameRate = 60;
// Root switches are instant for this many frames after the scenes loaded.
constexpr int InstantTransitionFrames = 5;
} // namespace

GameStateManager* GameStateManager::CreateInstance(const engine::GameObject* gameStateHeirarchy) {
    // A second call returns the existing manager and ignores its argument. When the engine is not
    // running and no manager exists, the result is null.
    if (Instance() || !engine::Engine::IsRunning()) return Instance();
    engine::GameObject* object = engine::GameObject::Create("GameStateManager");
    if (!object) return nullptr;
    object->SetHideFlags(engine::HideFlags::DontSave);
    engine::DontDestroyOnLoad(object);
    GameStateManager* manager = object->AddComponent<GameStateManager>();
    if (!manager) return nullptr;
    // Set before the tree is built, so code reached from Initialise finds this manager through
    // Instance(), and a nested CreateInstance returns it instead of making another.
    s_rawInstance = manager;

    engine::GameObject* tree = gameStateHeirarchy ? engine::Instantiate(gameStateHeirarchy)
                                                  : engine::GameObject::Create("Game State Heirarchy");
    // Without a tree the manager is still returned, with a null rootGameState(). Callers of
    // rootGameState() must therefore check it, as the methods here do.
    if (!tree) return manager;
    manager->m_stateHierarchyInstance = tree;
    RootGameState* root = tree->GetComponent<RootGameState>();
    if (!root) root = tree->AddComponent<RootGameState>();
    if (!root) return manager;
    manager->m_rootGameState = root;
    root->Initialise();
    GameStates::Root = root;
    // Root is assigned directly, which changes what a well-known field names, so the count has to
    // move or answers kept at the old count would still be taken as current.
    vurn::GameState::NotePathChanged();
    // Objects whose name matched no field during the build may still name one
    // further down: the first state of each field's name below the root.
    for (const GameStates::NamedField& field : GameStates::Fields())
        if (!field.get())
            if (vurn::GameState* state = root->FindChildStateRecursive(field.name)) field.set(state);
    if (!tree->transform()->parent()) engine::DontDestroyOnLoad(tree);
    return manager;
}

void GameStateManager::Awake() {
    engine::EventSystem* eventSystem = CurrentEventSystem();
    engine::GameObject* eventObject = eventSystem ? eventSystem->gameObject() : nullptr;
    if (!eventObject) {
        eventObject = engine::GameObject::Create("EventSystem");
        if (!eventObject) return;
        eventObject->SetHideFlags(engine::HideFlags::DontSave);
        engine::DontDestroyOnLoad(eventObject);
        eventObject->AddComponent<engine::EventSystem>();
    }
    // Checked on the object whether it was found or just made, so an event system that came with a
    // scene also gets a module, and one that already has it gets no second.
    if (!eventObject->GetComponent<engine::StandaloneInputModule>())
        eventObject->AddComponent<engine::StandaloneInputModule>();
}

void GameStateManager::OnDestroy() {
    // Only the current manager may clear the shared state. Destroying any other one must leave the
    // live tree, GameStates and load progress alone.
    if (s_rawInstance.Get() != this) return;
    s_rawInstance.Reset();
    engine::Destroy(m_stateHierarchyInstance);
    // Reads the field and not screenTransitioner(), which could instantiate the template in the
    // middle of the teardown.
    engine::Destroy(_screenTransitioner.Get() ? _screenTransitioner->gameObject() : nullptr);
    GameStates::Clear();
    // A later manager, or a later boot in the same process, starts from nothing.
    s_scenesLoadedOnFrame = -1;
    s_allScenesLoadedAndActivated = false;
    s_allScenesLoadedAndActivatedOnFrame = -1;
    onAllScenesActivated().Clear();
    RootGameState::debugStateToSetActive.Reset();
    RootGameState::debugStateToSetActiveFrameDelay = 0;
}

engine::EventSystem* GameStateManager::CurrentEventSystem() const {
    if (engine::EventSystem* current = engine::EventSystem::current()) return current;
    return engine::FindObjectOfType<engine::EventSystem>();
}

void GameStateManager::MakeTransitionerAndLetterbox() {
    if (instantiatedTransitionerAndLetterbox) return;
    // Until the template is there (not loaded yet, or its load failed) every use asks again.
    IMenuFrameworkServices* menus = engine::ProcessInstance<IMenuFrameworkServices>::Get();
    const engine::GameObject* source = menus ? menus->LetterboxAndTransitionerTemplate() : nullptr;
    if (!source) return;
    engine::GameObject* copy = engine::Instantiate(source);
    if (!copy) return;
    // Set only once a copy exists, so failed attempts are repeated but a successful one is not. If
    // the copy lacks one of the two components, that accessor keeps returning null and no second
    // copy is made.
    instantiatedTransitionerAndLetterbox = true;
    engine::DontDestroyOnLoad(copy);
    _screenTransitioner = copy->GetComponentInChildren<IScreenTransitioner>(true);
    _screenLetterbox = copy->GetComponentInChildren<IScreenLetterbox>(true);
}

IScreenTransitioner* GameStateManager::screenTransitioner() {
    MakeTransitionerAndLetterbox();
    return _screenTransitioner.Get();
}

IScreenLetterbox* GameStateManager::screenLetterbox() {
    MakeTransitionerAndLetterbox();
    return _screenLetterbox.Get();
}

// Ends LoadingScenes() and starts the frame count used below. Calling it again moves the starting
// frame forward.
void GameStateManager::ScenesLoaded() { s_scenesLoadedOnFrame = engine::Time::frameCount(); }

bool GameStateManager::ScenesLoadedLongEnoughForTransitionIn() {
    // With scenes loaded on frame 100, frame 105 still gives false (105 < 105) and frame 106 is
    // the first to give true. Before loading, the stored -1 fails the first test.
    return s_scenesLoadedOnFrame >= 0 && s_scenesLoadedOnFrame + InstantTransitionFrames < engine::Time::frameCount();
}

engine::Event<>& GameStateManager::onAllScenesActivated() {
    static engine::Event<> event;
    return event;
}

void GameStateManager::CallOnceWhenGameIsLoaded(std::function<void()> action) {
    if (!action) return;
    // After the event has been raised a subscription would wait for nothing, so the action runs at
    // once, inside this call.
    if (s_allScenesLoadedAndActivated) {
        action();
        return;
    }
    onAllScenesActivated().Subscribe(std::move(action));
}

bool GameStateManager::IsInitialising() { return ITrack::Instance() == nullptr; }

// Null comes back for a null group, for a name already registered (the first group keeps it) and
// when no state has that name. In the last case the group is still registered, and its menus are
// set up and can be found by type.
vurn::GameState* GameStateManager::RegisterMenuSystem(IVurnMenuGroup* menuGroup) {
    if (!menuGroup) return nullptr;
    const std::string stateName = menuGroup->gameStateName();
    for (const auto& [name, group] : menuGroups)
        if (name == stateName) return nullptr;
    menuGroups.emplace_back(stateName, engine::Handle<IVurnMenuGroup>(menuGroup));

    RootGameState* root = rootGameState();
    vurn::GameState* state = root ? root->FindChildStateRecursive(stateName) : nullptr;
    // Attached before the menus are set up, so a menu that asks its state for menuGroup() during
    // SetupMenu gets this group.
    if (state) state->SetMenuGroup(menuGroup);

    engine::Handle<IVurnMenuGroup> group(menuGroup);
    // Copied: a menu's set-up may change the group's list.
    const std::vector<engine::Handle<IVurnMenu>> menus = menuGroup->menus();
    for (const auto& handle : menus) {
        IVurnMenu* menu = handle.Get();
        if (!menu) continue;
        // These tests are independent: a menu implementing two of the interfaces fills both
        // fields, and a menu registered later replaces an earlier one of the same kind.
        if (dynamic_cast<IShopMenu*>(menu)) m_shopMenu = menu;
        if (dynamic_cast<IContinueMenu*>(menu)) m_continueMenu = menu;
        if (dynamic_cast<IMailboxMenu*>(menu)) m_mailboxMenu = menu;
        if (dynamic_cast<IOptionsMenu*>(menu)) m_optionsMenu = menu;
        menu->SetupMenu();
    }
    if (group) group->CloseMenu(true, false);
    engine::Handle<vurn::GameState> stateHandle(state);
    // The state's own hook comes last, when its group is attached and the menus have been set up
    // and closed.
    if (stateHandle) stateHandle->SetupMenu();
    return stateHandle.Get();
}

ISongCompleteMenu* GameStateManager::songCompletedMenu() {
    return FindRegisteredMenuOfTypeIfNull<ISongCompleteMenu>(_songCompletedMenu);
}

IVurnMenu* GameStateManager::CurrentMenu() {
    IMenuFrameworkServices* menus = engine::ProcessInstance<IMenuFrameworkServices>::Get();
    // A modal dialog takes precedence over whatever menu the active states would give.
    if (IVurnMenu* dialog = menus ? menus->DesiredModalMessageDialog() : nullptr) return dialog;
    RootGameState* root = rootGameState();
    IVurnMenuGroup* group = root ? root->currentMenuGroup() : nullptr;
    return group ? group->MenuWithInputFocus() : nullptr;
}

const CameraOverride* GameStateManager::CurrentCameraOverride() {
    RootGameState* root = rootGameState();
    return root ? root->currentCameraOverride() : nullptr;
}

vurn::GameState* GameStateManager::GetGameStateForType(GameState value) const {
    // The value's name is the link to the tree: PlayingTrack (5) becomes "PlayingTrack", and the
    // first descendant of the root with that name is returned. Renaming a state object breaks this
    // lookup.
    auto name = EnumUtils::GetNameForEnumValue(value);
    RootGameState* root = rootGameState();
    if (!name || !root) return nullptr;
    return root->FindChildStateRecursive(std::string(*name));
}

bool GameStateManager::OpenMenuExclusively(GameState value) {
    vurn::GameState* state = GetGameStateForType(value);
    if (!state) return false;
    state->BecomeActive();
    return true;
}

void GameStateManager::SendSongComplete(PlayState* playState, TrackData* trackData) {
    if (ISongCompleteMenu* menu = songCompletedMenu()) menu->Setup(playState, trackData);
    // Receivers already told, compared by address, so a menu listed in two groups processes the
    // song once.
    std::vector<ISongCompleteReceiver*> told;
    // Copied: a receiver may register further groups.
    const auto groups = menuGroups;
    for (const auto& [name, group] : groups) {
        if (!group) continue;
        const std::vector<engine::Handle<IVurnMenu>> menus = group->menus();
        for (const auto& menu : menus) {
            auto* receiver = dynamic_cast<ISongCompleteReceiver*>(menu.Get());
            if (!receiver || std::find(told.begin(), told.end(), receiver) != told.end()) continue;
            told.push_back(receiver);
            receiver->ProcessSongComplete(playState, trackData);
        }
    }
}

void GameStateManager::ApplyStartupSettings() {
    // Update tests this flag, so the settings are applied once, and a direct call made earlier
    // counts as that one time.
    appliedSettings = true;
    engine::Time::SetTargetFrameRate(TargetFrameRate);
}

void GameStateManager::OnControllerDisconnect() {
    if (GameStates::IsActive(GameStates::PlayingTrack.Get()))
        if (ITrack* track = ITrack::Instance()) track->PauseGame();
}

void GameStateManager::OnProviderStealsFocus() { OnControllerDisconnect(); }

void GameStateManager::Update() {
    // Callbacks, state hooks and input handling can destroy this manager. The handle is tested
    // after such calls, before members are touched again.
    engine::Handle<GameStateManager> self(this);
    if (!s_allScenesLoadedAndActivated) {
        if (LoadingScenes()) return;
        // With no subscriber the event stays unraised and the frame ends here, so the tree is not
        // stepped until something subscribes through CallOnceWhenGameIsLoaded or the event itself.
        if (!onAllScenesActivated().HasSubscribers()) return;
        onAllScenesActivated().Raise();
        s_allScenesLoadedAndActivated = true;
        s_allScenesLoadedAndActivatedOnFrame = engine::Time::frameCount();
        if (!self) return;
    }
    if (!appliedSettings) ApplyStartupSettings();
    if (RootGameState* root = rootGameState()) root->UpdateGameStates();
    if (!self) return;
    UpdateFailedDownloads();
    // Runs after the tree was stepped, so it sees this frame's active state, and before the
    // modules are updated, since they follow InputMapping::IsEnabled().
    InputMapping::Update(GameStates::IsActive(GameStates::PlayingTrack.Get()));
    if (!self) return;
    UpdateInputModulesEnabled();
}

// A second pass, so a change to command input made after Update still reaches the modules in the
// same frame.
void GameStateManager::LateUpdate() { UpdateInputModulesEnabled(); }

void GameStateManager::UpdateFailedDownloads() {
    if (!GameStates::IsActive(GameStates::WorldMenu.Get())) return;
    const auto& errors = AssetBundleManager::GetDownloadingErrors();
    std::erase_if(m_currentlyHandledErrors, [&](const std::string& name) { return !errors.contains(name); });
    // After the erase every handled name is also in errors, so equal sizes mean nothing is new.
    // With handled {a, b} and errors {b, c}, the erase leaves {b}, 1 is less than 2, and c is
    // added.
    if (m_currentlyHandledErrors.size() >= errors.size()) return;
    for (const auto& [bundleName, error] : errors)
        if (std::find(m_currentlyHandledErrors.begin(), m_currentlyHandledErrors.end(), bundleName) ==
            m_currentlyHandledErrors.end())
            m_currentlyHandledErrors.push_back(bundleName);
}

void GameStateManager::UpdateInputModulesEnabled() {
    const bool enabled = InputMapping::IsEnabled();
    engine::EventSystem* eventSystem = CurrentEventSystem();
    if (!eventSystem) return;
    engine::GameObject* eventObject = eventSystem->gameObject();
    const bool searched =
        m_inputsSearchedOn.Get() == eventObject && m_inputsSearchedComponents == eventObject->componentCount();

    if (uiInputs.empty() && !searched) {
        // The inert input is kept out of the list because it is switched the opposite way to the
        // inputs in it.
        for (engine::BaseInput* input : eventObject->GetComponents<engine::BaseInput>())
            if (!dynamic_cast<DisabledInput*>(input)) uiInputs.emplace_back(input);
        if (!uiInputs.empty()) {
            DisabledInput* inert = eventObject->GetComponent<DisabledInput>();
            if (!inert) inert = eventObject->AddComponent<DisabledInput>();
            disableInput = inert;
            if (inert) inert->SetEnabled(false);
        }
    }
    if (uiInputModules.empty() && !searched) {
        for (engine::BaseInputModule* module : eventObject->GetComponents<engine::BaseInputModule>())
            if (!dynamic_cast<DisabledInputModule*>(module)) uiInputModules.emplace_back(module);
        if (!uiInputs.empty()) {
            DisabledInputModule* inert = eventObject->GetComponent<DisabledInputModule>();
            if (!inert) inert = eventObject->AddComponent<DisabledInputModule>();
            disableInputModules = inert;
            if (inert) inert->SetEnabled(false);
        }
    }
    // The count is taken after the inert components were added. Taken earlier, this method's own
    // additions would look like a change and cause another search.
    if (!searched) {
        m_inputsSearchedOn = eventObject;
        m_inputsSearchedComponents = eventObject->componentCount();
    }

    DisabledInput* inertInput = disableInput.Get();
    // The inert input is normally in the opposite state to command input, so equal flags mean a
    // switch is due. With command input on and the inert one off, nothing happens; when command
    // input goes off, both are false, the real inputs are disabled and the inert one is enabled.
    if (!inertInput || inertInput->enabled() != enabled) return;
    for (const auto& input : uiInputs)
        if (input) input->SetEnabled(enabled);
    for (const auto& module : uiInputModules)
        if (module) module->SetEnabled(enabled);
    inertInput->SetEnabled(!enabled);
    if (DisabledInputModule* inertModule = disableInputModules.Get()) inertModule->SetEnabled(!enabled);
    // Called last, so the event system looks at its modules with their new enabled flags.
    eventSystem->UpdateModules();
}

void GameStateUIHelper::ChangeState(const std::string& stateName) {
    vurn::GameState* root = GameStates::Root.Get();
    // An unknown name, or no tree, leaves the current state as it is.
    if (vurn::GameState* state = root ? root->FindChildStateRecursive(stateName) : nullptr) state->BecomeActive();
}

void GameStateUIHelper::ExitButtonPressed() {
    vurn::GameState* root = GameStates::Root.Get();
    if (IVurnMenu* menu = root ? root->GetDeepestActiveVurnMenu() : nullptr) menu->ExitButtonPressed();
}

} // namespace vurn
