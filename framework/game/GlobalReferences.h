#pragma once
// The build-wide references, the gameplay colour blenders, and their loader.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioTypes.h"
#include "engine/math/AnimationCurve.h"
#include "core/collections/FloatRange.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "framework/assets/SceneObjectAssetReference.h"
#include "framework/assets/SpriteAssetReference.h"
#include "framework/game/ColorPalette.h"

#include "engine/Log.h"
#include "engine/ProcessInstance.h"
#include "engine/SeamRegistry.h"
#include "framework/game/GameSettingsAssetReference.h"
#include "framework/game/SettingsOnlyGameSystem.h"

namespace vurn {

class GlobalReferences;

// Makes the gameplay colour blenders from installed global references;
// rendering installs it through engine::ProcessInstance.
class IGameplayColorBlenders {
public:
    virtual ~IGameplayColorBlenders() = default;
    // What it makes belongs to the references and ends with them.
    virtual std::shared_ptr<void> CreateColorBlenders(const GlobalReferences& references) = 0;
};

inline const bool kGameplayColorBlendersSeam = engine::RegisterSeam<IGameplayColorBlenders>(
    "IGameplayColorBlenders", "framework/game/GlobalReferences.h", "rendering's gameplay colour blenders",
    "no gameplay colour blenders: every blend lookup finds none");

// Build-wide references; installed as the one instance.
class GlobalReferences : public GameSettings {
public:
    // Settings of the audio spectrum analysis.
    struct SpectrumProcessorSettings {
        int sampleCount = 512;
        int bandCount = 64;
        engine::FFTWindow fftWindow = engine::FFTWindow::Rectangular;
        float powerMultiplier = 0.0f;  // no construction default: the asset gives it
        int historySize = 1;
        float smoothingDuration = 0.1f;  // seconds

        static void DescribeFields(engine::FieldList<SpectrumProcessorSettings>& f) {
            f.Add("sampleCount", &SpectrumProcessorSettings::sampleCount);
            f.Add("bandCount", &SpectrumProcessorSettings::bandCount);
            f.Add("fftWindow", &SpectrumProcessorSettings::fftWindow);
            f.Add("powerMultiplier", &SpectrumProcessorSettings::powerMultiplier);
            f.Add("historySize", &SpectrumProcessorSettings::historySize);
            f.Add("smoothingDuration", &SpectrumProcessorSettings::smoothingDuration);
        }
    };
    // Settings of the audio volume analysis.
    struct AudioVolumeProcessorSettings {
        engine::AnimationCurve volumeRemappingCurve;
        int sampleCount = 1024;  // not used

        float GetRemappedVolume(float inputVolume) const { return volumeRemappingCurve.Evaluate(inputVolume); }

        static void DescribeFields(engine::FieldList<AudioVolumeProcessorSettings>& f) {
            f.Add("volumeRemappingCurve", &AudioVolumeProcessorSettings::volumeRemappingCurve);
            f.Add("sampleCount", &AudioVolumeProcessorSettings::sampleCount);
        }
    };
    // The haptic pattern of each moment, by the vibration layer's pattern name;
    // nothing plays them until haptics exist.
    struct HapticSettings {
        std::string note;
        std::string drumHit;
        std::string spin;
        std::string freestyle;
        std::string failed;

        static void DescribeFields(engine::FieldList<HapticSettings>& f) {
            f.Add("note", &HapticSettings::note);
            f.Add("drumHit", &HapticSettings::drumHit);
            f.Add("spin", &HapticSettings::spin);
            f.Add("freestyle", &HapticSettings::freestyle);
            f.Add("failed", &HapticSettings::failed);
        }
    };

    // How the wheel and the track strip's health bar are drawn.
    struct WheelVisualProperties {
        // The rotation speed (degrees per second) of full spin colour is its maximum.
        FloatRange fadeToSpinColourRange{0.0f, 720.0f};
        // The health number's count-up at start-up, over seconds, 0 to 1.
        engine::AnimationCurve startupHealthCurve;
        // Over the seconds since a health change: how the lost part moves and the three fill colours fade.
        engine::AnimationCurve healthBlockTrackLossMovementCurve;
        engine::AnimationCurve healthBlockTrackLossColorCurve;
        engine::AnimationCurve healthBlockTrackRemainingColorCurve;
        engine::AnimationCurve healthBlockTrackEmptyColorCurve;
        engine::Gradient healthBlockTrackLossColor;
        engine::Gradient healthBlockTrackRemainingColor;
        engine::Gradient healthBlockTrackEmptyColor;

