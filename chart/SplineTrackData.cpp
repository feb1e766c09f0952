// SplineTrackData: simulating the track path frame by frame and its distance index lists.
#include "chart/SplineTrackData.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "chart/ClipInfo.h"
#include "core/threading/ProfilerBlock.h"
#include "core/debug/DebugOptions.h"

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


// A path asset's settings at a time of its own, with the span of its times
// around it over which they stay the same (outside the keys' transitions, the
// blend's weight is fixed). The span is empty where they change every frame.
struct SettingsSpan {
    const SplinePathData* path = nullptr;
    float timeOffset = 0.0f;
    float from = 0.0f;
    float until = 0.0f;  // exclusive
    TrackTurnDefaultSettings settings;

    bool Holds(const SplinePathData* p, float offset, float localTime) const {
        return p == path && offset == timeOffset && from <= localTime && localTime < until;
    }
};

SettingsSpan SettingsSpanAt(const SplinePathData& path, float timeOffset, float localTime) {
    SettingsSpan span{&path, timeOffset, localTime, localTime, path.GetTrackTurnDefaultSettingsForTime(localTime)};
    const auto& keys = path.trackTurnDefaultSettingsAtTime;
    if (keys.empty()) {
        span.from = -kLargest;
        span.until = std::numeric_limits<float>::infinity();
        return span;
    }
    // Unsorted keys overlap their spans: no caching for them.
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (!(keys[i - 1].Time() <= keys[i].Time())) return span;
    }
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const float start = i == 0 ? -kLargest : keys[i].Time();
        const float next = i + 1 < keys.size() ? keys[i + 1].Time() : kLargest;
        if (!(start <= localTime && localTime < next)) continue;
        // The same end as the blend's.
        const float end = MathUtils::Min(start + MathUtils::Max(keys[i].TransitionLength(), 0.01f), next);
        if (localTime >= end) {
            span.from = end;
            span.until = next;
        }
        return span;
    }
    return span;
}

// ---- The integrator's per-frame geometry ----
//
// The same quantities the general math helpers compute, specialised to what
// the integrator knows (unit quaternions and axes, consumers that ignore a
// rotation's scale) so that each frame needs few square roots, divisions and
// trigonometric calls. They agree with the general helpers to float rounding.

// sin(h) / h and cos(h) for |h| <= 0.2 from their series, given h squared;
// the truncation error is far below float rounding there.
constexpr float kSeriesLimitSquared = 0.04f;
float SinOverAngleSeries(float h2) {
    return 1.0f + h2 * (-1.0f / 6.0f + h2 * (1.0f / 120.0f + h2 * (-1.0f / 5040.0f + h2 * (1.0f / 362880.0f))));
}
float CosSeries(float h2) {
    return 1.0f + h2 * (-0.5f + h2 * (1.0f / 24.0f + h2 * (-1.0f / 720.0f + h2 * (1.0f / 40320.0f))));
}
// atan(x) / x for x squared <= 0.04.
float AtanOverValueSeries(float x2) {
    return 1.0f + x2 * (-1.0f / 3.0f + x2 * (1.0f / 5.0f + x2 * (-1.0f / 7.0f + x2 * (1.0f / 9.0f))));
}

// The half-angle sine and cosine of the angle whose cosine and sine are given
// (the angle in (-180, 180], sign from the sine), without trigonometric calls.
void HalfAngle(float cosine, float sine, float& sinHalf, float& cosHalf) {
    if (cosine >= 0.0f) {
        cosHalf = std::sqrt(0.5f * (1.0f + cosine));
        sinHalf = 0.5f * sine / cosHalf;
    } else {
        sinHalf = std::copysign(std::sqrt(0.5f * (1.0f - cosine)), sine);
        cosHalf = 0.5f * sine / sinHalf;
    }
}

