#pragma once
// The daily rewards settings: the calendar of reward days in weeks of seven
// (the last full week repeats), the daily missions, the track release
// calendars and how each reward kind is named and shown. Read-only content
// but for the lists derived from it once.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "chart/TrackInfoAssetReference.h"
#include "chart/TranslationReference.h"
#include "chart/lists/TrackList.h"
#include "core/collections/IntRange.h"
#include "core/counters/ChangeCounters.h"
#include "engine/content/Asset.h"
#include "engine/content/TypeRegistry.h"
#include "framework/assets/SceneObjectAssetReference.h"
#include "framework/game/UnlockType.h"

namespace vurn {

class MetadataHandle;

// One reward of the daily rewards (not the server protocol's reward message).
struct Reward {
    UnlockType unlockType = UnlockType::NEW_TRACK;
    // The amount; for NEW_TRACK the track's gold price.
    int value = 0;
    // Derived for NEW_TRACK rewards: the index among all NEW_TRACK rewards of the calendar.
    int trackUnlockIndex = 0;

    // The daily-reward track at `trackUnlockIndex`; none out of range or without the list.
    MetadataHandle* Metadata() const;

    static void DescribeFields(engine::FieldList<Reward>& f) {
        f.Add("unlockType", &Reward::unlockType);
        f.Add("value", &Reward::value);
    }
};

class RewardsManager : public engine::Asset {
public:
    struct Day {
        std::string day;
        std::vector<Reward> rewards;
        static void DescribeFields(engine::FieldList<Day>& f) {
            f.Add("day", &Day::day);
            f.Add("rewards", &Day::rewards);
        }
    };

    struct TrackUnlock {
        int day = 0;
        int coinCost = 0;
        int trackIndex = 0;
        friend bool operator==(const TrackUnlock&, const TrackUnlock&) = default;
    };

    struct MissionRequirement {
        // A day-snapshot counter ("GamesStarted").
        std::string saveValueName;
        int amount = 0;
        static void DescribeFields(engine::FieldList<MissionRequirement>& f) {
            f.Add("saveValueName", &MissionRequirement::saveValueName);
            f.Add("amount", &MissionRequirement::amount);
        }
    };

    struct Mission {
        std::string missionName;
        TranslationReference description;
        std::vector<MissionRequirement> requirements;
        std::vector<Reward> rewards;
        static void DescribeFields(engine::FieldList<Mission>& f) {
            f.Add("missionName", &Mission::missionName);
            f.Add("description", &Mission::description);
            f.Add("requirements", &Mission::requirements);
            f.Add("rewards", &Mission::rewards);
        }
    };

    struct TrackReleaseCalendar;

    struct TrackRelease {
        TrackInfoIdentifier track;
        int daysAvailable = 0;  // authored; replaced by the derived count after loading
        int firstDay = 0;
        IntRange dayRange;
        TrackReleaseCalendar* parent = nullptr;
        static void DescribeFields(engine::FieldList<TrackRelease>& f) {
            f.Add("track", &TrackRelease::track);
            f.Add("daysAvailable", &TrackRelease::daysAvailable);
        }
    };

    struct TrackReleaseCalendar {
        int startDate = 0;
        int defaultDaysPerTrack = 0;
        std::vector<TrackRelease> trackReleases;
        int daysPerCycle = 0;
        // The release index of each day of a cycle.
        std::vector<int> releaseForRelativeDay;

        // Days of a release: its own count when at least 1, else the default when at least 1, else 7.
        void OnAfterDeserialize();
        bool HasTrack(const MetadataHandle* handle) const;
        void ApplyRangesToMetadata(int /*fromDay*/) {}

        static void DescribeFields(engine::FieldList<TrackReleaseCalendar>& f) {
            f.Add("startDate", &TrackReleaseCalendar::startDate);
            f.Add("defaultDaysPerTrack", &TrackReleaseCalendar::defaultDaysPerTrack);
            f.Add("trackReleases", &TrackReleaseCalendar::trackReleases);
        }
    };

    struct UnlockTypeInfo {
        UnlockType unlockType = UnlockType::NEW_TRACK;
        std::vector<std::string> validNames;
        SceneObjectAssetReference iconObject;

        // Trimmed and ignoring case, `name` starts with the kind's name or one of the valid names.
        bool IsNameValue(const std::string& name) const;

        static void DescribeFields(engine::FieldList<UnlockTypeInfo>& f) {
            f.Add("unlockType", &UnlockTypeInfo::unlockType);
            f.Add("validNames", &UnlockTypeInfo::validNames);
            f.Add("iconObject", &UnlockTypeInfo::iconObject);
        }
    };

    RewardsManager() = default;
    explicit RewardsManager(std::string name) : engine::Asset(std::move(name)) {}

    std::vector<Day> days;
    std::vector<Mission> missions;
    std::vector<TrackReleaseCalendar> trackReleaseCalendars;
    std::vector<UnlockTypeInfo> unlockTypeInfos;

    // The tour build settings' daily rewards once resolved; none without them.
    static RewardsManager* Instance();
    static void SetInstance(RewardsManager* manager);
    static const std::shared_ptr<BasicChangeCounter>& CurrentAvailabilityUpdateCounter();
    // The store's current calendar day; 0 without a store.
    static int CurrentCalendarDay();
    static int TrackReleasesChangeCount() { return CurrentCalendarDay(); }
    // The primary list's daily-reward tracks, made once the list has its handles; none before.
    static TrackList::FilteredTrackList* RewardTracks();

    // The week of the day (the last full week for later days); none with fewer than 7 days.
    const Day* GetRewardsForDay(int totalDayNumber) const;
    // Derived on first use: one per NEW_TRACK reward in calendar order.
    const std::vector<TrackUnlock>& TrackUnlocks();
    int MostMissionsInOneDay() const { return static_cast<int>(missions.size()); }
    // Every day has the same missions.
    const std::vector<Mission>& GetMissionsForDay(int /*day*/) const { return missions; }
    UnlockTypeInfo GetUnlockTypeInfo(UnlockType type) const;
    // The last calendar starting on or before the day, with its index; (none, 0) when none does.
    std::pair<const TrackReleaseCalendar*, int> GetTrackReleaseCalendarForDay(int calendarDay) const;

    // The release calendars' ranges.
    void OnAfterDeserialize();

    static void DescribeFields(engine::FieldList<RewardsManager>& f) {
        f.Base<engine::Asset>();
        f.Add("days", &RewardsManager::days);
        f.Add("missions", &RewardsManager::missions);
        f.Add("trackReleaseCalendars", &RewardsManager::trackReleaseCalendars);
        f.Add("unlockTypeInfos", &RewardsManager::unlockTypeInfos);
    }

private:
    std::optional<std::vector<TrackUnlock>> trackUnlocks;
};

inline const engine::RegisterType<RewardsManager, engine::Asset> rewardsManagerType{"vurn::RewardsManager"};

} // namespace vurn
