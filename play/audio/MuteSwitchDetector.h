#pragma once
// The device's mute switch. This platform gives no reading: the detector
// reports not muted, and only a platform message raises its event.

#include <memory>
#include <string_view>

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"

namespace vurn {

class MuteSwitchDetector : public engine::MonoBehaviour {
public:
    using MuteSwitchChangedEvent = engine::Event<bool>;

    std::unique_ptr<MuteSwitchChangedEvent> onMuteSwitchChanged;

    bool isMuted() const { return false; }
    float volume() const { return 0.0f; }

    // "True" or "False" in any case raises the event with the value; other text raises nothing.
    void OnMuteStateChanged(std::string_view message);

protected:
    void Start() override;
};

namespace detail {
inline const engine::RegisterType<MuteSwitchDetector, engine::MonoBehaviour> muteSwitchDetectorType{
    "vurn::MuteSwitchDetector"};
} // namespace detail

} // namespace vurn
