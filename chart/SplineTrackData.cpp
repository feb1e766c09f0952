#include "chart/SplineTrackData.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "chart/ClipInfo.h"
#include "core/threading/ProfilerBlock.h"
#include "framework/assets/DebugOptions.h"

namespace vurn {

using engine::Quaternion;
using engine::Vector3;

namespace {

constexpr float kLargest = std::numeric_limits<float>::max();
// The path runs on this long past the end of the music.
constexpr float kTimeAfterSoundEnd = 20.0f;

// Entry k of an index list is the first frame whose value reached k; appends
// every entry up to `value`, within the bound.
void AppendFramesUpTo(std::vector<int>& list, int& count, float value, int frame) {
    // NaN and values below 0 add nothing beyond entry 0 (Min would turn NaN into the cap).
    if (std::isnan(value)) value = -1.0f;
    // Most frames reach no new entry: skip the floor (count is exact as a float).
    if (count > 0 && value < static_cast<float>(count)) return;
    const float capped = MathUtils::Min(std::floor(value), float(SplineTrackData::MaxDistanceEntries - 1));
    const int wanted = capped >= 0.0f ? static_cast<int>(capped) + 1 : 1;
    while (count < wanted) {
        if (static_cast<int>(list.size()) <= count) list.resize(static_cast<std::size_t>(count) + 100);
        list[static_cast<std::size_t>(count)] = frame;
        ++count;
    }
}

// The frame that ends the chunk holding untilTime, within the path's frames.
int TargetFrame(float untilTime, int frameCount) {
    const double frame = (double(untilTime) - double(SplineTrackData::StartTime)) * SplineTrackData::FramesPerSecond;
    if (!(frame > 0.0)) return 0;
    if (frame >= double(frameCount)) return frameCount;
    int target = static_cast<int>(frame);
    const int chunk = SplineTrackData::FramesPerChunk;
    if (target % chunk != 0) target += chunk - target % chunk;
    return std::min(target, frameCount);
}

const TrackTurnAndContext& TurnAt(const std::vector<TrackTurnAndContext>& turns, int index) {
    static const TrackTurnAndContext none;
    if (turns.empty()) return none;
    return turns[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(turns.size()) - 1))];
}

}  // namespace

// ---- Inputs ----

SplineTrackData::DataToGenerate SplineTrackData::DataToGenerate::FromChart(const ChartInputs& chart) {
    DataToGenerate inputs;
    // The tables follow the chart's length, held to the clip timing bound.
    float soundEnd = std::isfinite(chart.soundEndTime) ? chart.soundEndTime : 0.0f;
    soundEnd = std::clamp(soundEnd, StartTime - kTimeAfterSoundEnd, float(ClipInfo::MaxTableSeconds));
    inputs.untilTime = soundEnd + kTimeAfterSoundEnd;
    inputs.frameCount = std::max(static_cast<int>((inputs.untilTime - StartTime) * FramesPerSecond), 0);

    inputs.sizeSettings =
        chart.backgroundsAtTime.empty() ? SphereSizeSettings::Default : chart.backgroundsAtTime.front().sphereSizeSettings();
    inputs.settings = chart.tuning.splineSettings;

    const int sectionCount = static_cast<int>(chart.trackDataSections.size());
    for (int i = 0; i < sectionCount; ++i) {
        const ChartSection& section = chart.trackDataSections[static_cast<std::size_t>(i)];
        const float s = section.startTime;
        const float e = i == sectionCount - 1 ? kLargest : section.endTime;
        TrackTurnAndContext start;
        start.data = section.splinePathData;
        start.indexInData = -1;
        start.timeOffset = s;
        start.trackTurn = TrackTurn{Vector3::zero, s, 0.0f};
        start.defaultSettings = TrackTurnDefaultSettings{0.0f, 0.0f};
        inputs.trackTurns.push_back(start);

        const SplinePathData* path = section.splinePathData.Get();
        if (!path || !chart.tuning.allowTrackTurns) continue;
        const TrackTurnDefaultSettings defaults = path->GetTrackTurnDefaultSettingsForTime(0.0f);
        for (int k = 0; k < static_cast<int>(path->trackTurns.size()); ++k) {
            const TrackTurn& turn = path->trackTurns[static_cast<std::size_t>(k)];
            const float turnStart = s + turn.startTime;
            // A turn after its section's end is dropped with every later one.
            if (turnStart > e) break;
            TrackTurnAndContext entry;
            entry.data = section.splinePathData;
            entry.indexInData = k;
            entry.timeOffset = s;
            entry.trackTurn = TrackTurn{turn.turnAmount, turnStart, MathUtils::Min(turn.length, e - turnStart)};
            entry.defaultSettings = defaults;
            inputs.trackTurns.push_back(entry);
        }
    }

    if (!chart.trackSpeeds.empty()) {
        inputs.trackSpeeds.assign(chart.trackSpeeds.begin(), chart.trackSpeeds.end());
    } else {
        inputs.trackSpeeds.push_back(
            TrackSpeedAtTime{chart.tuning.defaultTrackSpeed * DebugOptions::DebugTrackSpeed, 0.0f, false});
    }
    return inputs;
}

