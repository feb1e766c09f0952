// The base answers of the menu hints' seam: the game states from the state tree and the chart's first section.
#include "ui/tutorials/TutorialSeams.h"

#include "chart/PlayableTrackData.h"
#include "framework/states/GameStates.h"
#include "play/Track.h"

namespace vurn {

bool ITutorialMenuServices::IsGameStateActive(GameStateManager::GameState state) {
    switch (state) {
    case GameStateManager::GameState::ItemSelectMenu: return GameStates::IsActive(GameStates::ItemSelectMenu.Get());
    case GameStateManager::GameState::WorldMenu: return GameStates::IsActive(GameStates::WorldMenu.Get());
    default: return false;
    }
}

bool ITutorialMenuServices::PlayStartsOnASong() {
    const Track* track = Track::Instance();
    const PlayableTrackData* chart = track ? track->FirstChart() : nullptr;
    if (!chart || !chart->Setup().userData) return false;
    const PlayableTrackDataSection first = PlayableTrackCheckpoints::GetFirstTrackDataSectionForCheckpoint(
        chart->TrackDataSections(), chart->Setup().StartingCheckpoint());
    return first.trackType == TrackType::Song;
}

engine::Event<>& ITutorialMenuServices::OnResultsButtonsAppeared() {
    // The results screen raises this one event as its buttons appear.
    static engine::Event<> appeared;
    return appeared;
}

} // namespace vurn
