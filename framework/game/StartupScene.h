#pragma once
// The start-up scene's sequence from the game systems to the world menu:
// creates the player services, shows the logo, waits for the game systems,
// the primary track list and the world background, loads and instantiates
// the game scene template, covers the screen, refills the pools, activates
// the game scene and the world menu, then removes itself.

#include <cstdint>
#include <string>

#include "engine/EnumNames.h"
#include "engine/Fwd.h"
#include "engine/Object.h"
#include "engine/audio/AudioListener.h"
#include "engine/scene/Component.h"
#include "framework/assets/SceneObjectAssetReference.h"

namespace vurn {

class StartupScene : public engine::MonoBehaviour {
public:
    enum class StartupState : std::int32_t {
        WaitForGameSystems = 0,
        WaitForTrackList = 1,
        WaitForAnimation = 2,
        WaitForSceneLoad = 3,
        FadeToSolidColor = 4,
        ChangeScene = 5,
        Deleting = 6,
        Error = 7,
    };

    // The name of the scene the game opens first.
    static constexpr const char* SceneName = "Startup";
    // The built-in resource holding the logo animation template.
    static constexpr const char* LogoResourceName = "Startup Logo";
    // Registers the scene's builder: a listener, the logo template and this component.
    static void RegisterStartupScene();

    engine::Handle<engine::AudioListener> startupAudioListener;
    // The longest the logo holds the sequence, counted once the game is initialised.
    float animationLength = 3.0f;
    // The root of the logo animation template; cleared once instantiated.
    engine::Handle<engine::GameObject> logoAnimationTemplate;
    float chineseLogoOffset = 0.1f;
    // Unscaled seconds a wait for loading may last before the start-up gives up
    // with the state Error: the game systems, the track list and world
    // background, and the game scene template once the logo has finished.
    float loadingTimeout = 60.0f;
    engine::Handle<engine::GameObject> gameSceneInstance;
    float animationTimer = 0.0f;

    // Set by the server session once it has handled the player record; the sequence does not read it.
    static inline bool userDataLoaded = false;
    // The live start-up's game scene template ("DoraRevi" of "tour/scenes_b"); null without one.
    static SceneObjectAssetReference* s_gameSceneTemplate();
    static bool SkipStartupSequence() { return false; }
    // Track calls it while pre-pooling.
    static void RegisterPooling() {}

    StartupState startupState() const { return m_startupState; }
    engine::Animation* animation() const { return m_animation.Get(); }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void StepState();
    void SetState(StartupState state);
    void Report();
    // The logo animation plays and has not run past its length.
    bool LogoHoldsSequence() const;
    // Gives up on a wait that outlasted the time-out; true when it did.
    bool TimedOut(const char* waitingFor);
    void StartCoverFade();
    void FinishCoverFade();

    StartupState m_startupState = StartupState::WaitForGameSystems;
    engine::Handle<engine::Animation> m_animation;
    bool m_logoInstantiated = false;
    bool hasAppliedGraphicsSettings = false;
    bool m_worldMenuReported = false;
    // Unscaled time the current wait began; below 0 while none runs.
    double m_waitStartedAt = -1.0;
    SceneObjectAssetReference s_tourSceneTemplate{"tour/scenes_b", "DoraRevi"};
};

// Tidies a camera of a scene that is opened beside others.
class StagingCamera : public engine::MonoBehaviour {
public:
    enum class StagingMode : std::int32_t { DestroySceneObject = 0, DisableSceneObject = 1, DestroyOnlyListener = 2 };

    StagingMode stagingMode = StagingMode::DestroySceneObject;

    static void DescribeFields(engine::FieldList<StagingCamera>& f) { f.Add("stagingMode", &StagingCamera::stagingMode); }

protected:
    void Awake() override { Apply(); }
    void Update() override { Apply(); }

private:
    void Apply();
};

namespace detail {
inline const engine::RegisterType<StartupScene, engine::MonoBehaviour> startupSceneRegistration{"vurn::StartupScene"};
inline const engine::RegisterType<StagingCamera, engine::MonoBehaviour> stagingCameraRegistration{"vurn::StagingCamera"};
} // namespace detail

} // namespace vurn

template <>
struct engine::EnumNames<vurn::StartupScene::StartupState> {
    using E = vurn::StartupScene::StartupState;
    static constexpr EnumEntry<E> table[] = {
        {E::WaitForGameSystems, "WaitForGameSystems"},
        {E::WaitForTrackList, "WaitForTrackList"},
        {E::WaitForAnimation, "WaitForAnimation"},
        {E::WaitForSceneLoad, "WaitForSceneLoad"},
        {E::FadeToSolidColor, "FadeToSolidColor"},
        {E::ChangeScene, "ChangeScene"},
        {E::Deleting, "Deleting"},
        {E::Error, "Error"},
    };
};

template <>
struct engine::EnumNames<vurn::StagingCamera::StagingMode> {
    using E = vurn::StagingCamera::StagingMode;
    static constexpr EnumEntry<E> table[] = {
        {E::DestroySceneObject, "DestroySceneObject"},
        {E::DisableSceneObject, "DisableSceneObject"},
        {E::DestroyOnlyListener, "DestroyOnlyListener"},
    };
};
