// RewardItem: a reward icon of the daily menu.
#include "tour/menu/daily/RewardItem.h"

#include "engine/animation/Animator.h"
#include "engine/content/JsonTraits.h"
#include "engine/render/ShaderProperties.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "framework/assets/AssetReferenceHelpers.h"
#include "framework/game/BuildSettingsSystem.h"
#include "progression/rewards/RewardsManager.h"
#include "progression/topbar/ItemAmountDisplayManager.h"
#include "text/Strings.h"
#include "text/components/TranslatedRichTextUI.h"
#include "ui/disc/CDObject.h"
#include "ui/disc/SetRawImageFromRenderTexture.h"

namespace vurn {

// Fills one reward icon and keeps its animator in step with the day cell or mission row it belongs
// to. SetReward stores the parent, writes the amount, picks the icon through SetImage and prepares
// the source component. The state queries go through parentRewardState, which tests the component
// handle before it hands out the raw pointer, so they read false until SetReward has run. Update
// polls the received animation each frame, while OnEnable and SetReward set it directly.
const IRewardAnimationState* RewardItem::parentRewardState() const {
    return m_parentComponent ? m_parentRewardState : nullptr;
}

bool RewardItem::HasReceivedReward() const {
    const IRewardAnimationState* parent = parentRewardState();
    return parent && parent->HasReceivedReward();
}

bool RewardItem::IsRewardAvailable() const {
    const IRewardAnimationState* parent = parentRewardState();
    return parent && parent->IsRewardAvailable();
}

void RewardItem::SetReward(const Reward& reward, const IRewardAnimationState* parent, bool isToday) {
    m_parentRewardState = parent;
    // A cross-cast from the interface to the component behind it. A parent that is no component
    // leaves the handle empty, and both queries then read false although the pointer is set.
    m_parentComponent = const_cast<engine::Component*>(dynamic_cast<const engine::Component*>(parent));
    if (TranslatedRichTextUI* text = amount.Get()) {
        const bool shown = reward.unlockType != UnlockType::NEW_TRACK;
        // Set both ways, because Fill hands the same icon a different reward later.
        text->gameObject()->SetActive(shown);
        if (shown) {
            TranslatedRichTextUIExtensions::SetTranslation(text, Strings::IntParam);
            TranslatedRichTextUIExtensions::SetIntParam(text, reward.value);
        }
    }
    SetImage(reward);
    if (SetRawImageFromRenderTexture* icon = image.Get()) {
        RewardItemSource* source = icon->gameObject()->GetComponent<RewardItemSource>();
        // A reused icon already has its source; adding one only when absent keeps repeated calls
        // from stacking components.
        if (!source) source = icon->gameObject()->AddComponent<RewardItemSource>();
        rewardItemSource = source;
        if (source) {
            if (!source->rectTrans) source->rectTrans = dynamic_cast<engine::RectTransform*>(icon->transform());
            source->unlockType = reward.unlockType;
            source->HoldingAmount = isToday ? reward.value : 0;
            source->priority = isToday ? 1 : 0;
        }
    }
    RewardAnimatorHashes::SetReceivedAnimation(this, 0);
}

void RewardItem::SetImage(const Reward& reward) {
    SetRawImageFromRenderTexture* icon = image.Get();
    if (!icon) return;
    // Tracks leave before the icon lookups below. For other types the manager's icon wins and the
    // build settings serve when it has none; with neither instance the icon keeps its previous
    // picture.
    if (reward.unlockType == UnlockType::NEW_TRACK) {
        CDObjectExtenstions::SetupTrack(icon, reward.Metadata());
        return;
    }
    if (const RewardsManager* settings = RewardsManager::Instance()) {
        RewardsManager::UnlockTypeInfo info = settings->GetUnlockTypeInfo(reward.unlockType);
        if (AssetReferenceHelpers::HasAsset(&info.iconObject)) {
            icon->SetSceneObjectAssetReference(info.iconObject);
            return;
        }
    }
    if (const BuildSettingsTour* tour = BuildSettingsTour::Instance())
        icon->SetSceneObjectAssetReference(tour->GetRewardSetting(reward.unlockType).icon3d);
}

void RewardItem::OnEnable() { RewardAnimatorHashes::SetReceivedAnimation(this, 0); }

void RewardItem::Update() { RewardAnimatorHashes::PlayReceivedAnimationIfNeeded(this, 0); }

void RewardItem::DescribeFields(engine::FieldList<RewardItem>& f) {
    // The parent pointer and its handle are not listed, since SetReward assigns them at run time.
    f.Add("amount", &RewardItem::amount);
    f.Add("image", &RewardItem::image);
    f.Add("animator", &RewardItem::animator);
    f.Add("rewardItemSource", &RewardItem::rewardItemSource);
}

} // namespace vurn
