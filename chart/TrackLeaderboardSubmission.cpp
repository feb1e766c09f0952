// TrackData's leaderboard metadata: its integer form and the build it was sent from.
#include "chart/TrackLeaderboardSubmission.h"

#include <cmath>

#include "chart/lists/TrackListHelpers.h"
#include "framework/game/VurnBuildInfo.h"

namespace vurn {

using MetaData = TrackData::LeaderboardSubmissionMetaData;

namespace {
// ToIntArray and ProcessFromRawMetaData both walk this table, so index i means the same field in
// both directions. Reordering the entries would load stored arrays into the wrong fields.
std::int32_t MetaData::*const kFields[MetaData::FieldCount] = {
    &MetaData::health,   &MetaData::buildNumber, &MetaData::exeRevisionNumber, &MetaData::tracklistSize,
    &MetaData::_progress, &MetaData::_scoreHash, &MetaData::trackDataVersion,
};
}  // namespace

// Either source may be absent, in which case its fields keep their initial 0.
MetaData::LeaderboardSubmissionMetaData() {
    if (VurnBuildInfo* info = VurnBuildInfo::Instance()) {
        buildNumber = info->buildNumberInt();
        exeRevisionNumber = info->revisionVersionNumber();
    }
    if (TrackList* primary = TrackList::PrimaryList())
        tracklistSize = TrackListHelpers::GetCount(&primary->AllTrackHandles());
}

void MetaData::progress(float value) {
    // 0.5 is stored as 5000 and read back as 0.5. NaN, infinities and scaled values of magnitude
    // 2147483647 or more become 0, because converting an out-of-range double to an integer is
    // undefined.
    const double scaled = std::nearbyint(static_cast<double>(value) * 10000.0);
    _progress = std::isfinite(scaled) && std::fabs(scaled) < 2147483647.0 ? static_cast<std::int32_t>(scaled) : 0;
}

std::vector<int> MetaData::ToIntArray() const {
    std::vector<int> values;
    values.reserve(FieldCount);
    for (std::int32_t MetaData::*field : kFields) values.push_back(this->*field);
    return values;
}

bool MetaData::ProcessFromRawMetaData(const std::vector<int>& dataArray) {
    if (dataArray.empty()) return false;
    // Three integers set health, buildNumber and exeRevisionNumber and leave the other fields as
    // they were; integers past the seventh are ignored.
    for (std::size_t i = 0; i < dataArray.size() && i < static_cast<std::size_t>(FieldCount); ++i)
        this->*kFields[i] = dataArray[i];
    return true;
}

bool MetaData::FromIntArray(const std::vector<int>* dataArray, std::shared_ptr<ILeaderboardMetaData>& metaData) {
    // The cast also gives null for an empty pointer, so metaData holds this class afterwards even
    // when the result is false.
    auto* own = dynamic_cast<MetaData*>(metaData.get());
    if (!own) {
        auto made = std::make_shared<MetaData>();
        own = made.get();
        metaData = std::move(made);
    }
    return dataArray && own->ProcessFromRawMetaData(*dataArray);
}

TrackData::TrackLeaderboardSubmission::TrackLeaderboardSubmission(int score_, std::string key_,
                                                                  const LeaderboardSubmissionMetaData& metaData_) {
    key = std::move(key_);
    score = score_;
    metaData = metaData_.ToIntArray();
}

}  // namespace vurn
