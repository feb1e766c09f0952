#pragma once
// The fever-time effects along a chart and the asset that holds them.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/collections/FloatRange.h"
#include "core/math/MathUtils.h"
#include "framework/assets/LoadingHandleAsset.h"

namespace vurn {

enum class FeverTimeEffectType : std::int32_t { Burst = 0, Spark = 1, Null = 2 };

// One fever-time effect along a chart, in seconds from the chart's start on the track.
struct FeverTimeSetting {
    FeverTimeEffectType effectType = FeverTimeEffectType::Burst;
    float startTime = 0.0f;
    float length = 0.0f;

    float EndTime() const { return startTime + length; }
    // An end before the start still leaves the shortest effect.
    void EndTime(float value) { length = std::max(value - startTime, 0.01f); }
    FloatRange timeRange() const { return FloatRange(startTime, startTime + length); }
    bool IsAbout(const FeverTimeSetting& other) const {
        return effectType == other.effectType && MathUtils::IsAbout(startTime, other.startTime) &&
               MathUtils::IsAbout(length, other.length);
    }

    static void DescribeFields(engine::FieldList<FeverTimeSetting>& f) {
        f.Add("effectType", &FeverTimeSetting::effectType);
        f.Add("startTime", &FeverTimeSetting::startTime);
        f.Add("length", &FeverTimeSetting::length);
    }
};

class FeverTimeData : public LoadingHandleAsset {
public:
    std::vector<FeverTimeSetting> feverTimeSettings;

    static void DescribeFields(engine::FieldList<FeverTimeData>& f) {
        f.Base<LoadingHandleAsset>();
        f.Add("feverTimeSettings", &FeverTimeData::feverTimeSettings);
    }
};

namespace detail {
inline const engine::RegisterType<FeverTimeData, LoadingHandleAsset> feverTimeDataType{"vurn::FeverTimeData"};
}

}  // namespace vurn
