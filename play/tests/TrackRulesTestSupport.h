#pragma once
// A track over standard plays of songs made in memory, with the tuning's
// own points, for the pause, checkpoint and invalidation rules.

#include <memory>
#include <vector>

#include "chart/metadata/MetadataHandle.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "play/GameplayVariables.h"
#include "play/ScoreState.h"
#include "play/tests/TrackMusicTestSupport.h"
#include "play/tests/TrackSeamFakes.h"

namespace vurn::testing {

class TrackRulesTest : public TrackMusicTest {
protected:
    void SetUp() override {
        TrackMusicTest::SetUp();
        engine::GameObject* owner = engine::GameObject::CreateDetached("Gameplay Variables");
        variables = owner->AddComponent<GameplayVariables>();
        variables->pointsPerNormalNote = 100;
        variables->healthLossPerNormalNote = {40};
        GameplayVariables::SetInstanceForTests(variables);
        track->active = {Track::TrackGameState::PlayRunning, Track::TrackGameState::PlayingTrack};
    }
    void TearDown() override {
        seams.RemoveAll();
        GameplayVariables::SetInstanceForTests(nullptr);
        TrackMusicTest::TearDown();
    }

    // A standard play of one song per note list (60 s of music each; note
    // times are the song's own), played by one player.
    PlayState& PlaySongs(const std::vector<std::vector<float>>& noteTimes, bool standardUserData = false) {
        std::vector<TrackData*> songs;
        for (const auto& times : noteTimes) {
            std::vector<Note> songNotes;
            for (float time : times) songNotes.push_back(MakeNote(time));
            songs.push_back(Chart(songNotes));
        }
        return PlayCharts(songs, standardUserData);
    }
    PlayState& PlayCharts(const std::vector<TrackData*>& charts, bool standardUserData = false) {
        if (standardUserData) setup.userData = std::make_shared<StandardPlayableTrackSetupUserData>(nullptr);
        SetSegments(charts);
        handle = std::make_shared<FakeChartHandle>();
        handle->chart = Build();
        handle->LoadIfNeeded();
        track->playStates.clear();
        track->playStates.push_back(std::make_unique<PlayState>(handle));
        return *track->playStates.front();
    }

    // Engine frames (the tweens' clock) of `seconds` each.
    static void Tick(int frames, double seconds) { engine::Engine::StepFrames(frames, seconds); }

    int Count(Track::TrackGameState state) const {
        return static_cast<int>(std::count(track->requested.begin(), track->requested.end(), state));
    }

    GameplayVariables* variables = nullptr;
    SeamFakes seams;
};

} // namespace vurn::testing
