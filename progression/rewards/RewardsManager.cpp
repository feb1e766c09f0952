// RewardsManager: the daily rewards calendar, missions and release calendars.
#include "progression/rewards/RewardsManager.h"

#include "chart/lists/TrackListManager.h"
#include "chart/metadata/MetadataHandle.h"
#include "core/text/StringUtils.h"
#include "engine/EnumNames.h"
#include "playerdata/PlayerValueHelper.h"
#include "progression/TourData.h"

namespace vurn {

namespace {
// Holds the one pointer that Instance and SetInstance share. It is null until set, and replacing
// it never deletes the previous manager, so ownership stays elsewhere.
RewardsManager*& CurrentRewardsManager() {
    static RewardsManager* current = nullptr;
    return current;
}
} // namespace

// ---- Statics ----

RewardsManager* RewardsManager::Instance() { return CurrentRewardsManager(); }

void RewardsManager::SetInstance(RewardsManager* manager) { CurrentRewardsManager() = manager; }

const std::shared_ptr<BasicChangeCounter>& RewardsManager::CurrentAvailabilityUpdateCounter() {
    static const auto counter = std::make_shared<BasicChangeCounter>();
    return counter;
}

// Falls back to 0 both without a store and without data for the current day.
int RewardsManager::CurrentCalendarDay() {
    TourData* store = TourData::Instance;
    if (!store) return 0;
    const auto day = store->CurrentDayData();
    return day ? PlayerValueHelper::GetValue(day->CalendarDay.get(), 0) : 0;
}

TrackList::FilteredTrackList* RewardsManager::RewardTracks() {
    static std::unique_ptr<TrackList::FilteredTrackList> list;
    if (list) return list.get();
    TrackList* primary = TrackList::PrimaryList();
    // While the primary list has no handles the answer is null and nothing is cached, so a later
    // call tries again. Once made, the filtered list is kept and the primary list is not consulted
    // any more.
    if (!primary || primary->MetadataHandlesChangeCount() <= 0) return nullptr;
    list = primary->CreateFilteredList(TrackUnlockType::DailyReward);
    return list.get();
}

MetadataHandle* Reward::Metadata() const {
    TrackList::FilteredTrackList* tracks = RewardsManager::RewardTracks();
    if (!tracks) return nullptr;
    const MetadataHandleArray& handles = tracks->FilteredHandles();
    // The index is assigned by TrackUnlocks; until that has run a reward carries its default 0.
    // The range check covers a calendar with more NEW_TRACK rewards than there are daily-reward
    // tracks.
    if (trackUnlockIndex < 0 || trackUnlockIndex >= static_cast<int>(handles.size())) return nullptr;
    return handles[static_cast<std::size_t>(trackUnlockIndex)].get();
}

// ---- Calendar ----

const RewardsManager::Day* RewardsManager::GetRewardsForDay(int totalDayNumber) const {
    const int count = static_cast<int>(days.size());
    if (count < 7 || totalDayNumber < 0) return nullptr;
    // Only full weeks count. With 17 days the last week is 17 / 7 - 1 = 1, so day 16 gives index 7
    // + 2 = 9, and so does day 30. The check for fewer than 7 days keeps the week from becoming
    // -1.
    const int week = std::min(totalDayNumber / 7, count / 7 - 1);
    const int index = week * 7 + totalDayNumber % 7;
    return index < count ? &days[static_cast<std::size_t>(index)] : nullptr;
}

// Besides building the list, this writes trackUnlockIndex into the rewards, which Reward::Metadata
// relies on. Numbering runs across days: one NEW_TRACK reward on day 0 and two on day 3 get 0, 1
// and 2. The result stays cached until OnAfterDeserialize drops it.
const std::vector<RewardsManager::TrackUnlock>& RewardsManager::TrackUnlocks() {
    if (trackUnlocks) return *trackUnlocks;
    trackUnlocks.emplace();
    for (std::size_t d = 0; d < days.size(); ++d) {
        for (Reward& reward : days[d].rewards) {
            if (reward.unlockType != UnlockType::NEW_TRACK) continue;
            const int index = static_cast<int>(trackUnlocks->size());
            trackUnlocks->push_back({static_cast<int>(d), reward.value, index});
            reward.trackUnlockIndex = index;
        }
    }
    return *trackUnlocks;
}

RewardsManager::UnlockTypeInfo RewardsManager::GetUnlockTypeInfo(UnlockType type) const {
    for (const UnlockTypeInfo& info : unlockTypeInfos)
        if (info.unlockType == type) return info;
    // An unlisted kind gives a default entry, whose unlockType is NEW_TRACK rather than the kind
    // asked for.
    return {};
}

bool RewardsManager::UnlockTypeInfo::IsNameValue(const std::string& name) const {
    const std::string_view kind = engine::EnumToName(unlockType);
    // This is a prefix test, so text after the kind's name does not prevent a match. Empty
    // candidates are skipped here and below and never decide the result.
    if (!kind.empty() && StringUtils::StartsWithTrimmedIgnoreCase(name, kind)) return true;
    for (const std::string& valid : validNames)
        if (!valid.empty() && StringUtils::StartsWithTrimmedIgnoreCase(name, valid)) return true;
    return false;
}

// ---- Release calendars ----

std::pair<const RewardsManager::TrackReleaseCalendar*, int> RewardsManager::GetTrackReleaseCalendarForDay(
    int calendarDay) const {
    // Searches from the back, so the calendars are expected in ascending startDate. With starts 0,
    // 30 and 60, day 45 gives index 1. Callers must test the pointer, since index 0 is also a
    // valid result.
    for (int i = static_cast<int>(trackReleaseCalendars.size()) - 1; i >= 0; --i) {
        const TrackReleaseCalendar& calendar = trackReleaseCalendars[static_cast<std::size_t>(i)];
        if (calendar.startDate <= calendarDay) return {&calendar, i};
    }
    return {nullptr, 0};
}

// Lays the releases end to end. With a default of 0 and authored days 3, 0 and 2, the counts
// become 3, 7 and 2, the first days 0, 3 and 10, and the cycle 12 days; relative day 5 maps to
// release 1. A second run gives the same result, because the lookup is cleared and the counts are
// already at least 1.
void RewardsManager::TrackReleaseCalendar::OnAfterDeserialize() {
    releaseForRelativeDay.clear();
    int first = 0;
    for (std::size_t i = 0; i < trackReleases.size(); ++i) {
        TrackRelease& release = trackReleases[i];
        if (release.daysAvailable < 1) release.daysAvailable = defaultDaysPerTrack >= 1 ? defaultDaysPerTrack : 7;
        release.firstDay = first;
        release.dayRange = IntRange(first, first + release.daysAvailable);
        // A raw pointer to this calendar, which goes stale if the calendar is moved or copied to
        // another place.
        release.parent = this;
        releaseForRelativeDay.insert(releaseForRelativeDay.end(), static_cast<std::size_t>(release.daysAvailable),
                                     static_cast<int>(i));
        first += release.daysAvailable;
    }
    daysPerCycle = first;
}

bool RewardsManager::TrackReleaseCalendar::HasTrack(const MetadataHandle* handle) const {
    if (!handle) return false;
    for (const TrackRelease& release : trackReleases)
        if (release.track.Metadata() == handle) return true;
    return false;
}

void RewardsManager::OnAfterDeserialize() {
    // Again here: the calendars have their final places only now.
    for (TrackReleaseCalendar& calendar : trackReleaseCalendars) calendar.OnAfterDeserialize();
    // The cached unlocks were derived from the days, so they are rebuilt on the next TrackUnlocks
    // call.
    trackUnlocks.reset();
}

} // namespace vurn
