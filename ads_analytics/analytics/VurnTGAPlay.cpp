// VurnTGA: the events of a play and the values they share.
#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "ads_analytics/analytics/AnalysisManager.h"
#include "ads_analytics/analytics/VurnTGA.h"
#include "chart/CheckpointSection.h"
#include "chart/PlayableTrackData.h"
#include "chart/PlayableTrackDataSetup.h"
#include "chart/TrackData.h"
#include "chart/TrackInfo.h"
#include "chart/TrackInfoAssetReference.h"
#include "chart/metadata/MetadataHandle.h"
#include "core/math/MathUtils.h"
#include "core/time/Time.h"
#include "engine/Log.h"
#include "play/PlayState.h"
#include "play/Track.h"
#include "playerdata/PlayerValueHelper.h"
#include "progression/TourData.h"
#include "progression/career/SetList.h"

namespace vurn {

namespace {

// Without tour data both values are reported as 0, so events can still be sent.
int PlayBatteries() { return TourData::Instance ? TourData::Instance->NumBatteries() : 0; }
int TourLevel() {
    return TourData::Instance ? PlayerValueHelper::GetValue(TourData::Instance->Level.get(), 0) : 0;
}

// A checkpoint below 0 or past the last state counts as no medals, so callers may pass an index
// the play never reached.
int MedalsOf(const PlayState& play, int checkpoint) {
    const auto& states = play.checkpointSectionStates();
    if (checkpoint < 0 || checkpoint >= static_cast<int>(states.size())) return 0;
    return states[static_cast<std::size_t>(checkpoint)].medals;
}

std::string PlayTrackInfoAssetName(const PlayState& play) {
    const std::shared_ptr<TrackInfoAssetReference> info = play.TrackInfoRef();
    return info ? info->AssetName() : std::string();
}

// The set list of a career play's user data; none for any other play or an unknown id.
const SetList* CareerSetListOf(const PlayState& play) {
    const PlayableTrackDataSetup* setup = play.TrackDataSetup();
    // Null setup, null user data and user data of another kind all end as a null career here, and
    // so as no set list.
    const auto* career = setup ? dynamic_cast<const PlayableTrackSetupUserData*>(setup->userData.get()) : nullptr;
    return career ? CareerSetLists::GetSetListById(career->setListId) : nullptr;
}

} // namespace

bool VurnTGA::IsCareerMode(const PlayState& play) { return play.SetupParameters().playType == PlayType::Career; }

// User data that implements IPlayableTrackSetupUserData supplies its own stage name; any other
// play is named by its track info asset. A null play gives an empty name.
std::string VurnTGA::GetStageName(const PlayState* play) {
    if (!play) return {};
    const PlayableTrackDataSetup* setup = play->TrackDataSetup();
    if (auto* tour = setup ? dynamic_cast<IPlayableTrackSetupUserData*>(setup->userData.get()) : nullptr)
        return tour->GetStageName();
    return PlayTrackInfoAssetName(*play);
}

std::string VurnTGA::getStageVersion(const PlayState* play) {
    const PlayableTrackData* chart = play ? play->trackData() : nullptr;
    return chart ? chart->GetLastEditedTime(play->currentCheckpoint) : std::string();
}

// Works out the tab and also stores it in lastTrackTabType, which logGameEnd reports later.
// logGameStart therefore has to run first for the end event to carry this play's tab.
std::string VurnTGA::CheckTrackTabType(const PlayState& play) {
    std::string tab;
    if (IsCareerMode(play)) {
        tab = "career";
    } else if (const std::shared_ptr<TrackInfoAssetReference> reference = play.TrackInfoRef()) {
        // Only an asset already in memory is read, so logging never starts a load. If it is
        // absent, the tab stays empty.
        if (const TrackInfo* info = reference->assetWithoutLoading()) {
            tab = info->unlockType == TrackUnlockType::Activity      ? "activity song"
                  : info->unlockType == TrackUnlockType::DailyReward ? "daily reward"
                                                                     : "track";
        }
    }
    lastTrackTabType = tab;
    return tab;
}

// Example: a section from 10 s to 30 s with the audio at 25 s gives 0.75 and so 75. An index out
// of range uses the nearest section, a missing chart or an empty section list gives 0, and without
// a Track the time is taken as 0.
int VurnTGA::ProgressThroughCheckpoint(const PlayState& play, int checkpoint) {
    const PlayableTrackData* chart = play.trackData();
    if (!chart || chart->CheckpointSections().empty()) return 0;
    const auto& sections = chart->CheckpointSections();
    const CheckpointSection& section =
        sections[static_cast<std::size_t>(std::clamp(checkpoint, 0, static_cast<int>(sections.size()) - 1))];
    const Track* track = Track::Instance();
    const float time = track ? track->currentAudioTrackTime : 0.0f;
    // The audio may stand before or after the section, for instance when the play has already
    // moved on; the clamp keeps the result within 0 to 100.
    const float fraction = std::clamp(MathUtils::LinearMap(time, section.startTime, section.endTime), 0.0f, 1.0f);
    return static_cast<int>(std::floor(fraction * 100.0f));
}

int VurnTGA::getNumTimesFailedOnMechanic(const PlayState& play, TutorialMechanic mechanic, int checkpoint) {
    int count = 0;
    for (const PlayState::HealthChange& change : play.healthChanges())
        if (change.failedMechanic == mechanic && change.checkpoint == checkpoint) ++count;
    return count;
}

// Career goals come out as 1 or 0 in the set list's order. Plays without a set list, including a
// career play whose id is unknown, get three zeros, so their game_end still carries goal1 to
// goal3.
VurnTGA::GoalAndDisplayDouble VurnTGA::GetGoalAndDouble(const PlayState& play) {
    GoalAndDisplayDouble result;
    result.displayDouble = play.showDoubleButton;
    if (const SetList* setList = IsCareerMode(play) ? CareerSetListOf(play) : nullptr) {
        for (const SetList::RequirementAndReward& goal : setList->requirementsAndRewards)
            result.rewardReceiveResult.push_back(goal.requirement.HasBeenAchieved(play) ? 1 : 0);
    } else {
        result.rewardReceiveResult = {0, 0, 0};
    }
    return result;
}

void VurnTGA::AddPlayPopupValues(Properties& properties, const PlayState* playState) {
    // Without a play or chart none of the three keys is added, which differs from sending them as
    // empty or 0.
    if (!playState || !playState->trackData()) return;
    // The pop-up names the track, not the tour's stage (a career play's set list).
    properties["stage"] = PlayTrackInfoAssetName(*playState);
    // Difficulties are reported as 0 to 2, so checkpoint 3 is sent as 2. The progress below takes
    // the unclamped index and limits it to the chart's own sections.
    properties["difficulty"] = std::min(playState->currentCheckpoint, 2);
    properties["progress"] = ProgressThroughCheckpoint(*playState, playState->currentCheckpoint);
}

// Compares whole seconds instead of adding up frame times. With lastCheckpoint at 12, frames at
// 12.9, 13.1, 13.6 and 15.2 add two: one for 13 and one for 15, while the skipped 14 is not made
// up.
void VurnTGA::CountPlaySecond() {
    const int whole = static_cast<int>(std::floor(Time::realtimeSinceStartup()));
    if (whole == lastCheckpoint) return;
    ++gameTime;
    lastCheckpoint = whole;
}

void VurnTGA::logGameStart(const PlayState& play) {
    // A source set by a menu is kept; otherwise the play counts as started from "main". The value
    // stays for the later events of this play until logGameEnd clears it.
    if (source.empty()) source = "main";
    // Must be reset before logDifficultyStart below, which copies gameTime as the start of the
    // first difficulty.
    gameTime = 0;
    Properties properties = CreateDefaultProperties();
    properties["stage"] = GetStageName(&play);
    properties["tab"] = CheckTrackTabType(play);
    properties["source"] = source;
    properties["stage_version"] = getStageVersion(&play);
    properties["difficulty"] = play.startedFromCheckpoint;
    properties["batteries"] = PlayBatteries();
    Send("game_start", std::move(properties));
    logGraphicsData(true);
    logDifficultyStart(play);
}

void VurnTGA::logDifficultyStart(const PlayState& play) {
    // Career plays send no difficulty events. Because startedCheckpointIndex is not set here,
    // logDifficultyEnd has the same test.
    if (IsCareerMode(play)) return;
    startedCheckpointIndex = play.currentCheckpoint;
    gameTimeDifficultyStart = gameTime;
    Properties properties = CreateDefaultProperties();
    properties["source"] = source;
    properties["stage"] = GetStageName(&play);
    properties["stage_version"] = getStageVersion(&play);
    properties["difficulty"] = play.currentCheckpoint;
    Send("difficulty_start", std::move(properties));
}

void VurnTGA::logDifficultyEnd(const std::string& endType, const PlayState& play) {
    // An index of -1 means no difficulty is open. A second end without a new start therefore sends
    // nothing, for example when logGameEnd follows an end that was already logged.
    if (IsCareerMode(play) || startedCheckpointIndex < 0) return;
    const int started = startedCheckpointIndex;
    // Measured against the checkpoint that was started, since currentCheckpoint may have advanced
    // by now. The index is kept in a local because the member is reset on the next line.
    const int progress = ProgressThroughCheckpoint(play, started);
    startedCheckpointIndex = -1;
    Properties properties = CreateDefaultProperties();
    properties["source"] = source;
    properties["stage"] = GetStageName(&play);
    properties["stage_version"] = getStageVersion(&play);
    properties["difficulty"] = started;
    properties["score"] = play.totalScore();
    properties["progress_num"] = progress;
    // Counted seconds since this difficulty began: with gameTime at 75 and a start at 40 the
    // duration is 35.
    properties["duration"] = gameTime - gameTimeDifficultyStart;
    properties["end_type"] = endType;
    properties["medal_num"] = MedalsOf(play, started);
    properties["miss_num_match"] = getNumTimesFailedOnMechanic(play, TutorialMechanic::ColorMatching, started);
    properties["miss_num_tap"] = getNumTimesFailedOnMechanic(play, TutorialMechanic::Taps, started);
    properties["miss_num_spin"] = getNumTimesFailedOnMechanic(play, TutorialMechanic::Spins, started);
    properties["miss_num_worms"] = getNumTimesFailedOnMechanic(play, TutorialMechanic::Slides, started);
    properties["miss_num_greenbeat"] = 0;
    properties["miss_num_yellowbeat"] = getNumTimesFailedOnMechanic(play, TutorialMechanic::Beats, started);
    Send("difficulty_end", std::move(properties));
}

void VurnTGA::logGameEnd(const std::string& endType, const PlayState& play, const std::string& scene) {
    // A play that ends and is then left reports twice. The first end type sets the flag, and the
    // "exit" after it clears the flag and returns, so one game_end is sent. An "exit" with the
    // flag unset is logged as the end itself.
    if (endType == "exit") {
        if (dontNeedLogExitTypeGameEnd) {
            dontNeedLogExitTypeGameEnd = false;
            return;
        }
    } else {
        // The "exit" that follows this play's end is not a second end.
        dontNeedLogExitTypeGameEnd = true;
    }
    // Closes a difficulty that is still open before game_end goes out, and while source still
    // holds this play's value.
    logDifficultyEnd(endType, play);

    Properties properties = CreateDefaultProperties();
    static constexpr const char* medalNames[] = {"medal_easy_num", "medal_normal_num", "medal_hard_num"};
    // The cap of 2 here and the floor of 0 in the loop keep the index inside the three medal
    // names. Started at 1 and now at 3, the loop writes medal_normal_num and medal_hard_num, and
    // leaves medal_easy_num out.
    const int lastDifficulty = std::min(play.currentCheckpoint, 2);
    for (int index = std::max(play.startedFromCheckpoint, 0); index <= lastDifficulty; ++index)
        properties[medalNames[index]] = MedalsOf(play, index);
    properties["source"] = source;
    properties["stage_version"] = getStageVersion(&play);
    properties["difficulty"] = lastDifficulty;
    properties["start_difficulty"] = std::to_string(play.startedFromCheckpoint);
    properties["score"] = play.totalScore();
    properties["progress_num"] = ProgressThroughCheckpoint(play, play.currentCheckpoint);
    properties["duration"] = gameTime;
    properties["end_type"] = endType;
    properties["lvl_num"] = TourLevel();
    properties["batteries"] = PlayBatteries();
    properties["stage"] = GetStageName(&play);
    // Taken from the start of the play and not worked out again, so both events of a play agree on
    // the tab.
    properties["tab"] = lastTrackTabType;
    properties["scenes"] = scene;
    const GoalAndDisplayDouble goals = GetGoalAndDouble(play);
    // Keys count from 1: the first result becomes goal1. A career set list sends as many keys as
    // it has requirements.
    for (std::size_t goal = 0; goal < goals.rewardReceiveResult.size(); ++goal)
        properties["goal" + std::to_string(goal + 1)] = goals.rewardReceiveResult[goal];
    properties["double_button"] = goals.displayDouble ? 1 : 0;
    Send("game_end", std::move(properties));
    AnalysisManager::Instance().TrackEvent(EAnalysisEvent::game_end);
    // Cleared last, because the events above read it. The next logGameStart then falls back to
    // "main" unless a menu has set a new source.
    source.clear();
}

void VurnTGA::logTutorialStart(const TrackData& chart) {
    const std::string& name = chart.GetName();
    // Each tutorial name is sent once in the life of this object; starting the same one again is
    // ignored. logTutorialEnd has no such check and sends on every call.
    if (std::find(loggedTutorial.begin(), loggedTutorial.end(), name) != loggedTutorial.end()) return;
    loggedTutorial.push_back(name);
    Properties properties = CreateDefaultProperties();
    properties["source"] = source;
    properties["stage"] = name;
    properties["stage_version"] = chart.lastEditedOnDate;
    properties["batteries"] = PlayBatteries();
    Send("tutorial_start", std::move(properties));
    engine::Log::Info("logTutorialStart - " + source);
}

void VurnTGA::logTutorialEnd(const TrackData& chart, int rewinds) {
    const std::string& name = chart.GetName();
    Properties properties = CreateDefaultProperties();
    properties["source"] = source;
    properties["stage"] = name;
    properties["rewinds"] = rewinds;
    properties["stage_version"] = chart.lastEditedOnDate;
    properties["batteries"] = PlayBatteries();
    Send("tutorial_end", std::move(properties));
    // The tutorial's end also goes to AnalysisManager by name, as logGameEnd does for the end of a
    // play.
    AnalysisManager::Instance().TrackEvent_tutorial(name);
    engine::Log::Info("logTutorialEnd - " + name);
}

} // namespace vurn