bool SplineTrackData::DataToGenerate::IsDifferent(const DataToGenerate* previous, float& differsAtTime) const {
    if (!previous || !settings.IsAbout(previous->settings) || !sizeSettings.IsAbout(previous->sizeSettings)) {
        differsAtTime = 0.0f;
        return true;
    }
    differsAtTime = kLargest;
    const int count = static_cast<int>(std::max(trackTurns.size(), previous->trackTurns.size()));
    for (int i = 0; i < count; ++i) {
        const TrackTurnAndContext& mine = TurnAt(trackTurns, i);
        const TrackTurnAndContext& theirs = TurnAt(previous->trackTurns, i);
        if (mine.IsAbout(theirs)) continue;
        differsAtTime = MathUtils::Min(mine.trackTurn.startTime, theirs.trackTurn.startTime);
        return true;
    }
    return false;
}

// ---- Frames ----

void SplineTrackData::Data::SetFrameCount(int count) {
    frameCount = std::max(count, 0);
    const auto n = static_cast<std::size_t>(frameCount);
    simulatedPoints.resize(n);
    unwrappedSimulatedPoints.resize(n);
    simulatedDistance.resize(n);
}

bool SplineTrackData::Data::RollbackToTime(TransientData& state, float t) {
    if (t <= 0.0f) transientDataSnapShots.clear();
    while (!transientDataSnapShots.empty() && t < transientDataSnapShots.back().time) transientDataSnapShots.pop_back();
    if (transientDataSnapShots.empty()) return false;
    state = transientDataSnapShots.back();
    return true;
}

// ---- Integrator ----

SplineTrackData::TransientData::TransientData(const DataToGenerate& inputs) {
    sphereSettings = inputs.sizeSettings;
    defaultTrackTurnSettings = TrackTurnDefaultSettings{0.0f, 0.5f};
    time = StartTime;
    frameIndex = 0;
    dt = 1.0f / FramesPerSecond;
    startPositionOffset = DebugOptions::DebugTrackOffset;
    trackTurnSettings = inputs.trackTurns.empty() ? TrackTurnDefaultSettings{} : inputs.trackTurns.front().defaultSettings;
    const Vector3 start(0.0f, trackTurnSettings.defaultHeight,
                        DebugOptions::DebugTrackOffset + StartTime * inputs.settings.speed);
    prevUnwrappedPoint = OrientedPoint(start, Quaternion::identity);
    basePoint = prevUnwrappedPoint.WrappedAroundSphere(sphereSettings);
}

