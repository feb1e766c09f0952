#pragma once
// Named sound effects that animation events and menus play by index.

#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationEventReceiver.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace vurn {

class PlayAudioClip : public engine::MonoBehaviour, public engine::AnimationEventReceiver {
public:
    // Names of effects of the sound-effect assets.
    std::vector<std::string> soundEffectNames;

    // The effect named at the index, once; nothing outside the list or for an empty name.
    void Play(int soundEffectIndex);

    // Clip events call "Play" with the index.
    bool OnAnimationEvent(std::string_view function, int value) override;

    static void DescribeFields(engine::FieldList<PlayAudioClip>& f);
};

namespace detail {
inline const engine::RegisterType<PlayAudioClip, engine::MonoBehaviour> playAudioClipRegistration{
    "vurn::PlayAudioClip"};
} // namespace detail

} // namespace vurn
