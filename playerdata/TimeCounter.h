#pragma once
// Persistent countdowns of the shop's goods: end time and start day kept as
// player values, refreshed once per second of the tamper-resistant clock.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "playerdata/DateTime.h"

namespace vurn {

// One live countdown; the class-wide statics run them all. Main thread only.
class TimeCounter {
public:
    using ChangeAction = std::function<void(TimeSpan)>;
    using OverAction = std::function<void()>;

    std::string key;    // "TimeCounters." + goods id + ".endTime"
    int startDay = -1;  // day of the month it belongs to; -1 for any day
    DateTime endTime;
    ChangeAction NotifyChange;
    OverAction NotifyOver;

    static std::string EndTimeKey(const std::string& goodsId) { return "TimeCounters." + goodsId + ".endTime"; }
    static std::string StartDayKey(const std::string& goodsId) { return "TimeCounters." + goodsId + ".startDay"; }

    // Now, from the tamper-resistant clock.
    static DateTime CurrentDateTime();

    // Forgets every live countdown (their stored values stay); the refresh
    // routine will run on `host`.
    static void InitOrRefresh(engine::MonoBehaviour* host);
    static void SetStartTime(const std::string& goodsId, const DateTime& start, TimeSpan duration);
    static void SetEndTime(const std::string& goodsId, const DateTime& end);
    // True when the goods' stored countdown runs; otherwise overAction runs.
    static bool TryCreateTimeCounter(const std::string& goodsId, bool isDayRefresh, ChangeAction changeAction,
                                     OverAction overAction);

    static void CreateTimeCounterInternal(const std::string& key, int startDay, const DateTime& endTime,
                                          ChangeAction changeAction, OverAction overAction);
    // Notifies the counter of its remaining time, or ends it (stored end reset,
    // NotifyOver, removed from the live list).
    static void CalculateCD(const std::shared_ptr<TimeCounter>& counter, const DateTime& now);
    static const std::vector<std::shared_ptr<TimeCounter>>& LiveCounters();
    static bool IsActive();

private:
    static engine::Routine UpdateCounter(int routineId);
};

} // namespace vurn
