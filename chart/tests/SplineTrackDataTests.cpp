// Tests of the simulated track path: its frames, distances, lead-in and bounds.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "chart/ClipInfo.h"
#include "chart/SplineTrackData.h"
#include "chart/SplineTractDataHelper.h"
#include "chart/WorldReferences.h"
#include "core/debug/DebugOptions.h"

namespace vurn {
namespace {

using engine::Quaternion;
using engine::Vector3;
using Helper = SplineTractDataHelper;

// Only the speed differs between the tests; the other settings stay fixed so that results can be
// compared.
SplineSettings Settings(float speed) { return SplineSettings{speed, 0.05f, 8.0f, 120.0f}; }

// A playable chart as the path reads it: sections, speeds and one background.
struct Chart {
    // Held on the heap so that the pointer stored in the background entry stays valid even if the
    // Chart itself is moved.
    std::unique_ptr<Background> background = std::make_unique<Background>();
    std::vector<BackgroundAtTime> backgrounds;
    std::vector<SplineTrackData::ChartSection> sections;
    std::vector<TrackSpeedAtTime> speeds{{10.0f, 0.0f, false}};
    // The settings' speed shapes the start of the path, while the last value is the speed used
    // when a chart has no speeds of its own.
    SplineTrackData::GameplayTuning tuning{Settings(10.0f), true, 1.125f};
    float soundEndTime = 100.0f;

    explicit Chart(float sphereSize) {
        background->wrapAroundSphereOfSize = sphereSize;
        background->_sphereXScale = 1.0f;
        BackgroundAtTime entry;
        entry.background = background.get();
        backgrounds.push_back(entry);
        // The section takes the end time as it is during construction, 100 s. Setting soundEndTime
        // later in a test does not move the end of this section.
        sections.push_back(SplineTrackData::ChartSection{0.0f, soundEndTime, nullptr});
    }

