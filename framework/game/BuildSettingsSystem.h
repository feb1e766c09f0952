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
#include "framework/game/LayerTypedValue.h"
#include "framework/game/TourRewardSettings.h"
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

// The tour's build settings, the only product of this build. Fields of types
// above the framework are untyped references the higher layers resolve: the
// daily rewards settings (progression's RewardsManager, in a bundle), the
// template carrying the level table (progression's LevelUpUnlockManager) and
// the menu colours (rendering's MenuColors). Values of rendering's types (note
// rendering sets, gradient colours) are kept as authored and read into their
// types by rendering (render/colors/BuildSettingsTourRendering.h).
class BuildSettingsTour : public BuildSettingsAssetForSku<BuildSettingsTour> {
public:
    AssetReference<> dailyRewardsSettings;
    // The in-play HUD, made under the play screen canvas's HUD container at game start.
    engine::Handle<engine::ObjectTemplate> hudTemplate;
    SceneObjectAssetReference levelupUnlockManagerTemplate;
    // The note rendering sets of ordinary and invalidated notes (rendering's NoteRenderingProperties).
    LayerTypedValue noteRenderingProperties;
    LayerTypedValue invalidNoteRenderingProperties;
    TutorialListAssetReference tutorialListAssetReference;
    HapticsSetting hapticsSetting;
    RewardSettingTypes rewardSettingTypes;
    MailRewardIcons mailRewardIcons;
    // The play rewards of the results screen; one multiplier per difficulty index.
    int goldRewardBase = 0;
    int goldRewardEveryMedal = 0;
    std::vector<float> goldMultiplierForDifficulty;
    int goldRewardEveryCareerSet = 0;
    SceneObjectAssetReference disc3dIcon;
    // Per checkpoint (read with the index clamped): the medal model, filled sprite and backing colour.
    std::vector<engine::Handle<engine::ObjectTemplate>> medalMeshes;
    engine::Handle<engine::ObjectTemplate> medalParticle;
    std::vector<engine::Handle<engine::Sprite>> tourMedalOutlineSprites;
    std::vector<engine::Handle<engine::Sprite>> tourMedalFilledSprites;
    std::vector<engine::Handle<engine::Sprite>> menuOutlineSprites;
    std::vector<engine::Handle<engine::Sprite>> menuFilledSprites;
    std::vector<engine::Color> difficultyBackingColours;
    std::vector<engine::Color> difficultyContentColours;
    AssetReference<> menuColors;
    // Gradient colours (rendering's GradientEffectColors): by reward group (0 new track, 1 items and
    // currencies, 2 increases), then the backings of the unlock conditions.
    LayerTypedValue unlockTypeColors;
    LayerTypedValue unlockLevelLockedGradientColor;
    LayerTypedValue unlockLevelUnlockedGradientColor;
    LayerTypedValue unlockCoinLockedGradientColor;
    LayerTypedValue unlockCoinUnlockedGradientColor;
    engine::Color unlockLevelConditionColorUnlocked = engine::Color::green;
    engine::Color unlockLevelConditionColorLocked = engine::Color::white;
    engine::Color unlockWithCoinConditionColorUnlocked = engine::Color::green;
    engine::Color unlockWithCoinConditionColorLocked = engine::Color::white;
    engine::Handle<engine::Sprite> lockIcon;
    engine::Handle<engine::Sprite> checkIcon;

    // Derived when created: round-half-to-even(multiplier × base) per difficulty.
    std::vector<int> goldRewardBaseForDifficulty;
    std::vector<int> goldRewardEveryMedalForDifficulty;

    // Starts loading the tutorial list, derives the gold per difficulty and
    // hands itself to the tour game, which resolves the level table and the
    // daily rewards settings.
    void OnCreated() override;
    // Through the HUD layer's seam: the screen canvas and the HUD.
    void OnGameStart(ITrack* trackObject) override;
    // Both note rendering sets recoloured for a note colour type, through rendering's seam.
    void UpdateNoteRenderingColors(int noteColorType);
    // The tutorial list once its reference has loaded; null before (and for a list that failed).
    vurn::TutorialList* TutorialList();
    // The setting of kinds 1 to 8; an empty one (no colour, icon, format or name) otherwise.
    const RewardSetting& GetRewardSetting(UnlockType type) const;
    const SceneObjectAssetReference& GetRewardIcon(UnlockType type) const { return GetRewardSetting(type).icon3d; }
    // "energy", "gold", "shield", "revival", "infinity_energy", "remove_ads"; null for any other name.
    const SceneObjectAssetReference* GetMailRewardIcon(const std::string& itemName) const;
    // Element i = round-half-to-even(multipliers[i] × amount), in single precision.
    static std::vector<int> GoldPerDifficulty(const std::vector<float>& multipliers, int amount);

