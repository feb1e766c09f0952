#pragma once
// What the track tracker asks of track play's music analysis: a spectrum and a volume processor.
#include <memory>
#include <span>

#include "engine/SeamRegistry.h"

namespace engine {
class AudioSource;
}

namespace vurn {

// Reads the music playing on a set of sources, once per frame.
class IAudioSourceProcessor {
public:
    virtual ~IAudioSourceProcessor() = default;
    virtual void ProcessFromAudioSource(std::span<engine::AudioSource* const> sources, float deltaTime) = 0;
};

// Makes the two processors the track tracker owns. Base: processors that read nothing.
class ITrackAudioAnalysis {
public:
    virtual ~ITrackAudioAnalysis() = default;
    virtual std::unique_ptr<IAudioSourceProcessor> MakeSpectrumProcessor();
    virtual std::unique_ptr<IAudioSourceProcessor> MakeAudioVolumeProcessor();
};

inline const bool kTrackAudioAnalysisSeam = engine::RegisterSeam<ITrackAudioAnalysis>(
    "ITrackAudioAnalysis", "render/utils/TrackAudioAnalysis.h", "track play's spectrum and volume processors",
    "the music is not analysed: visualisers and note sounds read silence");

} // namespace vurn
