// Tests of the conductor operations, with and without a conductor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ProcessInstance.h"
#include "judging/TrackHelper.h"
#include "play/ITrackAnalytics.h"
#include "play/ITrackTour.h"
#include "play/tests/TrackRulesTestSupport.h"

namespace vurn::testing {
namespace {

using S = Track::TrackGameState;

// The base fixture supplies the track, the seams and PlaySongs, and this one adds the helper under
// test.
class TrackHelperTest : public TrackRulesTest {
protected:
    TrackHelper helper;
};

TEST_F(TrackHelperTest, WithoutAConductorEveryOperationDoesNothing) {
    PlaySongs({{10}});
    // PlaySongs gives the track something to play but installs no conductor, so the helper finds
    // none. The track then serves as the witness: a request that reached it would show up in
    // requested.
    ASSERT_EQ(Track::Instance(), nullptr);
    helper.PauseGame();
    helper.UnpauseGame();
    helper.RestartGame();
    helper.PracticeTrack();
    helper.ReturnToPickTrack();
    helper.PlayTrack();
    EXPECT_TRUE(track->requested.empty());
}

// Pause, unpause, restart and back to the track selection reach the installed conductor.
TEST_F(TrackHelperTest, TheOperationsDriveTheInstalledConductor) {
    PlaySongs({{10}});
    // From here the helper reaches this track through the process-wide instance.
    engine::ProcessInstance<ITrack>::Install(track.get());
    struct Events : ITrackAnalytics {
        std::vector<std::string> events;
        void Analytics(const std::string& event, const PlayState*, const std::string&, const std::string&) override {
            events.push_back(event);
        }
    };
    // The restart is observed through its analytics event, so the recorder has to be in place
    // before RestartGame is called.
    const std::vector<std::string>& events = seams.Install<ITrackAnalytics, Events>().events;

    helper.PauseGame();
    EXPECT_EQ(track->requested, (std::vector<S>{S::PausedTrack}));
    helper.UnpauseGame();
    EXPECT_EQ(track->requested.back(), S::UnpausingTrack);
    helper.PlayTrack();
    // PlayTrack requests no state here: the count stays at the two requests made by pause and
    // unpause.
    EXPECT_EQ(track->requested.size(), 2u);
    helper.RestartGame();
    EXPECT_EQ(events.back(), "replay");
    helper.ReturnToPickTrack();
    EXPECT_EQ(track->requested.back(), S::WorldMenu);
    // The instance is process-wide, so it is removed while the track still exists. Left installed,
    // it would break the null check in the test above.
    engine::ProcessInstance<ITrack>::Remove(track.get());
}

} // namespace
} // namespace vurn::testing
