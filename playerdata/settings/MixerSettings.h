#pragma once
// The audio mixer's settings: the mixer, the names of its exposed volume
// parameters (decibels) and its master, music and sound-effect groups. The
// first live component is the instance and survives scene changes; a later
// one destroys itself.

#include <string>

#include "engine/ProcessInstance.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSettings.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace vurn {

class MixerSettings : public engine::MonoBehaviour {
public:
    engine::AudioMixer* mainMixer = &engine::AudioSettings::mixer();
    std::string masterVolume = "MasterVolume";
    std::string musicVolume = "MusicVolume";
    std::string sfxVolume = "SFXVolume";
    std::string voiceVolume = "VoiceVolume";
    std::string uiVolume = "UIVolume";
    std::string gameplayVolume = "GameplayVolume";
    engine::AudioMixerGroup* masterMixerGroup = engine::AudioSettings::mixer().master();
    engine::AudioMixerGroup* musicMixerGroup = engine::AudioSettings::mixer().music();
    engine::AudioMixerGroup* sfxMixerGroup = engine::AudioSettings::mixer().sfx();

    static MixerSettings* s_instance() { return engine::ProcessInstance<MixerSettings>::Get(); }
    static MixerSettings* Instance() { return s_instance(); }

    static void DescribeFields(engine::FieldList<MixerSettings>& f) {
        f.Add("masterVolume", &MixerSettings::masterVolume);
        f.Add("musicVolume", &MixerSettings::musicVolume);
        f.Add("sfxVolume", &MixerSettings::sfxVolume);
        f.Add("voiceVolume", &MixerSettings::voiceVolume);
        f.Add("uiVolume", &MixerSettings::uiVolume);
        f.Add("gameplayVolume", &MixerSettings::gameplayVolume);
    }

protected:
    void Awake() override;
    void OnDestroy() override { engine::ProcessInstance<MixerSettings>::Remove(this); }
};

namespace detail {
inline const engine::RegisterType<MixerSettings, engine::MonoBehaviour> mixerSettingsRegistration{"vurn::MixerSettings"};
} // namespace detail

} // namespace vurn
