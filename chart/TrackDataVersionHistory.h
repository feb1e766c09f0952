/*
 * Holds plain data and leaves loading and storing to the engine: each type lists its members in
 * DescribeFields, and the two asset types register themselves by name. The data nests: a database
 * entry pairs a chart with a history, the history holds a list of versions, and each version
 * embeds its build texts by value. Entries reach charts and histories through handles, so they
 * refer to those assets instead of containing them.
 */
#pragma once
// Records that tie charts to the builds they shipped in: a build's version
// texts, a chart's versions with their rules version and best score, and the
// database of every chart's history.

#include <cstdint>
#include <string>
#include <vector>

#include "chart/TrackData.h"
#include "engine/Object.h"
#include "engine/content/Asset.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"

namespace vurn {

struct BuildVersionInfo {
    std::string bundleVersion;
    std::string buildNumber;
    std::string applicationVersion;

    static bool AreEqual(const BuildVersionInfo& infoA, const BuildVersionInfo& infoB);
    // "BV:<bundle> BN:<build> AV:<application>".
    std::string ToString() const;

    // The text names are separate from the C++ members: renaming a member leaves its field name as
    // it was, while changing the text changes the name the engine sees.
    static void DescribeFields(engine::FieldList<BuildVersionInfo>& f) {
        f.Add("bundleVersion", &BuildVersionInfo::bundleVersion);
        f.Add("buildNumber", &BuildVersionInfo::buildNumber);
        f.Add("applicationVersion", &BuildVersionInfo::applicationVersion);
    }
};

class TrackDataVersionHistory : public engine::Asset {
public:
    struct TrackDataVersion {
        BuildVersionInfo buildVersionInfo;
        // Both numbers start at 0, so a version that was never filled in reads as rules version 0
        // with a best score of 0.
        std::int32_t compatibilityVersion = 0;
        std::int32_t maxScore = 0;

        static void DescribeFields(engine::FieldList<TrackDataVersion>& f) {
            f.Add("buildVersionInfo", &TrackDataVersion::buildVersionInfo);
            f.Add("compatibilityVersion", &TrackDataVersion::compatibilityVersion);
            f.Add("maxScore", &TrackDataVersion::maxScore);
        }
    };

    using engine::Asset::Asset;

    std::vector<TrackDataVersion> steamVersions;

    static void DescribeFields(engine::FieldList<TrackDataVersionHistory>& f) {
        // The fields of the base asset are described first, then the list this type adds.
        f.Base<engine::Asset>();
        f.Add("steamVersions", &TrackDataVersionHistory::steamVersions);
    }
};

class TrackDataVersionHistoryDatabase : public engine::Asset {
public:
    struct TrackDataVersionHistoryEntry {
        // Either handle may be unset; the comparison below allows for an entry whose chart is
        // missing.
        engine::Handle<TrackData> trackData;
        engine::Handle<TrackDataVersionHistory> trackDataVersionHistory;

        // By the charts' asset names in dictionary order (letters before case,
        // symbols before digits before letters); a missing chart first.
        static int CompareTrackDataVersionHistoryEntry(const TrackDataVersionHistoryEntry& entryA,
                                                       const TrackDataVersionHistoryEntry& entryB);

        static void DescribeFields(engine::FieldList<TrackDataVersionHistoryEntry>& f) {
            f.Add("trackData", &TrackDataVersionHistoryEntry::trackData);
            f.Add("trackDataVersionHistory", &TrackDataVersionHistoryEntry::trackDataVersionHistory);
        }
    };

    using engine::Asset::Asset;

    BuildVersionInfo SteamVersionInfo;
    std::vector<TrackDataVersionHistoryEntry> trackDataVersionHistoryEntries;

    static void DescribeFields(engine::FieldList<TrackDataVersionHistoryDatabase>& f) {
        f.Base<engine::Asset>();
        f.Add("SteamVersionInfo", &TrackDataVersionHistoryDatabase::SteamVersionInfo);
        f.Add("trackDataVersionHistoryEntries", &TrackDataVersionHistoryDatabase::trackDataVersionHistoryEntries);
    }
};

namespace detail {
// An inline variable is one object however many sources include this header, so the type is
// registered by a single constructor run at static initialisation.
inline const engine::RegisterType<TrackDataVersionHistory, engine::Asset> trackDataVersionHistoryRegistration{
    "vurn::TrackDataVersionHistory"};
inline const engine::RegisterType<TrackDataVersionHistoryDatabase, engine::Asset>
    trackDataVersionHistoryDatabaseRegistration{"vurn::TrackDataVersionHistoryDatabase"};
}  // namespace detail

}  // namespace vurn
