// AnimatorUtils: animator parameter and state helpers and the real-time clip routine.
#include "core/animation/AnimatorUtils.h"

#include <cmath>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/math/AnimationCurve.h"
#include "engine/scene/Time.h"

namespace vurn {

namespace {

// Gate for both SetIfNeeded methods. The null test comes first, so the enabled test is not reached
// without an animator.
bool Writable(const engine::Animator* animator) { return animator && animator->isActiveAndEnabled(); }

// The most specific setting that is not Default wins: the state's, then the component's, then the
// clip's. The result can still be Default when the clip's own mode is.
engine::WrapMode EffectiveWrapMode(const engine::Animation& animation, const engine::AnimationState& state) {
    if (state.wrapMode != engine::WrapMode::Default) return state.wrapMode;
    if (animation.wrapMode != engine::WrapMode::Default) return animation.wrapMode;
    return state.clip() ? state.clip()->wrapMode : engine::WrapMode::Once;
}

} // namespace

float AnimatorUtils::GetStartTime(const engine::AnimationCurve* curve) {
    if (!curve || curve->keys().empty()) return 0.0f;
    return curve->keys().front().time;
}

float AnimatorUtils::GetEndTime(const engine::AnimationCurve* curve) {
    if (!curve || curve->keys().empty()) return 0.0f;
    return curve->keys().back().time;
}

engine::AnimatorStateInfo AnimatorUtils::GetStateInfo(const engine::Animator* animator, int layer) {
    if (!animator) return {};
    return animator->GetCurrentAnimatorStateInfo(layer);
}

bool AnimatorUtils::IsState(const engine::Animator* animator, int stateNameHash, int layer) {
    // A missing animator compares as hash 0, so it matches only a stateNameHash of 0.
    return GetStateInfo(animator, layer).shortNameHash == stateNameHash;
}

void AnimatorUtils::SetBoolIfNeeded(engine::Animator* animator, int hash, bool value) {
    if (!Writable(animator) || animator->GetBool(hash) == value) return;
    animator->SetBool(hash, value);
}

void AnimatorUtils::SetFloatIfNeeded(engine::Animator* animator, int hash, float value) {
    // The distance is taken from the stored value, so small steps add up: with 0.5 stored, 0.5005
    // is skipped and 0.502 is written. The negated test also skips NaN, for which every comparison
    // is false.
    if (!Writable(animator) || !(std::fabs(animator->GetFloat(hash) - value) > 0.001f)) return;
    animator->SetFloat(hash, value);
}

void AnimatorUtils::ResetParameters(engine::Animator* animator) {
    if (!animator) return;
    for (int i = 0; i < animator->parameterCount(); ++i) {
        const engine::AnimatorControllerParameter* parameter = animator->GetParameter(i);
        if (!parameter) continue;
        switch (parameter->type) {
        case engine::AnimatorControllerParameterType::Trigger: animator->ResetTrigger(parameter->nameHash); break;
        case engine::AnimatorControllerParameterType::Bool:
            animator->SetBool(parameter->nameHash, parameter->defaultBool);
            break;
        case engine::AnimatorControllerParameterType::Int:
            animator->SetInteger(parameter->nameHash, parameter->defaultInt);
            break;
        case engine::AnimatorControllerParameterType::Float:
            animator->SetFloat(parameter->nameHash, parameter->defaultFloat);
            break;
        }
    }
}

engine::Routine AnimatorUtils::Play(engine::Animation* animation, std::string clipName, bool useTimeScale,
                                    std::function<void()> onComplete) {
    // The component may be destroyed while the routine is suspended, so the loop reaches it
    // through this handle and not through the raw pointer.
    engine::Handle<engine::Animation> alive(animation);
    if (useTimeScale) {
        if (animation) animation->Play(clipName);
        // This path ends without calling onComplete.
        co_return;
    }
    engine::AnimationState* state = animation ? (*animation)[clipName] : nullptr;
    if (!state) co_return;
    bool playing = true;
    float progress = 0.0f;
    animation->Play(clipName);
    // Real time from the engine's clock: the game's time facade may be scaled or replaced.
    double last = engine::Time::realtimeSinceStartupAsDouble();
    while (playing) {
        if (!alive) co_return;
        // Looked up afresh on each pass, because the state may have gone during the wait.
        state = (*alive.Get())[clipName];
        if (!state) co_return;
        const double now = engine::Time::realtimeSinceStartupAsDouble();
        // The subtraction is done in double and only the small difference is narrowed, so a long
        // uptime does not coarsen the steps.
        progress += static_cast<float>(now - last);
        last = now;
        const float length = state->length();
        // A clip of length 0 stays at 0 here and counts as finished in the test below on its first
        // pass.
        state->SetNormalizedTime(length > 0.0f ? progress / length : 0.0f);
        alive->Sample();
        // Tested after sampling, so the end pose is applied before the routine stops or restarts.
        if (progress >= length) {
            // A looping clip restarts from 0, dropping any overshoot, and runs until the component
            // or state is gone, so onComplete is not reached.
            if (engine::AnimationClip::IsLooping(EffectiveWrapMode(*alive.Get(), *state)))
                progress = 0.0f;
            else
                playing = false;
        }
        co_await engine::WaitForEndOfFrame{};
    }
    // The callback comes a frame after the loop has ended and does not depend on the component
    // still being alive by then.
    co_await engine::NextFrame{};
    if (onComplete) onComplete();
}

} // namespace vurn
