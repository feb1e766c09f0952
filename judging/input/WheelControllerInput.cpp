// The helpers the controller-driven wheel methods share: the player's controllers, settings and scratch sections.
#include "judging/input/WheelControllerInput.h"

#include <algorithm>

#include "chart/PlayableNoteSections.h"
#include "chart/PlayableTrackData.h"
#include "play/PlayState.h"
#include "playerdata/PlayerServiceManager.h"
#include "playerdata/PlayerValueHelper.h"
#include "playerdata/settings/PlayerSettingsData.h"

namespace vurn::wheel_controllers {

namespace {

// Takes a pointer to a settings field, so each getter below is just a field and its default.
// Switches are stored as integers, with anything but 0 meaning on.
template <class Member>
int Setting(Member member, int defaultValue) {
    const PlayerSettingsData* settings = PlayerSettingsData::Instance();
    return settings ? PlayerValueHelper::GetValue(settings->*member, defaultValue) : defaultValue;
}

// Null both without a chart and when the index found lies outside the list, so callers have one
// case to test.
const ScratchSection* LastScratchSection(const PlayState& playState, float time) {
    const PlayableTrackData* chart = playState.trackData();
    if (!chart) return nullptr;
    const int index = chart->GetLastScratchSectionAtTime(time);
    const auto& sections = chart->ScratchSections();
    return index >= 0 && index < static_cast<int>(sections.size()) ? &sections[static_cast<std::size_t>(index)]
                                                                     : nullptr;
}

} // namespace

void ControllersOf(const PlayState& playState, std::vector<IGameController*>& into) {
    // Emptied before the checks, so an early return leaves the caller with no controllers instead
    // of those of the last call.
    into.clear();
    const PlayerServiceManager* services = PlayerServiceManager::Instance();
    if (!services || InputMapping::IsInputDisabled()) return;
    // Main thread only. Every controller-driven method asks each frame: the player's
    // controllers are picked afresh, but each one's cast is kept until the manager's
    // set of controllers moves (its versions are never repeated, not even by a later manager).
    struct Cast {
        IPlayerGameController* controller;
        // Null for a controller that is no IGameController. That answer is kept too, so a failed
        // cast is not repeated each frame.
        IGameController* game;
    };
    static std::vector<Cast> casts;
    static const PlayerServiceManager* castsFrom = nullptr;
    static std::uint64_t castsVersion = 0;
    // The casts are keyed by plain pointers, so they must go when the set changes: a new
    // controller at an old address would otherwise get the old one's cast.
    if (castsFrom != services || castsVersion != services->GameControllersVersion()) {
        casts.clear();
        castsFrom = services;
        castsVersion = services->GameControllersVersion();
    }
    // Static so that its memory is reused from call to call; it holds nothing of value between
    // calls.
    static std::vector<IPlayerGameController*> players;
    players.clear();
    services->GetAllControllersForPlayerId(players, playState.playerId);
    for (IPlayerGameController* controller : players) {
        auto found = std::find_if(casts.begin(), casts.end(),
                                  [controller](const Cast& c) { return c.controller == controller; });
        if (found == casts.end()) {
            casts.push_back({controller, dynamic_cast<IGameController*>(controller)});
            // Adding may move the vector's storage and invalidate iterators, so the position is
            // taken anew.
            found = casts.end() - 1;
        }
        if (found->game) into.push_back(found->game);
    }
}

// A percentage: the touch method divides the same setting by 100, so the default leaves the turn
// unscaled.
int SensitivityMultiplier() { return Setting(&PlayerSettingsData::SensitivityMultiplier, 100); }
int SensitivityMultiplierMidi() { return Setting(&PlayerSettingsData::SensitivityMultiplierMidi, 100); }
bool MouseAlwaysMoves() { return Setting(&PlayerSettingsData::MouseAlwaysMoves, 1) != 0; }
bool UseMotionControls() { return Setting(&PlayerSettingsData::UseMotionControls, 1) != 0; }
bool ControllerAutoAim() { return Setting(&PlayerSettingsData::ControllerAutoAim, 0) != 0; }
bool UseRotatingJoystickControls() { return Setting(&PlayerSettingsData::UseRotatingJoystickControls, 0) != 0; }

// For a section from 10 to 12 s, time 10 is inside and time 12 is inside only with endInclusive.
bool InScratchSection(const PlayState& playState, float time, bool endInclusive) {
    const ScratchSection* section = LastScratchSection(playState, time);
    if (!section || time < section->startsAtTime) return false;
    return endInclusive ? time <= section->endsAtTime : time < section->endsAtTime;
}

// Unlike InScratchSection it has no test of the start: if the lookup gives a section from 10 to 12
// s for time 9.5, this is true and the other false.
bool ScratchSectionNotEnded(const PlayState& playState, float time) {
    const ScratchSection* section = LastScratchSection(playState, time);
    return section && time < section->endsAtTime;
}

} // namespace vurn::wheel_controllers
