// PlayLeaderboardSubmission: a play's values in its leaderboard metadata.
#include "play/PlayLeaderboardSubmission.h"

#include "chart/PlayableTrackData.h"
#include "play/PlayState.h"

namespace vurn {

// Copies a play's state into leaderboard metadata and joins it with a score and key for
// submission. SubmissionFor builds its metadata through MetaDataFor, so both routes report the
// same values; a play without a chart still gives health and score.
TrackData::LeaderboardSubmissionMetaData PlayLeaderboardSubmission::MetaDataFor(const PlayState& playState) {
    TrackData::LeaderboardSubmissionMetaData metaData;
    metaData.health = playState.health();
    metaData.score(playState.totalScore());
    const PlayableTrackData* chart = playState.trackData();
    if (!chart) return metaData;
    const std::vector<PlayableTrackDataSection>& sections = chart->TrackDataSections();
    // Only the first section counts, even when a play joins several charts. The version stays at
    // its default if there is no section or its track data is not available.
    if (!sections.empty())
        if (const TrackData* first = sections.front().trackData.Get()) metaData.trackDataVersion = first->revisionVersion;
    // A chart without a sound end has no progress to give.
    if (chart->SoundEndTime() > 0.0f) metaData.progress(playState.currentTrackTime / chart->SoundEndTime());
    return metaData;
}

TrackData::TrackLeaderboardSubmission PlayLeaderboardSubmission::SubmissionFor(int score, std::string key,
                                                                                const PlayState& playState) {
    // The submitted score is the caller's own argument; the metadata carries the play state's
    // total separately.
    return TrackData::TrackLeaderboardSubmission(score, std::move(key), MetaDataFor(playState));
}

}  // namespace vurn
