// The waveform columns' peak amplitudes, of one clip and of a chart's clip sections.
#include "editor/PeakAmplitudeJobs.h"

#include <algorithm>
#include <cmath>

#include "core/math/MathUtils.h"
#include "engine/math/Quaternion.h"

namespace vurn {

namespace peak_amplitudes {

// The negated comparison at the top also catches NaN, so a bad duration gives 1 like zero or a
// negative one. The cap at 1e9 comes before the cast because converting a double outside int's
// range is undefined. For example, 0.01 s at 44100 Hz gives 441 samples.
int SamplesPerColumn(float columnSeconds, int frequency) {
    const double n = std::nearbyint(static_cast<double>(columnSeconds) * frequency);
    if (!(n >= 1.0)) return 1;
    return n > 1e9 ? 1000000000 : static_cast<int>(n);
}

// Integer division sets the cost of a column: 441 samples give a step of 8 and 56 reads, 99
// samples give a step of 1 and 99 reads, and below 50 the quotient is 0, which would never advance
// the loops, hence the minimum of 1.
int SampleStep(int samplesPerColumn) { return std::max(samplesPerColumn / 50, 1); }

std::int64_t FirstSampleOfColumn(double seconds, int frequency, int samplesPerColumn) {
    const double rounded = std::nearbyint(seconds * frequency);
    // Far outside any clip: a column there reads nothing either way.
    const double limit = 4e15;
    // NaN becomes 0 and the clamp keeps the cast within the 64-bit range; both must happen before
    // the conversion.
    const auto sample = static_cast<std::int64_t>(std::clamp(std::isnan(rounded) ? 0.0 : rounded, -limit, limit));
    const std::int64_t n = std::max(samplesPerColumn, 1);
    std::int64_t multiple = sample / n;
    // Division truncates towards zero, so a negative sample that is no multiple needs one step
    // further down: sample -5 with n = 4 gives -1, then -2, and the result is -8.
    if (sample % n != 0 && sample < 0) --multiple;
    return multiple * n;
}

engine::Matrix4x4 ColumnMatrix(int column, float leftPeak, float rightPeak) {
    const float height = static_cast<float>(kTexturePixelHeight);
    // The quad's corner sits at the lower end of the bar and the scale stretches it upwards. With
    // left 1 and right 0.5 it starts at row 64 and is 192 high, so it reaches from 64 to 256
    // around the middle row 128.
    return engine::Matrix4x4::TRS(engine::Vector3(static_cast<float>(column), (0.5f - rightPeak * 0.5f) * height, 0.0f),
                                  engine::Quaternion::identity,
                                  engine::Vector3(1.0f, (leftPeak + rightPeak) * 0.5f * height, 1.0f));
}

} // namespace peak_amplitudes

namespace {

// The value at `index` of the samples, 0 outside first .. end - 1.
float PeakSampleIn(std::span<const float> samples, std::int64_t index, std::int64_t first, std::int64_t end) {
    // The index is tested against the clip's range and the whole array, so a range that claims
    // more values than the array holds reads silence instead of memory past its end.
    if (index < first || index >= end || index < 0 || index >= static_cast<std::int64_t>(samples.size())) return 0.0f;
    return samples[static_cast<std::size_t>(index)];
}

// NaN compares false, so it never becomes the peak; the peaks start at 0.
void KeepPeakValue(float& peak, float value) {
    if (value > peak) peak = value;
}

// Both indices must match, because clip indices count within one chart record and two records can
// each have a clip 0. The first match wins.
const AudioDataRange* FindAudioDataRange(std::span<const AudioDataRange> lookup, int clipIndex, int trackDataIndex) {
    for (const AudioDataRange& range : lookup)
        if (range.clipIndex == clipIndex && range.trackDataIndex == trackDataIndex) return &range;
    return nullptr;
}

} // namespace

void CalculateClipPeakAmplitudesJob::Execute(int index) const {
    using namespace peak_amplitudes;
    const int n = SamplesPerColumn(sampleDuration, frequency);
    const int step = SampleStep(n);
    // The time is computed from the index in double, not summed from column to column, so rounding
    // errors do not build up and columns can be run in any order.
    const double seconds = static_cast<double>(startTime) + static_cast<double>(sampleDuration) * index;
    const std::int64_t first = FirstSampleOfColumn(seconds, frequency, n);
    const std::int64_t end = static_cast<std::int64_t>(audioData.size());
    const std::int64_t stride = std::max(channels, 1);
    float left = 0.0f;
    float right = 0.0f;
    for (std::int64_t k = first; k < first + n; k += step) {
        const float l = PeakSampleIn(audioData, k * stride, 0, end);
        // Mono clips use the one channel for both halves of the bar; reading k * stride + 1 there
        // would take the next sample instead.
        const float r = channels >= 2 ? PeakSampleIn(audioData, k * stride + 1, 0, end) : l;
        KeepPeakValue(left, l);
        KeepPeakValue(right, r);
    }
    matrices[static_cast<std::size_t>(index)] = ColumnMatrix(index, left, right);
}

// Finds the section's samples for the column and weights them with a volume that runs linearly
// from the one at a to the one at b. The outputs are zeroed first, so every early return means
// silence.
void CalculateTrackPeakAmplitudesJob::SectionPeaks(const ClipSection& section, double a, double b, float& left,
                                                   float& right) const {
    using namespace peak_amplitudes;
    left = 0.0f;
    right = 0.0f;
    if (section.clipIndex < 0) return;
    const AudioDataRange* range = FindAudioDataRange(audioDataRangeLookup, section.clipIndex, section.trackDataIndex);
    if (!range || range->length <= 0 || range->frequency <= 0) return;
    const float ca = section.TrackTimeToClipTimeClamped(static_cast<float>(a));
    const float cb = section.TrackTimeToClipTimeClamped(static_cast<float>(b));
    // The volumes are taken at the clamped clip times mapped back to track time, so they belong to
    // the part of the clip that is read. cb only supplies the end volume; the number of samples
    // comes from the column's duration.
    const float va = section.VolumeAtTrackTime(section.ClipTimeToTrackTime(ca));
    const float vb = section.VolumeAtTrackTime(section.ClipTimeToTrackTime(cb));
    const int n = SamplesPerColumn(sampleDuration, range->frequency);
    const int step = SampleStep(n);
    const std::int64_t first = FirstSampleOfColumn(ca, range->frequency, n);
    const std::int64_t stride = std::max(range->channels, 1);
    // Only this clip's own values: a clip time below 0 (an outside fade-in at the
    // clip's start) must not read the end of the clip stored before it.
    const std::int64_t from = range->offset;
    // Widened before the addition, so that offset plus length cannot overflow int.
    const std::int64_t to = static_cast<std::int64_t>(range->offset) + range->length;
    for (std::int64_t k = first; k < first + n; k += step) {
        const float v = MathUtils::Lerp(va, vb, static_cast<float>(k - first) / static_cast<float>(n));
        // With offset 1000 and two channels, k = 10 reads values 1020 and 1021, while k = -1 gives
        // 998, which lies before the range and counts as 0.
        const std::int64_t at = from + stride * k;
        const float l = v * PeakSampleIn(audioData, at, from, to);
        const float r = range->channels >= 2 ? v * PeakSampleIn(audioData, at + 1, from, to) : l;
        KeepPeakValue(left, l);
        KeepPeakValue(right, r);
    }
}

void CalculateTrackPeakAmplitudesJob::Execute(int index) const {
    const double a = static_cast<double>(startTime) + static_cast<double>(sampleDuration) * index;
    const double b = a + sampleDuration;
    float left = 0.0f;
    float right = 0.0f;
    for (const ClipSection& section : clipSections) {
        if (!section.IsClipContainedInTimeRange(static_cast<float>(a), static_cast<float>(b))) continue;
        // SectionPeaks overwrites its outputs, so each section needs its own pair before it is
        // added to the column's sums.
        float sectionLeft = 0.0f;
        float sectionRight = 0.0f;
        SectionPeaks(section, a, b, sectionLeft, sectionRight);
        // Overlapping sections, as in a crossfade, add.
        left += sectionLeft;
        right += sectionRight;
    }
    matrices[static_cast<std::size_t>(index)] = peak_amplitudes::ColumnMatrix(index, left, right);
}

} // namespace vurn
