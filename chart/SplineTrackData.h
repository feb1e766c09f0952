#pragma once
// The track path, simulated ahead of time at 30 frames per second of track
// time: frame f holds the state at f / 30 - 10 s. It runs lazily in chunks of
// 128 frames as far as queries need it, keeps a snapshot of its state every
// 512 frames, and after an edit rolls back to the last snapshot before the
// change instead of starting over.

#include <optional>
#include <span>
#include <vector>

#include "chart/BackgroundAtTime.h"
#include "chart/OrientedPoint.h"
#include "chart/SplinePathData.h"
#include "chart/SplineSettings.h"
#include "chart/TrackSpeedAtTime.h"
#include "core/math/SphereSizeSettings.h"
#include "engine/math/Vector3.h"

namespace vurn {

class SplineTrackData {
public:
    static constexpr int FramesPerSecond = 30;
    static constexpr float StartTime = -10.0f;
    static constexpr int FramesPerChunk = 128;
    static constexpr int FramesPerSnapShot = 512;
    // The per-distance index lists hold at most this many entries (an hour at
    // 1,000 units per second); past it the inverse walks from the last entry.
    static constexpr int MaxDistanceEntries = 3600 * 1000;

    // The tuning values the path reads; they come from the gameplay tuning.
    struct GameplayTuning {
        SplineSettings splineSettings;
        bool allowTrackTurns = true;
        float defaultTrackSpeed = 1.125f;
    };

    // One section of the playable chart as the path reads it.
    struct ChartSection {
        float startTime = 0.0f;
        float endTime = 0.0f;
        engine::Handle<SplinePathData> splinePathData;
    };

    // What the playable chart's build hands to the path.
    struct ChartInputs {
        float soundEndTime = 0.0f;
        std::span<const BackgroundAtTime> backgroundsAtTime;
        std::span<const ChartSection> trackDataSections;
        std::span<const TrackSpeedAtTime> trackSpeeds;
        GameplayTuning tuning;
    };

    // The inputs of one path.
    class DataToGenerate {
    public:
        float untilTime = 0.0f;
        int frameCount = 0;
        std::vector<TrackTurnAndContext> trackTurns;
        std::vector<TrackSpeedAtTime> trackSpeeds;
        SphereSizeSettings sizeSettings;
        SplineSettings settings;

        static DataToGenerate FromChart(const ChartInputs& chart);

        // Whether the path must change, and from which track time. Track
        // speeds and the length take no part. No previous inputs: different at 0.
        bool IsDifferent(const DataToGenerate* previous, float& differsAtTime) const;
    };

    struct Cache {
        float cachedLeadInTime = -1.0f;
        float lastAskedForLeadInForTime = -1.0f;
        bool hasLeadIn = false;  // the pair above holds an answer
    };

    struct Data;

    // The integrator's state where the simulation stands.
    struct TransientData {
        OrientedPoint basePoint;
        OrientedPoint prevUnwrappedPoint;
        TrackTurnDefaultSettings defaultTrackTurnSettings;
        TrackTurnDefaultSettings trackTurnSettings;
        SphereSizeSettings sphereSettings;
        engine::Vector3 rotationSpeed;
        float time = 0.0f;
        int frameIndex = 0;
        float dt = 0.0f;
        float startPositionOffset = 0.0f;
        int currentTrackTurnIndex = 0;
        int currentTrackSpeedIndex = 0;
        float distanceTraveled = 0.0f;
        int frameForDistanceCount = 0;
        int frameForUnwrappedForwardDistanceCount = 0;

        TransientData() = default;
        // The state at the first frame of a path.
        explicit TransientData(const DataToGenerate& inputs);

        // Simulates whole chunks up to the chunk holding untilTime, never past
        // the frame count; true when frames were added.
        bool SimulateUntilTimeInternal(Data& data, const DataToGenerate& inputs, float untilTime);
    };

    // The simulated frames. The frame lists are stored as far as the path has
    // simulated (so a long chart costs nothing up front); a frame below
    // frameCount that is not stored yet reads as a default one.
    struct Data {
        int frameCount = 0;
        std::vector<float> simulatedDistance;
        std::vector<int> frameForDistance;  // entry k: first frame whose distance reached k
        std::vector<int> frameForUnwrappedForwardDistance;  // the same over the unwrapped forward coordinate
        std::vector<OrientedPoint> simulatedPoints;
        std::vector<OrientedPoint> unwrappedSimulatedPoints;
        std::vector<TransientData> transientDataSnapShots;
        int frameForDistanceCount = 0;
        int frameForUnwrappedForwardDistanceCount = 0;

        void SetFrameCount(int count);
        // Stores frames [0, count) (default ones until simulated).
        void StoreFramesUpTo(int count);
        // A frame's distance and points; default ones past those stored.
        float DistanceAt(int frame) const;
        static OrientedPoint PointAt(const std::vector<OrientedPoint>& frames, int frame);
        // Back to the last snapshot before time t; false when none is left.
        bool RollbackToTime(TransientData& transientData, float t);
    };

    // A time as a frame and the fraction towards the next. Reads the path's
    // frames: valid until the path simulates again or changes.
    struct SimLerp {
        int simIndex = 0;
        float t = 0.0f;
        const Data* data = nullptr;

        OrientedPoint GetPoint() const;
        OrientedPoint GetUnwrappedPoint() const;
        float GetUnwrappedDistance() const;
    };

    int cacheIndex = 1;  // grows whenever the path changes; readers rebuild what they derived
    std::optional<DataToGenerate> dataToGenerate;
    Cache cache;
    TransientData transientData;
    Data data;

    // Takes the chart's inputs; when they differ, rolls back or restarts.
    // Simulates nothing itself.
    void UpdateData(const ChartInputs& chart);

    SimLerp GetSimLerp(float time);
    const Data& GetDataUpToTime(float untilTime);
    const Data& GetDataUpToTraveledDistance(float distance);
    const Data& GetDataUpToUnwrappedDistance(float distance);
    const std::vector<TrackTurnAndContext>& trackTurns() const;

    // Simulates up to the chunk holding the time; false when nothing was added.
    bool SimulateUntilTime(float untilTime);
    // Frames simulated so far.
    int SimulatedFrameCount() const { return transientData.frameIndex; }

    static float TimeForFrame(float frame) { return frame / static_cast<float>(FramesPerSecond) + StartTime; }
    static float FrameForTime(float time) { return (time - StartTime) * static_cast<float>(FramesPerSecond); }
};

}  // namespace vurn
