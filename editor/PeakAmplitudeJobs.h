#pragma once
// The per-column work of the waveform textures: the peak amplitudes of the
// samples a pixel column covers, of one clip or of a chart's mixed clip
// sections, turned into the column's bar matrix.

#include <cstdint>
#include <span>

#include "chart/ClipSection.h"
#include "engine/math/Matrix4x4.h"

namespace vurn {

// Where one clip's samples lie in the shared sample array of a chart draw.
struct AudioDataRange {
    int offset = 0;          // first sample value in the array
    int length = 0;          // number of sample values (channels interleaved)
    int trackDataIndex = 0;  // the chart record among the chart's records
    int clipIndex = 0;       // among that record's clip info references
    int frequency = 0;       // samples per second
    int channels = 0;
};

// Helpers of both jobs; exposed for their tests.
namespace peak_amplitudes {

// The rows of a waveform texture; a full peak fills half of them.
inline constexpr int kTexturePixelHeight = 256;
// Samples a column of `columnSeconds` covers at `frequency` (halves to even), at least 1.
int SamplesPerColumn(float columnSeconds, int frequency);
// Every how many samples a column is read: n / 50, at least 1 (at most about 100 reads a column).
int SampleStep(int samplesPerColumn);
// round(seconds × frequency) (halves to even), rounded down to a multiple of n (also below 0).
std::int64_t FirstSampleOfColumn(double seconds, int frequency, int samplesPerColumn);
// The bar of a column from its left and right peaks (0 .. 1 each): the left
// channel above the middle row, the right one below, on a unit corner quad.
engine::Matrix4x4 ColumnMatrix(int column, float leftPeak, float rightPeak);

} // namespace peak_amplitudes

// One clip's samples, one column per index.
struct CalculateClipPeakAmplitudesJob {
    std::span<engine::Matrix4x4> matrices;  // one per column, the output
    std::span<const float> audioData;       // channels interleaved
    float startTime = 0.0f;                 // seconds, the first column's start
    float sampleDuration = 0.0f;            // seconds per column
    int frequency = 0;
    int channels = 0;

    // Writes matrices[index] only.
    void Execute(int index) const;
};

// A chart's clip sections mixed with their volumes and fades, one column per index.
struct CalculateTrackPeakAmplitudesJob {
    std::span<engine::Matrix4x4> matrices;
    std::span<const ClipSection> clipSections;
    std::span<const float> audioData;  // every clip's samples one after another
    std::span<const AudioDataRange> audioDataRangeLookup;
    float startTime = 0.0f;       // track time of the first column
    float sampleDuration = 0.0f;  // seconds per column

    void Execute(int index) const;
    // The left and right peaks of one section over the track times a .. b.
    void SectionPeaks(const ClipSection& section, double a, double b, float& left, float& right) const;
};

} // namespace vurn