    static void DescribeFields(engine::FieldList<BuildSettingsTour>& f) {
        f.Base<BuildSettingsAssetForSkuBase>();
        f.Add("dailyRewardsSettings", &BuildSettingsTour::dailyRewardsSettings);
        f.Add("hudTemplate", &BuildSettingsTour::hudTemplate);
        f.Add("levelupUnlockManagerTemplate", &BuildSettingsTour::levelupUnlockManagerTemplate);
        f.Add("noteRenderingProperties", &BuildSettingsTour::noteRenderingProperties);
        f.Add("invalidNoteRenderingProperties", &BuildSettingsTour::invalidNoteRenderingProperties);
        f.Add("tutorialListAssetReference", &BuildSettingsTour::tutorialListAssetReference);
        f.Add("hapticsSetting", &BuildSettingsTour::hapticsSetting);
        f.Add("rewardSettingTypes", &BuildSettingsTour::rewardSettingTypes);
        f.Add("mailRewardIcons", &BuildSettingsTour::mailRewardIcons);
        f.Add("goldRewardBase", &BuildSettingsTour::goldRewardBase);
        f.Add("goldRewardEveryMedal", &BuildSettingsTour::goldRewardEveryMedal);
        f.Add("goldMultiplierForDifficulty", &BuildSettingsTour::goldMultiplierForDifficulty);
        f.Add("goldRewardEveryCareerSet", &BuildSettingsTour::goldRewardEveryCareerSet);
        f.Add("disc3dIcon", &BuildSettingsTour::disc3dIcon);
        f.Add("medalMeshes", &BuildSettingsTour::medalMeshes);
        f.Add("medalParticle", &BuildSettingsTour::medalParticle);
        f.Add("tourMedalOutlineSprites", &BuildSettingsTour::tourMedalOutlineSprites);
        f.Add("tourMedalFilledSprites", &BuildSettingsTour::tourMedalFilledSprites);
        f.Add("menuOutlineSprites", &BuildSettingsTour::menuOutlineSprites);
        f.Add("menuFilledSprites", &BuildSettingsTour::menuFilledSprites);
        f.Add("difficultyBackingColours", &BuildSettingsTour::difficultyBackingColours);
        f.Add("difficultyContentColours", &BuildSettingsTour::difficultyContentColours);
        f.Add("menuColors", &BuildSettingsTour::menuColors);
        f.Add("unlockTypeColors", &BuildSettingsTour::unlockTypeColors);
        f.Add("unlockLevelLockedGradientColor", &BuildSettingsTour::unlockLevelLockedGradientColor);
        f.Add("unlockLevelUnlockedGradientColor", &BuildSettingsTour::unlockLevelUnlockedGradientColor);
        f.Add("unlockCoinLockedGradientColor", &BuildSettingsTour::unlockCoinLockedGradientColor);
        f.Add("unlockCoinUnlockedGradientColor", &BuildSettingsTour::unlockCoinUnlockedGradientColor);
        f.Add("unlockLevelConditionColorUnlocked", &BuildSettingsTour::unlockLevelConditionColorUnlocked);
        f.Add("unlockLevelConditionColorLocked", &BuildSettingsTour::unlockLevelConditionColorLocked);
        f.Add("unlockWithCoinConditionColorUnlocked", &BuildSettingsTour::unlockWithCoinConditionColorUnlocked);
        f.Add("unlockWithCoinConditionColorLocked", &BuildSettingsTour::unlockWithCoinConditionColorLocked);
        f.Add("lockIcon", &BuildSettingsTour::lockIcon);
        f.Add("checkIcon", &BuildSettingsTour::checkIcon);
    }

private:
    engine::Handle<vurn::TutorialList> m_tutorialList;
};

