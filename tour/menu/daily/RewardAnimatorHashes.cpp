// RewardAnimatorHashes: the received-state rule of the daily menu's animators.
#include "tour/menu/daily/RewardAnimatorHashes.h"

#include "engine/animation/Animator.h"

namespace vurn {

namespace {

// Maps a reward state to an animator state name and applies it in one of two ways.
// SetReceivedAnimation jumps there at once, for items just shown or refilled, while
// PlayReceivedAnimationIfNeeded runs each frame and plays only when the layer differs. Both then
// repeat the work for the sub-layer of a state that has one.
const IRewardAnimationStateWithSubLayer* WithSubLayer(const IRewardAnimationState* state) {
    return dynamic_cast<const IRewardAnimationStateWithSubLayer*>(state);
}

} // namespace

std::string_view RewardAnimatorHashes::GetDesiredReceivedState(const IRewardAnimationState* state) {
    if (!state) return NotAvailable;
    // Received is tested first, so it wins even while the reward still counts as available.
    if (state->HasReceivedReward()) return Received;
    return state->IsRewardAvailable() ? NotReceived : NotAvailable;
}

void RewardAnimatorHashes::SetReceivedAnimation(const IRewardAnimationState* state, int layer) {
    if (!state) return;
    // An animator without the requested layer is left alone, but the sub-layer is still handled.
    if (engine::Animator* animator = state->RewardAnimator(); animator && layer < animator->layerCount()) {
        animator->Play(engine::Animator::StringToHash(GetDesiredReceivedState(state)), layer, 0.0f);
        animator->Update(1.0f);
    }
    if (const auto* layered = WithSubLayer(state))
        if (auto sub = layered->SubLayer(); sub && sub->first != state) SetReceivedAnimation(sub->first, sub->second);
}

void RewardAnimatorHashes::PlayReceivedAnimationIfNeeded(const IRewardAnimationState* state, int layer) {
    if (!state) return;
    if (engine::Animator* animator = state->RewardAnimator(); animator && layer < animator->layerCount()) {
        static const int receivedHash = engine::Animator::StringToHash(Received);
        static const int receivingHash = engine::Animator::StringToHash(Receiving);
        int current = animator->GetCurrentAnimatorStateInfo(layer).shortNameHash;
        // Without this, a running "Receiving" would differ from the desired "Received" and restart
        // from its beginning every frame.
        if (current == receivingHash) current = receivedHash;
        const int desired = engine::Animator::StringToHash(GetDesiredReceivedState(state));
        if (current != desired) animator->Play(desired == receivedHash ? receivingHash : desired, layer, 0.0f);
    }
    // A state that names itself as its sub-layer is skipped, since it would recurse without end.
    if (const auto* layered = WithSubLayer(state))
        if (auto sub = layered->SubLayer(); sub && sub->first != state)
            PlayReceivedAnimationIfNeeded(sub->first, sub->second);
}

} // namespace vurn
