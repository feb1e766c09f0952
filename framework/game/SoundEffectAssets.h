/*
 * Declares the game's sound effects from one macro list, so that each listed name becomes a field,
 * a described key and a lookup key from a single entry. The load system passes the loaded settings
 * to SetInstance, which installs them and copies the listed effects into a map.
 * SoundEffectReference then reaches that map through Instance and GetSoundEffect. Installation has
 * to come before lookup, because until then the map is empty and a name gives only the empty
 * effect.
 */
#pragma once
// The named sound effects, and their loader.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/ProcessInstance.h"
#include "framework/game/BasicGameSettingsLoaderSystem.h"
#include "framework/game/GameSettingsAssetReference.h"
#include "framework/game/GameSystem.h"
#include "framework/game/SoundEffect.h"

namespace vurn {

// A forward declaration is enough for the pointer returned below. Inside SoundEffectAssets the
// static method of the same name hides this class, which is why the return type there is written
// with `vurn::`.
class MixerSettings;

// The named effects, in their stored order; the names are the lookup keys.
#define VURN_SOUND_EFFECT_NAMES(X) \
    X(masterVolumePreviewSound) \
    X(soundVolumePreviewSound) \
    X(musicVolumePreviewSound) \
    X(voiceVolumePreviewSound) \
    X(introSound) \
    X(gainedHeartSound) \
    X(lostHeartSound) \
    X(trackCycleSound) \
    X(trackSelectedSound) \
    X(trackCompleteSound) \
    X(trackCompleteCrowdSound) \
    X(trackFailedSound) \
    X(trackEndingSound) \
    X(tutorialTrackEndingSound) \
    X(lowHealthWarningSound) \
    X(careerProgressionCrowdSound) \
    X(coloredNoteSoundEffect) \
    X(coloredHitNoteSoundEffect) \
    X(drumHitSoundEffect) \
    X(spinnerNoteSoundEffect) \
    X(slideLoopingSoundEffect) \
    X(scratchNoteSoundEffect) \
    X(accuracyCountSound) \
    X(scoreCountSound) \
    X(xpCountSound) \
    X(regenShieldSound) \
    X(loseShieldSound) \
    X(loseHealthSound) \
    X(shieldInvincibilityEndSound) \
    X(turnOnShield) \
    X(turnOffShield) \
    X(recordCrackle) \
    X(bonusSectionBuildupSound) \
    X(bonusSectionEndSound) \
    X(bonusSectionFailSound) \
    X(checkpointFinishedSound) \
    X(metronomeStrong) \
    X(metronomeWeak) \
    X(clapNote) \
    X(forwardSound) \
    X(backSound) \
    X(errorSound) \
    X(playSongSound) \
    X(changeDifficultySound) \
    X(uiNavigationSelectionSound) \
    X(scoreStartupSound) \
    X(scoreLoopingSound) \
    X(scoreTickerSound) \
    X(newBestSound) \
    X(countdownSound) \
    X(levelCompleteFCSound) \
    X(levelCompletePFCSound) \
    X(gainedRevive) \
    X(gainedShield) \
    X(gainedEnergy) \
    X(voiceReadySound) \
    X(voice3Sound) \
    X(voice2Sound) \
    X(voice1Sound) \
    X(voiceGoSound) \
    X(insertCoin) \
    X(noCredit) \
    X(conditionUnlockSound) \
    X(playButtonAppearSound) \
    X(getMaxHpSound) \
    X(getMedalSound) \
    X(gainedCoins) \
    X(songCompleteRewardStartSound) \
    X(levelUpBecameAvailable) \
    X(notEnoughEnergy) \
    X(levelUpUnlockOpenSound) \
    X(coinTrackUnlockOpenSound) \
    X(levelUpStartSound) \
    X(levelUpLockRattleSound) \
    X(levelUpSuccessSound) \
    X(levelRewardChangeSound) \
    X(healthBarUp) \
    X(healthBarDown) \
    X(healthRestoring) \
    X(medalFailSound)

// The named sound effects; installed as the one instance.
class SoundEffectAssets : public GameSettingsFromTemplate {
public:
    // Ties one sound to a list of ranks, so several ranks can share it without repeating the
    // effect.
    struct LevelCompleteRankSound {
        std::vector<std::string> ranks;
        SoundEffect sound;