// OrientedPoint::UnwrappedAroundSphere for a size above 0.001: the turn back
// about the sphere's axis and the sideways turn come from the point itself.
// False for a point on the sphere's axis, which the general form handles.
bool UnwrapOnSphere(const OrientedPoint& point, SphereSizeSettings sphere, OrientedPoint& unwrapped) {
    const float s = sphere.size;
    const float k = sphere.xScale;
    const Vector3 p(point.position.x, point.position.y + s, point.position.z);
    const float sideways = p.x / k;
    const float axial2 = p.y * p.y + p.z * p.z;
    const float axial = std::sqrt(axial2);
    const float R = std::sqrt(sideways * sideways + axial2);
    if (!(axial > 0.0f) || !std::isfinite(R)) return false;

    const float a = std::atan2(p.z, p.y) * MathUtils::Rad2Deg;
    float sinHalfA, cosHalfA;
    const float invAxial = 1.0f / axial;
    HalfAngle(p.y * invAxial, p.z * invAxial, sinHalfA, cosHalfA);
    // The forward angle runs from -90 to 270; a full turn more negates the half-angle rotation.
    float dz = a;
    if (dz < -90.0f) {
        dz += 360.0f;
        sinHalfA = -sinHalfA;
        cosHalfA = -cosHalfA;
    }
    // Sideways angle within (-90, 90): its cosine is never negative.
    const float dx = std::atan2(sideways, axial) * MathUtils::Rad2Deg;
    const float cosHalfX = std::sqrt(0.5f * (1.0f + axial / R));
    const float sinHalfX = 0.5f * (sideways / R) / cosHalfX;

    // q = AngleAxis(dz, right) * AngleAxis(dx, back); the pose turns back by its inverse.
    const Quaternion inverse(-sinHalfA * cosHalfX, -sinHalfA * sinHalfX, cosHalfA * sinHalfX, cosHalfA * cosHalfX);
    const float unitsPerDegree = s * MathUtils::PI / 180.0f;
    unwrapped = OrientedPoint(Vector3(dx * k * unitsPerDegree, R - s, dz * unitsPerDegree), inverse * point.rotation);
    return true;
}

// Vector3::Slerp of a unit-length rotated up towards a unit normal, as a
// direction only (LookRotation ignores the up's length).
Vector3 UpTowards(Vector3 from, Vector3 to, float t) {
    const float fromLength = from.magnitude();
    const float toLength = to.magnitude();
    if (fromLength < Vector3::kEpsilon || toLength < Vector3::kEpsilon) return Vector3::Slerp(from, to, t);
    const Vector3 a = from * (1.0f / fromLength);
    const Vector3 b = to * (1.0f / toLength);
    const float theta = std::acos(std::clamp(Vector3::Dot(a, b), -1.0f, 1.0f));
    if (theta < 1e-5f) return Vector3::LerpUnclamped(a, b, t);
    const Vector3 axis = Vector3::Cross(a, b);
    const float axis2 = axis.sqrMagnitude();
    if (axis2 < 1e-12f) return Vector3::Slerp(from, to, t);
    // a turned by t * theta towards b: its part across a is the unit axis times a.
    const Vector3 across = Vector3::Cross(axis, a) * (1.0f / std::sqrt(axis2));
    const float angle = theta * t;
    return a * std::cos(angle) + across * std::sin(angle);
}

// Quaternion::LookRotation up to a positive scale: the torque below ignores it.
Quaternion ScaledLookRotation(Vector3 forward, Vector3 up) {
    const float length = forward.magnitude();
    if (!(length > Vector3::kEpsilon)) return Quaternion::identity;
    const Vector3 f = forward * (1.0f / length);
    Vector3 r = Vector3::Cross(up, f);
    const float r2 = r.sqrMagnitude();
    if (r2 < 1e-12f) return Quaternion::FromToRotation(Vector3::forward, f);
    r = r * (1.0f / std::sqrt(r2));
    const Vector3 u = Vector3::Cross(f, r);
    // The rotation of the basis (r, u, f), each branch scaled to need no root.
    const float trace = r.x + u.y + f.z;
    if (trace > 0.0f) return Quaternion(u.z - f.y, f.x - r.z, r.y - u.x, 1.0f + trace);
    if (r.x > u.y && r.x > f.z) return Quaternion(1.0f + r.x - u.y - f.z, u.x + r.y, f.x + r.z, u.z - f.y);
    if (u.y > f.z) return Quaternion(u.x + r.y, 1.0f + u.y - r.x - f.z, f.y + u.z, f.x - r.z);
    return Quaternion(f.x + r.z, f.y + u.z, 1.0f + f.z - r.x - u.y, r.y - u.x);
}

