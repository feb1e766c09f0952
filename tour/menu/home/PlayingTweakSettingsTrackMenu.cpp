// PlayingTweakSettingsTrackMenu: the in-play settings menu.
#include "tour/menu/home/PlayingTweakSettingsTrackMenu.h"

#include "engine/scene/GameObject.h"
#include "playerdata/PlayerValueHelper.h"
#include "playerdata/settings/PlayerSettingsData.h"

namespace vurn {

void PlayingTweakSettingsTrackMenu::DescribeFields(engine::FieldList<PlayingTweakSettingsTrackMenu>& f) {
    f.Base<VurnMenu>();
    f.Add("midiControls", &PlayingTweakSettingsTrackMenu::midiControls);
}

void PlayingTweakSettingsTrackMenu::OnEnable() {
    VurnMenu::OnEnable();
    const PlayerSettingsData* settings = PlayerSettingsData::Instance();
    // MIDI stores 1 for on, 2 for off and 0 before it was ever chosen.
    const bool midi = settings && PlayerValueHelper::GetValue(settings->Midi.get(), 0) == 1;
    for (const engine::Handle<engine::GameObject>& control : midiControls)
        if (engine::GameObject* shown = control.Get()) shown->SetActive(midi);
}

} // namespace vurn
