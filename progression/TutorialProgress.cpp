// TutorialProgress: marking the tutorials a play completed.
#include "progression/TutorialProgress.h"

#include "chart/PlayableTrackData.h"
#include "engine/ProcessInstance.h"
#include "framework/game/BuildSettingsSystem.h"
#include "framework/game/TutorialList.h"
#include "play/PlayState.h"
#include "progression/QelmoGMVurn.h"

namespace vurn {

// Marks the listed tutorials whose mechanic the chart reports as completed between the start
// section and the current time, and uploads once if one of them was new. Without a chart or a list
// it does nothing.
void TutorialProgress::SaveCompletedTutorials(PlayState& playState) {
    const PlayableTrackData* chart = playState.trackData();
    if (!chart) return;
    const int mechanics = static_cast<int>(
        chart->GetTutorialMechanicsCompletedInTimeRange(playState.startTrackSection, playState.currentTrackTime));
    BuildSettingsTour* tour = BuildSettingsTour::Instance();
    TutorialList* list = tour ? tour->TutorialList() : nullptr;
    if (!list || list->tutorials.empty()) return;
    bool anyNew = false;
    for (TutorialList::TutorialReference& tutorial : list->tutorials) {
        // Mechanics are bits: with completed mechanics 6, a tutorial of mechanic 2 matches and one
        // of mechanic 1 is skipped.
        if ((tutorial.tutorialMechanic & mechanics) == 0) continue;
        // Has to be read before the next line marks it, or nothing would count as new.
        if (!tutorial.HasCompletedTutorial()) anyNew = true;
        tutorial.HasCompletedTutorial(true);
    }
    if (anyNew) engine::ProcessInstance<IQelmoGMVurn>::GetOrBase().UploadTutorialDataToServer();
}

} // namespace vurn
