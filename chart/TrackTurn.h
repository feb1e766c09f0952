#pragma once
// A stretch of the track path that turns, with its turn speed about each axis.

#include "core/collections/FloatRange.h"
#include "core/math/MathUtils.h"
#include "engine/content/Fields.h"
#include "engine/math/Vector3.h"

namespace vurn {

// A stretch of the track path that turns: while active, `turnAmount` degrees
// per second about each axis are added to the path's rotation speed.
struct TrackTurn {
    engine::Vector3 turnAmount;
    float startTime = 0.0f;
    float length = 0.0f;

    float EndTime() const { return startTime + length; }
    // An end before the start still leaves the shortest turn.
    void EndTime(float value) { length = MathUtils::Max(value - startTime, 0.01f); }
    FloatRange timeRange() const { return FloatRange(startTime, EndTime()); }

    bool IsAbout(const TrackTurn& other) const {
        return MathUtils::IsAbout(turnAmount, other.turnAmount) && MathUtils::IsAbout(startTime, other.startTime) &&
               MathUtils::IsAbout(length, other.length);
    }

    static void DescribeFields(engine::FieldList<TrackTurn>& f) {
        f.Add("turnAmount", &TrackTurn::turnAmount);
        f.Add("startTime", &TrackTurn::startTime);
        f.Add("length", &TrackTurn::length);
    }
};

// How high the path rides above the sphere and how much it wobbles.
struct TrackTurnDefaultSettings {
    float corkscrewSize = 0.0f;
    float defaultHeight = 0.0f;

    static TrackTurnDefaultSettings Lerp(const TrackTurnDefaultSettings& a, const TrackTurnDefaultSettings& b, float t) {
        return TrackTurnDefaultSettings{MathUtils::Lerp(a.corkscrewSize, b.corkscrewSize, t),
                                        MathUtils::Lerp(a.defaultHeight, b.defaultHeight, t)};
    }
    bool IsAbout(const TrackTurnDefaultSettings& other) const {
        return MathUtils::IsAbout(corkscrewSize, other.corkscrewSize) &&
               MathUtils::IsAbout(defaultHeight, other.defaultHeight);
    }

    static void DescribeFields(engine::FieldList<TrackTurnDefaultSettings>& f) {
        f.Add("corkscrewSize", &TrackTurnDefaultSettings::corkscrewSize);
        f.Add("defaultHeight", &TrackTurnDefaultSettings::defaultHeight);
    }
};

// The default settings from a time on, blended in over the transition.
struct TrackTurnDefaultSettingsAtTime {
    float time = 0.0f;
    float transitionLength = 0.0f;
    TrackTurnDefaultSettings turnSettings;

    float Time() const { return time; }
    void Time(float value) { time = value; }
    float TransitionLength() const { return transitionLength; }
    void TransitionLength(float value) { transitionLength = value; }

    static void DescribeFields(engine::FieldList<TrackTurnDefaultSettingsAtTime>& f) {
        f.Add("time", &TrackTurnDefaultSettingsAtTime::time);
        f.Add("transitionLength", &TrackTurnDefaultSettingsAtTime::transitionLength);
        f.Add("turnSettings", &TrackTurnDefaultSettingsAtTime::turnSettings);
    }
};

}  // namespace vurn
