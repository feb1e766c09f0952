// The music volume factor.
#include "play/audio/AudioVolumeProcessor.h"

#include "core/threading/ProfilerBlock.h"

namespace vurn {

// Each processing call looks the settings up again and overwrites both volume fields, so a changed
// remapping curve takes effect on the next call. Until the first call both fields hold 0, not full
// volume.
const AudioVolumeProcessor::AudioVolumeProcessorSettings& AudioVolumeProcessor::Settings() {
    static const AudioVolumeProcessorSettings defaults;
    const GlobalReferences* references = GlobalReferences::Instance();
    return references ? references->audioVolumeProcessorSettings : defaults;
}

void AudioVolumeProcessor::ProcessFromAudioSource(std::span<engine::AudioSource* const> audioSources) {
    auto block = ProfilerBlock::Start("AudioVolumeProcessor.ProcessFromAudioSource");
    static_cast<void>(audioSources);
    rawVolume = 1.0f;
    remappedVolume = Settings().GetRemappedVolume(1.0f);
}

} // namespace vurn
