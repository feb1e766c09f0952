// StartupScene: the sequence from the game systems through the logo to the world menu.
#include "framework/game/StartupScene.h"

#include <locale>

#include "engine/Log.h"
#include "engine/animation/Animation.h"
#include "engine/content/JsonTraits.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/content/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "framework/assets/AssetReferenceHelpers.h"
#include "framework/bundles/AnalyticsFront.h"
#include "framework/game/BuildSettingsSystem.h"
#include "framework/game/Game.h"
#include "framework/game/GameInitialisation.h"
#include "framework/game/SaveDataLoader.h"
#include "framework/game/StartupServices.h"
#include "framework/game/VurnPrePooler.h"
#include "framework/states/GameStateManager.h"
#include "framework/states/GameStates.h"

namespace vurn {

namespace {

// Hold time handed to the cover's transition. The screen can stay covered for longer, because
// StartCoverFade forbids the screen-out until FinishCoverFade allows it again.
constexpr float CoverHoldSeconds = 0.1f;

// Awake stores the running start-up here and OnDestroy clears it. Being a static inside a
// function, the handle is built on first use, whatever the order of static initialisation.
engine::Handle<StartupScene>& LiveStartup() {
    static engine::Handle<StartupScene> live;
    return live;
}

// Compares the states by number, so a game that has moved past Initialised still counts. Without a
// game the answer is false and the sequence keeps waiting.
bool GameIsInitialised() {
    Game* game = Game::Instance();
    return game && static_cast<std::int32_t>(game->State()) >= static_cast<std::int32_t>(Game::GameState::Initialised);
}

// Build settings must exist first. After that, a missing track-list layer counts as ready, so a
// game without one is not held up until the time-out.
bool PrimaryTrackListExists() {
    if (!BuildSettingsAsset::Instance()) return false;
    const IStartupTrackLists* lists = engine::ProcessInstance<IStartupTrackLists>::Get();
    return !lists || lists->PrimaryTrackListExists();
}

} // namespace

void StartupScene::RegisterStartupScene() {
    engine::SceneManager::RegisterScene(SceneName, [](engine::Scene) {
        // Made before the StartupScene component, so that the search in Awake can find it.
        engine::GameObject* listener = engine::GameObject::Create("Startup Audio Listener");
        if (listener) listener->AddComponent<engine::AudioListener>();
        // The mixer's settings live for the whole run; the saved-settings loader waits for them.
        if (auto* mixer = engine::Resources::Load<engine::ObjectTemplate>("Mixer Settings"))
            static_cast<void>(engine::Instantiate(mixer->Root()));
        engine::GameObject* object = engine::GameObject::Create("Startup Scene");
        if (!object) return;
        StartupScene* startup = object->AddComponent<StartupScene>();
        if (!startup) return;
        if (auto* logo = engine::Resources::Load<engine::ObjectTemplate>(LogoResourceName))
            startup->logoAnimationTemplate = logo->Root();
    });
}

// The pointer leads into the live component itself, so it must not be kept beyond the start-up's
// life.
SceneObjectAssetReference* StartupScene::s_gameSceneTemplate() {
    StartupScene* live = LiveStartup().Get();
    return live ? &live->s_tourSceneTemplate : nullptr;
}

void StartupScene::Awake() {
    // Set before CreateInstances, so that code it runs can already reach this start-up's template
    // through s_gameSceneTemplate.
    LiveStartup() = this;
    // Numbers are read and written the same way whatever the device's language.
    std::locale::global(std::locale::classic());
    GameInitialisation::CreateInstances();
    if (!startupAudioListener) startupAudioListener = engine::FindObjectOfType<engine::AudioListener>();
}

// Announces WaitForGameSystems, the initial state, which no SetState call reports.
void StartupScene::Start() {
    // The cursor stays as the platform shows it: the engine has no cursor control yet.
    Report();
}

void StartupScene::OnDestroy() {
    // Clears the handle only while it still points here; a later start-up may have taken it over
    // in its Awake.
    if (LiveStartup().Get() == this) LiveStartup().Reset();
}

void StartupScene::Update() {
    // Instantiating the logo can run other code that removes this component. The handle shows
    // whether members may still be touched afterwards.
    engine::Handle<StartupScene> self(this);
    if (GameIsInitialised()) animationTimer += engine::Time::deltaTime();

    if (!m_logoInstantiated && logoAnimationTemplate) {
        m_logoInstantiated = true;
        engine::GameObject* logo = engine::Instantiate(logoAnimationTemplate.Get(), engine::Vector3{chineseLogoOffset, 0.0f, 0.0f},
                                                       engine::Quaternion::identity, transform());
        if (!self) return;
        logoAnimationTemplate.Reset();
        if (logo) {
            logo->SetActive(true);
            m_animation = logo->GetComponentInChildren<engine::Animation>();
        }
        // Restarts the count, so that time passed before the logo appeared does not shorten its
        // hold.
        animationTimer = 0.0f;
    }

    // Tried each frame until the loader is ready, then done once. It runs before StepState, so the
    // level is applied before the cover is allowed to lift.
    if (!hasAppliedGraphicsSettings && SaveDataLoader::CanApplyGraphicsSettings()) {
        hasAppliedGraphicsSettings = true;
        SaveDataLoader::ApplyGraphicsLevel();
    }

    // Active and told so: the tree's first path is active by default before its first step.
    GameState* worldMenu = GameStates::WorldMenu.Get();
    if (!m_worldMenuReported && worldMenu && worldMenu->activationCount() > 0 && worldMenu->IsActive()) {
        m_worldMenuReported = true;
        engine::Log::Info("Start-up: the world menu is active");
    }
    // Comes last because a step can end with this component destroyed.
    StepState();
}

// With the length at 3.0, a timer of 3.0 still holds and 3.02 lets go, even if the animation plays
// on. Without a logo animation nothing is held.
bool StartupScene::LogoHoldsSequence() const {
    engine::Animation* animation = m_animation.Get();
    return animation && animation->isPlaying() && animationTimer <= animationLength;
}

// The first call of a wait only starts its clock. With a 60 s limit, a wait begun at 12.0 still
// goes on at 72.0 and fails just after, moving to Error.
bool StartupScene::TimedOut(const char* waitingFor) {
    const double now = engine::Time::unscaledTimeAsDouble();
    if (m_waitStartedAt < 0.0) m_waitStartedAt = now;
    if (now - m_waitStartedAt <= loadingTimeout) return false;
    engine::Log::Error(std::string("Start-up: gave up after ") + std::to_string(static_cast<int>(loadingTimeout)) +
                       " s waiting for " + waitingFor);
    SetState(StartupState::Error);
    return true;
}

// Clearing the clock gives each state its own full time-out instead of what the previous wait left
// over.
void StartupScene::SetState(StartupState state) {
    m_startupState = state;
    m_waitStartedAt = -1.0;
    Report();
}

void StartupScene::Report() {
    const std::string name(engine::EnumToName(m_startupState));
    if (m_startupState == StartupState::Error)
        engine::Log::Error("Start-up: " + name);
    else
        engine::Log::Info("Start-up: " + name);
    if (IAnalyticsFront* analytics = IAnalyticsFront::Instance()) analytics->logStartupState(name);
}

// Makes at most one change of state per call, so a new state is first handled in a later frame,
// even when its condition already holds.
void StartupScene::StepState() {
    switch (m_startupState) {
    case StartupState::WaitForGameSystems:
        if (GameIsInitialised())
            SetState(StartupState::WaitForTrackList);
        else
            (void)TimedOut("the game systems to initialise");
        break;
    case StartupState::WaitForTrackList: {
        BuildSettingsAsset* settings = BuildSettingsAsset::Instance();
        if (PrimaryTrackListExists() && settings && settings->worldSelectBackground.isDoneLoading())
            SetState(StartupState::WaitForAnimation);
        else
            (void)TimedOut(settings ? "the primary track list and the world background" : "the build settings");
        break;
    }
    case StartupState::WaitForAnimation: {
        // Leaves before TimedOut is reached, so the time the logo plays does not count towards the
        // wait for the template.
        if (LogoHoldsSequence()) break;
        // A failed load ends the start-up at once rather than after the whole time-out.
        if (AssetReferenceHelpers::HasError(&s_tourSceneTemplate)) {
            engine::Log::Error("Start-up: the game scene template " + s_tourSceneTemplate.ToString() +
                               " could not be loaded");
            SetState(StartupState::Error);
            break;
        }
        engine::ObjectTemplate* sceneTemplate = nullptr;
        if (!AssetReferenceHelpers::TryGetLoadedAsset(&s_tourSceneTemplate, sceneTemplate, true) || !sceneTemplate) {
            (void)TimedOut("the game scene template");
            break;
        }
        engine::Handle<StartupScene> self(this);
        engine::GameObject* instance = engine::Instantiate(sceneTemplate);
        // Both Instantiate and the tour's hook can run code that destroys this start-up, hence a
        // check after each.
        if (!self) return;
        gameSceneInstance = instance;
        if (IStartupTourGame* tour = engine::ProcessInstance<IStartupTourGame>::Get(); tour && instance)
            tour->GameSceneInstantiated(instance);
        if (!self) return;
        // Read back through the handle, since the hook may have destroyed the scene. It stays
        // inactive until FinishCoverFade shows it.
        if (engine::GameObject* scene = gameSceneInstance.Get()) scene->SetActive(false);
        SetState(StartupState::WaitForSceneLoad);
        break;
    }
    case StartupState::WaitForSceneLoad:
        SetState(StartupState::FadeToSolidColor);
        StartCoverFade();
        break;
    case StartupState::FadeToSolidColor: {
        GameStateManager* manager = GameStateManager::Instance();
        IScreenTransitioner* transitioner = manager ? manager->screenTransitioner() : nullptr;
        // Without a transitioner, or once no transition runs, there is no cover to wait for.
        // Otherwise the hold must be over.
        const bool coverDone = !transitioner || !transitioner->IsTransitioning() || transitioner->ScreenHoldDone();
        if (coverDone && SaveDataLoader::CanApplyGraphicsSettings()) FinishCoverFade();
        break;
    }
    case StartupState::ChangeScene:
        if (GameStateManager::ScenesLoadedLongEnoughForTransitionIn()) {
            if (!m_worldMenuReported) engine::Log::Warning("Start-up: ends without the world menu active");
            // Not reported: the sequence ends with ChangeScene.
            m_startupState = StartupState::Deleting;
            // The state is already Deleting, so another Update before the object goes does not
            // repeat this step.
            engine::Destroy(gameObject());
        }
        break;
    case StartupState::Deleting:
    // Final: no step leads out of Error, and the game scene is not activated from here.
    case StartupState::Error:
        break;
    }
}

void StartupScene::StartCoverFade() {
    GameStateManager* manager = GameStateManager::Instance();
    IScreenTransitioner* transitioner = manager ? manager->screenTransitioner() : nullptr;
    if (!transitioner) return;
    transitioner->TransitionInAndOut(ScreenInType::FadeIn, ScreenOutType::FadeOut, CoverHoldSeconds);
    if (BuildSettingsAsset* settings = BuildSettingsAsset::Instance())
        transitioner->SetColor(settings->startScreenFadeTransitionColor);
    // Keeps the screen covered while the pools are refilled and the scene is switched on.
    transitioner->SetAllowScreenOut(false);
}

// The order matters: pools are refilled before the game scene wakes, and the world menu becomes
// active only once that scene is on and ScenesLoaded has been called.
void StartupScene::FinishCoverFade() {
    engine::Handle<StartupScene> self(this);
    GameStateManager* manager = GameStateManager::Instance();
    if (IScreenTransitioner* transitioner = manager ? manager->screenTransitioner() : nullptr)
        transitioner->SetAllowScreenOut(true);
    VurnPrePooler* pooler = nullptr;
    if (Game::TryGetSystem(pooler) && pooler) pooler->RegeneratePools();
    if (!self) return;
    SetState(StartupState::ChangeScene);
    engine::Destroy(startupAudioListener.Get());
    if (engine::GameObject* scene = gameSceneInstance.Get()) scene->SetActive(true);
    if (!self) return;
    GameStateManager::ScenesLoaded();
    if (GameState* worldMenu = GameStates::WorldMenu.Get()) worldMenu->BecomeActive();
}

// Acts on the camera only when more than one scene is open; with a single scene it just removes
// this component and leaves the object as it is.
void StagingCamera::Apply() {
    engine::Handle<StagingCamera> self(this);
    if (engine::SceneManager::sceneCount() > 1) {
        engine::GameObject* object = gameObject();
        switch (stagingMode) {
        case StagingMode::DestroyOnlyListener:
            if (auto* listener = object->GetComponent<engine::AudioListener>()) engine::Destroy(listener);
            break;
        case StagingMode::DisableSceneObject:
            object->SetActive(false);
            break;
        case StagingMode::DestroySceneObject:
            engine::Destroy(object);
            break;
        }
    }
    // Removes the component in every mode, so the tidying happens once. The handle covers the case
    // where the step above has already destroyed it.
    if (self) engine::Destroy(this);
}

} // namespace vurn
