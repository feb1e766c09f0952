// AudioSpectrumTextureGenerator: loading samples, the column jobs and the instanced bar draw.
#include "editor/AudioSpectrumTextureGenerator.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "chart/AudioClipAssetReference.h"
#include "chart/PlayableTrackData.h"
#include "chart/TrackData.h"
#include "core/graphics/MeshUtils.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "framework/game/GlobalReferences.h"
#include "play/AudioClipAssetReferenceLoad.h"

namespace vurn {

namespace {

using RawAudio = AudioClipAssetReferenceLoad::AudioData;

// The raw samples of a loaded clip info; empty when it has no audio reference.
RawAudio RawSamplesOfClip(const ClipInfo& clip) {
    // A clip without an audio reference gives no values and a rate and channel count from the
    // default AudioData. In a chart it still gets a range entry, of length 0.
    if (!clip.clipAssetReference) return {};
    return AudioClipAssetReferenceLoad::For(clip.clipAssetReference)->RawData();
}

template <class T>
void FreeSpectrumArray(std::vector<T>& values) {
    // Swapping with an empty temporary gives the memory back, where clear() would keep the
    // capacity. Sample arrays can be large, so this matters between charts.
    std::vector<T>().swap(values);
}

} // namespace

AudioSpectrumTextureGenerator::AudioSpectrumTextureGenerator() = default;

// Dispose waits for the workers first, as they may still be using the member arrays.
AudioSpectrumTextureGenerator::~AudioSpectrumTextureGenerator() { Dispose(); }

engine::Material* AudioSpectrumTextureGenerator::SpectrumQuadMaterial() {
    GlobalReferences* references = GlobalReferences::Instance();
    if (!references) return nullptr;
    // Each call asks for the load again, and the result is null until a loaded object is there.
    // The cast also gives null when that object is no material.
    references->spectrumQuadMaterial.AttemptLoad();
    return dynamic_cast<engine::Material*>(references->spectrumQuadMaterial.loadedObject());
}

bool AudioSpectrumTextureGenerator::CanDraw() { return SpectrumQuadMaterial() != nullptr; }

// Drops the samples but not the record of what they came from. A caller must also change the clip,
// chart and hash, or the early returns in SetTrackData and SetClipInfo would take the emptied
// arrays for loaded ones.
void AudioSpectrumTextureGenerator::ForgetSamples() {
    FreeSpectrumArray(m_audioData);
    FreeSpectrumArray(m_audioDataRangeLookup);
    m_clipFrequency = 0;
    m_clipChannels = 0;
}

void AudioSpectrumTextureGenerator::SetTrackData(const PlayableTrackData* newPlayableTrackData) {
    // The running job reads m_audioData, so replacing it now would pull the memory from under the
    // workers.
    if (IsDrawing()) return;
    const std::int32_t hash = newPlayableTrackData ? newPlayableTrackData->RawAudioDataHash() : 0;
    // The pointer alone is not enough: the same chart with changed audio has another hash and is
    // loaded again.
    if (newPlayableTrackData == m_playableTrackData && hash == m_cachedRawAudioHash) return;
    // Chart and clip share one sample array, so loading one forgets the other. Otherwise a later
    // SetClipInfo with the old clip could return early over the chart's samples.
    m_clipInfo.Reset();
    m_cachedRawAudioHash = hash;
    m_playableTrackData = newPlayableTrackData;
    ForgetSamples();
    if (!newPlayableTrackData) return;

    // The clips are gathered first and copied once the total is known, so the large array is sized
    // a single time. clips and m_audioDataRangeLookup grow together, and the copy relies on equal
    // indices in both.
    std::vector<RawAudio> clips;
    std::int64_t total = 0;
    const std::vector<engine::Handle<TrackData>>& records = newPlayableTrackData->TrackDataList();
    for (std::size_t i = 0; i < records.size(); ++i) {
        const TrackData* record = records[i].Get();
        if (!record) continue;
        for (std::size_t j = 0; j < record->clipInfoAssetReferences.size(); ++j) {
            const auto& reference = record->clipInfoAssetReferences[j];
            // Only clips already in memory take part; this does not start a load.
            const ClipInfo* clip = reference ? reference->assetWithoutLoading() : nullptr;
            if (!clip) continue;
            RawAudio raw = RawSamplesOfClip(*clip);
            // Length counts single values, not frames: one second of stereo at 48000 Hz is 96000.
            const auto length = static_cast<std::int64_t>(raw.Data.size());
            // Offsets are ints; a chart past that many values keeps the clips that fit.
            if (total + length > INT32_MAX) break;
            // The clip's offset is the total so far: clips of 1000 and 500 values get offsets 0
            // and 1000 and leave a total of 1500. i and j keep the positions in the chart's own
            // lists, so skipped records and references leave gaps in them.
            m_audioDataRangeLookup.push_back(AudioDataRange{static_cast<int>(total), static_cast<int>(length),
                                                            static_cast<int>(i), static_cast<int>(j), raw.Frequency,
                                                            raw.Channels});
            total += length;
            clips.push_back(std::move(raw));
        }
    }
    m_audioData.resize(static_cast<std::size_t>(total));
    for (std::size_t c = 0; c < clips.size(); ++c)
        std::copy(clips[c].Data.begin(), clips[c].Data.end(),
                  m_audioData.begin() + m_audioDataRangeLookup[c].offset);
}

bool AudioSpectrumTextureGenerator::SetClipInfo(ClipInfo* newClipInfo,
                                                const PlayableTrackData* associatedPlayableTrackData) {
    if (IsDrawing()) return false;
    const std::int32_t hash = associatedPlayableTrackData ? associatedPlayableTrackData->RawAudioDataHash() : 0;
    // Also true for a null clip and no chart when nothing is loaded, so clearing twice reports no
    // change.
    if (newClipInfo == m_clipInfo.Get() && hash == m_cachedRawAudioHash) return false;
    // The samples no longer belong to the chart, so a later SetTrackData with the same one has to
    // load again.
    m_playableTrackData = nullptr;
    m_cachedRawAudioHash = hash;
    m_clipInfo = newClipInfo;
    ForgetSamples();
    if (newClipInfo) {
        RawAudio raw = RawSamplesOfClip(*newClipInfo);
        // ForgetSamples has left the range lookup empty. A single clip needs no ranges, and its
        // rate and channels go into members instead.
        m_audioData = std::move(raw.Data);
        m_clipFrequency = raw.Frequency;
        m_clipChannels = raw.Channels;
    }
    return true;
}

void AudioSpectrumTextureGenerator::ReleaseTexture() {
    engine::RenderTexture::ReleaseTemporary(m_renderTexture.Get());
    // The handle is dropped with the texture, so a second release cannot hand the same one back
    // twice.
    m_renderTexture.Reset();
}

void AudioSpectrumTextureGenerator::DrawEmptySpectrum() {
    // A draw in progress renders into the texture it took; its stop gives the new picture.
    if (IsDrawing()) return;
    ReleaseTexture();
    // No width is passed in, so this uses the one last stored, which is 2 if none ever was.
    m_renderTexture = engine::RenderTexture::GetTemporary(m_pixelWidthForDraw, TEXTURE_PIXEL_HEIGHT, 0,
                                                          engine::RenderTextureFormat::ARGB32);
    m_commandBuffer.Clear();
    m_commandBuffer.SetRenderTarget(m_renderTexture.Get());
    m_commandBuffer.ClearRenderTarget(false, true, engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
    engine::Graphics::ExecuteCommandBuffer(m_commandBuffer);
    // The buffer is left empty, so none of these commands can run again with a later draw.
    m_commandBuffer.Clear();
}

bool AudioSpectrumTextureGenerator::BeginDraw(DrawKind kind, float startTime, float duration, int pixelWidth,
                                              float& firstColumnTime, float& columnSeconds) {
    // Both kinds share the per-draw arrays and the job, so one draw at a time.
    if (IsDrawing() || !CanDraw()) return false;
    PixelWidthForDraw(pixelWidth);
    // Read back after the setter, which raises small values to 2, so the division by width below
    // cannot be by zero.
    const int width = m_pixelWidthForDraw;
    (kind == DrawKind::Clip ? m_isDrawingClip : m_isDrawingTrackData) = true;

    // Rounds up: 1023 columns need (1023 + 1022) / 1023 = 1 batch and 1024 need 2. The 64-bit sum
    // cannot overflow for a very large width.
    const auto batches = static_cast<std::size_t>((static_cast<std::int64_t>(width) + MAX_DRAW_INSTANCED - 1) /
                                                  MAX_DRAW_INSTANCED);
    while (m_meshMatrices.size() < batches)
        m_meshMatrices.emplace_back(static_cast<std::size_t>(MAX_DRAW_INSTANCED), engine::Matrix4x4::identity);

    ReleaseTexture();
    m_renderTexture = engine::RenderTexture::GetTemporary(width, TEXTURE_PIXEL_HEIGHT, 0,
                                                          engine::RenderTextureFormat::ARGB32);

    // The view, target and clear are recorded now but executed only by FinishDraw, which adds the
    // bars to the same buffer. It must not be cleared in between. The projection makes one unit
    // one pixel, with the origin in a corner.
    m_commandBuffer.Clear();
    m_commandBuffer.SetViewProjectionMatrices(
        engine::Matrix4x4::identity,
        engine::Matrix4x4::Ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(TEXTURE_PIXEL_HEIGHT),
                                 -1.0f, 10.0f));
    m_commandBuffer.SetRenderTarget(m_renderTexture.Get());
    m_commandBuffer.ClearRenderTarget(false, true, engine::Color(0.0f, 0.0f, 0.0f, 0.0f));

    // One matrix per column, for the workers to fill. The vector must keep its size and storage
    // until the job is complete.
    m_matrices.assign(static_cast<std::size_t>(width), engine::Matrix4x4::identity);
    if (kind == DrawKind::TrackData && m_playableTrackData) m_clipSections = m_playableTrackData->ClipSections();

    // The start is moved down to a whole multiple of the column time, so the columns keep to the
    // same time grid while the view scrolls. With a start of 1.3 and 50 seconds over 100 columns,
    // a column is 0.5 seconds and the first begins at floor(2.6) * 0.5 = 1.0. A zero, negative or
    // non-finite column time leaves the start as given.
    columnSeconds = duration / static_cast<float>(width);
    firstColumnTime = startTime;
    if (std::isfinite(columnSeconds) && columnSeconds > 0.0f)
        firstColumnTime = std::floor(startTime / columnSeconds) * columnSeconds;
    return true;
}

void AudioSpectrumTextureGenerator::StartDrawingTrackData(float startTime, float duration, int pixelWidth) {
    float first = 0.0f;
    float seconds = 0.0f;
    // A refused start schedules nothing and sets no flag, so the matching stop does nothing
    // either.
    if (!BeginDraw(DrawKind::TrackData, startTime, duration, pixelWidth, first, seconds)) return;
    CalculateTrackPeakAmplitudesJob job;
    // The job works on the member arrays themselves: FinishDraw later reads the heights from
    // m_matrices.
    job.matrices = m_matrices;
    job.clipSections = m_clipSections;
    job.audioData = m_audioData;
    job.audioDataRangeLookup = m_audioDataRangeLookup;
    job.startTime = first;
    job.sampleDuration = seconds;
    // The lambda takes its own copy of the job, because the local one is gone when this method
    // returns while the workers still run.
    m_calculateSpectrumHeightsJob = engine::ParallelFor::Schedule(
        m_pixelWidthForDraw, [job](int column) { job.Execute(column); }, engine::ParallelFor::kMaxWorkers,
        "waveform columns");
}

void AudioSpectrumTextureGenerator::StartDrawingClipInfo(float startTime, float duration, int pixelWidth) {
    float first = 0.0f;
    float seconds = 0.0f;
    if (!BeginDraw(DrawKind::Clip, startTime, duration, pixelWidth, first, seconds)) return;
    CalculateClipPeakAmplitudesJob job;
    job.matrices = m_matrices;
    job.audioData = m_audioData;
    job.startTime = first;
    job.sampleDuration = seconds;
    // One rate and one channel count serve the whole array here, while a chart draw takes them
    // from each range.
    job.frequency = m_clipFrequency;
    job.channels = m_clipChannels;
    m_calculateSpectrumHeightsJob = engine::ParallelFor::Schedule(
        m_pixelWidthForDraw, [job](int column) { job.Execute(column); }, engine::ParallelFor::kMaxWorkers,
        "waveform columns");
}

void AudioSpectrumTextureGenerator::FinishDraw(DrawKind kind) {
    bool& drawing = kind == DrawKind::Clip ? m_isDrawingClip : m_isDrawingTrackData;
    // A stop without a running draw of its own kind does nothing, so it cannot end a draw of the
    // other kind.
    if (!drawing) return;
    // The matrices are complete only after this wait, so nothing may read them earlier.
    m_calculateSpectrumHeightsJob.Complete();
    // Taken from the matrices and not from m_pixelWidthForDraw, which its public setter can change
    // between start and stop.
    const int width = static_cast<int>(m_matrices.size());
    engine::Material* material = SpectrumQuadMaterial();
    if (width > 0) {
        m_commandBuffer.ClearRenderTarget(false, true, engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
        engine::Mesh* quad = MeshUtils::cornerQuad();
        // A width of 2500 goes out as 1023, 1023 and 454 bars. BeginDraw has made enough batches,
        // so the index stays in range. If the material is gone by now the loop is skipped, and the
        // texture ends up transparent.
        for (int start = 0, batch = 0; start < width && material; start += MAX_DRAW_INSTANCED, ++batch) {
            const int count = std::min(MAX_DRAW_INSTANCED, width - start);
            std::vector<engine::Matrix4x4>& managed = m_meshMatrices[static_cast<std::size_t>(batch)];
            std::copy_n(m_matrices.begin() + start, count, managed.begin());
            (void)m_commandBuffer.DrawMeshInstanced(quad, 0, material, -1,
                                                    std::span<const engine::Matrix4x4>(managed.data(), count));
        }
        engine::Graphics::ExecuteCommandBuffer(m_commandBuffer);
    }
    FreeSpectrumArray(m_matrices);
    if (kind == DrawKind::TrackData) FreeSpectrumArray(m_clipSections);
    // Cleared last, after the job's arrays are released, so that loading and new draws are allowed
    // again.
    drawing = false;
}

void AudioSpectrumTextureGenerator::StopDrawingTrackData() { FinishDraw(DrawKind::TrackData); }

void AudioSpectrumTextureGenerator::StopDrawingClipInfo() { FinishDraw(DrawKind::Clip); }

void AudioSpectrumTextureGenerator::Dispose() {
    // The workers read the samples and write the matrices until they are done.
    m_calculateSpectrumHeightsJob.Complete();
    // The flags are reset without drawing, so a stop that follows finds no draw and leaves the
    // released texture alone.
    m_isDrawingClip = false;
    m_isDrawingTrackData = false;
    FreeSpectrumArray(m_matrices);
    FreeSpectrumArray(m_clipSections);
    ReleaseTexture();
    ForgetSamples();
    // Nothing is loaded any more, so the next chart or clip given loads again.
    m_clipInfo.Reset();
    m_playableTrackData = nullptr;
    m_cachedRawAudioHash = 0;
}

} // namespace vurn