bool SplineTrackData::TransientData::SimulateUntilTimeInternal(Data& data, const DataToGenerate& inputs,
                                                               float untilTime) {
    const int target = TargetFrame(untilTime, std::min(inputs.frameCount, data.frameCount));
    const bool simulating = frameIndex < target;
    if (simulating) {
        const SplineSettings& settings = inputs.settings;
        const float frictionPerFrame = std::pow(settings.rotationalFriction, 1.0f / FramesPerSecond);
        // A size within 0.001 of 0 wraps nothing: no circle to keep z continuous
        // on, and no sphere to face.
        const bool wrap = sphereSettings.DoWrap();
        const float size = sphereSettings.size;
        const float circumference = 2.0f * MathUtils::PI * size;
        const std::vector<TrackTurnAndContext>& turns = inputs.trackTurns;
        const std::vector<TrackSpeedAtTime>& speeds = inputs.trackSpeeds;
        const int lastTurn = static_cast<int>(turns.size()) - 1;
        const int lastSpeed = static_cast<int>(speeds.size()) - 1;
        // The point the path faces runs this far ahead on the sphere.
        const Quaternion aheadOnSphere = Quaternion::AngleAxis(2.5f, Vector3::right);

        while (frameIndex < target) {
            const int frame = frameIndex;
            const auto slot = static_cast<std::size_t>(frame);
            // A state restored from a snapshot is already the last one.
            if (frame % FramesPerSnapShot == 0 &&
                (data.transientDataSnapShots.empty() || data.transientDataSnapShots.back().frameIndex != frame)) {
                data.transientDataSnapShots.push_back(*this);
            }

            data.simulatedPoints[slot] = basePoint;
            data.simulatedDistance[slot] = distanceTraveled;
            AppendFramesUpTo(data.frameForDistance, frameForDistanceCount, distanceTraveled, frame);

            OrientedPoint unwrapped = basePoint.UnwrappedAroundSphere(sphereSettings);
            if (wrap) {
                const float previousZ = prevUnwrappedPoint.position.z;
                unwrapped.position.z =
                    previousZ + MathUtils::DeltaRepeat(unwrapped.position.z, previousZ, circumference);
            }
            data.unwrappedSimulatedPoints[slot] = unwrapped;
            AppendFramesUpTo(data.frameForUnwrappedForwardDistance, frameForUnwrappedForwardDistanceCount,
                             unwrapped.position.z, frame);
            prevUnwrappedPoint = unwrapped;

            // The active turn, faded out over 5 s after its end while the
            // correction takes over again.
            while (currentTrackTurnIndex < lastTurn &&
                   time >= turns[static_cast<std::size_t>(currentTrackTurnIndex) + 1].trackTurn.startTime) {
                ++currentTrackTurnIndex;
            }
            const TrackTurnAndContext& current = TurnAt(turns, currentTrackTurnIndex);
            Vector3 turn = Vector3::zero;
            float weight = 1.0f;
            if (time >= current.trackTurn.startTime) {
                turn = current.trackTurn.turnAmount;
                const float ramp = MathUtils::LinearMap(time - current.trackTurn.startTime, 0.0f, 1.0f);
                const float fade = MathUtils::LinearMap(time - current.trackTurn.EndTime(), 5.0f, 0.0f);
                weight = 1.0f - ramp * fade;
            }
            // Below -0.5 or above 6 the correction takes over fully.
            const float height = unwrapped.position.y;
            const float low = MathUtils::LinearMap(height, -0.5f, 0.0f);
            const float high = MathUtils::LinearMap(height, 6.0f, 5.0f);
            weight = MathUtils::Lerp(weight, 1.0f, 1.0f - low * high);

            const SplinePathData* path = current.data.Get();
            trackTurnSettings =
                path ? path->GetTrackTurnDefaultSettingsForTime(time - current.timeOffset) : defaultTrackTurnSettings;

            Quaternion targetRotation = Quaternion::identity;
            if (wrap && size > 0.0f) {
                const Vector3 centre(0.0f, -size, 0.0f);
                const float radius =
                    size + trackTurnSettings.defaultHeight +
                    std::sin((unwrapped.position.z - startPositionOffset) * 0.35f) * trackTurnSettings.corkscrewSize;
                const Vector3 onSphere = MathUtils::MapOntoSphere(
                    Vector3(0.0f, basePoint.position.y, basePoint.position.z), centre, radius);
                const Vector3 normal = (onSphere - centre).normalized();
                const Vector3 ahead = aheadOnSphere * (onSphere - centre);
                const Vector3 up = Vector3::Slerp(basePoint.rotation * Vector3::up, normal, 0.2f);
                targetRotation = Quaternion::LookRotation(centre + ahead - basePoint.position, up);
            }
            const Vector3 torque = MathUtils::ClampMagnitude(
                MathUtils::TorqueVectorFromToRotation(basePoint.rotation, targetRotation) *
                    settings.faceDefaultRotationAmount,
                settings.maxCorrectionTorque);

            float speed = 0.0f;
            if (lastSpeed >= 0) {
                while (currentTrackSpeedIndex < lastSpeed &&
                       time >= speeds[static_cast<std::size_t>(currentTrackSpeedIndex) + 1].time) {
                    ++currentTrackSpeedIndex;
                }
                const int index = std::clamp(currentTrackSpeedIndex, 0, lastSpeed);
                const TrackSpeedAtTime& entry = speeds[static_cast<std::size_t>(index)];
                speed = entry.speed;
                if (entry.interpolateToNextSpeed && index < lastSpeed) {
                    const TrackSpeedAtTime& next = speeds[static_cast<std::size_t>(index) + 1];
                    speed = MathUtils::LinearMap(time, entry.time, next.time, entry.speed, next.speed);
                }
            }

            rotationSpeed = rotationSpeed + Vector3::Lerp(turn, torque, MathUtils::Clamp01(weight)) * dt;
            Quaternion rotation = basePoint.rotation;
            if (rotationSpeed.sqrMagnitude() > 0.0001f) {
                rotation = rotation * Quaternion::AngleAxis(rotationSpeed.magnitude() * dt, rotationSpeed.normalized());
            }
            rotation.Normalize();

            basePoint = OrientedPoint(basePoint.position + rotation * Vector3(0.0f, 0.0f, speed * dt), rotation);
            ++frameIndex;
            distanceTraveled += speed * dt;
            rotationSpeed = rotationSpeed * frictionPerFrame;
            time = TimeForFrame(static_cast<float>(frameIndex));
        }
    }
    data.frameForDistanceCount = frameForDistanceCount;
    data.frameForUnwrappedForwardDistanceCount = frameForUnwrappedForwardDistanceCount;
    return simulating;
}

