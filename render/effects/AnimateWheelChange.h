#pragma once
// A wheel turner driven by animation clips, for scripted sequences.
#include <string_view>

#include "engine/animation/AnimationEventReceiver.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace vurn {

class Wheel;

class AnimateWheelChange : public engine::MonoBehaviour, public engine::AnimationEventReceiver {
public:
    float valueWas = 0.0f;
    // An animated wheel angle: the main wheel turns by each change of it.
    float value = 0.0f;
    bool cpuControlWheel = false;

    // Animation events.
    void TriggerDrumTap();
    void SetWheelAngle(int angle);

    bool OnAnimationEvent(std::string_view function, int value) override;

    static void DescribeFields(engine::FieldList<AnimateWheelChange>& f);

protected:
    void Update() override;

private:
    static Wheel* MainWheel();
    void TriggerDrumTapEvent(int) { TriggerDrumTap(); }
};

namespace detail {
inline const engine::RegisterType<AnimateWheelChange, engine::MonoBehaviour> animateWheelChangeRegistration{
    "vurn::AnimateWheelChange"};
} // namespace detail

} // namespace vurn
