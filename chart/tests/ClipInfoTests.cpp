// Tests of clip timing: markers and their repair, beats, ticks, bars and cue points.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "chart/ClipInfo.h"
#include "engine/content/AssetCodec.h"
#include "engine/content/Json.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/Results.h"

namespace vurn {
namespace {

using engine::testing::Take;

using BPMMarker = ClipInfo::BPMMarker;
using TimeSignatureMarker = ClipInfo::TimeSignatureMarker;
using Type = ClipInfo::BPMMarkerType;

// Beat times are sums of float beat lengths, so they are compared within a tenth of a millisecond
// rather than exactly.
constexpr float kFloatTolerance = 1e-4f;

// Takes the time first, whereas the marker's own members start with the beat length. The swap is
// made here, so test tables read in time order.
BPMMarker Fixed(float clipTime, float beatLength) { return BPMMarker{beatLength, clipTime, Type::Fixed}; }
BPMMarker Interpolated(float clipTime, float beatLength) { return BPMMarker{beatLength, clipTime, Type::Interpolated}; }
// The defaults describe plain 4/4 with a crotchet beat, where a tick and a beat are the same
// length.
TimeSignatureMarker Signature(int startingTick, int ticksPerBar, int tickDivisor = 4,
                              ClipInfo::BeatLengthType beat = ClipInfo::BeatLengthType::Crotchet,
                              ClipInfo::BeatLengthDotted dotted = ClipInfo::BeatLengthDotted::NoDot) {
    return TimeSignatureMarker{startingTick, ticksPerBar, tickDivisor, beat, dotted};
}

void ExpectFloats(const std::vector<float>& actual, const std::vector<float>& expected) {
    // ASSERT ends this helper, not the calling test, which goes on after a size mismatch. It still
    // keeps the loop below from reading past the shorter list.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(actual[i], expected[i], kFloatTolerance) << i;
}

// Stands in for the save file a clip belongs to. Counting the calls shows which edits reach the
// file and which are dropped as no change.
class CountingFile : public IMultiAssetSaveFile {
public:
    void MarkDirty() override { ++dirtyCount; }
    std::string FileNameNoExtension() const override { return "counting"; }
    engine::Object* GetAsset(const engine::TypeInfo*, std::string_view) override { return nullptr; }
    int dirtyCount = 0;
};

// Queries repair the markers lazily and store the result in the clip. The two marker lists are
// repaired separately: BeatArray leaves the time signatures empty until TimeSignatureSegments asks
// for them.
TEST(ClipInfoTest, NoMarkersGivesOneSecondBeatsAndWritesTheRepairBack) {
    ClipInfo clip;
    ExpectFloats(clip.BeatArray(), {0.0f, 1.0f, 2.0f, 3.0f});
    // Beat 10 lies past the end of the table and -2 s before its start; both are extrapolated at
    // one second a beat.
    EXPECT_FLOAT_EQ(clip.GetTimeForBeat(10.0f), 10.0f);
    EXPECT_FLOAT_EQ(clip.GetBeatAtTime(-2.0f), -2.0f);
    ASSERT_EQ(clip.bpmMarkers.size(), 1u);
    EXPECT_EQ(clip.bpmMarkers[0], Fixed(0.0f, 1.0f));
    ASSERT_EQ(clip.timeSignatureMarkers.size(), 0u);
    clip.TimeSignatureSegments();
    ASSERT_EQ(clip.timeSignatureMarkers.size(), 1u);
    EXPECT_EQ(clip.timeSignatureMarkers[0], Signature(0, 4, 4));
}

TEST(ClipInfoTest, BeatsBeforeTheFirstMarkerAreCountedAsInitialBeats) {
    ClipInfo clip;
    clip.bpmMarkers = {Fixed(1.25f, 0.5f)};
    // The grid runs backwards from the marker until it reaches a beat at or before 0: 0.75, 0.25,
    // -0.25. Those three get the first indices, which makes the marker itself beat 3.
    ExpectFloats(clip.BeatArray(), {-0.25f, 0.25f, 0.75f, 1.25f, 1.75f, 2.25f, 2.75f, 3.25f});
    EXPECT_EQ(clip.InitialBeatsAdded(), 3);
    EXPECT_FLOAT_EQ(clip.GetTimeForBeat(3.0f), 1.25f);
}

// Beat lengths are held between 0.12 s and 2 s, and one that is not positive becomes 1 s. After a
// fixed marker, the next must lie a whole number of beats on, at least one: 1.1 s at 0.5 s a beat
// is 2.2 beats and moves to 1.0 s. An interpolated marker has no such grid, so its successor stays
// put, but it needs one to glide to.
TEST(ClipInfoTest, BpmValidationRepairsMarkers) {
    struct Case {
        const char* what;
        std::vector<BPMMarker> input;
        std::vector<BPMMarker> expected;
    };
    const Case cases[] = {
        {"empty", {}, {Fixed(0.0f, 1.0f)}},
        {"600 BPM", {Fixed(0.0f, 0.1f)}, {Fixed(0.0f, 0.12f)}},
        {"20 BPM", {Fixed(0.0f, 3.0f)}, {Fixed(0.0f, 2.0f)}},
        {"no tempo", {Fixed(0.0f, -1.0f)}, {Fixed(0.0f, 1.0f)}},
        {"2.2 beats", {Fixed(0.0f, 0.5f), Fixed(1.1f, 0.5f)}, {Fixed(0.0f, 0.5f), Fixed(1.0f, 0.5f)}},
        {"under a beat", {Fixed(0.0f, 0.5f), Fixed(0.1f, 0.5f)}, {Fixed(0.0f, 0.5f), Fixed(0.5f, 0.5f)}},
        {"unsorted", {Fixed(2.0f, 0.5f), Fixed(0.0f, 0.5f)}, {Fixed(0.0f, 0.5f), Fixed(2.0f, 0.5f)}},
        {"interpolated last", {Interpolated(1.0f, 0.5f)}, {Interpolated(1.0f, 0.5f), Fixed(1.5f, 0.5f)}},
        {"after interpolated not moved",
         {Interpolated(0.0f, 0.5f), Fixed(1.1f, 0.5f)},
         {Interpolated(0.0f, 0.5f), Fixed(1.1f, 0.5f)}},
    };
    for (const Case& c : cases) {
        std::vector<BPMMarker> markers = c.input;
        const bool changed = ClipInfo::GenerateValidBPMMarkers(markers);
        ASSERT_EQ(markers.size(), c.expected.size()) << c.what;
        for (std::size_t i = 0; i < markers.size(); ++i) {
            EXPECT_NEAR(markers[i].clipTime, c.expected[i].clipTime, kFloatTolerance) << c.what;
            EXPECT_FLOAT_EQ(markers[i].beatLength, c.expected[i].beatLength) << c.what;
            EXPECT_EQ(markers[i].type, c.expected[i].type) << c.what;
        }
        // The return value tells whether a repair was made. One case needs none and is picked out
        // by its name, so renaming it in the table means changing this string too.
        EXPECT_EQ(changed, std::string(c.what) != "after interpolated not moved") << c.what;
    }
    EXPECT_FLOAT_EQ(Fixed(0.0f, 0.12f).BPM(), 500.0f);
    // A zero beat length gives 0 BPM instead of a division by zero.
    EXPECT_EQ(Fixed(0.0f, 0.0f).BPM(), 0.0f);
}

// Each marker must start a whole number of bars, at least one, after the marker before it. Tick 6
// is one and a half 4/4 bars and moves to 8; two markers at tick 0 are spread to 0 and 4. In the
// last case the counts of 0 become usable ones first, and with one tick a bar tick 2 is already on
// a bar line.
TEST(ClipInfoTest, TimeSignatureValidationKeepsWholeBarsBetweenMarkers) {
    struct Case {
        std::vector<TimeSignatureMarker> input;
        std::vector<int> startingTicks;
        bool changed;
    };
    const Case cases[] = {
        {{Signature(0, 4), Signature(6, 4)}, {0, 8}, true},
        {{Signature(0, 4), Signature(0, 4)}, {0, 4}, true},
        {{Signature(0, 4), Signature(12, 3)}, {0, 12}, false},
        {{Signature(8, 3), Signature(0, 4)}, {0, 8}, true},
        {{Signature(0, 0, 0), Signature(2, 4)}, {0, 2}, true},
    };
    for (const Case& c : cases) {
        std::vector<TimeSignatureMarker> markers = c.input;
        EXPECT_EQ(ClipInfo::GenerateValidTimeSignatureMarkers(markers), c.changed);
        std::vector<int> ticks;
        for (const auto& marker : markers) {
            ticks.push_back(marker.startingTick());
            EXPECT_GE(marker.ticksPerBar, 1);
            EXPECT_GE(marker.tickDivisor, 1);
        }
        EXPECT_EQ(ticks, c.startingTicks);
    }
}

// A tick is one over the divisor of a whole note, and it is measured against the beat's note
// value. In 6/8 with a dotted crotchet, a tick is 1/8 and a beat 3/8, so a tick is a third of a
// beat and a bar has two beats.
TEST(ClipInfoTest, BeatLengthsFollowTheNoteValues) {
    EXPECT_FLOAT_EQ(Signature(0, 4, 4).BeatsPerTick(), 1.0f);
    const auto sixEight = Signature(0, 6, 8, ClipInfo::BeatLengthType::Crotchet, ClipInfo::BeatLengthDotted::Dotted);
    EXPECT_FLOAT_EQ(sixEight.BeatsPerTick(), 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(sixEight.BeatsPerBar(), 2.0f);
    EXPECT_FLOAT_EQ(Signature(0, 2, 2, ClipInfo::BeatLengthType::Minim).BeatsPerTick(), 1.0f);
    EXPECT_FLOAT_EQ(Signature(0, 2, 8, ClipInfo::BeatLengthType::Quaver).BeatsPerTick(), 1.0f);
}

TEST(ClipInfoTest, BeatsAndTimesConvertAcrossATempoChange) {
    ClipInfo clip;
    clip.bpmMarkers = {Fixed(0.0f, 0.5f), Fixed(2.0f, 0.25f)};
    ExpectFloats(clip.BeatArray(), {0.0f, 0.5f, 1.0f, 1.5f, 2.0f, 2.25f, 2.5f, 2.75f, 3.0f});
    EXPECT_FLOAT_EQ(clip.GetBeatAtTime(1.0f), 2.0f);
    // Beat 4 falls on the second marker at 2.0 s. From there a beat lasts 0.25 s, so 0.125 s more
    // is half a beat.
    EXPECT_FLOAT_EQ(clip.GetBeatAtTime(2.125f), 4.5f);
    EXPECT_FLOAT_EQ(clip.GetTimeForBeat(4.5f), 2.125f);
    // Past the last beat the last beat's length carries on.
    EXPECT_FLOAT_EQ(clip.GetTimeForBeat(12.0f), 4.0f);
    EXPECT_FLOAT_EQ(clip.GetBeatAtTime(4.0f), 12.0f);
    // Before the first beat the first beat's length carries on backwards: 1 s at 0.5 s a beat is
    // two beats.
    EXPECT_FLOAT_EQ(clip.GetBeatAtTime(-1.0f), -2.0f);
}

// A whole second may begin inside a beat that is longer than the next one;
// the beat at such a time is measured with its own beat's length.
TEST(ClipInfoTest, BeatAtTimeInvertsTimeForBeatAcrossTempoChanges) {
    ClipInfo clip;
    clip.bpmMarkers = {Fixed(0.0f, 0.7f), Fixed(1.4f, 0.2f), Interpolated(2.6f, 0.2f), Fixed(4.6f, 0.6f)};
    // Beat 1 runs from 0.7 s to 1.4 s, so 1.2 s is 0.5 s into a beat of 0.7 s. Dividing by the
    // next beat's 0.2 s would give a position beyond beat 2.
    EXPECT_NEAR(clip.GetBeatAtTime(1.2f), 1.0f + 0.5f / 0.7f, kFloatTolerance);
    // The sweep starts before the first beat, crosses the fixed and the gliding stretches and runs
    // on past the last marker, so both extrapolations have to round-trip as well.
    for (float time = -1.0f; time < 8.0f; time += 0.05f) {
        EXPECT_NEAR(clip.GetTimeForBeat(clip.GetBeatAtTime(time)), time, kFloatTolerance) << time;
    }
}

TEST(ClipInfoTest, InterpolatedBeatsGlideAndEndOnTheNextMarker) {
    ClipInfo clip;
    clip.bpmMarkers = {Interpolated(0.0f, 0.5f), Fixed(4.0f, 0.25f)};
    const std::vector<float> lengths = clip.CalculateInterpolatedBeatLengths(0);
    // No beat in the glide is longer than 0.5 s, so filling 4 s takes at least eight.
    ASSERT_GE(lengths.size(), 8u);
    float sum = 0.0f;
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        sum += lengths[i];
        if (i > 0) {
            EXPECT_LT(lengths[i], lengths[i - 1]);
        }
        EXPECT_GT(lengths[i], 0.25f);
        EXPECT_LT(lengths[i], 0.5f);
    }
    // The lengths have to add up to the exact distance between the markers; otherwise the next
    // marker would not fall on a beat.
    EXPECT_NEAR(sum, 4.0f, kFloatTolerance);
    // A fixed marker has no glide, so it gets no lengths.
    EXPECT_TRUE(clip.CalculateInterpolatedBeatLengths(1).empty());

    const std::vector<float>& beats = clip.BeatArray();
    // One beat start for each interpolated length, then the marker at 4.0 s and one beat after it.
    ASSERT_EQ(beats.size(), lengths.size() + 2);
    EXPECT_NEAR(beats[lengths.size()], 4.0f, kFloatTolerance);
    EXPECT_NEAR(beats.back(), 4.25f, kFloatTolerance);

    // The two start at opposite extremes, so that real beat lengths replace both.
    float smallest = std::numeric_limits<float>::max();
    float largest = 0.0f;
    clip.GetMinAndMaxBeatLengthForClipRange(0.0f, 2.0f, smallest, largest);
    EXPECT_FLOAT_EQ(largest, 0.5f);
    // The length changes evenly with time: halfway through the 4 s glide it is midway between 0.5
    // and 0.25.
    EXPECT_FLOAT_EQ(smallest, 0.375f);
}

// At half a second a tick, two 4/4 bars take 4 s. The 3/4 signature begins there at bar 2, and its
// next bar line is tick 11, at 5.5 s. Before tick 0 the first signature carries on backwards, so
// -2 s is bar -1.
TEST(ClipInfoTest, TicksAndBarsCountFromTheFirstSignature) {
    ClipInfo clip;
    clip.bpmMarkers = {Fixed(0.0f, 0.5f)};
    clip.timeSignatureMarkers = {Signature(0, 4), Signature(8, 3)};
    EXPECT_FLOAT_EQ(clip.GetTickAtTime(1.0f), 2.0f);
    EXPECT_FLOAT_EQ(clip.GetBarAtTime(4.0f), 2.0f);
    EXPECT_FLOAT_EQ(clip.GetBarAtTime(5.5f), 3.0f);
    EXPECT_FLOAT_EQ(clip.GetTimeForBar(3.0f), 5.5f);
    EXPECT_FLOAT_EQ(clip.GetTimeForTick(11.0f), 5.5f);
    EXPECT_FLOAT_EQ(clip.GetTimeForTick(-2.0f), -1.0f);
    EXPECT_FLOAT_EQ(clip.GetBarAtTime(-2.0f), -1.0f);
    EXPECT_EQ(clip.GetTimeSignatureAtTime(4.5f).ticksPerBar, 3);
    EXPECT_EQ(clip.GetTimeSignatureAtTime(-3.0f).ticksPerBar, 4);
    EXPECT_EQ(clip.GetTimeSignatureSegmentIndexForTime(3.9f), 0);
    // A segment includes its own start: exactly 4.0 s already belongs to the second signature.
    EXPECT_EQ(clip.GetTimeSignatureSegmentIndexForTime(4.0f), 1);
    EXPECT_FLOAT_EQ(clip.GetTimeForStartOfTimeSignatureMarker(1), 4.0f);
    EXPECT_EQ(clip.FirstBarInClip(), 0);

    clip.clipAssetReference = std::make_shared<AudioClipAssetReference>();
    clip.clipAssetReference->loadedClipLength = 6.0f;
    // The clip's end at 6 s is tick 12, one tick into bar 3, and the last bar is rounded up to 4.
    // The clip length has to be known for this, hence the audio reference above.
    EXPECT_EQ(clip.LastBarInClip(), 4);

    // A first signature away from tick 0 still counts as tick 0.
    ClipInfo shifted;
    shifted.bpmMarkers = {Fixed(0.0f, 0.5f)};
    shifted.timeSignatureMarkers = {Signature(2, 4)};
    EXPECT_FLOAT_EQ(shifted.GetTickAtTime(1.0f), 0.0f);
    // Tick 0 now lies at 1 s, so the clip begins half a bar earlier, which rounds down to bar -1.
    EXPECT_EQ(shifted.FirstBarInClip(), -1);
}

TEST(ClipInfoTest, StrongTicksStartBars) {
    ClipInfo clip;
    clip.timeSignatureMarkers = {Signature(0, 4), Signature(8, 3)};
    struct Case {
        float tick;
        bool strong;
    };
    // A fractional tick counts as the tick it lies in: 8.7 is tick 8, the start of the 3/4
    // stretch, and 14.5 is tick 14, two bars of three later.
    const Case cases[] = {{-4.0f, false}, {0.0f, true}, {3.0f, false}, {4.0f, true}, {8.7f, true},
                          {10.0f, false}, {11.0f, true}, {14.5f, true}};
    for (const Case& c : cases) EXPECT_EQ(clip.IsStrongTick(c.tick), c.strong) << c.tick;

    // With 4/4 alone, -4 falls on a bar line of the signature yet is never strong.
    ClipInfo common;
    common.timeSignatureMarkers = {Signature(0, 4)};
    EXPECT_FALSE(common.IsStrongTick(-4.0f));
    EXPECT_TRUE(common.IsStrongTick(8.7f));
}

TEST(ClipInfoTest, SegmentsForAPeriodChainTheirCounters) {
    ClipInfo clip;
    clip.bpmMarkers = {Fixed(0.0f, 0.5f)};
    clip.timeSignatureMarkers = {Signature(0, 4), Signature(8, 3)};
    // The counters are passed by reference: they supply the first segment's start and come back
    // advanced to the end of the period, so successive periods can be chained.
    int ticks = 100;
    float beats = 50.0f;
    int bars = 10;
    const auto segments = clip.GetTimeSignatureSegmentsForPeriod(3.0f, 7.0f, ticks, beats, bars);
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_EQ(segments[0].startingTick, 100);
    EXPECT_EQ(segments[0].ticksPerBar, 4);
    // The part from 3 s to 4 s is two beats, hence 50 + 2. The 3 s that follow add six beats,
    // which are six ticks and two 3/4 bars, and give the final 58, 108 and 12.
    EXPECT_FLOAT_EQ(segments[1].startingBeat, 52.0f);
    EXPECT_EQ(segments[1].startingTick, 102);
    EXPECT_EQ(segments[1].startingBar, 10);  // half a bar rounds to even
    EXPECT_EQ(segments[1].ticksPerBar, 3);
    EXPECT_FLOAT_EQ(beats, 58.0f);
    EXPECT_EQ(ticks, 108);
    EXPECT_EQ(bars, 12);

    // A period without length has no segments.
    EXPECT_TRUE(clip.GetTimeSignatureSegmentsForPeriod(5.0f, 5.0f, ticks, beats, bars).empty());

    // A tick of a 1/2^30 note counts 2^30 ticks in two seconds: the counters stop at the int range's end.
    ClipInfo fine;
    fine.bpmMarkers = {Fixed(0.0f, 0.5f)};
    fine.timeSignatureMarkers = {Signature(0, 4, 1 << 30)};
    ticks = 0;
    beats = 0.0f;
    bars = 0;
    fine.GetTimeSignatureSegmentsForPeriod(0.0f, 2.0f, ticks, beats, bars);
    EXPECT_EQ(ticks, 1 << 30);
    fine.GetTimeSignatureSegmentsForPeriod(2.0f, 4.0f, ticks, beats, bars);
    // The second call would reach 2^31, one more than an int holds. Bars are counted separately
    // and still fit: 2^28 for each call.
    EXPECT_EQ(ticks, std::numeric_limits<int>::max());
    EXPECT_EQ(bars, 536870912);
}

TEST(ClipInfoTest, AClipsBarsStopAtTheBarBound) {
    // A tick of a 1/2^30 note, one per bar, and the first beat half a minute in.
    ClipInfo clip;
    clip.bpmMarkers = {Fixed(30.0f, 0.5f)};
    clip.timeSignatureMarkers = {Signature(0, 1, 1 << 30)};
    clip.clipAssetReference = std::make_shared<AudioClipAssetReference>();
    clip.clipAssetReference->loadedClipLength = 60.0f;
    // Half a minute is 60 beats of 2^28 one-tick bars each, far more than an int can hold. The bar
    // numbers are therefore held at the bound in both directions.
    EXPECT_EQ(clip.LastBarInClip(), ClipInfo::MaxBars);
    EXPECT_EQ(clip.FirstBarInClip(), -ClipInfo::MaxBars);
}

TEST(ClipInfoTest, BpmMarkerEditsSnapToWholeBeats) {
    ClipInfo clip;
    clip.bpmMarkers = {Fixed(0.0f, 0.5f), Fixed(2.0f, 0.5f), Fixed(4.0f, 0.5f)};

    // Far past the next marker: clamped to a beat and 0.002 s before it, then snapped.
    EXPECT_TRUE(clip.WillMoveBPMMarker(1, 10.0f));
    // The clamp gives 4 - 0.5 - 0.002 = 3.498 s, which is 6.996 beats after the first marker and
    // snaps to 7, at 3.5 s. The return value is the distance really moved, not the offset asked
    // for.
    EXPECT_NEAR(clip.MoveBPMMarker(1, 10.0f), 1.5f, kFloatTolerance);
    EXPECT_NEAR(clip.bpmMarkers[1].clipTime, 3.5f, kFloatTolerance);
    // A small nudge snaps back to where it was.
    EXPECT_FALSE(clip.WillMoveBPMMarker(1, 0.1f));
    EXPECT_EQ(clip.MoveBPMMarker(1, 0.1f), 0.0f);

    float outputTime = 0.0f;
    // Returns the index of the marker before the slot and puts the slot's time in the output. 1.3
    // s is 2.6 beats after marker 0 and rounds to 3, at 1.5 s.
    EXPECT_EQ(clip.GetTimeBPMMarkerWouldInsert(1.3f, outputTime), 0);
    EXPECT_FLOAT_EQ(outputTime, 1.5f);
    // Returns the new marker's index, and the new marker takes over the beat length of the one
    // before it. A result of 0 means nothing was added.
    EXPECT_EQ(clip.AddBPMMarker(1.3f), 1);
    EXPECT_EQ(clip.bpmMarkers[1], Fixed(1.5f, 0.5f));
    // The slot would land on the next marker.
    EXPECT_EQ(clip.AddBPMMarker(3.4f), 0);
    EXPECT_EQ(clip.bpmMarkers.size(), 4u);
    // Ahead of the first marker there is nothing to count beats from, so the index is -1.
    EXPECT_EQ(clip.GetTimeBPMMarkerWouldInsert(-1.0f, outputTime), -1);

    EXPECT_TRUE(clip.CheckIfBPMChangeWillChangeData(Fixed(1.5f, 0.25f), 1));
    EXPECT_FALSE(clip.CheckIfBPMChangeWillChangeData(Fixed(1.5f, 0.5f), 1));
    clip.SetBPMMarkerInterpolation(1, true);
    EXPECT_EQ(clip.bpmMarkers[1].type, Type::Interpolated);
    clip.RemoveBPMMarker(1);
    EXPECT_EQ(clip.bpmMarkers.size(), 3u);

    // The first marker has no predecessor whose beats it must follow, so it may move freely, even
    // to before the start of the clip.
    EXPECT_FLOAT_EQ(clip.CalculateNewClipTimeFromOffset(0, -5.0f), -5.0f);
}

TEST(ClipInfoTest, TimeSignatureEditsSnapToWholeBars) {
    ClipInfo clip;
    clip.bpmMarkers = {Fixed(0.0f, 0.5f)};  // half a second a tick
    clip.timeSignatureMarkers = {Signature(0, 4), Signature(8, 3)};

    // An offset is given in seconds and turned into ticks: 2 s is four ticks, from 8 to 12.
    EXPECT_EQ(clip.CalculateNewStartTickFromOffset(1, 2.0f), 12);
    EXPECT_TRUE(clip.WillMoveTimeSignatureMarker(1, 2.0f));
    // The distance moved comes back in seconds, although the marker itself is stored in ticks.
    EXPECT_FLOAT_EQ(clip.MoveTimeSignatureMarker(1, 2.0f), 2.0f);
    EXPECT_EQ(clip.timeSignatureMarkers[1].startingTick(), 12);
    // Tick 11 is not a whole 4/4 bar: validation puts the marker back.
    EXPECT_FALSE(clip.WillMoveTimeSignatureMarker(1, -0.5f));
    EXPECT_EQ(clip.MoveTimeSignatureMarker(1, -0.5f), 0.0f);

    int outputTick = 0;
    // Tick 17 lies in the 3/4 stretch; the slot is a whole 3/4 bar after its start.
    EXPECT_EQ(clip.GetTickTimeSignatureMarkerWouldInsert(8.5f, outputTick), 1);
    // Tick 17 is five ticks after the marker at 12, or 1.67 bars of three, which rounds to two
    // bars: 12 + 6 = 18.
    EXPECT_EQ(outputTick, 18);
    EXPECT_EQ(clip.AddTimeSignatureMarker(8.5f), 2);
    EXPECT_EQ(clip.timeSignatureMarkers[2], Signature(18, 3));
    // A time before the first signature has no slot, and adding there returns 0.
    EXPECT_FALSE(clip.WouldAddTimeSignatureMarker(-1.0f));
    EXPECT_EQ(clip.AddTimeSignatureMarker(-1.0f), 0);

    // Never past a bar before the next marker.
    EXPECT_EQ(clip.CalculateNewStartTickFromOffset(1, 10.0f), 15);

    // The check compares the markers after repair: tick 15 is not a whole 4/4 bar, so it would end
    // up at 16 and differ from the present 12.
    EXPECT_TRUE(clip.CheckIfTimeSignatureChangeWillChangeData(Signature(15, 3), 1));
    EXPECT_FALSE(clip.CheckIfTimeSignatureChangeWillChangeData(Signature(12, 3), 1));
    clip.ReplaceTimeSignature(Signature(16, 3), 1);
    EXPECT_EQ(clip.timeSignatureMarkers[1].startingTick(), 16);
    // Replacing a marker repairs those after it too. Tick 18 is now only two ticks after 16, so it
    // moves to a full 3/4 bar, at 19.
    EXPECT_EQ(clip.timeSignatureMarkers[2].startingTick(), 19);
    clip.RemoveTimeSignatureMarker(2);
    EXPECT_EQ(clip.timeSignatureMarkers.size(), 2u);
}

TEST(ClipInfoTest, CuePointsAreKeptApartAndSorted) {
    auto file = std::make_shared<CountingFile>();
    ClipInfo clip;
    clip.OnFirstLoaded(file);
    clip.AddCuePoint(2.0f);
    // Half a millisecond from an existing point counts as the same point, so this add is dropped
    // and does not mark the file dirty. The dirty count below is therefore 2 after three calls.
    clip.AddCuePoint(2.0005f);
    clip.AddCuePoint(1.0f);
    ASSERT_EQ(clip.cuePoints.size(), 2u);
    EXPECT_EQ(clip.cuePoints[0].time, 1.0f);
    EXPECT_EQ(clip.cuePoints[1].time, 2.0f);
    EXPECT_EQ(file->dirtyCount, 2);

    clip.RemoveCuePoint(12.0f);
    EXPECT_EQ(file->dirtyCount, 2);
    // Removal matches by nearness as well: 1.0009 s finds the point at 1.0 s.
    clip.RemoveCuePoint(1.0009f);
    ASSERT_EQ(clip.cuePoints.size(), 1u);
    EXPECT_EQ(file->dirtyCount, 3);

    clip.cuePoints = {{"intro", 1.0f}, {"drop", 3.0f}};
    float timeUsed = -1.0f;
    clip.clipAssetReference = std::make_shared<AudioClipAssetReference>();
    clip.clipAssetReference->loadedClipLength = 10.0f;
    EXPECT_TRUE(clip.WillMoveCuePoint(0, 4.0f));
    // 1 + 20 s is past the end of the 10 s clip, so the point stops there and 9 s are used. The
    // list is sorted again, and the return value is the point's new index.
    EXPECT_EQ(clip.MoveCuePoint(0, 20.0f, timeUsed), 1);
    EXPECT_FLOAT_EQ(timeUsed, 9.0f);
    EXPECT_EQ(clip.cuePoints[1].name, "intro");
    EXPECT_EQ(clip.cuePoints[1].time, 10.0f);
    // An index out of range is handed back unchanged, with no time used.
    EXPECT_EQ(clip.MoveCuePoint(5, 1.0f, timeUsed), 5);
    EXPECT_EQ(timeUsed, 0.0f);
    EXPECT_FALSE(clip.WillMoveCuePoint(-1, 1.0f));
}

TEST(ClipInfoTest, ChangesAreSignalledOnlyOnceLoaded) {
    int raised = 0;
    ClipInfo* raisedFor = nullptr;
    const engine::EventToken token = ClipInfo::OnClipInfoChanged.Subscribe([&](ClipInfo& changed) {
        ++raised;
        raisedFor = &changed;
    });

    ClipInfo clip;
    clip.SetDirty();
    EXPECT_EQ(raised, 0);
    // Read before the file is attached, to compare with the count after the repair further down.
    const int countBefore = clip.ChangeCounter()->ChangeCount();

    auto file = std::make_shared<CountingFile>();
    clip.OnFirstLoaded(file);
    EXPECT_TRUE(clip.IsCustom());
    // The repair of the missing markers on first query is a change.
    clip.BeatArray();
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(raisedFor, &clip);
    EXPECT_EQ(file->dirtyCount, 1);
    EXPECT_GT(clip.ChangeCounter()->ChangeCount(), countBefore);

    clip.ReplaceCurrentBPMMarkers({Fixed(0.0f, 0.25f)});
    EXPECT_EQ(raised, 2);
    // Both iterators must come from the same vector. That holds because BeatArray returns a
    // reference to the clip's table, not a new list each time.
    ExpectFloats(std::vector<float>(clip.BeatArray().begin(), clip.BeatArray().begin() + 2), {0.0f, 0.25f});

    file.reset();
    // The clip does not keep the file alive: once the last outside owner lets go, it no longer
    // counts as custom.
    EXPECT_FALSE(clip.IsCustom());
    // The event is static and outlives this test, while the handler refers to local variables.
    // Left subscribed, it would write to dead variables on the next change in a later test.
    ClipInfo::OnClipInfoChanged.Unsubscribe(token);
}

TEST(ClipInfoTest, JsonKeepsMemberOrderAndRoundTrips) {
    ClipInfo clip("Song");
    clip.timeSignatureMarkers = {Signature(0, 4), Signature(8, 6, 8, ClipInfo::BeatLengthType::Crotchet,
                                                              ClipInfo::BeatLengthDotted::Dotted)};
    clip.bpmMarkers = {Interpolated(0.1f, 0.5f), Fixed(4.1f, 0.25f)};
    clip.cuePoints = {{"intro", 0.5f}, {"", 12.25f}};
    clip.clipAssetReference = std::make_shared<AudioClipAssetReference>();
    clip.clipAssetReference->bundle = "CUSTOM";
    clip.clipAssetReference->assetName = "song";
    clip.overrideToIncludeInternalBundles = true;

    const engine::Json written = ClipInfo::WriteJson(clip);
    // Compared as text because parsed JSON need not show the member order. The text also fixes the
    // key "startingBeat" for the starting tick, and short floats such as 0.1.
    EXPECT_EQ(engine::DumpJson(written),
              R"({"timeSignatureMarkers":[{"startingBeat":0,"ticksPerBar":4,"tickDivisor":4,"beatLengthType":0,)"
              R"("beatLengthDotted":0},{"startingBeat":8,"ticksPerBar":6,"tickDivisor":8,"beatLengthType":0,)"
              R"("beatLengthDotted":1}],"bpmMarkers":[{"beatLength":0.5,"clipTime":0.1,"type":1},)"
              R"({"beatLength":0.25,"clipTime":4.1,"type":0}],"cuePoints":[{"name":"intro","time":0.5},)"
              R"({"name":"","time":12.25}],"clipAssetReference":{"bundle":"CUSTOM","assetName":"song","m_guid":""},)"
              R"("overrideToIncludeInternalBundles":true})");

    ClipInfo read;
    std::string error;
    ASSERT_TRUE(ClipInfo::ReadJson(read, written, error)) << error;
    EXPECT_EQ(read.timeSignatureMarkers, clip.timeSignatureMarkers);
    EXPECT_EQ(read.bpmMarkers, clip.bpmMarkers);
    EXPECT_EQ(read.cuePoints, clip.cuePoints);
    ASSERT_TRUE(read.clipAssetReference);
    // The contents are compared, since reading creates a reference object of its own.
    EXPECT_EQ(*read.clipAssetReference, *clip.clipAssetReference);
    EXPECT_EQ(ClipInfo::WriteJson(read), written);

    // An empty clip is written as it is: writing does not add the default markers that a query
    // would.
    ClipInfo none;
    EXPECT_EQ(engine::DumpJson(ClipInfo::WriteJson(none)),
              R"({"timeSignatureMarkers":[],"bpmMarkers":[],"cuePoints":[],"clipAssetReference":null,)"
              R"("overrideToIncludeInternalBundles":false})");

    // Before writing, a marker's counts are made usable.
    TimeSignatureMarker odd = Signature(0, 0, 6);
    odd.OnBeforeSerialize();
    EXPECT_EQ(odd.ticksPerBar, 1);
    EXPECT_EQ(odd.tickDivisor, 8);
}

// Tables are sized from the markers; a file must not be able to ask for gigabytes.
TEST(ClipInfoTest, TimingDataPastTheTableBoundIsRefused) {
    struct Case {
        const char* what;
        const char* json;
        const char* reason;
    };
    // The cases reach different limits. A marker at 1e9 s would need 2e9 beats before it, and 7300
    // s at 0.12 s is over 60000 beats. 3700 s at 2 s is just 1850 beats, but goes past the time
    // limit. The reason names the limit that was hit, or the path of a value of the wrong kind.
    const Case cases[] = {
        {"first marker far out", R"({"bpmMarkers":[{"beatLength":0.5,"clipTime":1e9,"type":0}]})", "beats"},
        {"long fixed stretch",
         R"({"bpmMarkers":[{"beatLength":0.12,"clipTime":0,"type":0},{"beatLength":0.5,"clipTime":7300,"type":0}]})",
         "beats"},
        {"last beat past an hour",
         R"({"bpmMarkers":[{"beatLength":2,"clipTime":0,"type":0},{"beatLength":2,"clipTime":3700,"type":0}]})",
         "3600 s"},
        {"signature far out",
         R"({"timeSignatureMarkers":[{"startingBeat":0,"ticksPerBar":4,"tickDivisor":4},)"
         R"({"startingBeat":2000000000,"ticksPerBar":4,"tickDivisor":4}]})",
         "time-signature"},
        {"not a number", R"({"bpmMarkers":[{"beatLength":"NaN","clipTime":0,"type":0}]})", "finite"},
        {"cue point not a number", R"({"cuePoints":[{"name":"a","time":"Infinity"}]})", "finite"},
        {"wrong kind", R"({"bpmMarkers":[{"beatLength":"fast"}]})", "bpmMarkers[0].beatLength"},
    };
    for (const Case& c : cases) {
        ClipInfo clip("Song");
        // Gives the clip a marker of its own, so that a refused read which had changed the clip
        // halfway would show.
        clip.bpmMarkers = {Fixed(0.0f, 0.5f)};
        engine::Json in;
        std::string error;
        ASSERT_TRUE(Take(engine::ParseJson(c.json), in, error)) << c.what;
        EXPECT_FALSE(ClipInfo::ReadJson(clip, in, error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
        ASSERT_EQ(clip.bpmMarkers.size(), 1u) << c.what;  // left as it was
        EXPECT_EQ(clip.bpmMarkers[0], Fixed(0.0f, 0.5f));
    }

    // Inside the bound: nearly an hour at 500 BPM reads fine.
    ClipInfo clip;
    engine::Json in;
    std::string error;
    ASSERT_TRUE(Take(engine::ParseJson(R"({"bpmMarkers":[{"beatLength":0.12,"clipTime":0,"type":0},{"beatLength":0.12,"clipTime":3540,"type":0}]})"), in, error));
    EXPECT_TRUE(ClipInfo::ReadJson(clip, in, error)) << error;
    // 3540 / 0.12 = 29500 beats up to the last marker, plus a few around it; the tolerance allows
    // for float rounding in the division.
    EXPECT_NEAR(static_cast<double>(clip.BeatArray().size()), 29502.0, 2.0);
}

// Writing rounds a tick divisor to a power of two, so a reader that accepted
// the unrounded value could write a file it then refuses.
TEST(ClipInfoTest, WhatIsReadWritesAndReadsBackUnchanged) {
    struct Case {
        const char* what;
        const char* json;
        bool accepted;
    };
    // At 2 s a beat, tick 2000 of a 1/5 tick lies at 3200 s, of a 1/4 tick at 4000 s.
    const Case cases[] = {
        {"far marker of fifths", R"({"bpmMarkers":[{"beatLength":2,"clipTime":0,"type":0}],"timeSignatureMarkers":[)"
                                 R"({"startingBeat":0,"ticksPerBar":4,"tickDivisor":5},)"
                                 R"({"startingBeat":2000,"ticksPerBar":4,"tickDivisor":5}]})",
         false},
        {"near marker of fifths", R"({"bpmMarkers":[{"beatLength":0.5,"clipTime":0,"type":0}],"timeSignatureMarkers":[)"
                                  R"({"startingBeat":0,"ticksPerBar":4,"tickDivisor":5},)"
                                  R"({"startingBeat":8,"ticksPerBar":0,"tickDivisor":0}]})",
         true},
        {"sixths and thirds", R"({"timeSignatureMarkers":[{"startingBeat":0,"ticksPerBar":6,"tickDivisor":6},)"
                              R"({"startingBeat":12,"ticksPerBar":3,"tickDivisor":3}]})",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Json in;
        std::string error;
        ASSERT_TRUE(Take(engine::ParseJson(c.json), in, error));
        ClipInfo first("Song");
        ASSERT_EQ(ClipInfo::ReadJson(first, in, error), c.accepted) << error;
        if (!c.accepted) {
            EXPECT_NE(error.find("time-signature"), std::string::npos) << error;
            // A refused clip has nothing to write back.
            continue;
        }
        const std::vector<TimeSignatureMarker> accepted = first.timeSignatureMarkers;
        const engine::Json written = ClipInfo::WriteJson(first);
        // Guards against repairs made while writing: those must already have been made when the
        // file was read.
        EXPECT_EQ(first.timeSignatureMarkers, accepted);  // writing changed nothing
        ClipInfo second("Song");
        ASSERT_TRUE(ClipInfo::ReadJson(second, written, error)) << error;
        EXPECT_EQ(second.timeSignatureMarkers, accepted);
        EXPECT_EQ(ClipInfo::WriteJson(second), written);
        for (const TimeSignatureMarker& marker : accepted) {
            EXPECT_GE(marker.ticksPerBar, 1);
            // A power of two has a single bit set, so clearing the lowest set bit leaves 0: 8 & 7
            // = 0, but 6 & 5 = 4.
            EXPECT_EQ(marker.tickDivisor & (marker.tickDivisor - 1), 0) << marker.tickDivisor;
        }
    }
}

TEST(ClipInfoTest, MarkersEditedPastTheBoundKeepTablesSmall) {
    // Created before the first query, because building the tables is what logs the error.
    engine::testing::LogCapture log;
    ClipInfo clip("Huge");
    // Set directly, so the checks made by ReadJson do not apply, and the table builders have to
    // keep to the bounds themselves.
    clip.bpmMarkers = {Fixed(1e9f, 0.5f)};
    clip.timeSignatureMarkers = {Signature(0, 4), Signature(2000000000, 4)};
    EXPECT_LE(clip.BeatArray().size(), static_cast<std::size_t>(ClipInfo::MaxTableBeats) + 3);
    EXPECT_LE(clip.SecondsToBeatIndexArray().size(), static_cast<std::size_t>(ClipInfo::MaxTableSeconds) + 1);
    EXPECT_LE(clip.SecondsToTimeSignatureIndexArray().size(), static_cast<std::size_t>(ClipInfo::MaxTableSeconds) + 1);
    EXPECT_GE(log.CountLevel(engine::LogLevel::Error), 1);
    // Queries still answer.
    EXPECT_NEAR(clip.GetTimeForBeat(clip.GetBeatAtTime(1e9f)), 1e9f, 1e3f);
    EXPECT_EQ(clip.GetTimeSignatureSegmentIndexForTime(1e9f), 0);
}

}  // namespace
}  // namespace vurn

// Covers the route where the clip is wrapped with its type and name. A refusal there yields no
// asset at all, not a clip with default timing, and the error says why.
TEST(ClipInfoTest, TheGenericAssetReaderRefusesUnboundedTimingDataToo) {
    std::string error;
    auto clip = engine::testing::Take(
        engine::ReadAssetJson<vurn::ClipInfo>(
            R"({"type":"vurn::ClipInfo","name":"Huge","data":{"bpmMarkers":[{"beatLength":0.5,"clipTime":1e9,"type":0}]}})"),
        error);
    EXPECT_EQ(clip, nullptr);
    EXPECT_NE(error.find("timing data refused"), std::string::npos) << error;
}