        static void DescribeFields(engine::FieldList<WheelVisualProperties>& f) {
            f.Add("fadeToSpinColourRange", &WheelVisualProperties::fadeToSpinColourRange);
            f.Add("startupHealthCurve", &WheelVisualProperties::startupHealthCurve);
            f.Add("healthBlockTrackLossMovementCurve", &WheelVisualProperties::healthBlockTrackLossMovementCurve);
            f.Add("healthBlockTrackLossColorCurve", &WheelVisualProperties::healthBlockTrackLossColorCurve);
            f.Add("healthBlockTrackRemainingColorCurve", &WheelVisualProperties::healthBlockTrackRemainingColorCurve);
            f.Add("healthBlockTrackEmptyColorCurve", &WheelVisualProperties::healthBlockTrackEmptyColorCurve);
            f.Add("healthBlockTrackLossColor", &WheelVisualProperties::healthBlockTrackLossColor);
            f.Add("healthBlockTrackRemainingColor", &WheelVisualProperties::healthBlockTrackRemainingColor);
            f.Add("healthBlockTrackEmptyColor", &WheelVisualProperties::healthBlockTrackEmptyColor);
        }
    };

    // One step of the score multiplier: the combo that leaves it and what leaving adds.
    struct MultiplierRange {
        int streakLengthIncrease = 0;
        int multiplierIncrease = 0;

        static void DescribeFields(engine::FieldList<MultiplierRange>& f) {
            f.Add("streakLengthIncrease", &MultiplierRange::streakLengthIncrease);
            f.Add("multiplierIncrease", &MultiplierRange::multiplierIncrease);
        }
    };

    // The multiplier steps in order; the last bucket (one past the last range) is never left.
    // Shaders, textures, materials, render textures and the album-art sprite
    // belong to layers that come later: each is a named entry that loads as
    // empty until its layer gives it a type.
    engine::AnimationCurve GameViewAnimatorPingPong;
    AssetReference<> uiParticlesAdditiveShader;
    SceneObjectAssetReference blockerCanvasTemplate;
    AssetReference<> blankTexture;
    AssetReference<> blankWhiteTexture;
    std::vector<MultiplierRange> multiplierRanges;
    AssetReference<> ditherTexture;
    // The built-in resource of the base gameplay colour blender.
    std::string baseGameplayColorBlender;
    AssetReference<ColorPalette> mainColorPalette;
    std::vector<engine::Color> multiplierTextColors;
    AssetReference<> spectrumQuadMaterial;
    engine::AnimationCurve fontCharacterChangeJumpAnimation;
    engine::AnimationCurve easeInOutCurve;
    engine::AnimationCurve messageImpulseCurve;
    // The album art of a track without its own.
    SpriteAssetReference fallbackAlbumArt;
    AssetReference<> groundHeightMap;
    AssetReference<> groundHeightMap2;
    engine::Color defaultBackgroundUIColor;
    AssetReference<> ShadersToPreload;
    SceneObjectAssetReference letterboxAndTransitionerTemplate;
    SpectrumProcessorSettings spectrumProcessorSettings;
    AudioVolumeProcessorSettings audioVolumeProcessorSettings;
    HapticSettings hapticSettings;
    WheelVisualProperties wheelVisualProperties;

    // Whether a combo gathered in this bucket is enough to leave it.
    bool MultiplierIncrease(int multiplierBucket, int combo) const {
        if (multiplierBucket < 0 || multiplierBucket >= static_cast<int>(multiplierRanges.size())) return false;
        return combo >= multiplierRanges[static_cast<std::size_t>(multiplierBucket)].streakLengthIncrease;
    }

    // Made from these references by IGameplayColorBlenders when they were installed.
    std::shared_ptr<void> gameplayColorBlenders;

