#pragma once
// The audio mixer's settings: the group sound effects play through when they
// name none. The options menu that applies the mixer volumes arrives with its
// own layer; until then whoever puts this component on an object installs it.

#include "engine/ProcessInstance.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSettings.h"
#include "engine/scene/Component.h"

namespace vurn {

class MixerSettings : public engine::MonoBehaviour {
public:
    engine::AudioMixerGroup* sfxMixerGroup = engine::AudioSettings::mixer().sfx();
    engine::AudioMixerGroup* musicMixerGroup = engine::AudioSettings::mixer().music();

    static MixerSettings* s_instance() { return engine::ProcessInstance<MixerSettings>::Get(); }

    void Awake() override { engine::ProcessInstance<MixerSettings>::Install(this); }
    void OnDestroy() override { engine::ProcessInstance<MixerSettings>::Remove(this); }
};

} // namespace vurn