// The other edition's build settings; this build never installs one as its
// product, but the custom track writer reads its default clip and background.
// Track lists, backgrounds and its note rendering sets are of the layers above.
class BuildSettingsQZ : public engine::MonoBehaviour {
public:
    struct BackgroundForDifficulty {
        std::int32_t difficulty = 0;
        AssetReference<> background;
        static void DescribeFields(engine::FieldList<BackgroundForDifficulty>& f) {
            f.Add("difficulty", &BackgroundForDifficulty::difficulty);
            f.Add("background", &BackgroundForDifficulty::background);
        }
    };

    engine::Handle<engine::ObjectTemplate> hudTemplate;
    AssetReference<> trackPreviewBackground;
    SceneObjectAssetReference newAlbumCoverTemplate, numberAlbumCoverTemplate, domeTemplate, radioUITemplate,
        rgbKeyboardTemplate;
    AssetReference<> tutorialTrack;
    AssetReference<> additionalArcadeTrackList, additionalCompetitionTrackList, additionalCustomTrackList,
        additionalRadioTrackList;
    AssetReference<> defaultCustomAudioClip;
    AssetReference<> defaultCustomBackground;
    // Rendering's QZ::NoteRenderingProperties, read by nothing in this build.
    LayerTypedValue noteRenderingProperties;
    LayerTypedValue invalidNoteRenderingProperties;
    engine::Color easyModeColour = engine::Color::white, normalModeColour = engine::Color::white,
                  hardModeColour = engine::Color::white;
    std::vector<BackgroundForDifficulty> backgroundForRadioDifficulties;
    AssetReference<> radioBackground;

    static BuildSettingsQZ* Instance() { return engine::ProcessInstance<BuildSettingsQZ>::Get(); }
    // Points the four additional track-list getters at this settings' references and starts their loads.
    void OnCreated();
    // The additional track lists (chart's TrackLists) once loaded; null before, and without settings.
    static engine::Object* AdditionalArcadeTrackList();
    static engine::Object* AdditionalCompetitionTrackList();
    static engine::Object* AdditionalCustomTrackList();
    static engine::Object* AdditionalRadioTrackList();
    // Easy (0) and Hard (2) their colours, every other difficulty the normal one.
    const engine::Color& GetColorForDifficulty(int difficulty) const;
    // The note renderer's cached meshes of that colour type dropped, through rendering's seam.
    void UpdateNoteRenderingColors(int noteColorType);

    static void DescribeFields(engine::FieldList<BuildSettingsQZ>& f) {
        f.Add("hudTemplate", &BuildSettingsQZ::hudTemplate);
        f.Add("trackPreviewBackground", &BuildSettingsQZ::trackPreviewBackground);
        f.Add("newAlbumCoverTemplate", &BuildSettingsQZ::newAlbumCoverTemplate);
        f.Add("numberAlbumCoverTemplate", &BuildSettingsQZ::numberAlbumCoverTemplate);
        f.Add("domeTemplate", &BuildSettingsQZ::domeTemplate);
        f.Add("radioUITemplate", &BuildSettingsQZ::radioUITemplate);
        f.Add("rgbKeyboardTemplate", &BuildSettingsQZ::rgbKeyboardTemplate);
        f.Add("tutorialTrack", &BuildSettingsQZ::tutorialTrack);
        f.Add("additionalArcadeTrackList", &BuildSettingsQZ::additionalArcadeTrackList);
        f.Add("additionalCompetitionTrackList", &BuildSettingsQZ::additionalCompetitionTrackList);
        f.Add("additionalCustomTrackList", &BuildSettingsQZ::additionalCustomTrackList);
        f.Add("additionalRadioTrackList", &BuildSettingsQZ::additionalRadioTrackList);
        f.Add("defaultCustomAudioClip", &BuildSettingsQZ::defaultCustomAudioClip);
        f.Add("defaultCustomBackground", &BuildSettingsQZ::defaultCustomBackground);
        f.Add("noteRenderingProperties", &BuildSettingsQZ::noteRenderingProperties);
        f.Add("invalidNoteRenderingProperties", &BuildSettingsQZ::invalidNoteRenderingProperties);
        f.Add("easyModeColour", &BuildSettingsQZ::easyModeColour);
        f.Add("normalModeColour", &BuildSettingsQZ::normalModeColour);
        f.Add("hardModeColour", &BuildSettingsQZ::hardModeColour);
        f.Add("backgroundForRadioDifficulties", &BuildSettingsQZ::backgroundForRadioDifficulties);
        f.Add("radioBackground", &BuildSettingsQZ::radioBackground);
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
