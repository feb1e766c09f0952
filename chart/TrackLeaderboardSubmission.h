#pragma once
// The integers sent with a chart's leaderboard score, and the score itself.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "chart/TrackData.h"
#include "playerdata/leaderboards/Leaderboards.h"

namespace vurn {

// Seven integers in declaration order, which is also their order on the wire.
// The score is kept masked, so a stored entry does not show it in the clear.
class TrackData::LeaderboardSubmissionMetaData : public ILeaderboardMetaData {
public:
    static constexpr std::uint32_t ScoreMask = 0x5EC7A93Bu;
    static constexpr int FieldCount = 7;

    std::int32_t health = 0;
    std::int32_t buildNumber = 0;
    std::int32_t exeRevisionNumber = 0;
    std::int32_t tracklistSize = 0;
    // Progress times 10000, rounded half to even.
    std::int32_t _progress = 0;
    std::int32_t _scoreHash = static_cast<std::int32_t>(ScoreMask);
    std::int32_t trackDataVersion = 0;

    // The build's number and revision and the primary list's track count; the
    // play's values come from the play layer, which fills the rest.
    LeaderboardSubmissionMetaData();

    float progress() const { return static_cast<float>(_progress) / 10000.0f; }
    void progress(float value);
    int score() const { return static_cast<std::int32_t>(static_cast<std::uint32_t>(_scoreHash) ^ ScoreMask); }
    void score(int value) { _scoreHash = static_cast<std::int32_t>(static_cast<std::uint32_t>(value) ^ ScoreMask); }

    std::vector<int> ToIntArray() const;
    // Fields in order as far as the array reaches; false for an empty array.
    bool ProcessFromRawMetaData(const std::vector<int>& dataArray) override;
    // Fills the object when it is of this class, else replaces it with a new
    // one first; false for a missing or empty array.
    static bool FromIntArray(const std::vector<int>* dataArray, std::shared_ptr<ILeaderboardMetaData>& metaData);
};

class TrackData::TrackLeaderboardSubmission : public LeaderboardSubmission {
public:
    TrackLeaderboardSubmission(int score_, std::string key_, const LeaderboardSubmissionMetaData& metaData_);
};

}  // namespace vurn
