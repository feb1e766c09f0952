// LeaderboardResult: the player's entry, collating numbers and reordering ranks.
#include "playerdata/leaderboards/Leaderboards.h"

#include <utility>

namespace vurn {

LeaderboardResult::LeaderboardResult(std::string id, int requestSize, LeaderboardRequestType requestType)
    : requestType(requestType), requestSize(requestSize), key(std::move(id)) {}

bool LeaderboardResult::HasPlayerEntry() const {
    if (playerEntry.IsCurrentPlayer) return true;
    return playerEntryIndex >= 0 && playerEntryIndex < static_cast<int>(leaderboardEntries.size());
}

void LeaderboardResult::CollateNumbersAndMovePlayerFirst() {
    auto& entries = leaderboardEntries;
    if (entries.size() < 2) return;
    std::size_t headIndex = 0;
    // The group's head as it was found; a swap moves it but does not change it.
    LeaderboardEntry head = entries[0];
    for (std::size_t i = 1; i < entries.size(); ++i) {
        if (entries[i].Value != head.Value) {
            headIndex = i;
            head = entries[i];
            continue;
        }
        entries[i].Position = head.Position;
        if (entries[i].IsCurrentPlayer) {
            // The player takes the group's first place; whoever held it moves to
            // the player's old place with the same rank.
            LeaderboardEntry displaced = entries[headIndex];
            displaced.Position = head.Position;
            entries[headIndex] = std::move(entries[i]);
            entries[headIndex].Position = head.Position;
            entries[i] = std::move(displaced);
        }
    }
}

void LeaderboardResult::ReorderRanks() {
    for (std::size_t i = 0; i < leaderboardEntries.size(); ++i)
        leaderboardEntries[i].Position = static_cast<int>(i) + 1;
}

} // namespace vurn
