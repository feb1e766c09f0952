#pragma once
// The settings menu shown while a track plays; its MIDI controls show only
// while MIDI input is switched on.

#include <vector>

#include "engine/content/TypeRegistry.h"
#include "ui/menus/VurnMenu.h"

namespace engine {
class GameObject;
}

namespace vurn {

class PlayingTweakSettingsTrackMenu : public VurnMenu {
public:
    std::vector<engine::Handle<engine::GameObject>> midiControls;

    static void DescribeFields(engine::FieldList<PlayingTweakSettingsTrackMenu>& f);

protected:
    void OnEnable() override;
};

namespace detail {
inline const engine::RegisterType<PlayingTweakSettingsTrackMenu, VurnMenu> playingTweakSettingsRegistration{
    "vurn::PlayingTweakSettingsTrackMenu"};
} // namespace detail

} // namespace vurn
