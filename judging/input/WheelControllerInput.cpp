// The helpers the controller-driven wheel methods share: the player's controllers, settings and scratch sections.
#include "judging/input/WheelControllerInput.h"

#include "chart/PlayableNoteSections.h"
#include "chart/PlayableTrackData.h"
#include "play/PlayState.h"
#include "playerdata/PlayerServiceManager.h"
#include "playerdata/PlayerValueHelper.h"
#include "playerdata/settings/PlayerSettingsData.h"

namespace vurn::wheel_controllers {

namespace {

template <class Member>
int Setting(Member member, int defaultValue) {
    const PlayerSettingsData* settings = PlayerSettingsData::Instance();
    return settings ? PlayerValueHelper::GetValue(settings->*member, defaultValue) : defaultValue;
}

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
    into.clear();
    const PlayerServiceManager* services = PlayerServiceManager::Instance();
    if (!services || InputMapping::IsInputDisabled()) return;
    // Main thread only. Every controller-driven method asks each frame: the cast
    // list is kept until the manager's set of controllers moves (its versions are
    // never repeated, not even by a later manager).
    struct Cached {
        const PlayerServiceManager* services = nullptr;
        std::uint64_t version = 0;
        int playerId = 0;
        bool valid = false;
        std::vector<IGameController*> controllers;
    };
    static Cached cached;
    if (!cached.valid || cached.services != services || cached.version != services->GameControllersVersion() ||
        cached.playerId != playState.playerId) {
        static std::vector<IPlayerGameController*> players;
        players.clear();
        services->GetAllControllersForPlayerId(players, playState.playerId);
        cached.controllers.clear();
        for (IPlayerGameController* controller : players)
            if (auto* game = dynamic_cast<IGameController*>(controller)) cached.controllers.push_back(game);
        cached.services = services;
        cached.version = services->GameControllersVersion();
        cached.playerId = playState.playerId;
        cached.valid = true;
    }
    into.assign(cached.controllers.begin(), cached.controllers.end());
}

int SensitivityMultiplier() { return Setting(&PlayerSettingsData::SensitivityMultiplier, 100); }
int SensitivityMultiplierMidi() { return Setting(&PlayerSettingsData::SensitivityMultiplierMidi, 100); }
bool MouseAlwaysMoves() { return Setting(&PlayerSettingsData::MouseAlwaysMoves, 1) != 0; }
bool UseMotionControls() { return Setting(&PlayerSettingsData::UseMotionControls, 1) != 0; }
bool ControllerAutoAim() { return Setting(&PlayerSettingsData::ControllerAutoAim, 0) != 0; }
bool UseRotatingJoystickControls() { return Setting(&PlayerSettingsData::UseRotatingJoystickControls, 0) != 0; }

bool InScratchSection(const PlayState& playState, float time, bool endInclusive) {
    const ScratchSection* section = LastScratchSection(playState, time);
    if (!section || time < section->startsAtTime) return false;
    return endInclusive ? time <= section->endsAtTime : time < section->endsAtTime;
}

bool ScratchSectionNotEnded(const PlayState& playState, float time) {
    const ScratchSection* section = LastScratchSection(playState, time);
    return section && time < section->endsAtTime;
}

} // namespace vurn::wheel_controllers
