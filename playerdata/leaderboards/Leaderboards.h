#pragma once
// A leaderboard request to be filled by a leaderboards service, and a score to
// post to one.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vurn {

class LeaderboardSubmission {
public:
    enum class SubmitType { KeepBest = 0, Replace = 1 };

    virtual ~LeaderboardSubmission() = default;

    // The leaderboard's name.
    std::string key;
    int score = 0;
    std::vector<int> metaData;
    SubmitType submitType = SubmitType::KeepBest;
    // Left to the sender.
    bool submitted = false;
    std::uint32_t submittedAtTime = 0;
};

// Decodes an entry's raw metadata.
class ILeaderboardMetaData {
public:
    virtual ~ILeaderboardMetaData() = default;
    virtual bool ProcessFromRawMetaData(const std::vector<int>& raw) = 0;
};

enum class LeaderboardRequestType { GlobalTop = 0, Friends = 1, Nearest = 2, GlobalTopWithUser = 3 };

class LeaderboardResult {
public:
    enum class State { Prerequest = 0, Pending = 1, Partial = 2, Success = 3, Failed = 4, Processed = 5 };
    enum class Timeliness { None = 0, Daily = 1, Weekly = 2 };

    struct LeaderboardEntry {
        std::string DisplayName;
        int Value = 0;
        // The rank, from 1.
        int Position = 0;
        bool IsCurrentPlayer = false;
        std::string PlayerId;
        std::vector<int> MetaData;
        int MetaDataCount = 0;
        std::shared_ptr<ILeaderboardMetaData> MetaDataObj;

        // Below 0 when this entry ranks first: the higher value ranks first.
        int CompareTo(const LeaderboardEntry& other) const {
            return other.Value < Value ? -1 : (other.Value > Value ? 1 : 0);
        }
    };

    LeaderboardResult(std::string id, int requestSize, LeaderboardRequestType requestType);
    virtual ~LeaderboardResult() = default;

    bool HasPlayerEntry() const;
    // For entries sorted by value: tied values share the rank of the first of
    // them, and the current player is moved first among those tied with it.
    void CollateNumbersAndMovePlayerFirst();
    // Every entry's rank becomes its place in the list.
    void ReorderRanks();
    // Does nothing here.
    virtual void FilterResults() {}

    LeaderboardRequestType requestType;
    State state = State::Prerequest;
    // The number of entries wanted.
    int requestSize;
    Timeliness timeliness = Timeliness::None;
    // Unscaled seconds when the result was filled.
    float timeCreated = 0.0f;
    std::string key;
    std::vector<LeaderboardEntry> leaderboardEntries;
    LeaderboardEntry playerEntry;
    // -1 when none.
    int playerEntryIndex = -1;
    int totalLeaderboardEntries = 0;
};

} // namespace vurn