// MathUtils::TorqueVectorFromToRotation from a unit rotation to a rotation of
// any positive scale: the shorter turn's axis times its angle in degrees.
Vector3 TorqueTowards(Quaternion from, Quaternion scaledTo) {
    const Quaternion q = Quaternion::Inverse(from) * scaledTo;
    if (!std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(q.z) || !std::isfinite(q.w)) return Vector3::zero;
    const Vector3 v(q.x, q.y, q.z);
    const float s2 = v.sqrMagnitude();
    const float w = std::fabs(q.w);
    const float w2 = w * w;
    if (s2 == 0.0f && w2 == 0.0f) return Vector3::zero;
    // angle / |v|, with the angle 2 atan2(|v|, |w|) in degrees.
    float perLength;
    if (s2 <= kSeriesLimitSquared * w2) {
        perLength = 2.0f * MathUtils::Rad2Deg * AtanOverValueSeries(s2 / w2) / w;
    } else {
        const float s = std::sqrt(s2);
        perLength = 2.0f * MathUtils::Rad2Deg * std::atan2(s, w) / s;
    }
    return v * (q.w < 0.0f ? -perLength : perLength);
}

// rotation * AngleAxis(|speed| * dt, speed), for a speed of nonzero length.
Quaternion TurnedBy(Quaternion rotation, Vector3 speed, float dt) {
    const float k = dt * engine::Mathf::Deg2Rad * 0.5f;
    const float h2 = k * k * speed.sqrMagnitude();
    float sinOverSpeed, cosHalf;
    if (h2 <= kSeriesLimitSquared) {
        sinOverSpeed = k * SinOverAngleSeries(h2);
        cosHalf = CosSeries(h2);
    } else {
        const float h = std::sqrt(h2);
        sinOverSpeed = k * std::sin(h) / h;
        cosHalf = std::cos(h);
    }
    return rotation * Quaternion(speed.x * sinOverSpeed, speed.y * sinOverSpeed, speed.z * sinOverSpeed, cosHalf);
}

// A unit rotation's images of up and forward (its matrix's middle and last columns).
Vector3 UpOf(Quaternion q) {
    return Vector3(2.0f * (q.x * q.y - q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z),
                   2.0f * (q.y * q.z + q.w * q.x));
}
Vector3 ForwardOf(Quaternion q) {
    return Vector3(2.0f * (q.x * q.z + q.w * q.y), 2.0f * (q.y * q.z - q.w * q.x),
                   1.0f - 2.0f * (q.x * q.x + q.y * q.y));
}

// Quaternion::Normalize with one division.
Quaternion Normalised(Quaternion q) {
    const float length = std::sqrt(Quaternion::Dot(q, q));
    if (length < engine::Mathf::Epsilon) return Quaternion::identity;
    const float inverse = 1.0f / length;
    return Quaternion(q.x * inverse, q.y * inverse, q.z * inverse, q.w * inverse);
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
    if (simulatedPoints.size() <= n) return;
    simulatedPoints.resize(n);
    unwrappedSimulatedPoints.resize(n);
    simulatedDistance.resize(n);
}

void SplineTrackData::Data::StoreFramesUpTo(int count) {
    const auto n = static_cast<std::size_t>(std::clamp(count, 0, frameCount));
    if (simulatedPoints.size() >= n) return;
    simulatedPoints.resize(n);
    unwrappedSimulatedPoints.resize(n);
    simulatedDistance.resize(n);
}

