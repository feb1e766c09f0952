#pragma once
// Helpers for animators (parameters set only on change, defaults, state tests),
// animation curves, and a routine that plays a legacy clip on real time.
#include <functional>
#include <string>

#include "engine/Fwd.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/scene/Routine.h"

namespace vurn {

struct AnimatorUtils {
    // Time of the first and last key; 0 for a missing curve or one without keys.
    static float GetStartTime(const engine::AnimationCurve* curve);
    static float GetEndTime(const engine::AnimationCurve* curve);

    // All zero for a missing animator.
    static engine::AnimatorStateInfo GetStateInfo(const engine::Animator* animator, int layer);
    static bool IsState(const engine::Animator* animator, int stateNameHash, int layer);

    // Write only to a live, active and enabled animator whose value differs
    // (floats by more than 0.001), so an unchanged value costs no warning or rebind.
    static void SetBoolIfNeeded(engine::Animator* animator, int hash, bool value);
    static void SetFloatIfNeeded(engine::Animator* animator, int hash, float value);

    // Triggers reset, every other parameter back to its default, in order.
    static void ResetParameters(engine::Animator* animator);

    // Plays the clip `clipName` of `animation`. With useTimeScale it only
    // starts the clip in the ordinary way. Otherwise it advances the clip on
    // real time (so it plays while the time scale is 0), sampling the pose
    // each frame; a clip that does not loop calls onComplete once done.
    static engine::Routine Play(engine::Animation* animation, std::string clipName, bool useTimeScale,
                                std::function<void()> onComplete);
};

} // namespace vurn
