// ToggleObjectWithSetting: objects shown while a player value is (or is not) set.
#include "playerdata/behaviours/ToggleObjectWithSetting.h"

#include <algorithm>

#include "engine/content/JsonTraits.h"
#include "engine/scene/GameObject.h"
#include "playerdata/PlayerServiceManager.h"

namespace vurn {

void ToggleObjectWithSetting::Start() {
    PlayerServiceManager* manager = PlayerServiceManager::Instance();
    for (Toggler& toggler : togglers)
        toggler.iSetting = manager && !toggler.setting.empty() ? manager->GetValue(toggler.setting) : nullptr;
    std::erase_if(togglers, [](const Toggler& toggler) { return !toggler.iSetting; });
}

void ToggleObjectWithSetting::Update() {
    for (const Toggler& toggler : togglers) {
        const bool show = (toggler.iSetting->Value() != 0) == toggler.enabledWithSetting;
        for (const engine::Handle<engine::GameObject>& object : toggler.objectToToggle)
            if (engine::GameObject* target = object.Get(); target && target->activeSelf() != show)
                target->SetActive(show);
    }
}

} // namespace vurn
