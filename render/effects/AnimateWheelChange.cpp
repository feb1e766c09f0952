/*
 * Turns the main wheel from animated fields and clip events. Each frame the change in value since
 * valueWas is added to the wheel's angle, so a clip's motion stacks on the angle already there,
 * while the SetWheelAngle event overwrites it. The wheel is looked up through the track on every
 * use, and without one nothing happens.
 */
#include "render/effects/AnimateWheelChange.h"

#include "engine/content/Json.h"

#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"
#include "judging/Wheel.h"
#include "play/Track.h"

namespace vurn {

namespace {
constexpr int kBeatTapHash = engine::Animator::StringToHash("BeatTap");
constexpr int kBeatHitHash = engine::Animator::StringToHash("BeatHit");
} // namespace

Wheel* AnimateWheelChange::MainWheel() {
    Track* track = Track::Instance();
    return track ? track->mainWheel.Get() : nullptr;
}

void AnimateWheelChange::Update() {
    Wheel* wheel = MainWheel();
    if (!wheel) return;
    // Only the animated change turns the wheel, whatever the player did meanwhile.
    if (value != valueWas) {
        // If value goes from 10 to 25, a wheel at 40 moves to 55. While there is no wheel valueWas
        // stays put, so the whole gap is applied once one appears.
        wheel->wheelState.currentAngle += value - valueWas;
        valueWas = value;
    }
    if (cpuControlWheel) wheel->MakeCpuControlledThisFrame();
}

void AnimateWheelChange::TriggerDrumTap() {
    Wheel* wheel = MainWheel();
    engine::GameObject* pads = wheel ? wheel->beatsPadsContainer.Get() : nullptr;
    engine::Animator* animator = pads ? pads->GetComponentInChildren<engine::Animator>() : nullptr;
    if (!animator) return;
    animator->SetTrigger(kBeatTapHash);
    animator->SetTrigger(kBeatHitHash);
}

void AnimateWheelChange::SetWheelAngle(int angle) {
    // Leaves value and valueWas alone, so later animated changes continue from this angle.
    if (Wheel* wheel = MainWheel()) wheel->wheelState.currentAngle = static_cast<float>(angle);
}

bool AnimateWheelChange::OnAnimationEvent(std::string_view function, int value) {
    static constexpr engine::AnimationEventMethod<AnimateWheelChange> methods[] = {
        {"TriggerDrumTap", &AnimateWheelChange::TriggerDrumTapEvent},
        {"SetWheelAngle", &AnimateWheelChange::SetWheelAngle}};
    return engine::DispatchAnimationEvent(*this, methods, function, value);
}

void AnimateWheelChange::DescribeFields(engine::FieldList<AnimateWheelChange>& f) {
    f.Add("valueWas", &AnimateWheelChange::valueWas);
    f.Add("value", &AnimateWheelChange::value);
    f.Add("cpuControlWheel", &AnimateWheelChange::cpuControlWheel);
}

} // namespace vurn
