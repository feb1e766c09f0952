// Tests of the waveform columns: which samples a column reads, the bar a pair
// of peaks makes, and a chart's clip sections mixed with volumes and fades.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "editor/PeakAmplitudeJobs.h"

namespace vurn {
namespace {

// The rows a column's bar covers, read off its matrix on the unit corner quad.
struct SpectrumColumnBar {
    float x = 0.0f;
    float bottom = 0.0f;
    float top = 0.0f;
    float height() const { return top - bottom; }
};

SpectrumColumnBar SpectrumBarOf(const engine::Matrix4x4& m) {
    const engine::Vector3 low = m.MultiplyPoint3x4(engine::Vector3(0.0f, 0.0f, 0.0f));
    const engine::Vector3 high = m.MultiplyPoint3x4(engine::Vector3(0.0f, 1.0f, 0.0f));
    return {low.x, low.y, high.y};
}

// One column of one clip: `frequency` samples a second over columns of 1 s.
SpectrumColumnBar ClipColumn(const std::vector<float>& samples, int frequency, int channels, int column = 0,
                     float start = 0.0f, float seconds = 1.0f) {
    std::vector<engine::Matrix4x4> out(static_cast<std::size_t>(column + 1));
    CalculateClipPeakAmplitudesJob job;
    job.matrices = out;
    job.audioData = samples;
    job.startTime = start;
    job.sampleDuration = seconds;
    job.frequency = frequency;
    job.channels = channels;
    job.Execute(column);
    return SpectrumBarOf(out[static_cast<std::size_t>(column)]);
}

TEST(PeakAmplitudeJobsTest, AColumnReadsAtMostAboutAHundredSamples) {
    // A positive spike shows in the column only when the column reads its sample.
    struct Case {
        int samplesPerColumn;
        int spike;
        bool read;
    };
    const Case cases[] = {
        {100, 0, true},     {100, 2, true},      {100, 98, true},   {100, 1, false},    {100, 99, false},
        {49, 1, true},      {49, 48, true},      {48000, 0, true},  {48000, 960, true}, {48000, 959, false},
        {48000, 47040, true}, {48000, 47999, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.samplesPerColumn << " samples, spike at " << c.spike);
        std::vector<float> samples(static_cast<std::size_t>(c.samplesPerColumn), 0.0f);
        samples[static_cast<std::size_t>(c.spike)] = 1.0f;
        const SpectrumColumnBar bar = ClipColumn(samples, c.samplesPerColumn, 1);
        EXPECT_EQ(bar.height() > 0.0f, c.read);
    }
    // 48,000 samples are read every 960th: 50 reads.
    EXPECT_EQ(peak_amplitudes::SampleStep(48000), 960);
    EXPECT_EQ(peak_amplitudes::SampleStep(49), 1);
    EXPECT_EQ(peak_amplitudes::SampleStep(100), 2);
}

TEST(PeakAmplitudeJobsTest, ColumnSizesAndFirstSamplesRoundHalvesToEvenAndFloorBelowZero) {
    EXPECT_EQ(peak_amplitudes::SamplesPerColumn(0.1f, 48000), 4800);
    EXPECT_EQ(peak_amplitudes::SamplesPerColumn(0.0f, 48000), 1);
    EXPECT_EQ(peak_amplitudes::SamplesPerColumn(std::numeric_limits<float>::quiet_NaN(), 48000), 1);
    EXPECT_EQ(peak_amplitudes::SamplesPerColumn(0.625f, 4), 2);  // 2.5 to even
    EXPECT_EQ(peak_amplitudes::SamplesPerColumn(0.875f, 4), 4);  // 3.5 to even
    EXPECT_EQ(peak_amplitudes::FirstSampleOfColumn(1.23, 100, 10), 120);
    EXPECT_EQ(peak_amplitudes::FirstSampleOfColumn(-0.5, 100, 50), -50);
    EXPECT_EQ(peak_amplitudes::FirstSampleOfColumn(-0.51, 100, 50), -100);
    EXPECT_EQ(peak_amplitudes::FirstSampleOfColumn(std::nan(""), 100, 50), 0);
}

TEST(PeakAmplitudeJobsTest, LeftPeaksRiseAboveTheMiddleAndRightPeaksFallBelow) {
    struct Case {
        const char* what;
        std::vector<float> samples;
        int channels;
        float bottom;
        float top;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"left 0.5, right 0.25", {0.1f, 0.25f, 0.5f, 0.0f, 0.2f, 0.1f, 0.0f, 0.0f}, 2, 96.0f, 192.0f},
        {"negative and NaN add nothing", {-0.9f, nan, nan, -1.0f, -0.5f, -0.5f, 0.0f, 0.0f}, 2, 128.0f, 128.0f},
        {"NaN beside a peak", {nan, 0.5f, 0.5f, nan, 0.0f, 0.0f, 0.0f, 0.0f}, 2, 64.0f, 192.0f},
        {"mono gives equal halves", {0.5f, 0.25f, -1.0f, 0.0f}, 1, 64.0f, 192.0f},
        {"full scale", {1.0f, 1.0f, 1.0f, 1.0f}, 2, 0.0f, 256.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Four frames a column, read whole.
        const SpectrumColumnBar bar = ClipColumn(c.samples, 4, c.channels);
        EXPECT_FLOAT_EQ(bar.bottom, c.bottom);
        EXPECT_FLOAT_EQ(bar.top, c.top);
        EXPECT_FLOAT_EQ(bar.x, 0.0f);
    }
}

TEST(PeakAmplitudeJobsTest, ColumnsSitAtTheirIndexAndReadTheirOwnTime) {
    // 10 samples a second, columns of 1 s: column 3 covers samples 30 .. 39.
    std::vector<float> samples(100, 0.0f);
    samples[35] = 0.5f;
    const SpectrumColumnBar hit = ClipColumn(samples, 10, 1, 3);
    EXPECT_FLOAT_EQ(hit.x, 3.0f);
    EXPECT_FLOAT_EQ(hit.top, 192.0f);
    EXPECT_FLOAT_EQ(ClipColumn(samples, 10, 1, 2).height(), 0.0f);
    // Beyond the samples a column reads zeros; before them too.
    EXPECT_FLOAT_EQ(ClipColumn(samples, 10, 1, 20).height(), 0.0f);
    EXPECT_FLOAT_EQ(ClipColumn(samples, 10, 1, 0, -5.0f).height(), 0.0f);
}

// A chart's column job over sections of clips laid out in one array.
class TrackPeakAmplitudesTest : public ::testing::Test {
protected:
    static ClipSection Section(int clipIndex, float startTrack, float endTrack, float startClip = 0.0f) {
        ClipSection s;
        s.trackDataIndex = 0;
        s.clipIndex = clipIndex;
        s.startTrackTime = startTrack;
        s.endTrackTime = endTrack;
        s.startClipTime = startClip;
        s.endClipTime = startClip + (endTrack - startTrack);
        s.startVolume = 1.0f;
        s.endVolume = 1.0f;
        s.pitch = 1.0f;
        return s;
    }
    // A mono clip of `count` samples at 100 a second, after the ones added before.
    void AddClip(int clipIndex, std::vector<float> samples) {
        AudioDataRange range;
        range.offset = static_cast<int>(audio.size());
        range.length = static_cast<int>(samples.size());
        range.trackDataIndex = 0;
        range.clipIndex = clipIndex;
        range.frequency = 100;
        range.channels = 1;
        ranges.push_back(range);
        audio.insert(audio.end(), samples.begin(), samples.end());
    }
    // Column `column` of columns `seconds` long from `start`.
    SpectrumColumnBar Column(int column, float start = 0.0f, float seconds = 1.0f) {
        std::vector<engine::Matrix4x4> out(static_cast<std::size_t>(column + 1));
        CalculateTrackPeakAmplitudesJob job;
        job.matrices = out;
        job.clipSections = sections;
        job.audioData = audio;
        job.audioDataRangeLookup = ranges;
        job.startTime = start;
        job.sampleDuration = seconds;
        job.Execute(column);
        return SpectrumBarOf(out[static_cast<std::size_t>(column)]);
    }

