#pragma once
// The music volume factor that note sounds scale by. The sources are not
// measured on this platform, so the factor is the remapping curve at full volume.

#include <span>
#include <vector>

#include "framework/game/GlobalReferences.h"

namespace engine {
class AudioSource;
}

namespace vurn {

class AudioVolumeProcessor {
public:
    using AudioVolumeProcessorSettings = GlobalReferences::AudioVolumeProcessorSettings;

    // The global references' settings, or the construction defaults without them.
    static const AudioVolumeProcessorSettings& Settings();

    float rawVolume = 0.0f;
    float remappedVolume = 0.0f;
    std::vector<float> sampleBuffer;  // not used

    void ProcessFromAudioSource(std::span<engine::AudioSource* const> audioSources);
};

} // namespace vurn