// ---- Path ----

void SplineTrackData::UpdateData(const ChartInputs& chart) {
    auto scope = ProfilerBlock::Start("Update Spline Data");
    DataToGenerate inputs = DataToGenerate::FromChart(chart);
    float differsAtTime = 0.0f;
    if (!inputs.IsDifferent(dataToGenerate ? &*dataToGenerate : nullptr, differsAtTime)) return;
    dataToGenerate = std::move(inputs);
    ++cacheIndex;
    data.SetFrameCount(dataToGenerate->frameCount);
    if (!data.RollbackToTime(transientData, differsAtTime)) transientData = TransientData(*dataToGenerate);
}

bool SplineTrackData::SimulateUntilTime(float untilTime) {
    if (!dataToGenerate) return false;
    return transientData.SimulateUntilTimeInternal(data, *dataToGenerate, untilTime);
}

SplineTrackData::SimLerp SplineTrackData::GetSimLerp(float time) {
    SimulateUntilTime(time + 0.5f);
    const float frame = FrameForTime(time);
    SimLerp lerp;
    lerp.simIndex = std::clamp(MathUtils::FloorToInt(frame), 0, std::max(data.frameCount - 2, 0));
    lerp.t = frame - static_cast<float>(lerp.simIndex);
    lerp.data = &data;
    return lerp;
}

const SplineTrackData::Data& SplineTrackData::GetDataUpToTime(float untilTime) {
    SimulateUntilTime(untilTime);
    return data;
}

const SplineTrackData::Data& SplineTrackData::GetDataUpToTraveledDistance(float distance) {
    while (transientData.distanceTraveled <= distance && SimulateUntilTime(transientData.time + 10.0f)) {
    }
    return data;
}

const SplineTrackData::Data& SplineTrackData::GetDataUpToUnwrappedDistance(float distance) {
    while (transientData.prevUnwrappedPoint.position.z <= distance && SimulateUntilTime(transientData.time + 10.0f)) {
    }
    return data;
}

const std::vector<TrackTurnAndContext>& SplineTrackData::trackTurns() const {
    static const std::vector<TrackTurnAndContext> none;
    return dataToGenerate ? dataToGenerate->trackTurns : none;
}

// ---- Time queries ----

namespace {

OrientedPoint LerpPoints(const std::vector<OrientedPoint>& points, int simIndex, float t) {
    if (points.empty()) return OrientedPoint();
    const int last = static_cast<int>(points.size()) - 1;
    const OrientedPoint& a = points[static_cast<std::size_t>(std::clamp(simIndex, 0, last))];
    const OrientedPoint& b = points[static_cast<std::size_t>(std::clamp(simIndex + 1, 0, last))];
    return OrientedPoint::Lerp(a, b, t);
}

}  // namespace

OrientedPoint SplineTrackData::SimLerp::GetPoint() const {
    return data ? LerpPoints(data->simulatedPoints, simIndex, t) : OrientedPoint();
}

OrientedPoint SplineTrackData::SimLerp::GetUnwrappedPoint() const {
    return data ? LerpPoints(data->unwrappedSimulatedPoints, simIndex, t) : OrientedPoint();
}

float SplineTrackData::SimLerp::GetUnwrappedDistance() const {
    if (!data) return 0.0f;
    const auto& points = data->unwrappedSimulatedPoints;
    if (points.empty()) return 0.0f;
    const int last = static_cast<int>(points.size()) - 1;
    const float a = points[static_cast<std::size_t>(std::clamp(simIndex, 0, last))].position.z;
    const float b = points[static_cast<std::size_t>(std::clamp(simIndex + 1, 0, last))].position.z;
    return a + (b - a) * t;
}

}  // namespace vurn
