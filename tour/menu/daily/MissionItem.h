#pragma once
// One mission row of the daily menu: the mission's text and today's progress,
// its reward icons, and the award button, which marks a completed mission
// received for the day and grants its rewards once, with their icons flying
// from the row into the top-bar counters.

#include <optional>
#include <vector>

#include "engine/Object.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "progression/rewards/RewardsManager.h"
#include "tour/menu/daily/RewardAnimatorHashes.h"

namespace engine {
class Animator;
class Button;
class Transform;
}

namespace vurn {

class RewardItem;
class TranslatedRichTextUI;

class MissionItem : public engine::MonoBehaviour, public IRewardAnimationState {
public:
    struct State {
        int missionIndex = -1;
        std::optional<RewardsManager::Mission> mission;
    };

    engine::Handle<engine::Animator> animator;
    engine::Handle<TranslatedRichTextUI> description;
    engine::Handle<TranslatedRichTextUI> progress;
    engine::Handle<engine::Transform> rewardsContainer;
    engine::Handle<RewardItem> rewardItemTemplate;
    engine::Handle<engine::Button> awardMissionButton;
    State state;

    bool HasReceivedReward() const override { return HasReceivedMissionReward(); }
    bool IsRewardAvailable() const override { return HasCompletedMission(); }
    engine::Animator* RewardAnimator() const override { return animator.Get(); }

    // Today's day data marks this mission received.
    bool HasReceivedMissionReward() const;
    // The first requirement exists and today's value reaches its amount.
    bool HasCompletedMission() const;
    // Today's progress of the first requirement's day value; 0 without a mission or tour data.
    int GetCurrentUserValue() const;

    void SetMission(const RewardsManager::Mission& mission, int missionIndex);
    // A completed mission not yet received is marked and its rewards granted; otherwise nothing.
    void AwardMission();
    RewardItem* ItemAt(int index) const;

    static void DescribeFields(engine::FieldList<MissionItem>& f);

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void GrantRewards();

    engine::EventSubscription m_awardClick;
};

namespace detail {
inline const engine::RegisterType<MissionItem, engine::MonoBehaviour> missionItemRegistration{"vurn::MissionItem"};
} // namespace detail

} // namespace vurn
