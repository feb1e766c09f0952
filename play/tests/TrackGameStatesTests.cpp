// The conductor's game-state answers follow the state tree: requests, field changes and destroyed states.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/SceneTest.h"
#include "framework/states/GameStates.h"
#include "play/Track.h"

namespace vurn {
namespace {

using S = Track::TrackGameState;

// Ties a track state to the tree state that stands for it. PlayRunning and PlayingGameRoot share
// one field and differ only in Fresh. The fields are read at the call, so one that has been
// emptied gives null here, as does a value without a case.
const GameState* Named(S state) {
    switch (state) {
        case S::PlayRunning:
        case S::PlayingGameRoot: return GameStates::PlayingGameRoot.Get();
        case S::PlayingTrack: return GameStates::PlayingTrack.Get();
        case S::EditingTrack: return GameStates::EditingTrack.Get();
        case S::CalibrateCompleted: return GameStates::CalibrateCompleted.Get();
        case S::LevelComplete: return GameStates::LevelComplete.Get();
        case S::PausedTrack: return GameStates::PausedTrack.Get();
        case S::UnpausingTrack: return GameStates::UnpausingTrack.Get();
        case S::PlayingTweakSettingsTrack: return GameStates::PlayingTweakSettingsTrack.Get();
        case S::Failed: return GameStates::Failed.Get();
        case S::ContinueMenu: return GameStates::ContinueMenu.Get();
        case S::ReviveState: return GameStates::ReviveState.Get();
        case S::SongCompleted: return GameStates::SongCompleted.Get();
        case S::WorldMenu: return GameStates::WorldMenu.Get();
        case S::Options: return GameStates::Options.Get();
        case S::ItemSelectMenu: return GameStates::ItemSelectMenu.Get();
    }
    return nullptr;
}

// The answer found afresh from the tree.
bool Fresh(S state) {
    // PlayRunning has a second way to be true: editing counts as a running play. Named alone would
    // ask just about the root state.
    if (state == S::PlayRunning && GameStates::IsActive(GameStates::EditingTrack.Get())) return true;
    return GameStates::IsActive(Named(state));
}

class TrackGameStates : public engine::testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // The state fields are static and outlive a test, so they are emptied here and again in
        // TearDown.
        GameStates::Clear();
        engine::GameObject* root = Make("Root", nullptr);
        rootState = root->AddComponent<RootGameState>();
        Make("WorldMenu", root);
        Make("Options", root);
        engine::GameObject* play = Make("PlayingGameRoot", root);
        for (const char* name : {"PlayingTrack", "PausedTrack", "UnpausingTrack", "EditingTrack", "LevelComplete",
                                 "Failed", "ContinueMenu"})
            Make(name, play);
        // Initialise comes after the whole tree is made, because objects added later would not be
        // there for it to bind.
        rootState->Initialise();
        track = std::make_unique<Track>();
    }
    void TearDown() override {
        track.reset();
        GameStates::Clear();
        SceneTest::TearDown();
    }
    static engine::GameObject* Make(const char* name, engine::GameObject* parent) {
        engine::GameObject* object = engine::GameObject::Create(name);
        if (parent) object->transform()->SetParent(parent->transform(), false);
        return object;
    }
    void ExpectFresh(const std::string& after) {
        // The loop needs an enum that counts up from 0 without gaps and ends at ItemSelectMenu; a
        // state added after that would go unchecked. A failed expectation does not stop it, so one
        // change can report several wrong states.
        for (int s = 0; s <= static_cast<int>(S::ItemSelectMenu); ++s)
            EXPECT_EQ(track->IsInGameState(static_cast<S>(s)), Fresh(static_cast<S>(s))) << after << ", state " << s;
    }

    RootGameState* rootState = nullptr;
    std::unique_ptr<Track> track;
};

// One track lives through all the steps, so an answer kept from an earlier step would differ from
// Fresh. The order matters: the field must be bound again before the destroying step, which
// reaches the object through it.
TEST_F(TrackGameStates, AnswersFollowEveryChangeOfTheTree) {
    auto request = [](const Track::TrackGameState state) {
        return [state] {
            // Named runs when the step is applied, not when the table is built, so it sees the
            // field as it then is. A null state makes the step do nothing.
            if (GameState* found = const_cast<GameState*>(Named(state))) found->BecomeActive();
        };
    };
    const struct {
        const char* change;
        std::function<void()> apply;
    } cases[] = {
        {"playing", request(S::PlayingTrack)},
        {"paused", request(S::PausedTrack)},
        {"the track's own request", [this] { track->RequestGameState(S::EditingTrack); }},
        {"failed", request(S::Failed)},
        {"the world menu", request(S::WorldMenu)},
        {"playing again", request(S::PlayingTrack)},
        {"a field emptied", [] { GameStates::FindField("PlayingTrack")->reset(); }},
        {"the field bound again",
         [] {
             // The state object outlived the emptying of its field, so the search below
             // PlayingGameRoot can still find it.
             GameStates::FindField("PlayingTrack")
                 ->set(GameStates::PlayingGameRoot->FindChildStateRecursive("PlayingTrack"));
         }},
        {"a state destroyed", [] { engine::DestroyImmediate(GameStates::PlayingTrack->gameObject()); }},
        {"every field emptied", [] { GameStates::Clear(); }},
    };
    ExpectFresh("the tree built");
    for (const auto& c : cases) {
        c.apply();
        ExpectFresh(c.change);
    }
}

} // namespace
} // namespace vurn
