#pragma once
// The shared rule behind the animators of the daily menu's day cells, mission
// rows and reward icons: each shows "Received", "NotReceived" or
// "NotAvailable" for its state, passes through "Receiving" when it turns
// received while shown, and may drive a second layer of the same animator for
// another state (the day cell's "today" layer).

#include <optional>
#include <string_view>
#include <utility>

namespace engine {
class Animator;
}

namespace vurn {

class IRewardAnimationState {
public:
    virtual ~IRewardAnimationState() = default;
    virtual bool HasReceivedReward() const = 0;
    virtual bool IsRewardAvailable() const = 0;
    // May be none.
    virtual engine::Animator* RewardAnimator() const = 0;
};

class IRewardAnimationStateWithSubLayer : public IRewardAnimationState {
public:
    // Another state and the layer of its animator that shows it.
    virtual std::optional<std::pair<const IRewardAnimationState*, int>> SubLayer() const = 0;
};

class RewardAnimatorHashes {
public:
    static constexpr std::string_view NotAvailable = "NotAvailable";
    static constexpr std::string_view Receiving = "Receiving";
    static constexpr std::string_view Received = "Received";
    static constexpr std::string_view NotReceived = "NotReceived";

    // "Received", else "NotReceived" while available, else "NotAvailable"; "NotAvailable" for none.
    static std::string_view GetDesiredReceivedState(const IRewardAnimationState* state);
    // Plays the desired state on the layer and advances 1 s at once, so it
    // shows without its transition; then the sub-layer likewise.
    static void SetReceivedAnimation(const IRewardAnimationState* state, int layer);
    // Each frame: a layer not showing the desired state (with "Receiving"
    // counted as "Received") plays it, a desired "Received" through
    // "Receiving"; then the sub-layer likewise.
    static void PlayReceivedAnimationIfNeeded(const IRewardAnimationState* state, int layer);
};

} // namespace vurn
