#pragma once
// The leaderboard metadata and score submission of a play, made from its play state.

#include <string>

#include "chart/TrackLeaderboardSubmission.h"

namespace vurn {

class PlayState;

class PlayLeaderboardSubmission {
public:
    // The build and list values, then the play's health, score, progress and
    // the revision of its first chart.
    static TrackData::LeaderboardSubmissionMetaData MetaDataFor(const PlayState& playState);
    static TrackData::TrackLeaderboardSubmission SubmissionFor(int score, std::string key, const PlayState& playState);
};

}  // namespace vurn