    // Gathers the fields anew on each call. A test edits the chart and then calls UpdateData with
    // fresh inputs to make the change known.
    SplineTrackData::ChartInputs Inputs() const {
        return SplineTrackData::ChartInputs{soundEndTime, backgrounds, sections, speeds, tuning};
    }
};

std::vector<int> SnapShotFrames(const SplineTrackData& spline) {
    std::vector<int> frames;
    for (const auto& snapShot : spline.data.transientDataSnapShots) frames.push_back(snapShot.frameIndex);
    return frames;
}

struct StraightCase {
    float sphereSize;
    float startSpeed;
    // The path begins at -10 s, at z = -10 times the tuning's speed, and then moves at the chart's
    // speed of 10. A start speed of 5 gives z = -50 + 10 (t + 10) = 10 t + 50, hence the offset of
    // 50; a start speed of 10 cancels out to 0.
    float zOffset;  // z - 10 t
};

class StraightPathTest : public ::testing::TestWithParam<StraightCase> {};

// Without turns or a sphere the path is a straight line along forward; only
// its start depends on the tuning's speed.
TEST_P(StraightPathTest, LiesAlongForwardAndItsDistancesInvert) {
    const StraightCase c = GetParam();
    Chart chart(c.sphereSize);
    chart.tuning.splineSettings = Settings(c.startSpeed);
    SplineTrackData spline;
    spline.UpdateData(chart.Inputs());

    for (float t : {-5.0f, 0.0f, 3.3f, 20.0f, 61.7f}) {
        const OrientedPoint point = Helper::GetOriginalPoint(&spline, t);
        EXPECT_NEAR(point.position.x, 0.0f, 1e-4f) << t;
        EXPECT_NEAR(point.position.y, 0.0f, 1e-4f) << t;
        EXPECT_NEAR(point.position.z, 10.0f * t + c.zOffset, 0.02f) << t;
        EXPECT_TRUE(MathUtils::IsAbout(point.rotation, Quaternion::identity)) << t;
        EXPECT_NEAR(Helper::GetUnwrappedDistance(&spline, t), 10.0f * t + c.zOffset, 0.02f) << t;

        const float distance = Helper::GetTraveledDistanceForTime(&spline, t);
        // Traveled distance counts from the start of the path at -10 s, so it does not depend on
        // the start speed: at 3.3 s it is 133 in all cases, although z differs.
        EXPECT_NEAR(distance, 10.0f * (t + 10.0f), 0.02f) << t;
        EXPECT_NEAR(Helper::GetTimeForTraveledDistance(&spline, 10.0f * (t + 10.0f)), t, 1e-3f) << t;
    }
    EXPECT_NEAR(Helper::GetTimeForUnwrappedDistance(&spline, 10.0f * 20.0f + c.zOffset), 20.0f, 1e-3f);
}

// Sizes of 0.0009 and -0.0009 must give the same straight line as 0, so a size this close to zero
// counts as no sphere.
INSTANTIATE_TEST_SUITE_P(SphereSizesAndStartSpeeds, StraightPathTest,
                         ::testing::Values(StraightCase{0.0f, 10.0f, 0.0f}, StraightCase{0.0f, 5.0f, 50.0f},
                                           StraightCase{0.0009f, 10.0f, 0.0f}, StraightCase{-0.0009f, 10.0f, 0.0f}));

TEST(SplineTrackDataTest, DebugTrackOffsetMovesTheStart) {
    Chart chart(0.0f);
    DebugOptions::DebugTrackOffset = 3.0f;
    SplineTrackData spline;
    spline.UpdateData(chart.Inputs());
    // The option is global, so it is put back before an expectation can fail or another test can
    // read it. Frames are simulated later, on the query below, which still sees 3 + 20 = 23; the
    // offset is thus taken in UpdateData.
    DebugOptions::DebugTrackOffset = 0.0f;
    EXPECT_NEAR(Helper::GetOriginalPoint(&spline, 2.0f).position.z, 23.0f, 0.01f);
}

TEST(SplineTrackDataTest, LeadInIsTwoUnitsAheadAndCachedOnlyWhenStored) {
    Chart chart(0.0f);
    SplineTrackData spline;
    spline.UpdateData(chart.Inputs());

    // The initial pair of -1 values is no answer.
    EXPECT_NEAR(Helper::GetLeadInForTime(&spline, -1.0f, false), 0.2f, 1e-3f);
    // Two units at 10 units per second take 0.2 s. With false as the last argument the answer is
    // computed but not kept, as the next check shows.
    EXPECT_NEAR(Helper::GetLeadInForTime(&spline, 5.0f, false), 0.2f, 1e-3f);
    EXPECT_FALSE(spline.cache.hasLeadIn);

    EXPECT_NEAR(Helper::GetLeadInForTime(&spline, 5.0f, true), 0.2f, 1e-3f);
    EXPECT_EQ(spline.cache.lastAskedForLeadInForTime, 5.0f);
    // Replaces the stored answer with one that no computation would give. Getting 7 back for 5 s
    // proves a cache hit, even when the call does not ask to store; 6 s is another key and is
    // computed afresh.
    spline.cache.cachedLeadInTime = 7.0f;  // shows which answer serves
    EXPECT_EQ(Helper::GetLeadInForTime(&spline, 5.0f, false), 7.0f);
    EXPECT_NEAR(Helper::GetLeadInForTime(&spline, 6.0f, false), 0.2f, 1e-3f);
}

TEST(SplineTrackDataTest, MissingPathIsStraightAtOneUnitPerSecond) {
    const OrientedPoint point = Helper::GetOriginalPoint(nullptr, 3.0f);
    EXPECT_TRUE(point.IsAbout(OrientedPoint(Vector3(0.0f, 0.0f, 3.0f), Quaternion::identity)));
    EXPECT_TRUE(Helper::GetUnwrappedPoint(nullptr, -2.0f).IsAbout(OrientedPoint(Vector3(0.0f, 0.0f, -2.0f), {})));
    EXPECT_EQ(Helper::GetUnwrappedDistance(nullptr, 4.0f), 4.0f);
    // Without a path the distance simply equals the time. It does not count from -10 s as a real
    // path does, which would give 14 here.
    EXPECT_EQ(Helper::GetTraveledDistanceForTime(nullptr, 4.0f), 4.0f);
    EXPECT_EQ(Helper::GetTimeForTraveledDistance(nullptr, 4.0f), 4.0f);
    EXPECT_EQ(Helper::GetTimeForUnwrappedDistance(nullptr, 4.0f), 4.0f);
    // The same two units of lead-in take 2 s at one unit per second.
    EXPECT_EQ(Helper::GetLeadInForTime(nullptr, 4.0f, true), 2.0f);
}

TEST(SplineTrackDataTest, PathWithoutInputsHasNoFramesAndAnswersZero) {
    // UpdateData is not called here. Such a path answers zero and the default point, unlike a null
    // path, which acts as a straight line.
    SplineTrackData spline;
    EXPECT_TRUE(Helper::GetOriginalPoint(&spline, 3.0f).IsAbout(OrientedPoint()));
    EXPECT_EQ(Helper::GetTraveledDistanceForTime(&spline, 3.0f), 0.0f);
    EXPECT_EQ(Helper::GetTimeForTraveledDistance(&spline, 3.0f), 0.0f);
    EXPECT_EQ(spline.SimulatedFrameCount(), 0);
    EXPECT_TRUE(spline.trackTurns().empty());
}

TEST(SplineTrackDataTest, SimulatesLazilyInWholeChunks) {
    Chart chart(80.0f);
    SplineTrackData spline;
    spline.UpdateData(chart.Inputs());
    // UpdateData takes in the inputs but simulates nothing; frames appear when a query needs them.
    EXPECT_EQ(spline.SimulatedFrameCount(), 0);
    EXPECT_EQ(spline.cacheIndex, 2);
    // Frames are stored only as they are simulated; until then they read as default ones.
    EXPECT_TRUE(spline.data.simulatedPoints.empty());
    // This time lies before the start of the path at -10 s, so the query has no frame to wait for
    // and must not start the simulation, as the count below confirms.
    EXPECT_TRUE(spline.GetSimLerp(-20.0f).GetPoint().IsAbout(OrientedPoint()));
    EXPECT_EQ(spline.GetSimLerp(-20.0f).GetUnwrappedDistance(), 0.0f);
    EXPECT_EQ(Helper::GetTraveledDistanceForTime(&spline, -20.0f), 0.0f);
    EXPECT_EQ(spline.SimulatedFrameCount(), 0);

    // 0.5 s ahead is frame 315; its chunk ends at frame 384.
    const SplineTrackData::SimLerp lerp = spline.GetSimLerp(0.0f);
    // Time 0 is frame (0 + 10) * 30 = 300, and half a second more makes 315. Frames come in chunks
    // of 128, so three chunks, 384 frames, are needed.
    EXPECT_EQ(spline.SimulatedFrameCount(), 384);
    EXPECT_EQ(spline.data.simulatedPoints.size(), 384u);
    EXPECT_EQ(lerp.simIndex, 300);
    EXPECT_NEAR(lerp.t, 0.0f, 1e-4f);

    // Nothing beyond the frames of the chart: 120 s past -10 at 30 per second.
    spline.GetDataUpToTime(10000.0f);
    // The table covers 10 s before the music, 100 s of it and 20 s after: 130 * 30 = 3900 frames.
    // That is not a multiple of 128, so the last chunk is cut short.
    EXPECT_EQ(spline.data.frameCount, 3900);
    EXPECT_EQ(spline.SimulatedFrameCount(), 3900);
    EXPECT_FALSE(spline.SimulateUntilTime(10000.0f));
    // Past the end the last pair of frames extrapolates.
    const SplineTrackData::SimLerp late = spline.GetSimLerp(200.0f);
    // Time 200 would be frame 6300, but the last pair is 3898 and 3899. The index stays there and
    // t grows past 1, which continues the line through those two frames.
    EXPECT_EQ(late.simIndex, 3898);
    EXPECT_GT(late.t, 1.0f);
}

TEST(SplineTrackDataTest, TablesFollowTheChartWithinTheClipTimingBound) {
    Chart chart(80.0f);
    SplineTrackData spline;
    // At 30 frames per second this length would need 3e10 frames, more than a 32-bit int can hold.
    // The length must be limited before it becomes a frame count.
    chart.soundEndTime = 1e9f;
    spline.UpdateData(chart.Inputs());
    EXPECT_EQ(spline.dataToGenerate->frameCount, (ClipInfo::MaxTableSeconds + 20 + 10) * 30);
    EXPECT_EQ(spline.data.frameCount, (ClipInfo::MaxTableSeconds + 30) * 30);

    for (float end : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        // A new path is needed for each value, because an existing one does not take over a change
        // in length alone.
        SplineTrackData other;
        chart.soundEndTime = end;
        other.UpdateData(chart.Inputs());
        // Converting NaN or infinity to an int is undefined in C++, so such a length has to be
        // dealt with first. The test asks only for a count within the bounds, not for a particular
        // one.
        EXPECT_GE(other.dataToGenerate->frameCount, 0);
        EXPECT_LE(other.dataToGenerate->frameCount, (ClipInfo::MaxTableSeconds + 30) * 30);
    }
}

TEST(SplineTrackDataTest, DistanceIndexStaysBoundedForAnAbsurdSpeed) {
    Chart chart(0.0f);
    chart.speeds = {{1e12f, 0.0f, false}};
    SplineTrackData spline;
    spline.UpdateData(chart.Inputs());
    spline.GetDataUpToTime(100.0f);
    // The index has entries by distance and not by frame, so its size grows with speed as well as
    // time. At this speed it must stop exactly at the limit; the vector behind it may be up to 100
    // entries longer.
    EXPECT_EQ(spline.data.frameForDistanceCount, SplineTrackData::MaxDistanceEntries);
    EXPECT_LE(spline.data.frameForDistance.size(), std::size_t(SplineTrackData::MaxDistanceEntries) + 100);

    // A distance that is not a number adds no entries at all.
    chart.speeds = {{std::numeric_limits<float>::quiet_NaN(), 0.0f, false}};
    // A second path is used because a change of speed alone would not make the first one start
    // over.
    SplineTrackData lost;
    lost.UpdateData(chart.Inputs());
    lost.GetDataUpToTime(100.0f);
    EXPECT_LE(lost.data.frameForDistanceCount, 1);
}

// A chart whose path asset has one turn at 40 s.
struct TurningChart : Chart {
    std::unique_ptr<SplinePathData> path = std::make_unique<SplinePathData>();
    TurningChart() : Chart(80.0f) {
        path->trackTurns.push_back(TrackTurn{Vector3(0.0f, 20.0f, 0.0f), 40.0f, 2.0f});
        // The section points to the asset, so a test can edit the path's turns and the next
        // Inputs() will carry the edit.
        sections.front().splinePathData = path.get();
    }
};

TEST(SplineTrackDataTest, SnapShotsEvery512FramesAndAnEditRollsBackToTheLastBeforeIt) {
    TurningChart chart;
    SplineTrackData spline;
    spline.UpdateData(chart.Inputs());
    // Time 45 is frame 1650, so simulation runs to the end of that chunk at 1664 and passes the
    // snapshot at 1536.
    spline.GetDataUpToTime(45.0f);
    ASSERT_EQ(SnapShotFrames(spline), (std::vector<int>{0, 512, 1024, 1536}));
    const auto& snapShots = spline.data.transientDataSnapShots;
    EXPECT_NEAR(snapShots[0].time, -10.0f, 1e-4f);
    // A snapshot's time is its frame / 30 - 10: 512 / 30 - 10 = 7.0667, and 1536 / 30 - 10 = 41.2.
    EXPECT_NEAR(snapShots[1].time, 7.0667f, 1e-3f);
    EXPECT_NEAR(snapShots[2].time, 24.1333f, 1e-3f);
    EXPECT_NEAR(snapShots[3].time, 41.2f, 1e-3f);
    // Copied and not referenced, since the update below rolls the stored frames back and the old
    // values are needed for comparison.
    const OrientedPoint before1024 = spline.data.simulatedPoints[1000];
    const OrientedPoint turned = Helper::GetOriginalPoint(&spline, 44.0f);

    // The edited turn starts at 40 s. The snapshot at 41.2 s already contains part of the old turn
    // and has to go, while the one at 24.13 s is still right, so simulation resumes from frame
    // 1024.
    chart.path->trackTurns.front().turnAmount = Vector3(0.0f, -20.0f, 0.0f);
    const int cacheIndex = spline.cacheIndex;
    spline.UpdateData(chart.Inputs());
    EXPECT_EQ(spline.cacheIndex, cacheIndex + 1);
    EXPECT_EQ(SnapShotFrames(spline), (std::vector<int>{0, 512, 1024}));
    EXPECT_EQ(spline.SimulatedFrameCount(), 1024);
    EXPECT_TRUE(spline.data.simulatedPoints[1000].IsAbout(before1024));

    // The rest is simulated again when asked for, the other way round.
    const OrientedPoint mirrored = Helper::GetOriginalPoint(&spline, 44.0f);
    EXPECT_EQ(SnapShotFrames(spline), (std::vector<int>{0, 512, 1024, 1536}));
    // Makes sure the turn moved the path sideways at all; with both x values near 0 the mirror
    // check below would pass without proving anything.
    EXPECT_GT(turned.position.x, 0.1f);
    EXPECT_NEAR(mirrored.position.x, -turned.position.x, 1e-2f);
}

TEST(SplineTrackDataTest, SphereSizeChangeRestartsAndSpeedsOrLengthChangeNothing) {
    TurningChart chart;
    SplineTrackData spline;
    spline.UpdateData(chart.Inputs());
    spline.GetDataUpToTime(45.0f);
    const int cacheIndex = spline.cacheIndex;

    chart.speeds = {{20.0f, 0.0f, false}};
    chart.soundEndTime = 200.0f;
    spline.UpdateData(chart.Inputs());
    // Neither change counts as a difference, so the path keeps its old inputs: speed 10 and 3900
    // frames, where 200 s of music would give 6900. The 1664 frames already simulated stay too.
    EXPECT_EQ(spline.cacheIndex, cacheIndex);
    EXPECT_EQ(spline.dataToGenerate->trackSpeeds.front().speed, 10.0f);
    EXPECT_EQ(spline.dataToGenerate->frameCount, 3900);
    EXPECT_EQ(spline.SimulatedFrameCount(), 1664);

    chart.background->wrapAroundSphereOfSize = 60.0f;
    spline.UpdateData(chart.Inputs());
    EXPECT_EQ(spline.cacheIndex, cacheIndex + 1);
    // The sphere shapes the path from its first frame, so there is no snapshot to go back to.
    // Every frame and snapshot is dropped, and the new size is in the transient data before
    // anything is simulated.
    EXPECT_EQ(spline.SimulatedFrameCount(), 0);
    EXPECT_TRUE(spline.data.transientDataSnapShots.empty());
    EXPECT_EQ(spline.transientData.sphereSettings.size, 60.0f);
}

TEST(SplineTrackDataTest, IsDifferentComparesSettingsSizesAndTurnsOnly) {
    TurningChart chart;
    const auto first = SplineTrackData::DataToGenerate::FromChart(chart.Inputs());
    // Starts at a value that no comparison here reports, so the 0 checked below must have been
    // written by the call.
    float at = -1.0f;
    EXPECT_TRUE(first.IsDifferent(nullptr, at));
    EXPECT_EQ(at, 0.0f);

    chart.speeds = {{3.0f, 0.0f, false}, {4.0f, 10.0f, true}};
    chart.soundEndTime = 30.0f;
    auto second = SplineTrackData::DataToGenerate::FromChart(chart.Inputs());
    EXPECT_FALSE(second.IsDifferent(&first, at));

    second.settings.maxCorrectionTorque += 0.01f;
    EXPECT_TRUE(second.IsDifferent(&first, at));
    EXPECT_EQ(at, 0.0f);
    second.settings = first.settings;
    // Entry 0 is the section's own starting entry, so the real turn is entry 1. Moving it from 40
    // to 50 s reports 40, the earlier of the two, because the path already changes where the old
    // turn began.
    second.trackTurns[1].trackTurn.startTime = 50.0f;
    EXPECT_TRUE(second.IsDifferent(&first, at));
    EXPECT_EQ(at, 40.0f);
    // An added turn is compared against the other list's last entry.
    second.trackTurns = first.trackTurns;
    second.trackTurns.push_back(second.trackTurns.back());
    second.trackTurns.back().trackTurn.startTime = 70.0f;
    EXPECT_TRUE(second.IsDifferent(&first, at));
    // The new turn starts at 70 s and is paired with the one at 40 s, and the earlier time wins.
    // The reported time is therefore 40, not 70.
    EXPECT_EQ(at, 40.0f);
}

TEST(SplineTrackDataTest, TurnsAreCutAtTheirSectionEndAndLaterOnesDropped) {
    Chart chart(80.0f);
    SplinePathData path;
    path.corkscrewSize = 0.25f;
    path.defaultHeight = 1.0f;
    // The turns are deliberately out of order. In the first section, 0 to 30 s, the second turn
    // would run to 35 and is cut to 5 s. The third starts at 31, past the end, and stops the scan,
    // so the fourth is dropped too although it starts at 2.
    path.trackTurns = {TrackTurn{Vector3(0, 5, 0), 5.0f, 10.0f}, TrackTurn{Vector3(0, -5, 0), 25.0f, 10.0f},
                       TrackTurn{Vector3(5, 0, 0), 31.0f, 1.0f}, TrackTurn{Vector3(0, 0, 5), 2.0f, 1.0f}};
    chart.sections = {SplineTrackData::ChartSection{0.0f, 30.0f, &path},
                      SplineTrackData::ChartSection{30.0f, 60.0f, &path}};
    const auto inputs = SplineTrackData::DataToGenerate::FromChart(chart.Inputs());

    // Each section opens with an entry of index -1 and length 0 at its start time. The second
    // section adds its offset of 30 to every turn and keeps all four: neither the turn from 55 to
    // 65 nor the one at 61 is cut at 60.
    struct Expected {
        int indexInData;
        float start;
        float length;
    };
    // The last section runs on without end.
    const std::vector<Expected> expected{{-1, 0, 0}, {0, 5, 10}, {1, 25, 5},  {-1, 30, 0},
                                         {0, 35, 10}, {1, 55, 10}, {2, 61, 1}, {3, 32, 1}};
    ASSERT_EQ(inputs.trackTurns.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const TrackTurnAndContext& turn = inputs.trackTurns[i];
        EXPECT_EQ(turn.indexInData, expected[i].indexInData) << i;
        EXPECT_FLOAT_EQ(turn.trackTurn.startTime, expected[i].start) << i;
        EXPECT_FLOAT_EQ(turn.trackTurn.length, expected[i].length) << i;
        EXPECT_FLOAT_EQ(turn.timeOffset, i < 3 ? 0.0f : 30.0f) << i;
        EXPECT_EQ(turn.data.Get(), &path) << i;
        // The section's opening entry keeps a default height of 0; the asset's height of 1 comes
        // with the entries made from real turns.
        const float height = turn.indexInData < 0 ? 0.0f : 1.0f;
        EXPECT_FLOAT_EQ(turn.defaultSettings.defaultHeight, height) << i;
    }

    chart.tuning.allowTrackTurns = false;
    // With turns switched off, the opening entries of the two sections are what remains.
    EXPECT_EQ(SplineTrackData::DataToGenerate::FromChart(chart.Inputs()).trackTurns.size(), 2u);
}

TEST(SplineTrackDataTest, WithoutSpeedsTheTuningSpeedTimesTheDebugFactorServes) {
    Chart chart(80.0f);
    chart.speeds.clear();
    chart.backgrounds.clear();
    DebugOptions::DebugTrackSpeed = 2.0f;
    const auto inputs = SplineTrackData::DataToGenerate::FromChart(chart.Inputs());
    // Restored right after use, as the option is global and other tests expect a factor of 1.
    DebugOptions::DebugTrackSpeed = 1.0f;
    ASSERT_EQ(inputs.trackSpeeds.size(), 1u);
    // The tuning's 1.125 times the debug factor of 2.
    EXPECT_FLOAT_EQ(inputs.trackSpeeds[0].speed, 2.25f);
    EXPECT_FALSE(inputs.trackSpeeds[0].interpolateToNextSpeed);
    // No background entry: the default sphere.
    EXPECT_TRUE(inputs.sizeSettings.IsAbout(SphereSizeSettings::Default));
}

TEST(SplineTrackDataTest, DistanceAndTimeInvertOverSpeedChanges) {
    TurningChart chart;
    // Covers each kind of change: constant 10, a ramp from 10 to 20 between 30 and 40 s, constant
    // 20, and a sudden drop to 6 at 55 s.
    chart.speeds = {{10.0f, 0.0f, false}, {10.0f, 30.0f, true}, {20.0f, 40.0f, false}, {6.0f, 55.0f, false}};
    SplineTrackData spline;
    spline.UpdateData(chart.Inputs());

    // Between 30 and 40 s the speed ramps from 10 to 20.
    const float atRamp = Helper::GetTraveledDistanceForTime(&spline, 35.1f) - Helper::GetTraveledDistanceForTime(&spline, 34.9f);
    // The distance covered in 0.2 s around the middle of the ramp, divided by 0.2, is the mean
    // speed there, halfway between 10 and 20.
    EXPECT_NEAR(atRamp / 0.2f, 15.0f, 0.2f);
    // A step of 0.37 s is 11.1 frames, so the samples fall at varying places between frames and
    // test the interpolation as well as the stored values.
    for (float t = -9.5f; t < 100.0f; t += 0.37f) {
        const float distance = Helper::GetTraveledDistanceForTime(&spline, t);
        EXPECT_NEAR(Helper::GetTimeForTraveledDistance(&spline, distance), t, 1e-3f) << t;
    }
}

TEST(SplineTrackDataTest, OnTheSphereThePathRidesAtItsHeightAndUnwrapsForward) {
    Chart chart(80.0f);
    SplineTrackData spline;
    spline.UpdateData(chart.Inputs());
    // The most negative float, so that the first z passes. numeric_limits::min() would be a tiny
    // positive number and could not serve here.
    float previousZ = -std::numeric_limits<float>::max();
    for (float t = -5.0f; t < 100.0f; t += 0.5f) {
        const OrientedPoint unwrapped = Helper::GetUnwrappedPoint(&spline, t);
        EXPECT_NEAR(unwrapped.position.x, 0.0f, 0.01f) << t;
        EXPECT_GT(unwrapped.position.y, 0.0f) << t;
        EXPECT_LT(unwrapped.position.y, 1.5f) << t;
        EXPECT_GT(unwrapped.position.z, previousZ) << t;
        previousZ = unwrapped.position.z;
        // Round the sphere's far side too, the unwrapped z keeps growing (the
        // index list starts at z = 0).
        if (t > 0.0f) {
            const float z = Helper::GetUnwrappedDistance(&spline, t);
            EXPECT_NEAR(Helper::GetTimeForUnwrappedDistance(&spline, z), t, 2e-3f) << t;
        }
    }
    // Once settled the path rides near the default height of 0.5.
    EXPECT_NEAR(Helper::GetUnwrappedPoint(&spline, 90.0f).position.y, 0.5f, 0.15f);
    // One lap is 2 * pi * 80, about 503 units, and the path covers roughly 1000. The unwrapped z
    // must therefore go on counting past a full lap.
    EXPECT_GT(previousZ, 2.0f * MathUtils::PI * 80.0f);
}

// Each frame's unwrapped point is its point on the sphere taken off the
// sphere, whatever the turns, the lateral scale and the corkscrew.
TEST(SplineTrackDataTest, UnwrappedFramesAreTheSpherePointsTakenOffTheSphere) {
    TurningChart chart;
    chart.background->wrapAroundSphereOfSize = 60.0f;
    chart.background->_sphereXScale = 1.5f;
    chart.path->corkscrewSize = 0.4f;
    chart.path->trackTurns = {TrackTurn{Vector3(15.0f, 60.0f, 10.0f), 5.0f, 3.0f},
                              TrackTurn{Vector3(-30.0f, -90.0f, 0.0f), 30.0f, 4.0f}};
    SplineTrackData spline;
    spline.UpdateData(chart.Inputs());
    // The time lies far beyond the chart, so every frame is simulated and the loop can read both
    // tables up to frameCount.
    const SplineTrackData::Data& data = spline.GetDataUpToTime(1e6f);
    // Must repeat the background's size and lateral scale set above, since the expected points are
    // computed with it.
    const SphereSizeSettings sphere{60.0f, 1.5f};
    const float circumference = 2.0f * MathUtils::PI * 60.0f;
    float largestX = 0.0f;
    for (int frame = 0; frame < data.frameCount; ++frame) {
        const OrientedPoint expected = data.simulatedPoints[frame].UnwrappedAroundSphere(sphere);
        const OrientedPoint& actual = data.unwrappedSimulatedPoints[frame];
        // The allowed error grows with the sideways distance: at x = 20 it is 0.0021 instead of
        // 0.0001.
        const float tolerance = 1e-4f * (1.0f + std::fabs(expected.position.x));
        EXPECT_NEAR(actual.position.x, expected.position.x, tolerance) << frame;
        EXPECT_NEAR(actual.position.y, expected.position.y, 1e-4f) << frame;
        // A point on the sphere does not tell how many laps led to it, while the stored z keeps
        // growing. The two are compared modulo one lap, about 377 units for this size.
        EXPECT_NEAR(MathUtils::DeltaRepeat(actual.position.z, expected.position.z, circumference), 0.0f, 1e-3f) << frame;
        EXPECT_NEAR(actual.rotation.x, expected.rotation.x, 1e-5f) << frame;
        EXPECT_NEAR(actual.rotation.y, expected.rotation.y, 1e-5f) << frame;
        EXPECT_NEAR(actual.rotation.z, expected.rotation.z, 1e-5f) << frame;
        EXPECT_NEAR(actual.rotation.w, expected.rotation.w, 1e-5f) << frame;
        largestX = MathUtils::Max(largestX, std::fabs(expected.position.x));
    }
    // The turns took the path well off to the side.
    EXPECT_GT(largestX, 20.0f);
}

// A turn that dives the path under the sphere's surface: the correction takes
// over fully below -0.5 and brings it back to its height, facing along the sphere.
TEST(SplineTrackDataTest, PathDivingBelowTheSphereIsSteeredBack) {
    TurningChart chart;
    chart.path->trackTurns = {TrackTurn{Vector3(60.0f, 0.0f, 0.0f), 10.0f, 1.0f}};
    SplineTrackData spline;
    spline.UpdateData(chart.Inputs());
    float lowest = std::numeric_limits<float>::max();
    // Samples the ten seconds from the start of the dive closely enough to catch its lowest point.
    for (float t = 10.0f; t < 20.0f; t += 0.1f) {
        lowest = MathUtils::Min(lowest, Helper::GetUnwrappedPoint(&spline, t).position.y);
    }
    // Confirms that the path went deep enough for the full correction; otherwise the checks below
    // would test only a mild one.
    EXPECT_LT(lowest, -0.5f);
    const OrientedPoint settled = Helper::GetUnwrappedPoint(&spline, 90.0f);
    EXPECT_NEAR(settled.position.y, 0.5f, 0.15f);
    EXPECT_NEAR(settled.position.x, 0.0f, 0.01f);
    // Unwrapped, the settled path faces forward again.
    EXPECT_GT((settled.rotation * Vector3::forward).z, 0.99f);
}

// The path settles at each keyed height some seconds after its transition,
// in sections that share one asset at different offsets.
TEST(SplineTrackDataTest, PathFollowsTheAssetsKeyedHeights) {
    TurningChart chart;
    // Without turns the keyed heights are the only thing in the asset that moves the path up or
    // down.
    chart.path->trackTurns.clear();
    // Key values are the start time, the length of the transition, and then corkscrew size and
    // height. The second key blends to 2.5 between 20 and 25 s of section time.
    chart.path->trackTurnDefaultSettingsAtTime = {{0.0f, 0.0f, {0.0f, 0.5f}}, {20.0f, 5.0f, {0.0f, 2.5f}}};
    chart.sections = {SplineTrackData::ChartSection{0.0f, 50.0f, chart.path.get()},
                      SplineTrackData::ChartSection{50.0f, 100.0f, chart.path.get()}};
    SplineTrackData spline;
    spline.UpdateData(chart.Inputs());
    // The second section starts at 50 s, so 70 and 95 s are 20 and 45 s into the asset. At 70 s
    // the rise is only about to begin, and the path must have come down again from the 2.5 of the
    // first section.
    for (const auto& [time, height] : {std::pair{17.5f, 0.5f}, std::pair{45.0f, 2.5f}, std::pair{70.0f, 0.5f},
                                       std::pair{95.0f, 2.5f}}) {
        EXPECT_NEAR(Helper::GetUnwrappedPoint(&spline, time).position.y, height, 0.15f) << time;
    }
}

TEST(SplineTrackDataTest, TurnEndBeforeStartLeavesShortestTurnAndSettingsBlend) {
    TrackTurn turn{Vector3::zero, 4.0f, 1.0f};
    // The end lies 2 s before the start. The length becomes 0.01 instead of -2, so a turn keeps a
    // positive length.
    turn.EndTime(2.0f);
    EXPECT_FLOAT_EQ(turn.length, 0.01f);

    SplinePathData path;
    // With no keys in the asset the height falls back to 0.5.
    EXPECT_FLOAT_EQ(path.GetTrackTurnDefaultSettingsForTime(3.0f).defaultHeight, 0.5f);
    path.trackTurnDefaultSettingsAtTime = {{0.0f, 0.0f, {0.0f, 1.0f}}, {10.0f, 4.0f, {2.0f, 3.0f}}};
    // Times before the first key take that key's values.
    EXPECT_FLOAT_EQ(path.GetTrackTurnDefaultSettingsForTime(-5.0f).defaultHeight, 1.0f);
    EXPECT_FLOAT_EQ(path.GetTrackTurnDefaultSettingsForTime(5.0f).defaultHeight, 1.0f);
    // The second key's transition starts at its own time, so 12 s is (12 - 10) / 4 = 0.5 of the
    // way. Height is 1 + 0.5 * 2 = 2 and corkscrew size 0 + 0.5 * 2 = 1. From 14 s on, the last
    // key's values hold.
    const TrackTurnDefaultSettings halfway = path.GetTrackTurnDefaultSettingsForTime(12.0f);
    EXPECT_FLOAT_EQ(halfway.defaultHeight, 2.0f);
    EXPECT_FLOAT_EQ(halfway.corkscrewSize, 1.0f);
    EXPECT_FLOAT_EQ(path.GetTrackTurnDefaultSettingsForTime(20.0f).corkscrewSize, 2.0f);
}

}  // namespace
}  // namespace vurn
