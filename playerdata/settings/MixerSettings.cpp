// MixerSettings: one live instance, kept across scene changes.
#include "playerdata/settings/MixerSettings.h"

#include "engine/content/JsonTraits.h"
#include "engine/scene/GameObject.h"

namespace vurn {

void MixerSettings::Awake() {
    if (MixerSettings* live = s_instance(); live && live != this) {
        engine::Destroy(this);
        return;
    }
    engine::ProcessInstance<MixerSettings>::Install(this);
    engine::DontDestroyOnLoad(gameObject());
}

} // namespace vurn
