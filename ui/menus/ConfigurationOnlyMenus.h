#pragma once
// Menus and components that carry configuration only: the arcade name entry,
// the arcade credit and the menu music shared between menus.

#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "framework/states/MenuSeams.h"
#include "ui/menus/VurnMenu.h"

namespace vurn {

class ArcadeNameEntryMenu : public VurnMenu, public ISongCompleteReceiver {
public:
    void SetName(const std::string& /*name*/) {}
    void ProgressToLeaderboard() {}
    void ProcessSongComplete(PlayState* /*playState*/, TrackData* /*trackData*/) override {}
};

class VurnArcadeCredit : public engine::MonoBehaviour {
public:
    int leaderboardEntries = 20;

    static void DescribeFields(engine::FieldList<VurnArcadeCredit>& f);
};

class SharedMenuMusic : public engine::MonoBehaviour {
public:
    std::vector<engine::Handle<VurnMenu>> menusToActiveMusic;

    static void DescribeFields(engine::FieldList<SharedMenuMusic>& f);
};

namespace detail {
inline const engine::RegisterType<ArcadeNameEntryMenu, VurnMenu> arcadeNameEntryMenuRegistration{
    "vurn::ArcadeNameEntryMenu"};
inline const engine::RegisterType<VurnArcadeCredit, engine::MonoBehaviour> vurnArcadeCreditRegistration{
    "vurn::VurnArcadeCredit"};
inline const engine::RegisterType<SharedMenuMusic, engine::MonoBehaviour> sharedMenuMusicRegistration{
    "vurn::SharedMenuMusic"};
} // namespace detail

} // namespace vurn
