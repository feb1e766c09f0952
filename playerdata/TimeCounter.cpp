// TimeCounter: stored countdowns of the shop's goods and the routine that refreshes them.
#include "playerdata/TimeCounter.h"

#include <algorithm>

#include "engine/ProcessInstance.h"
#include "playerdata/PlayerServiceManager.h"
#include "playerdata/PlayerServiceSeams.h"

namespace vurn {

namespace {

struct CounterState {
    engine::Handle<engine::MonoBehaviour> routineHost;
    std::vector<std::shared_ptr<TimeCounter>> timeCounterList;
    bool isActive = false;
    // The running routine's number: a routine left over from a refresh, or
    // one that ended its list while a new countdown started, stops instead of
    // running beside the new one.
    int routineId = 0;
    engine::Coroutine running;
};

CounterState& State() {
    static CounterState state;
    return state;
}

constexpr float kRefreshWaitSeconds = 0.2f;

int DayOfMonth(const DateTime& date) {
    int year, month, day, hour, minute, second;
    date.ToParts(year, month, day, hour, minute, second);
    return day;
}

int SecondOfMinute(const DateTime& date) {
    int year, month, day, hour, minute, second;
    date.ToParts(year, month, day, hour, minute, second);
    return second;
}

} // namespace

DateTime TimeCounter::CurrentDateTime() {
    return engine::ProcessInstance<ITamperResistantClock>::GetOrBase().TamperResistantLocalNow();
}

void TimeCounter::InitOrRefresh(engine::MonoBehaviour* host) {
    CounterState& state = State();
    state.routineHost = host;
    state.timeCounterList.clear();
    state.isActive = false;
    ++state.routineId;
}

void TimeCounter::SetStartTime(const std::string& goodsId, const DateTime& start, TimeSpan duration) {
    if (PlayerServiceManager* manager = PlayerServiceManager::Instance())
        if (PlayerValuePtr startDay = manager->GetValue(StartDayKey(goodsId))) startDay->Value(DayOfMonth(start));
    SetEndTime(goodsId, start + duration);
}

void TimeCounter::SetEndTime(const std::string& goodsId, const DateTime& end) {
    if (PlayerServiceManager* manager = PlayerServiceManager::Instance())
        if (PlayerDateValuePtr endTime = manager->GetDateValue(EndTimeKey(goodsId))) endTime->Value(end);
}

bool TimeCounter::TryCreateTimeCounter(const std::string& goodsId, bool isDayRefresh, ChangeAction changeAction,
                                       OverAction overAction) {
    const std::string key = EndTimeKey(goodsId);
    PlayerServiceManager* manager = PlayerServiceManager::Instance();
    PlayerDateValuePtr stored = manager ? manager->GetDateValue(key) : nullptr;
    const DateTime now = CurrentDateTime();
    if (stored && stored->HasBeenSet() && !(stored->Value() < now)) {
        PlayerValuePtr startDayValue = manager->GetValue(StartDayKey(goodsId));
        const int startDay = startDayValue ? startDayValue->Value() : 0;
        if (!isDayRefresh || startDay == DayOfMonth(now)) {
            CreateTimeCounterInternal(key, isDayRefresh ? startDay : -1, stored->Value(), std::move(changeAction),
                                      std::move(overAction));
            return true;
        }
        // Bound to another day: dropped at once.
        stored->Value(DateTime());
    }
    if (overAction) overAction();
    return false;
}

void TimeCounter::CreateTimeCounterInternal(const std::string& key, int startDay, const DateTime& endTime,
                                            ChangeAction changeAction, OverAction overAction) {
    auto counter = std::make_shared<TimeCounter>();
    counter->key = key;
    counter->startDay = startDay;
    counter->endTime = endTime;
    counter->NotifyChange = std::move(changeAction);
    counter->NotifyOver = std::move(overAction);
    CounterState& state = State();
    state.timeCounterList.push_back(std::move(counter));
    engine::MonoBehaviour* host = state.routineHost.Get();
    // A routine that ended with its host's object counts as not running.
    if (host && (!state.isActive || !state.running.IsRunning())) {
        state.isActive = true;
        state.running = host->StartCoroutine(UpdateCounter(++state.routineId));
        if (!state.running) state.isActive = false;
    }
}

void TimeCounter::CalculateCD(const std::shared_ptr<TimeCounter>& counter, const DateTime& now) {
    if (!counter) return;
    const TimeSpan remaining = counter->endTime - now;
    if (remaining.count() >= 0 && (counter->startDay == -1 || counter->startDay == DayOfMonth(now))) {
        if (counter->NotifyChange) counter->NotifyChange(remaining);
        return;
    }
    if (PlayerServiceManager* manager = PlayerServiceManager::Instance())
        if (PlayerDateValuePtr stored = manager->GetDateValue(counter->key)) stored->Value(DateTime());
    // Removed before its action runs, which may start a new countdown.
    auto& list = State().timeCounterList;
    list.erase(std::remove(list.begin(), list.end(), counter), list.end());
    if (counter->NotifyOver) counter->NotifyOver();
}

const std::vector<std::shared_ptr<TimeCounter>>& TimeCounter::LiveCounters() { return State().timeCounterList; }

bool TimeCounter::IsActive() { return State().isActive; }

namespace {

// One refresh step of the counters' routine; false once the routine is to end.
// Kept out of the routine so its frame holds no file-local type.
bool RefreshCounters(int routineId, int& lastSecond) {
    CounterState& state = State();
    if (!state.isActive || state.routineId != routineId) return false;
    const DateTime now = TimeCounter::CurrentDateTime();
    if (SecondOfMinute(now) != lastSecond) {
        // From the last to the first: a counter may remove itself.
        for (std::size_t i = state.timeCounterList.size(); i-- > 0;) {
            if (i >= state.timeCounterList.size()) continue;
            const std::shared_ptr<TimeCounter> counter = state.timeCounterList[i];
            TimeCounter::CalculateCD(counter, now);
        }
        lastSecond = SecondOfMinute(now);
    }
    if (state.timeCounterList.empty()) state.isActive = false;
    return true;
}

} // namespace

engine::Routine TimeCounter::UpdateCounter(int routineId) {
    int lastSecond = SecondOfMinute(CurrentDateTime());
    while (RefreshCounters(routineId, lastSecond)) co_await engine::WaitForSeconds{kRefreshWaitSeconds};
}

} // namespace vurn
