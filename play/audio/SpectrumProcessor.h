#pragma once
// The music spectrum in a fixed number of bands, smoothed over time and mirrored
// to a GPU buffer. It analyses only in frames in which somebody asked for bands
// lately, so screens without spectrum visuals pay nothing. Main thread only.

#include <cstdint>
#include <climits>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "framework/game/GlobalReferences.h"
#include "play/gpu/ComputeArray.h"

namespace engine {
class AudioSource;
}

namespace vurn {

enum class AudioChannels : std::int32_t { LeftChannel = 0, RightChannel = 1 };

class SpectrumProcessor {
public:
    using SpectrumProcessorSettings = GlobalReferences::SpectrumProcessorSettings;

    class Bands {
    public:
        std::vector<float> smoothedBands;
        std::vector<float> averageBands;
        std::vector<float> historyBands;  // historySize rows of bandCount powers

        void Clear();
    };

    // The installed processor (its owner, the track utilities object, installs
    // it); null while there is none.
    static SpectrumProcessor* Instance() { return engine::ProcessInstance<SpectrumProcessor>::Get(); }
    // The global references' settings, or the construction defaults without them.
    static const SpectrumProcessorSettings& Settings();

    bool WillProcess = false;
    std::int32_t spectrumLastRequestedOnFrame = INT_MIN;
    std::vector<float> sampleBuffer;
    std::int32_t historyBandRow = 0;
    Bands bandsLeft;
    Bands bandsRight;  // the right channel is not analysed
    std::unique_ptr<ComputeArray<float>> spectrumDataBuffer;
    float frequencyRange = 22000.0f;
    float maxVolumeObserved = 1.0f;

    void RequestForThisFrame();
    // These ask for processing in this frame and give the last processed values.
    std::span<const float> smoothedBands();
    std::span<const float> averageBands();
    std::span<const float> smoothedBandsRight();
    std::span<const float> averageBandsRight();
    // The left bands for the left channel; none for any other.
    Bands* GetBands(AudioChannels channel);

    int GetBandForFreq(float freq) const;

    // One frame of analysis of the sources (a missing one or one without a
    // clip is silence); timeDelta is the unscaled frame time.
    void ProcessFromAudioSource(std::span<engine::AudioSource* const> audioSources, float timeDelta);
    // The same from spectra already read, one per source (an empty one is
    // silence), at the given output sample rate.
    void ProcessFromSpectra(std::span<const std::vector<float>> spectra, float timeDelta, int sampleRate);

private:
    // Fills the sample buffer with one source's spectrum.
    using SpectrumFill = std::function<void(int source, std::span<float> samples)>;
    void Process(int sourceCount, const SpectrumFill& fill, float timeDelta, int sampleRate);
    void CalculateFreqDataForChannel(int sourceCount, const SpectrumFill& fill, float timeDelta, int sampleRate,
                                     AudioChannels channel);
};

} // namespace vurn
