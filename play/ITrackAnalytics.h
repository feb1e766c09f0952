#pragma once
// What the conductor reports to the analytics front.

#include <string>

#include "engine/SeamRegistry.h"

namespace vurn {

class PlayState;
class TrackData;

// The analytics front's play events, installed by the ads and analytics
// library through engine::ProcessInstance; the base sends nothing.
class ITrackAnalytics {
public:
    virtual ~ITrackAnalytics() = default;

    // "gameStart", "gameEnd" (end type and scene), "gamePause", "replay",
    // "difficultyStart", "difficultyEnd" (end type).
    virtual void Analytics(const std::string& /*event*/, const PlayState* /*playState*/,
                           const std::string& /*endType*/, const std::string& /*scene*/) {}
    // A tutorial chart section begins (started) or ends, with its rewinds.
    virtual void TutorialSection(bool /*started*/, const PlayState& /*playState*/, const TrackData* /*chart*/,
                                 int /*rewinds*/) {}
    // Each frame while a track plays, for the seconds of play.
    virtual void PlayingFrame() {}
};

inline const bool kTrackAnalyticsSeam = engine::RegisterSeam<ITrackAnalytics>(
    "ITrackAnalytics", "play/ITrackAnalytics.h", "the analytics front's play events", "no play event is sent");

} // namespace vurn
