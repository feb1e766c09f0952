// The build version texts and the order of the version history database.
#include "chart/TrackDataVersionHistory.h"

#include <string_view>

namespace vurn {

namespace {

int Sign(int a, int b) { return a < b ? -1 : (a > b ? 1 : 0); }

// Symbols and spaces before digits before letters; case does not count here.
int PrimaryWeight(unsigned char c) {
    if (c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c - 'A' + 'a');
    if (c >= 'a' && c <= 'z') return 0x200 + c;
    if (c >= '0' && c <= '9') return 0x100 + c;
    return c < 0x80 ? c : 0x300 + c;
}

// Dictionary order of chart names: by letters, then small before capital letters, then by code.
int DictionaryCompare(std::string_view a, std::string_view b) {
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        const int weight = Sign(PrimaryWeight(static_cast<unsigned char>(a[i])), PrimaryWeight(static_cast<unsigned char>(b[i])));
        if (weight != 0) return weight;
    }
    if (a.size() != b.size()) return Sign(static_cast<int>(a.size()), static_cast<int>(b.size()));
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto ca = static_cast<unsigned char>(a[i]);
        const auto cb = static_cast<unsigned char>(b[i]);
        if (ca != cb) return Sign(cb, ca);  // lower case (the higher code) first
    }
    return 0;
}

}  // namespace

bool BuildVersionInfo::AreEqual(const BuildVersionInfo& infoA, const BuildVersionInfo& infoB) {
    return infoA.bundleVersion == infoB.bundleVersion && infoA.buildNumber == infoB.buildNumber &&
           infoA.applicationVersion == infoB.applicationVersion;
}

std::string BuildVersionInfo::ToString() const {
    return "BV:" + bundleVersion + " BN:" + buildNumber + " AV:" + applicationVersion;
}

int TrackDataVersionHistoryDatabase::TrackDataVersionHistoryEntry::CompareTrackDataVersionHistoryEntry(
    const TrackDataVersionHistoryEntry& entryA, const TrackDataVersionHistoryEntry& entryB) {
    const TrackData* a = entryA.trackData.Get();
    const TrackData* b = entryB.trackData.Get();
    if (!a || !b) return Sign(a ? 1 : 0, b ? 1 : 0);
    return DictionaryCompare(a->GetName(), b->GetName());
}

}  // namespace vurn
