// SoundEffectAssets: the installed instance, effects by name and the mixer settings.
#include "framework/game/SoundEffectAssets.h"

#include "engine/audio/AudioSettings.h"

#include "playerdata/settings/MixerSettings.h"

namespace vurn {

void SoundEffectAssets::SetInstance(SoundEffectAssets* instance) {
    if (!instance) return;
    engine::ProcessInstance<SoundEffectAssets>::Install(instance);
    instance->_soundEffectMapping.clear();
#define VURN_INDEX_SOUND_EFFECT(name) instance->_soundEffectMapping.emplace(#name, instance->name);
    VURN_SOUND_EFFECT_NAMES(VURN_INDEX_SOUND_EFFECT)
#undef VURN_INDEX_SOUND_EFFECT
    // Decoded now so the first play of each effect does not wait on its file;
    // on the silent device, where nothing is heard, each is read when first used.
    if (engine::AudioSettings::nullBackend()) return;
    for (const auto& [name, effect] : instance->_soundEffectMapping) static_cast<void>(effect.LoadedClips());
}

SoundEffect SoundEffectAssets::GetSoundEffect(const std::string& soundEffectName) const {
    auto found = _soundEffectMapping.find(soundEffectName);
    return found != _soundEffectMapping.end() ? found->second : SoundEffect{};
}

vurn::MixerSettings* SoundEffectAssets::MixerSettings() { return vurn::MixerSettings::s_instance(); }

} // namespace vurn