float SplineTrackData::Data::DistanceAt(int frame) const {
    return frame >= 0 && static_cast<std::size_t>(frame) < simulatedDistance.size()
               ? simulatedDistance[static_cast<std::size_t>(frame)]
               : 0.0f;
}

OrientedPoint SplineTrackData::Data::PointAt(const std::vector<OrientedPoint>& frames, int frame) {
    return frame >= 0 && static_cast<std::size_t>(frame) < frames.size() ? frames[static_cast<std::size_t>(frame)]
                                                                          : OrientedPoint();
}

bool SplineTrackData::Data::RollbackToTime(TransientData& state, float t) {
    if (t <= 0.0f) transientDataSnapShots.clear();
    while (!transientDataSnapShots.empty() && t < transientDataSnapShots.back().time) transientDataSnapShots.pop_back();
    if (transientDataSnapShots.empty()) return false;
    state = transientDataSnapShots.back();
    return true;
}

// ---- Integrator ----

namespace {

using State = SplineTrackData::TransientData;

// What holds for every frame of one simulation call.
struct FrameInputs {
    const SplineSettings& settings;
    const std::vector<TrackTurnAndContext>& turns;
    const std::vector<TrackSpeedAtTime>& speeds;
    // A size within 0.001 of 0 wraps nothing: no circle to keep z continuous
    // on, and no sphere to face.
    bool wrap = false;
    float size = 0.0f;
    float circumference = 0.0f;
    bool onSphere = false;
    int lastTurn = -1;
    int lastSpeed = -1;
    // The point the path faces runs this far ahead on the sphere.
    Quaternion aheadOnSphere = Quaternion::AngleAxis(2.5f, Vector3::right);
    Vector3 aheadOfUp = aheadOnSphere * Vector3::up;
    Vector3 aheadOfForward = aheadOnSphere * Vector3::forward;

