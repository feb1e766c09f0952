#pragma once
// Waveform textures of the music: one pixel column per span of time, drawn as
// bars of the columns' peak amplitudes into a render texture, either of one
// clip or of a whole chart with its clip sections mixed.

#include <cstdint>
#include <vector>

#include "chart/ClipInfo.h"
#include "chart/ClipSection.h"
#include "editor/PeakAmplitudeJobs.h"
#include "engine/jobs/ParallelFor.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/RenderTexture.h"

namespace engine {
class Material;
}

namespace vurn {

class PlayableTrackData;

// Draws a waveform texture of PixelWidthForDraw × 256 pixels. A draw starts
// during the frame (the columns' peaks are worked out on worker threads) and is
// finished by the matching stop in the same frame's late update, which waits
// for the workers and draws the bars instanced. While a draw is in progress no
// samples are loaded and no other draw starts. Main thread only; destroying it
// (or Dispose) waits for a running draw's workers before freeing what they read.
class AudioSpectrumTextureGenerator {
public:
    static constexpr int TEXTURE_PIXEL_HEIGHT = peak_amplitudes::kTexturePixelHeight;
    static constexpr int MAX_DRAW_INSTANCED = 1023;
    static_assert(MAX_DRAW_INSTANCED <= engine::CommandBuffer::kMaxInstances);

    AudioSpectrumTextureGenerator();
    ~AudioSpectrumTextureGenerator();
    AudioSpectrumTextureGenerator(const AudioSpectrumTextureGenerator&) = delete;
    AudioSpectrumTextureGenerator& operator=(const AudioSpectrumTextureGenerator&) = delete;

    // The global references name a loaded spectrumQuadMaterial (its load is started here).
    static bool CanDraw();

    // Loads every loaded clip's raw samples of the chart, one after another;
    // nothing while drawing or when the chart and its raw-audio hash are loaded.
    void SetTrackData(const PlayableTrackData* newPlayableTrackData);
    // Loads one clip's raw samples; false while drawing or when the clip and the
    // associated chart's hash (0 without one) are the loaded ones.
    bool SetClipInfo(ClipInfo* newClipInfo, const PlayableTrackData* associatedPlayableTrackData);

    // A new texture cleared to transparent black at once (nothing while drawing).
    void DrawEmptySpectrum();
    void StartDrawingTrackData(float startTime, float duration, int pixelWidth);
    void StartDrawingClipInfo(float startTime, float duration, int pixelWidth);
    void StopDrawingTrackData();
    void StopDrawingClipInfo();
    // Waits for a running draw, then releases the texture and the samples.
    void Dispose();

    int PixelWidthForDraw() const { return m_pixelWidthForDraw; }
    // Values below 3 store 2.
    void PixelWidthForDraw(int width) { m_pixelWidthForDraw = width < 3 ? 2 : width; }

    engine::RenderTexture* renderTexture() const { return m_renderTexture.Get(); }
    const engine::CommandBuffer& commandBuffer() const { return m_commandBuffer; }
    bool isDrawingClip() const { return m_isDrawingClip; }
    bool isDrawingTrackData() const { return m_isDrawingTrackData; }
    const std::vector<float>& audioData() const { return m_audioData; }
    const std::vector<AudioDataRange>& audioDataRangeLookup() const { return m_audioDataRangeLookup; }
    // The managed batches of MAX_DRAW_INSTANCED matrices, kept across draws.
    int matrixBatchCount() const { return static_cast<int>(m_meshMatrices.size()); }

private:
    enum class DrawKind { Clip, TrackData };

    static engine::Material* SpectrumQuadMaterial();
    bool IsDrawing() const { return m_isDrawingClip || m_isDrawingTrackData; }
    void ForgetSamples();
    void ReleaseTexture();
    // Steps 1 to 6 of a start; false when the draw does not start.
    bool BeginDraw(DrawKind kind, float startTime, float duration, int pixelWidth, float& firstColumnTime,
                   float& columnSeconds);
    void FinishDraw(DrawKind kind);

    engine::Handle<engine::RenderTexture> m_renderTexture;
    engine::CommandBuffer m_commandBuffer{"Audio Spectrum Texture"};
    engine::Handle<ClipInfo> m_clipInfo;
    const PlayableTrackData* m_playableTrackData = nullptr;
    std::int32_t m_cachedRawAudioHash = 0;
    std::vector<std::vector<engine::Matrix4x4>> m_meshMatrices;
    int m_pixelWidthForDraw = 2;
    bool m_isDrawingClip = false;
    bool m_isDrawingTrackData = false;
    // The loaded samples (channels interleaved), and the clip's rate and channels.
    std::vector<float> m_audioData;
    int m_clipFrequency = 0;
    int m_clipChannels = 0;
    std::vector<AudioDataRange> m_audioDataRangeLookup;
    // Per draw: read and written by the workers between a start and its stop.
    std::vector<ClipSection> m_clipSections;
    std::vector<engine::Matrix4x4> m_matrices;
    engine::ParallelForHandle m_calculateSpectrumHeightsJob;
};

} // namespace vurn