        static void DescribeFields(engine::FieldList<LevelCompleteRankSound>& f) {
            f.Add("ranks", &LevelCompleteRankSound::ranks);
            f.Add("sound", &LevelCompleteRankSound::sound);
        }
    };

#define VURN_DECLARE_SOUND_EFFECT(name) SoundEffect name;
    // Expands to one public field per name, so X(introSound) becomes `SoundEffect introSound;`.
    // Renaming an entry also changes its described key and its lookup key, so stored settings and
    // every SoundEffectReference that uses the old name must change with it.
    VURN_SOUND_EFFECT_NAMES(VURN_DECLARE_SOUND_EFFECT)
#undef VURN_DECLARE_SOUND_EFFECT

    // Read by index by their users; not in the name index.
    std::vector<SoundEffect> multiplierIncreaseSounds;
    std::vector<SoundEffect> medalAwardedSounds;
    std::vector<LevelCompleteRankSound> levelCompleteRankSounds;

    // Can be null while nothing is installed, so callers check it first, as
    // SoundEffectReference::Effect does.
    static SoundEffectAssets* Instance() { return engine::ProcessInstance<SoundEffectAssets>::Get(); }
    // Ignores a missing object; builds the name index of the installed one.
    static void SetInstance(SoundEffectAssets* instance);
    // The effect of that exact field name, or the empty effect.
    SoundEffect GetSoundEffect(const std::string& soundEffectName) const;
    // The mixer settings when they exist, else null.
    static vurn::MixerSettings* MixerSettings();

    // Only declared here, because its body uses SoundEffectAssetsAssetReference, which is defined
    // after this class.
    class LoadSystem;

    static void DescribeFields(engine::FieldList<SoundEffectAssets>& f) {
        f.Base<GameSettingsFromTemplate>();
#define VURN_DESCRIBE_SOUND_EFFECT(name) f.Add(#name, &SoundEffectAssets::name);
        // `#name` turns the field name into its key: introSound becomes f.Add("introSound",
        // &SoundEffectAssets::introSound). SetInstance builds its keys the same way, so the two
        // cannot drift apart.
        VURN_SOUND_EFFECT_NAMES(VURN_DESCRIBE_SOUND_EFFECT)
#undef VURN_DESCRIBE_SOUND_EFFECT
        f.Add("multiplierIncreaseSounds", &SoundEffectAssets::multiplierIncreaseSounds);
        f.Add("medalAwardedSounds", &SoundEffectAssets::medalAwardedSounds);
        f.Add("levelCompleteRankSounds", &SoundEffectAssets::levelCompleteRankSounds);
    }

private:
    // Holds copies taken by SetInstance: a field changed afterwards does not alter what
    // GetSoundEffect returns until SetInstance runs again.
    std::map<std::string, SoundEffect, std::less<>> _soundEffectMapping;
};

class SoundEffectAssetsAssetReference : public GameSettingsFromTemplateAssetReference<SoundEffectAssets> {
public:
    SoundEffectAssetsAssetReference() : GameSettingsFromTemplateAssetReference<SoundEffectAssets>("Sound Effect Assets") {}
};

class SoundEffectAssets::LoadSystem : public BasicGameSettingsLoaderSystem<SoundEffectAssets> {
public:
    // SetInstance ignores null, so null settings leave an instance installed earlier in place.
    void InitSettings(SoundEffectAssets* settings) override { SetInstance(settings); }
    // Both arguments are ignored, since there is one kind of reference to give; each call makes a
    // new one.
    std::shared_ptr<IGameSettingsAssetReference> GetSettingsRef(const std::string&, const std::string&) override {
        return std::make_shared<SoundEffectAssetsAssetReference>();
    }
};

namespace detail {
// An inline variable is one object for the whole program, so including this header in many sources
// still registers the type once, during static initialisation.
inline const engine::RegisterType<SoundEffectAssets, GameSettingsFromTemplate> soundEffectAssetsRegistration{"vurn::SoundEffectAssets"};
inline const engine::RegisterType<SoundEffectAssetsAssetReference, AssetReference<>> soundEffectAssetsAssetReferenceRegistration{"vurn::SoundEffectAssetsAssetReference"};
} // namespace detail

} // namespace vurn