    static GlobalReferences* Instance() { return engine::ProcessInstance<GlobalReferences>::Get(); }
    static bool HasInstance() { return Instance() != nullptr; }
    // Installs `instance` and has the gameplay colour blenders made from it
    // (when rendering is there to make them); a repeat of the installed one
    // does nothing. A missing one leaves the instance unset (it is logged once).
    static void SetInstance(GlobalReferences* instance) {
        if (!instance) {
            static bool logged = false;
            if (!logged) engine::Log::Error("The global references are missing; they stay unset");
            logged = true;
            return;
        }
        if (instance == Instance()) return;
        engine::ProcessInstance<GlobalReferences>::Install(instance);
        if (auto* blenders = engine::ProcessInstance<IGameplayColorBlenders>::Get())
            instance->gameplayColorBlenders = blenders->CreateColorBlenders(*instance);
    }
    static void CreateInstance() {}

    static void DescribeFields(engine::FieldList<GlobalReferences>& f) {
        f.Base<GameSettings>();
        f.Add("GameViewAnimatorPingPong", &GlobalReferences::GameViewAnimatorPingPong);
        f.Add("uiParticlesAdditiveShader", &GlobalReferences::uiParticlesAdditiveShader);
        f.Add("blockerCanvasTemplate", &GlobalReferences::blockerCanvasTemplate);
        f.Add("blankTexture", &GlobalReferences::blankTexture);
        f.Add("blankWhiteTexture", &GlobalReferences::blankWhiteTexture);
        f.Add("multiplierRanges", &GlobalReferences::multiplierRanges);
        f.Add("ditherTexture", &GlobalReferences::ditherTexture);
        f.Add("baseGameplayColorBlender", &GlobalReferences::baseGameplayColorBlender);
        f.Add("mainColorPalette", &GlobalReferences::mainColorPalette);
        f.Add("multiplierTextColors", &GlobalReferences::multiplierTextColors);
        f.Add("spectrumQuadMaterial", &GlobalReferences::spectrumQuadMaterial);
        f.Add("fontCharacterChangeJumpAnimation", &GlobalReferences::fontCharacterChangeJumpAnimation);
        f.Add("easeInOutCurve", &GlobalReferences::easeInOutCurve);
        f.Add("messageImpulseCurve", &GlobalReferences::messageImpulseCurve);
        f.Add("fallbackAlbumArt", &GlobalReferences::fallbackAlbumArt);
        f.Add("groundHeightMap", &GlobalReferences::groundHeightMap);
        f.Add("groundHeightMap2", &GlobalReferences::groundHeightMap2);
        f.Add("defaultBackgroundUIColor", &GlobalReferences::defaultBackgroundUIColor);
        f.Add("ShadersToPreload", &GlobalReferences::ShadersToPreload);
        f.Add("letterboxAndTransitionerTemplate", &GlobalReferences::letterboxAndTransitionerTemplate);
        f.Add("spectrumProcessorSettings", &GlobalReferences::spectrumProcessorSettings);
        f.Add("audioVolumeProcessorSettings", &GlobalReferences::audioVolumeProcessorSettings);
        f.Add("hapticSettings", &GlobalReferences::hapticSettings);
        f.Add("wheelVisualProperties", &GlobalReferences::wheelVisualProperties);
    }
};

// Installs its asset the moment it first loads, ahead of the loading system's Init.
class GlobalReferencesAssetReference : public GameSettingsAssetReference<GlobalReferences> {
public:
    GlobalReferencesAssetReference() : GameSettingsAssetReference<GlobalReferences>("Global References") {}

protected:
    void OnFirstLoad() override {
        GameSettingsAssetReference<GlobalReferences>::OnFirstLoad();
        GlobalReferences::SetInstance(assetWithoutLoading());
    }
};

namespace detail {
inline const engine::RegisterType<GlobalReferences, GameSettings> globalReferencesRegistration{"vurn::GlobalReferences"};
inline const engine::RegisterType<GlobalReferencesAssetReference, AssetReference<>> globalReferencesAssetReferenceRegistration{"vurn::GlobalReferencesAssetReference"};
} // namespace detail

// Installs the global references as the one instance.
class GlobalReferencesLoadingSystem : public SettingsOnlyGameSystem<GlobalReferences, GlobalReferencesAssetReference> {
public:
    void Init(IGameSettings* gameSettings) override {
        SettingsOnlyGameSystem::Init(gameSettings);
        GlobalReferences::SetInstance(loadedSettings.Get());
    }
};

} // namespace vurn