    FrameInputs(const SplineTrackData::DataToGenerate& inputs, SphereSizeSettings sphere)
        : settings(inputs.settings), turns(inputs.trackTurns), speeds(inputs.trackSpeeds), wrap(sphere.DoWrap()),
          size(sphere.size), circumference(2.0f * MathUtils::PI * sphere.size), onSphere(wrap && size > 0.0f),
          lastTurn(static_cast<int>(turns.size()) - 1), lastSpeed(static_cast<int>(speeds.size()) - 1) {}
};

// Stores the frame's point and distance, with a snapshot every so many frames,
// and its unwrapped point, which it returns.
OrientedPoint RecordFrame(State& state, SplineTrackData::Data& data, const FrameInputs& in) {
    const int frame = state.frameIndex;
    const auto slot = static_cast<std::size_t>(frame);
    // A state restored from a snapshot is already the last one.
    if (frame % SplineTrackData::FramesPerSnapShot == 0 &&
        (data.transientDataSnapShots.empty() || data.transientDataSnapShots.back().frameIndex != frame)) {
        data.transientDataSnapShots.push_back(state);
    }

    data.simulatedPoints[slot] = state.basePoint;
    data.simulatedDistance[slot] = state.distanceTraveled;
    AppendFramesUpTo(data.frameForDistance, state.frameForDistanceCount, state.distanceTraveled, frame);

    OrientedPoint unwrapped;
    if (!in.onSphere || !UnwrapOnSphere(state.basePoint, state.sphereSettings, unwrapped)) {
        unwrapped = state.basePoint.UnwrappedAroundSphere(state.sphereSettings);
    }
    if (in.wrap) {
        const float previousZ = state.prevUnwrappedPoint.position.z;
        unwrapped.position.z = previousZ + MathUtils::DeltaRepeat(unwrapped.position.z, previousZ, in.circumference);
    }
    data.unwrappedSimulatedPoints[slot] = unwrapped;
    AppendFramesUpTo(data.frameForUnwrappedForwardDistance, state.frameForUnwrappedForwardDistanceCount,
                     unwrapped.position.z, frame);
    state.prevUnwrappedPoint = unwrapped;
    return unwrapped;
}

// The active turn, faded out over 5 s after its end while the correction
// takes over again; its weight against the correction is returned.
const TrackTurnAndContext& ActiveTurn(State& state, const FrameInputs& in, float height, Vector3& turn,
                                      float& weight) {
    while (state.currentTrackTurnIndex < in.lastTurn &&
           state.time >= in.turns[static_cast<std::size_t>(state.currentTrackTurnIndex) + 1].trackTurn.startTime) {
        ++state.currentTrackTurnIndex;
    }
    const TrackTurnAndContext& current = TurnAt(in.turns, state.currentTrackTurnIndex);
    turn = Vector3::zero;
    weight = 1.0f;
    if (state.time >= current.trackTurn.startTime) {
        turn = current.trackTurn.turnAmount;
        const float ramp = MathUtils::LinearMap(state.time - current.trackTurn.startTime, 0.0f, 1.0f);
        const float fade = MathUtils::LinearMap(state.time - current.trackTurn.EndTime(), 5.0f, 0.0f);
        weight = 1.0f - ramp * fade;
    }
    // Below -0.5 or above 6 the correction takes over fully.
    const float low = MathUtils::LinearMap(height, -0.5f, 0.0f);
    const float high = MathUtils::LinearMap(height, 6.0f, 5.0f);
    weight = MathUtils::Lerp(weight, 1.0f, 1.0f - low * high);
    return current;
}

void UpdateTrackTurnSettings(State& state, const TrackTurnAndContext& current, SettingsSpan& settingsSpan) {
    const SplinePathData* path = current.data.Get();
    if (!path) {
        state.trackTurnSettings = state.defaultTrackTurnSettings;
        return;
    }
    const float localTime = state.time - current.timeOffset;
    if (!settingsSpan.Holds(path, current.timeOffset, localTime)) {
        settingsSpan = SettingsSpanAt(*path, current.timeOffset, localTime);
    }
    state.trackTurnSettings = settingsSpan.settings;
}

// The orientation the correction turns towards: facing ahead along the sphere.
// Known only up to a positive scale, which the torque ignores.
Quaternion TargetRotation(const State& state, const FrameInputs& in, const OrientedPoint& unwrapped) {
    if (!in.onSphere) return Quaternion::identity;
    const float size = in.size;
    const OrientedPoint& basePoint = state.basePoint;
    const Vector3 centre(0.0f, -size, 0.0f);
    const float radius = size + state.trackTurnSettings.defaultHeight +
                         std::sin((unwrapped.position.z - state.startPositionOffset) * 0.35f) *
                             state.trackTurnSettings.corkscrewSize;
    const Vector3 fromCentre(0.0f, basePoint.position.y + size, basePoint.position.z);
    const float distance = fromCentre.magnitude();
    Vector3 normal, ahead;
    if (distance > Vector3::kEpsilon && radius > 1e-4f) {
        normal = fromCentre * (1.0f / distance);
        ahead = (in.aheadOfUp * normal.y + in.aheadOfForward * normal.z) * radius;
    } else {
        const Vector3 mapped =
            MathUtils::MapOntoSphere(Vector3(0.0f, basePoint.position.y, basePoint.position.z), centre, radius);
        normal = (mapped - centre).normalized();
        ahead = in.aheadOnSphere * (mapped - centre);
    }
    const Vector3 up = UpTowards(UpOf(basePoint.rotation), normal, 0.2f);
    return ScaledLookRotation(centre + ahead - basePoint.position, up);
}

float SpeedAtTime(State& state, const FrameInputs& in) {
    if (in.lastSpeed < 0) return 0.0f;
    while (state.currentTrackSpeedIndex < in.lastSpeed &&
           state.time >= in.speeds[static_cast<std::size_t>(state.currentTrackSpeedIndex) + 1].time) {
        ++state.currentTrackSpeedIndex;
    }
    const int index = std::clamp(state.currentTrackSpeedIndex, 0, in.lastSpeed);
    const TrackSpeedAtTime& entry = in.speeds[static_cast<std::size_t>(index)];
    if (!entry.interpolateToNextSpeed || index >= in.lastSpeed) return entry.speed;
    const TrackSpeedAtTime& next = in.speeds[static_cast<std::size_t>(index) + 1];
    return MathUtils::LinearMap(state.time, entry.time, next.time, entry.speed, next.speed);
}

// Turns the point by its rotation speed and moves it on at the speed.
void AdvanceFrame(State& state, Vector3 angularAcceleration, float speed, float frictionPerFrame) {
    const float dt = state.dt;
    state.rotationSpeed = state.rotationSpeed + angularAcceleration * dt;
    Quaternion rotation = state.basePoint.rotation;
    if (state.rotationSpeed.sqrMagnitude() > 0.0001f) rotation = TurnedBy(rotation, state.rotationSpeed, dt);
    rotation = Normalised(rotation);

    state.basePoint = OrientedPoint(state.basePoint.position + ForwardOf(rotation) * (speed * dt), rotation);
    ++state.frameIndex;
    state.distanceTraveled += speed * dt;
    state.rotationSpeed = state.rotationSpeed * frictionPerFrame;
    state.time = SplineTrackData::TimeForFrame(static_cast<float>(state.frameIndex));
}

}  // namespace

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
        data.StoreFramesUpTo(target);
        const SplineSettings& settings = inputs.settings;
        const float frictionPerFrame = std::pow(settings.rotationalFriction, 1.0f / FramesPerSecond);
        const FrameInputs in(inputs, sphereSettings);
        // Only within this call: an edited asset is read afresh by the next.
        SettingsSpan settingsSpan;

        while (frameIndex < target) {
            const OrientedPoint unwrapped = RecordFrame(*this, data, in);
            Vector3 turn;
            float weight = 1.0f;
            const TrackTurnAndContext& current = ActiveTurn(*this, in, unwrapped.position.y, turn, weight);
            UpdateTrackTurnSettings(*this, current, settingsSpan);
            const Vector3 torque = MathUtils::ClampMagnitude(
                TorqueTowards(basePoint.rotation, TargetRotation(*this, in, unwrapped)) *
                    settings.faceDefaultRotationAmount,
                settings.maxCorrectionTorque);
            const float speed = SpeedAtTime(*this, in);
            AdvanceFrame(*this, Vector3::Lerp(turn, torque, MathUtils::Clamp01(weight)), speed, frictionPerFrame);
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

OrientedPoint LerpPoints(const SplineTrackData::Data& data, const std::vector<OrientedPoint>& points, int simIndex,
                         float t) {
    if (data.frameCount <= 0) return OrientedPoint();
    const int last = data.frameCount - 1;
    const OrientedPoint a = SplineTrackData::Data::PointAt(points, std::clamp(simIndex, 0, last));
    const OrientedPoint b = SplineTrackData::Data::PointAt(points, std::clamp(simIndex + 1, 0, last));
    return OrientedPoint::Lerp(a, b, t);
}

}  // namespace

OrientedPoint SplineTrackData::SimLerp::GetPoint() const {
    return data ? LerpPoints(*data, data->simulatedPoints, simIndex, t) : OrientedPoint();
}

OrientedPoint SplineTrackData::SimLerp::GetUnwrappedPoint() const {
    return data ? LerpPoints(*data, data->unwrappedSimulatedPoints, simIndex, t) : OrientedPoint();
}

float SplineTrackData::SimLerp::GetUnwrappedDistance() const {
    if (!data) return 0.0f;
    const auto& points = data->unwrappedSimulatedPoints;
    if (data->frameCount <= 0) return 0.0f;
    const int last = data->frameCount - 1;
    const float a = Data::PointAt(points, std::clamp(simIndex, 0, last)).position.z;
    const float b = Data::PointAt(points, std::clamp(simIndex + 1, 0, last)).position.z;
    return a + (b - a) * t;
}

}  // namespace vurn
