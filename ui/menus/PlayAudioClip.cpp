// PlayAudioClip: sound effects by index.
#include "ui/menus/PlayAudioClip.h"

#include "engine/content/JsonTraits.h"
#include "ui/menus/MenuSounds.h"

namespace vurn {

void PlayAudioClip::Play(int soundEffectIndex) {
    // The size is cast to int so that a negative index is compared as signed and rejected before
    // the cast to size_t below.
    if (soundEffectIndex < 0 || soundEffectIndex >= static_cast<int>(soundEffectNames.size())) return;
    const std::string& name = soundEffectNames[static_cast<std::size_t>(soundEffectIndex)];
    // An empty entry is a silent slot that keeps the later indices in place.
    if (!name.empty()) MenuSounds::PlayNamed(name);
}

bool PlayAudioClip::OnAnimationEvent(std::string_view function, int value) {
    // Event names are matched against this table, so another method called by clips needs a row
    // here.
    static constexpr engine::AnimationEventMethod<PlayAudioClip> methods[] = {{"Play", &PlayAudioClip::Play}};
    return engine::DispatchAnimationEvent(*this, methods, function, value);
}

void PlayAudioClip::DescribeFields(engine::FieldList<PlayAudioClip>& f) {
    f.Add("soundEffectNames", &PlayAudioClip::soundEffectNames);
}

} // namespace vurn