    std::vector<float> audio;
    std::vector<AudioDataRange> ranges;
    std::vector<ClipSection> sections;
};

TEST_F(TrackPeakAmplitudesTest, SilentMissingAndClipLessSectionsGiveNoBar) {
    AddClip(0, std::vector<float>(400, 0.0f));
    AddClip(1, std::vector<float>(400, 0.5f));
    struct Case {
        const char* what;
        ClipSection section;
    };
    ClipSection muted = Section(1, 0.0f, 4.0f);
    muted.startVolume = muted.endVolume = 0.0f;
    const Case cases[] = {
        {"silent samples", Section(0, 0.0f, 4.0f)},
        {"volume 0", muted},
        {"clip not loaded", Section(7, 0.0f, 4.0f)},
        {"no clip", Section(-1, 0.0f, 4.0f)},
        {"outside the column", Section(1, 2.5f, 4.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sections = {c.section};
        EXPECT_FLOAT_EQ(Column(0).height(), 0.0f);
    }
    sections = {Section(1, 0.0f, 4.0f)};
    EXPECT_FLOAT_EQ(Column(0).height(), 128.0f);
}

TEST_F(TrackPeakAmplitudesTest, OverlappingSectionsAddUp) {
    AddClip(0, std::vector<float>(400, 0.25f));
    AddClip(1, std::vector<float>(400, 0.25f));
    sections = {Section(0, 0.0f, 4.0f)};
    const float one = Column(1).height();
    EXPECT_FLOAT_EQ(one, 64.0f);
    sections = {Section(0, 0.0f, 4.0f), Section(1, 0.5f, 4.0f)};
    EXPECT_FLOAT_EQ(Column(1).height(), 2.0f * one);
    EXPECT_FLOAT_EQ(Column(1).bottom, 64.0f);
}

TEST_F(TrackPeakAmplitudesTest, AVolumeRampScalesTheSamplesAlongTheColumn) {
    // From 0 at 0 s to 1 at 1 s across the one column; a spike's bar grows with its place in it.
    struct Case {
        int spike;
        float peak;
    };
    for (const Case& c : {Case{0, 0.0f}, Case{20, 0.2f}, Case{50, 0.5f}, Case{90, 0.9f}}) {
        SCOPED_TRACE(c.spike);
        audio.clear();
        ranges.clear();
        std::vector<float> samples(100, 0.0f);
        samples[static_cast<std::size_t>(c.spike)] = 1.0f;
        AddClip(0, samples);
        ClipSection ramp = Section(0, 0.0f, 1.0f);
        ramp.startVolume = 0.0f;
        sections = {ramp};
        EXPECT_NEAR(Column(0).top, 128.0f + 128.0f * c.peak, 1e-3f);
    }
}

// A fade outside the border of a section that starts at its clip's time 0
// moves its clip start below 0: those times have no samples of their own.
TEST_F(TrackPeakAmplitudesTest, ClipTimesBeforeTheClipReadNothingOfTheClipBefore) {
    AddClip(0, std::vector<float>(200, 1.0f));
    AddClip(1, std::vector<float>(200, 0.5f));
    ClipSection second = Section(1, 0.0f, 2.0f, -0.5f);
    second.transitionIn = ClipTransition::FadeOutsideBorder;
    second.transitionInValue = 0.5f;
    sections = {second};
    // Half-second columns: the first covers clip times -0.5 .. 0.
    EXPECT_FLOAT_EQ(Column(0, 0.0f, 0.5f).height(), 0.0f);
    // Past the fade the section reads its own clip.
    EXPECT_NEAR(Column(2, 0.0f, 0.5f).top, 192.0f, 1e-3f);
    // The last clip's end is guarded the same way: past its samples, nothing.
    sections = {Section(0, 0.0f, 4.0f, 1.5f)};
    EXPECT_FLOAT_EQ(Column(1).height(), 0.0f);
}

}  // namespace
}  // namespace vurn
