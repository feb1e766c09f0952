// The spectrum processor: band powers of the music, their history and smoothing.
#include "play/audio/SpectrumProcessor.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/threading/ProfilerBlock.h"
#include "core/time/Time.h"
#include "engine/Log.h"
#include "engine/audio/AudioSettings.h"
#include "engine/audio/AudioSource.h"
#include "core/debug/DebugOptions.h"

namespace vurn {
namespace {

// A frame without a request for more than this many rendered frames ends the analysis.
constexpr std::int64_t kRequestFrames = 5;

} // namespace

// Reading bands marks the current frame as wanted, and the frame call then supplies a way to fill
// one source's spectrum and hands it to Process. Process drops the work once requests have lapsed;
// otherwise all sources are summed into one row of a ring of history rows. The rows are averaged,
// the current row is smoothed and the result goes to the compute array. Readers therefore see the
// last analysed frame, and get empty spans before the first one.
void SpectrumProcessor::Bands::Clear() {
    std::fill(smoothedBands.begin(), smoothedBands.end(), 0.0f);
    std::fill(averageBands.begin(), averageBands.end(), 0.0f);
    std::fill(historyBands.begin(), historyBands.end(), 0.0f);
}

const SpectrumProcessor::SpectrumProcessorSettings& SpectrumProcessor::Settings() {
    static const SpectrumProcessorSettings defaults;
    const GlobalReferences* references = GlobalReferences::Instance();
    return references ? references->spectrumProcessorSettings : defaults;
}

void SpectrumProcessor::RequestForThisFrame() {
    WillProcess = true;
    // The maximum keeps the recorded frame from moving backwards.
    spectrumLastRequestedOnFrame = std::max(spectrumLastRequestedOnFrame, Time::renderedFrameCount());
}

std::span<const float> SpectrumProcessor::smoothedBands() {
    RequestForThisFrame();
    return bandsLeft.smoothedBands;
}
std::span<const float> SpectrumProcessor::averageBands() {
    RequestForThisFrame();
    return bandsLeft.averageBands;
}
std::span<const float> SpectrumProcessor::smoothedBandsRight() {
    // Asking for the right channel still keeps the left analysis running, although the returned
    // span is empty.
    RequestForThisFrame();
    return {};
}
std::span<const float> SpectrumProcessor::averageBandsRight() {
    RequestForThisFrame();
    return {};
}

// Unlike the span readers, this does not count as a request, so a caller that uses nothing else
// lets the analysis stop.
SpectrumProcessor::Bands* SpectrumProcessor::GetBands(AudioChannels channel) {
    return channel == AudioChannels::LeftChannel ? &bandsLeft : nullptr;
}

int SpectrumProcessor::GetBandForFreq(float freq) const {
    const SpectrumProcessorSettings& settings = Settings();
    const float n = static_cast<float>(settings.sampleCount);
    const int bandCount = settings.bandCount;
    if (bandCount < 1 || n <= 0.0f || !(frequencyRange > 0.0f)) return 0;
    // The sample count cancels out, leaving freq / frequencyRange * bandCount: 7000 Hz in a range
    // of 24000 with 8 bands gives 2.33, hence band 2.
    const float band = std::round(freq / (frequencyRange / n) / n * static_cast<float>(bandCount));
    if (!(band > 0.0f)) return 0;  // NaN as well
    // The upper limit is tested as a float, because converting a value too large for int is
    // undefined.
    return band >= static_cast<float>(bandCount - 1) ? bandCount - 1 : static_cast<int>(band);
}

void SpectrumProcessor::ProcessFromAudioSource(std::span<engine::AudioSource* const> audioSources, float timeDelta) {
    const engine::FFTWindow window = Settings().fftWindow;
    // Captures by reference, so the function keeps them in place and allocates nothing.
    const SpectrumFill fill = [&audioSources, &window](int source, std::span<float> samples) {
        engine::AudioSource* audio = audioSources[static_cast<std::size_t>(source)];
        if (audio && audio->clip() && audio->GetSpectrumData(samples, 0, window).Ok()) return;
        // All sources share one sample buffer, so without this a silent source would count the
        // previous source's spectrum again.
        std::fill(samples.begin(), samples.end(), 0.0f);
    };
    Process(static_cast<int>(audioSources.size()), fill, timeDelta, engine::AudioSettings::outputSampleRate());
}

void SpectrumProcessor::ProcessFromSpectra(std::span<const std::vector<float>> spectra, float timeDelta,
                                           int sampleRate) {
    const SpectrumFill fill = [&spectra](int source, std::span<float> samples) {
        const std::vector<float>& spectrum = spectra[static_cast<std::size_t>(source)];
        // Short spectra are padded with zeros for the same reason, and values beyond the sample
        // count are ignored.
        for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = i < spectrum.size() ? spectrum[i] : 0.0f;
    };
    Process(static_cast<int>(spectra.size()), fill, timeDelta, sampleRate);
}

void SpectrumProcessor::Process(int sourceCount, const SpectrumFill& fill, float timeDelta, int sampleRate) {
    auto block = ProfilerBlock::Start("SpectrumProcessor.ProcessFromAudioSource");
    // The exponent makes the decay independent of frame rate: 1% per sixtieth of a second, so a
    // frame of 1/30 s multiplies by 0.99 squared, about 0.98.
    maxVolumeObserved *= std::pow(0.99f, Time::unscaledDeltaTime() * 60.0f);
    const int bandCount = Settings().bandCount;
    if (!spectrumDataBuffer) spectrumDataBuffer = std::make_unique<ComputeArray<float>>(bandCount);
    // With a last request on frame 100, frame 105 is still analysed and frame 106 stops. Clearing
    // then keeps old bands from showing when requests resume. The 64-bit sum cannot overflow near
    // the largest frame number.
    if (WillProcess &&
        static_cast<std::int64_t>(spectrumLastRequestedOnFrame) + kRequestFrames < Time::renderedFrameCount()) {
        WillProcess = false;
        bandsLeft.Clear();
        bandsRight.Clear();
    }
    CalculateFreqDataForChannel(sourceCount, fill, timeDelta, sampleRate, AudioChannels::LeftChannel);
    CalculateFreqDataForChannel(sourceCount, fill, timeDelta, sampleRate, AudioChannels::RightChannel);
}

void SpectrumProcessor::CalculateFreqDataForChannel(int sourceCount, const SpectrumFill& fill, float timeDelta,
                                                    int sampleRate, AudioChannels channel) {
    if (channel != AudioChannels::LeftChannel) return;
    const SpectrumProcessorSettings& settings = Settings();
    const int n = settings.sampleCount;
    const int bandCount = settings.bandCount;
    const int history = settings.historySize;
    if (n < 1 || bandCount < 1 || history < 1 || sampleRate < 1) {
        static bool logged = false;
        if (!logged)
            engine::Log::Error("Spectrum settings need a sample count, band count, history size and output rate "
                               "of at least 1; the spectrum is not analysed");
        logged = true;
        return;
    }
    // Range and array sizes are set before the early return below, so GetBandForFreq and the span
    // readers have matching values even while nothing is analysed. Resizing may move the vectors,
    // so spans taken earlier must not be kept across a settings change.
    frequencyRange = static_cast<float>(sampleRate) * 0.5f;
    Bands& bands = bandsLeft;
    const auto b = static_cast<std::size_t>(bandCount);
    bands.smoothedBands.resize(b);
    bands.averageBands.resize(b);
    bands.historyBands.resize(b * static_cast<std::size_t>(history));
    if (!DebugOptions::EnableSpectrumProcessor || !WillProcess) return;

    sampleBuffer.resize(static_cast<std::size_t>(n));
    // The history size may have shrunk since the last frame, which would leave the row outside the
    // array.
    if (historyBandRow < 0 || historyBandRow >= history) historyBandRow = 0;
    const std::size_t base = static_cast<std::size_t>(historyBandRow) * b;
    std::fill(bands.averageBands.begin(), bands.averageBands.end(), 0.0f);
    // This row still holds the oldest frame, and the powers below are added onto it, so it must
    // start at zero. With 8 bands, row 2 covers indices 16 to 23.
    std::fill(bands.historyBands.begin() + static_cast<std::ptrdiff_t>(base),
              bands.historyBands.begin() + static_cast<std::ptrdiff_t>(base + b), 0.0f);

    const float lineScale = 2.0f * static_cast<float>(n) / static_cast<float>(sampleRate);
    const float bandShare = static_cast<float>(bandCount) / static_cast<float>(n);
    for (int source = 0; source < sourceCount; ++source) {
        {
            auto block = ProfilerBlock::Start("SpectrumProcessor_CalculateFreqDataForChannel_GetSpectrumData");
            fill(source, sampleBuffer);
        }
        auto block = ProfilerBlock::Start("SpectrumProcessor_CalculateFreqDataForChannel_CalculatePower");
        for (int i = 0; i < n; ++i) {
            const auto band = static_cast<std::size_t>(
                std::min<std::int64_t>(static_cast<std::int64_t>(i) * bandCount / n, bandCount - 1));
            const float f = static_cast<float>(i + 1) * frequencyRange / static_cast<float>(n);
            const float a = sampleBuffer[static_cast<std::size_t>(i)];
            const float p = settings.powerMultiplier * bandShare *
                            (lineScale * (a * a * 2.0f * std::numbers::pi_v<float> * f));
            float& value = bands.historyBands[base + band];
            value = std::clamp(value + p, 0.0f, 1.0f);
        }
    }
    // Rows not yet filled count as zero: a steady power of 0.8 with 4 rows averages 0.2 after the
    // first frame and 0.8 after the fourth.
    for (int row = 0; row < history; ++row)
        for (std::size_t band = 0; band < b; ++band)
            bands.averageBands[band] +=
                bands.historyBands[static_cast<std::size_t>(row) * b + band] / static_cast<float>(history);

    {
        auto block = ProfilerBlock::Start("SpectrumProcessor_CalculateFreqDataForChannel_Lerp");
        // A duration of zero or less gives 1, which turns smoothing off and avoids the division.
        const float k = settings.smoothingDuration > 0.0f
                            ? std::clamp(timeDelta / settings.smoothingDuration, 0.0f, 1.0f)
                            : 1.0f;
        float loudest = 0.0f;
        for (std::size_t band = 0; band < b; ++band) {
            float v = bands.historyBands[base + band];
            const float smoothed = bands.smoothedBands[band];
            // Falling from 0.8 towards 0.3 with k = 0.2 gives 0.7.
            if (v < smoothed) v = smoothed + (v - smoothed) * k;  // bands rise at once and fall smoothly
            bands.smoothedBands[band] = v;
            loudest = std::max(loudest, v);
        }
        maxVolumeObserved = std::max(loudest, maxVolumeObserved);
    }
    // Advance only after smoothing has read the current row; the new position is the oldest row,
    // overwritten by the next analysed frame.
    historyBandRow = historyBandRow + 1 >= history ? 0 : historyBandRow + 1;

    auto block = ProfilerBlock::Start("SpectrumProcessor_CalculateFreqDataForChannel_SetDataBuffer");
    // Set only records the changed range; the upload happens when the array's buffer is next read.
    for (int band = 0; band < bandCount; ++band) spectrumDataBuffer->Set(band, bands.smoothedBands[static_cast<std::size_t>(band)]);
}

} // namespace vurn
