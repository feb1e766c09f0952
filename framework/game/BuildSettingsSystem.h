#pragma once
// The build's settings, their per-SKU variants, and the system that installs them.
#include <memory>
#include <string>
#include <vector>

#include "engine/ProcessInstance.h"
#include "engine/Status.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/math/Color.h"
#include "engine/content/Sprite.h"
#include "engine/scene/Event.h"
#include "framework/assets/SceneObjectAssetReference.h"
#include "framework/game/GameSettingsAssetReference.h"
#include "framework/game/GameSystem.h"
#include "framework/game/GraphicsQualitySettingsCollectionAssetReference.h"
#include "framework/game/TutorialList.h"

namespace vurn {

class BuildSettingsAssetForSkuBase;
class ITrack;

// The build's settings, held by a component on the build settings template.
// The track lists and backgrounds it names are untyped here: their types
// belong to the layers above the framework, which load them as their own.
class BuildSettingsAsset : public GameSettingsFromTemplate {
public:
    SceneObjectAssetReference modalMessageDialogCanvas;
    SceneObjectAssetReference beatPad;
    SceneObjectAssetReference trackScreenCanvas;
    SceneObjectAssetReference albumCoverTemplate;
    // The template that carries the gameplay tuning values.
    SceneObjectAssetReference gameplayVariablesTemplate;
    SceneObjectAssetReference particleReferencesTemplate;
    SceneObjectAssetReference notificationCanvasTemplate;
    // The background of a chart that names none (a Background; the world's type is above the framework).
    AssetReference<> defaultBackground;
    // Whether the game counts as initialised only once the primary track list's metadata is in.
    bool waitForTrackMetaDataBeforeGameStart = true;
    // Start the first track at once for a new player.
    bool loadStraightIntoFirstLevel = false;
    engine::Color startScreenFadeTransitionColor{1.0f, 1.0f, 1.0f, 1.0f};
    // The backgrounds the debug tools' override picks from (Backgrounds).
    std::vector<AssetReference<>> debugBackgrounds;
    // The background of the world menu; the start-up waits until its load is done.
    AssetReference<> worldSelectBackground;
    // The material each background layer copies for its sky (a material asset).
    AssetReference<> backgroundSkyboxMaterial;
    GraphicsQualitySettingsCollectionAssetReference graphicsQualityCollection;
    // The list of playable tracks and the list of special tracks (TrackLists).
    AssetReference<> primaryTracklist;
    AssetReference<> utilityTrackList;

    static BuildSettingsAsset* Instance() { return engine::ProcessInstance<BuildSettingsAsset>::Get(); }
    // The settings of this build's product (the tour's); null before they are installed.
    static BuildSettingsAssetForSkuBase* SkuSettings();
    // Ignores a missing object and a repeat of the installed one; installs the
    // per-product settings on the same template.
    static void SetInstance(BuildSettingsAsset* instance);
    // The installed settings' graphics quality collection once it has
    // loaded, installed for its readers; null before.
    static GraphicsQualitySettingsCollection* GraphicsQualityCollection();

    static void DescribeFields(engine::FieldList<BuildSettingsAsset>& f) {
        f.Base<GameSettingsFromTemplate>();
        f.Add("modalMessageDialogCanvas", &BuildSettingsAsset::modalMessageDialogCanvas);
        f.Add("beatPad", &BuildSettingsAsset::beatPad);
        f.Add("trackScreenCanvas", &BuildSettingsAsset::trackScreenCanvas);
        f.Add("albumCoverTemplate", &BuildSettingsAsset::albumCoverTemplate);
        f.Add("gameplayVariablesTemplate", &BuildSettingsAsset::gameplayVariablesTemplate);
        f.Add("particleReferencesTemplate", &BuildSettingsAsset::particleReferencesTemplate);
        f.Add("notificationCanvasTemplate", &BuildSettingsAsset::notificationCanvasTemplate);
        f.Add("defaultBackground", &BuildSettingsAsset::defaultBackground);
        f.Add("waitForTrackMetaDataBeforeGameStart", &BuildSettingsAsset::waitForTrackMetaDataBeforeGameStart);
        f.Add("loadStraightIntoFirstLevel", &BuildSettingsAsset::loadStraightIntoFirstLevel);
        f.Add("startScreenFadeTransitionColor", &BuildSettingsAsset::startScreenFadeTransitionColor);
        f.Add("debugBackgrounds", &BuildSettingsAsset::debugBackgrounds);
        f.Add("worldSelectBackground", &BuildSettingsAsset::worldSelectBackground);
        f.Add("backgroundSkyboxMaterial", &BuildSettingsAsset::backgroundSkyboxMaterial);
        f.Add("graphicsQualityCollection", &BuildSettingsAsset::graphicsQualityCollection);
        f.Add("primaryTracklist", &BuildSettingsAsset::primaryTracklist);
        f.Add("utilityTrackList", &BuildSettingsAsset::utilityTrackList);
    }
};

// Per-product build settings: a component beside the build settings.
class BuildSettingsAssetForSkuBase : public engine::MonoBehaviour {
public:
    // The conductor of the game scene has started.
    virtual void OnGameStart(ITrack* trackObject) { (void)trackObject; }
    static void DescribeFields(engine::FieldList<BuildSettingsAssetForSkuBase>&) {}
};

template <class T>
class BuildSettingsAssetForSku : public BuildSettingsAssetForSkuBase {
public:
    static T* Instance() { return engine::ProcessInstance<T>::Get(); }
    // The T beside `buildAsset` becomes the instance (none without one) and is told it was created.
    static void SetInstance(BuildSettingsAsset* buildAsset) {
        T* found = buildAsset ? buildAsset->template GetComponent<T>() : nullptr;
        if (!found) {
            engine::ProcessInstance<T>::Clear();
            return;
        }
        engine::ProcessInstance<T>::Install(found);
        found->OnCreated();
    }
    virtual void OnCreated() {}
};

// The tour's build settings, the only product of this build. When created it
// starts loading its tutorial list; the level unlocks and gold rewards it also
// sets up arrive with progression.
class BuildSettingsTour : public BuildSettingsAssetForSku<BuildSettingsTour> {
public:
    // The in-play HUD, made under the play screen canvas's HUD container at game start.
    engine::Handle<engine::ObjectTemplate> hudTemplate;
    TutorialListAssetReference tutorialListAssetReference;
    // Per checkpoint (read with the index clamped): the medal model, filled sprite and backing colour.
    std::vector<engine::Handle<engine::ObjectTemplate>> medalMeshes;
    engine::Handle<engine::ObjectTemplate> medalParticle;
    std::vector<engine::Handle<engine::Sprite>> tourMedalFilledSprites;
    std::vector<engine::Color> difficultyBackingColours;

