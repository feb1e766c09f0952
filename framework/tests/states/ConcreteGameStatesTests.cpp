// Tests of the play states: starting behind the cover, broken plays, pause and reloads.
#include "framework/tests/states/StateTestSupport.h"

namespace vurn::testing {
namespace {

// The play part of the authored shape, small enough to follow.
TreeNode PlayTree() {
    // Each node is a name, its children and then the state class where a special one is needed.
    // ReloadToPlaying has no children but still needs the empty braces to reach the third place.
    return {"Root",
            {{"WorldMenu", {{"LevelSelect"}}, "vurn::WorldMenuGameState"},
             {"LoadIntoPlayingGameState"},
             {"PlayingGameRoot",
              {{"PlayingTrackContainer", {{"PlayingTrack", {{"PlayingGameplayTrack"}}}, {"PausedTrack"}}},
               {"LevelComplete"},
               {"EditingTrack", {{"TrackEditor"}}},
               {"ReloadToPlaying", {}, "vurn::ReloadToPlayingGameState"}}}}};
}

class ConcreteGameStatesTest : public StateTest {
protected:
    FakeTrack* MakeTrack() {
        auto* track = Make("Track")->AddComponent<FakeTrack>();
        // The play states find the track through this slot, so a test that leaves MakeTrack out
        // runs with no track at all.
        engine::ProcessInstance<ITrack>::Install(track);
        return track;
    }
    // Requests a state below the play root and waits out the cover.
    static void Request(GameState* state, int frames = 3) {
        // A request that has to go behind the cover is not active on return, hence the frames
        // stepped here.
        state->BecomeActive();
        Step(frames);
    }
};

TEST_F(ConcreteGameStatesTest, PlayStartsBehindTheCoverOnceEverythingIsReady) {
    CreateManager(PlayTree());
    FakeTrack* track = MakeTrack();
    // The first of two things play waits for. While the handle is not loaded the cover stays
    // closed and the track gets no call.
    track->playHandleLoaded = false;
    LoadScenesAndSettle();
    Request(GameStates::PlayingGameplayTrack.Get());
    EXPECT_FALSE(GameStates::PlayingGameRoot->IsActive());
    EXPECT_TRUE(Cover()->HoldsCovered());
    EXPECT_TRUE(TrackCalls().empty());

    track->playHandleLoaded = true;
    // The handle is ready now but the background is not, which shows that one of the two is not
    // enough. Play starts on the step after both are loaded.
    world.backgroundLoaded = false;
    Step(2);
    EXPECT_FALSE(GameStates::PlayingGameRoot->IsActive());
    world.backgroundLoaded = true;
    Step();
    EXPECT_TRUE(GameStates::PlayingGameplayTrack->IsActive());
    EXPECT_EQ(TrackCalls(), (std::vector<std::string>{"PlayTrack", "TrackStartedPlaying"}));

    TrackCalls().clear();
    // Switches below the play root act at once, so no frames are stepped between them. Pausing
    // stays inside PlayingTrackContainer, so TrackStoppedPlaying comes only with the move to
    // EditingTrack.
    GameStates::PausedTrack->BecomeActive();
    GameStates::PlayingGameplayTrack->BecomeActive();
    GameStates::EditingTrack->BecomeActive();
    GameStates::LevelComplete->BecomeActive();
    // On a switch the state left runs its hooks before the state entered.
    EXPECT_EQ(TrackCalls(), (std::vector<std::string>{"HandlePauseGame", "HandleUnpauseGame", "TrackStoppedPlaying",
                                                      "OnEditingTrackBecameActive", "OnEditingTrackBecameInactive",
                                                      "SetupTrackComplete"}));

    TrackCalls().clear();
    Request(GameStates::WorldMenu.Get());
    EXPECT_TRUE(GameStates::WorldMenu->IsActive());
    EXPECT_EQ(TrackCalls(), (std::vector<std::string>{"StopTrack"}));
    // These two counters run from the start of the test; clearing the track calls above does not
    // reset them.
    EXPECT_EQ(world.destroyedBackgrounds, 2);
    EXPECT_EQ(world.dontKeepCameraPosition, 2);
}

TEST_F(ConcreteGameStatesTest, BrokenPlaySendsTheRootToTheWorldMenu) {
    struct Case {
        const char* what;
        bool track, handle, critical, backgrounds;
    };
    // Each row breaks one condition and leaves the rest usable, apart from the first: with no
    // track made, its handle and issue flags go unread.
    for (const Case& c : {Case{"no track", false, true, false, true}, Case{"no play handle", true, false, false, true},
                          Case{"critical issue", true, true, true, true},
                          Case{"no background manager", true, true, false, false}}) {
        SCOPED_TRACE(c.what);
        // Each round gets a fresh fixture. The framework's own SetUp comes before the first round
        // and its TearDown after the last, so the calls stay paired.
        TearDown();
        SetUp();
        CreateManager(PlayTree());
        if (c.track) {
            FakeTrack* track = MakeTrack();
            track->hasPlayHandle = c.handle;
            track->criticalIssue = c.critical;
        }
        world.backgroundManager = c.backgrounds;
        LoadScenesAndSettle();
        // LevelSelect is a child of WorldMenu, so finding it still active afterwards shows that
        // the failed play left the menu where it was.
        GameStates::LevelSelect->BecomeActive();
        ASSERT_TRUE(GameStates::LevelSelect->IsActive());
        Request(GameStates::PausedTrack.Get(), 4);
        EXPECT_TRUE(GameStates::LevelSelect->IsActive());
        EXPECT_FALSE(GameStates::PlayingGameRoot->IsActive());
        // The play is turned down before it starts, so even a track that exists gets no call.
        EXPECT_TRUE(TrackCalls().empty());
    }
}

TEST_F(ConcreteGameStatesTest, LeavingPauseOrEditorAfterTheTrackIsGoneIsSafe) {
    for (bool editing : {false, true}) {
        SCOPED_TRACE(editing ? "editing" : "paused");
        TearDown();
        SetUp();
        CreateManager(PlayTree());
        FakeTrack* track = MakeTrack();
        LoadScenesAndSettle();
        // The casts give both branches one type, since the two states may be of different classes.
        Request(editing ? static_cast<GameState*>(GameStates::EditingTrack.Get())
                        : static_cast<GameState*>(GameStates::PausedTrack.Get()));
        ASSERT_TRUE(GameStates::PlayingGameRoot->IsActive());
        // Destroying the track empties the slot while the paused or editing state is still active,
        // so the hooks run on leaving it find no track.
        engine::DestroyImmediate(track->gameObject());
        ASSERT_EQ(ITrack::Instance(), nullptr);
        TrackCalls().clear();

        // The moves lead out of the starting state, through the editor and gameplay and up to the
        // menu, so both kinds of leaving run without a track in either round.
        GameStates::TrackEditor->BecomeActive();
        GameStates::PlayingGameplayTrack->BecomeActive();
        Request(GameStates::WorldMenu.Get());
        EXPECT_TRUE(GameStates::WorldMenu->IsActive());
        EXPECT_TRUE(TrackCalls().empty());
    }
}

TEST_F(ConcreteGameStatesTest, ReloadStopsTheTrackAndAsksForTheRunningPlay) {
    CreateManager(PlayTree());
    MakeTrack();
    LoadScenesAndSettle();
    Request(GameStates::LevelComplete.Get());
    TrackCalls().clear();
    State("ReloadToPlaying")->BecomeActive();
    // No frame is stepped after the request: the reload state passes control to PlayingTrack
    // within the same call. The track is stopped first and then told that play has started,
    // without a new PlayTrack.
    EXPECT_TRUE(GameStates::PlayingTrack->IsActive());
    EXPECT_EQ(TrackCalls(), (std::vector<std::string>{"StopTrack", "TrackStartedPlaying"}));
}

} // namespace
} // namespace vurn::testing
