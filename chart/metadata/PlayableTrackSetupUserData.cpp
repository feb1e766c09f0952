// The tour's play set-up user data: single-track and career plays.
#include <cstdio>

#include "chart/metadata/MetadataHandle.h"
#include "chart/metadata/PlayableTrackSetupRules.h"
#include "engine/ProcessInstance.h"

namespace vurn {

namespace {
// Answers what a play's set-up asks about its single track or its career set list. Single-track
// answers are read from the metadata handle, with empty text, default values or checkpoint 0 when
// no handle is held. Whatever touches a play state, and a set list's title and values, is passed
// on to the tour's rules together with the user data itself. The rules are fetched again on each
// call rather than kept, and their base object answers while none is installed.
IPlayableTrackSetupRules& Rules() { return engine::ProcessInstance<IPlayableTrackSetupRules>::GetOrBase(); }
} // namespace

// ---- One track ----

std::shared_ptr<MetadataHandlePlayerValuesCollection> StandardPlayableTrackSetupUserData::PlayerValues() const {
    if (trackMetaData) return trackMetaData->PlayerValues();
    // Built once on first use and shared by later calls without a track, so the value getters
    // below can dereference the result unchecked.
    static const auto none = std::make_shared<MetadataHandlePlayerValuesCollection>();
    return none;
}

std::string StandardPlayableTrackSetupUserData::GetStageName() {
    // The reference is there whatever the load state, so the stage name does not wait for loading,
    // while the title below does.
    TrackInfoAssetReference* info = trackMetaData ? trackMetaData->TrackInfoRef() : nullptr;
    return info ? info->AssetName() : std::string();
}

PlayerValuePtr StandardPlayableTrackSetupUserData::GetBestScoreValue() { return PlayerValues()->BestTotalScore; }

PlayerValuePtr StandardPlayableTrackSetupUserData::GetTimesAttemptedValue() { return PlayerValues()->TotalTimesAttempted; }

std::string StandardPlayableTrackSetupUserData::GetTitle() {
    vurn::TrackInfoMetadata* metadata = trackMetaData ? trackMetaData->TrackInfoMetadata() : nullptr;
    return metadata ? metadata->translatedTitle() : std::string();
}

int StandardPlayableTrackSetupUserData::GetStartingCheckpoint() {
    // Checkpoint 0 is a real choice: 0 or 2 is returned as it stands, and -1 asks the handle.
    if (startingCheckpoint >= 0) return startingCheckpoint;
    return trackMetaData ? trackMetaData->GetDefaultStartingCheckpoint() : 0;
}

int StandardPlayableTrackSetupUserData::GetId() { return MetadataHandleHelpers::GetTrackId(trackMetaData.get()); }

void StandardPlayableTrackSetupUserData::SetupPlayState(PlayState& playState) { Rules().SetupPlayState(*this, playState); }

void StandardPlayableTrackSetupUserData::StartedPlaying(const std::vector<PlayState*>& playStates) {
    Rules().StartedPlaying(*this, playStates);
}

void StandardPlayableTrackSetupUserData::AdvancedCheckpoint(PlayState& playState) {
    Rules().AdvancedCheckpoint(*this, playState);
}

void StandardPlayableTrackSetupUserData::LoadedIntoTrack(const std::vector<PlayState*>& playStates) {
    Rules().LoadedIntoTrack(*this, playStates);
}

// ---- A career set list ----

std::string PlayableTrackSetupUserData::GetStageName() {
    char text[32];
    // At least two digits: id 7 gives "setList_07" and id 123 "setList_123". The longest int takes
    // 11 characters, which fits the 32 bytes.
    std::snprintf(text, sizeof text, "setList_%02d", setListId);
    return text;
}

PlayerValuePtr PlayableTrackSetupUserData::GetBestScoreValue() { return Rules().SetListValue(*this, "BestScore"); }

PlayerValuePtr PlayableTrackSetupUserData::GetTimesAttemptedValue() { return Rules().SetListValue(*this, "TimesAttempted"); }

std::string PlayableTrackSetupUserData::GetTitle() { return Rules().SetListTitle(*this); }

void PlayableTrackSetupUserData::SetupPlayState(PlayState& playState) { Rules().SetupPlayState(*this, playState); }

void PlayableTrackSetupUserData::StartedPlaying(const std::vector<PlayState*>& playStates) {
    Rules().StartedPlaying(*this, playStates);
}

void PlayableTrackSetupUserData::LoadedIntoTrack(const std::vector<PlayState*>& playStates) {
    Rules().LoadedIntoTrack(*this, playStates);
}

} // namespace vurn