    void OnCreated() override;
    // Through the HUD layer's seam: the screen canvas and the HUD.
    void OnGameStart(ITrack* trackObject) override;
    // The tutorial list once its reference has loaded; null before (and for a list that failed).
    vurn::TutorialList* TutorialList();

    static void DescribeFields(engine::FieldList<BuildSettingsTour>& f) {
        f.Base<BuildSettingsAssetForSkuBase>();
        f.Add("hudTemplate", &BuildSettingsTour::hudTemplate);
        f.Add("tutorialListAssetReference", &BuildSettingsTour::tutorialListAssetReference);
        f.Add("medalMeshes", &BuildSettingsTour::medalMeshes);
        f.Add("medalParticle", &BuildSettingsTour::medalParticle);
        f.Add("tourMedalFilledSprites", &BuildSettingsTour::tourMedalFilledSprites);
        f.Add("difficultyBackingColours", &BuildSettingsTour::difficultyBackingColours);
    }

private:
    engine::Handle<vurn::TutorialList> m_tutorialList;
};

// What a new custom track starts from: its clip's place and its background.
class BuildSettingsQZ : public engine::MonoBehaviour {
public:
    AssetReference<> defaultCustomAudioClip;
    AssetReference<> defaultCustomBackground;

    static BuildSettingsQZ* Instance() { return engine::ProcessInstance<BuildSettingsQZ>::Get(); }

    static void DescribeFields(engine::FieldList<BuildSettingsQZ>& f) {
        f.Add("defaultCustomAudioClip", &BuildSettingsQZ::defaultCustomAudioClip);
        f.Add("defaultCustomBackground", &BuildSettingsQZ::defaultCustomBackground);
    }
};

class BuildSettingsAssetReference : public GameSettingsFromTemplateAssetReference<BuildSettingsAsset> {
public:
    BuildSettingsAssetReference() : GameSettingsFromTemplateAssetReference<BuildSettingsAsset>("Build Settings") {}
};

namespace detail {
inline const engine::RegisterType<BuildSettingsAsset, GameSettingsFromTemplate> buildSettingsAssetRegistration{"vurn::BuildSettingsAsset"};
inline const engine::RegisterType<BuildSettingsAssetForSkuBase, engine::MonoBehaviour> buildSettingsAssetForSkuRegistration{"vurn::BuildSettingsAssetForSku"};
inline const engine::RegisterType<BuildSettingsTour, BuildSettingsAssetForSkuBase> buildSettingsTourRegistration{"vurn::BuildSettingsTour"};
inline const engine::RegisterType<BuildSettingsQZ, engine::MonoBehaviour> buildSettingsQZRegistration{"vurn::BuildSettingsQZ"};
inline const engine::RegisterType<BuildSettingsAssetReference, AssetReference<>> buildSettingsAssetReferenceRegistration{"vurn::BuildSettingsAssetReference"};
} // namespace detail

// Installs the build settings. Without them the start-up cannot go on: the
// failure is logged once and reported by LoadStatus.
class BuildSettingsSystem : public GameSystem {
public:
    engine::Handle<BuildSettingsAsset> buildSettings;
    bool trackListsMetaDataLoaded = false;

    std::shared_ptr<IGameSettingsAssetReference> RequiredGameSettingsRef() override {
        return std::make_shared<BuildSettingsAssetReference>();
    }
    void Init(IGameSettings* gameSettings) override;
    void UpdateInitialising() override;
    void UpdateInitialised() override;
    // Settings applied, the game-state manager made (when the play layer can
    // make the tuning values) and, when the build asks, the track-list metadata in.
    bool IsInitialized() const override;
    void Shutdown() override { allScenesActivated.Reset(); }

    // Failed when the build settings could not be loaded.
    const engine::Status& LoadStatus() const { return loadStatus; }

private:
    void LoadTrackListMetadata();
    // Makes the tuning values and then the game-state manager from the template they name.
    void CreateGameStateManagerIfPossible();

    engine::Status loadStatus;
    bool gameStateManagerDone = false;
    engine::EventSubscription allScenesActivated;
};

} // namespace vurn
