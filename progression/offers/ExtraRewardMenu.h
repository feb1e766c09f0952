#pragma once
// The extra reward paid by an advert: one grant of the level table shown in
// an unlock card; a watched advert flies it to the top bar, and the caller's
// completion runs once the reward has landed, the advert was not there, or
// the player closed the pop-up.

#include <functional>
#include <optional>

#include "progression/LevelUnlockSettings.h"
#include "progression/offers/OtherPurchaseItemMenu.h"

namespace vurn {

class UnlockItemObject;

class ExtraRewardMenu final : public OtherPurchaseItemMenu {
public:
    static constexpr float kCardAnimationSeconds = 0.5f;
    static constexpr float kFlightDelaySeconds = 0.75f;
    static constexpr float kFlightSeconds = 0.85f;

    engine::Handle<UnlockItemObject> unlockItemObject;

    // The confirm button asks for the advert; the close button also runs the completion.
    void Init(const ShopGoodsConfig* config) override;
    // A new track is not offered this way: such a setting is ignored.
    void SetupMenu(const UnlockSetting& levelSettings, std::function<void()> onComplete);
    void ShowMenu(float delay) override;
    void CloseMenu() override;
    void CloseMenuPressedByUser();
    void WatchRewardAdClicked(engine::Button* clickedButton);

    const std::optional<UnlockSetting>& displaySetting() const { return _displaySetting; }

    static void DescribeFields(engine::FieldList<ExtraRewardMenu>& f);

private:
    void FlyReward(const UnlockSetting& setting, const std::function<void()>& onComplete);

    std::optional<UnlockSetting> _displaySetting;
    std::function<void()> _onExtraRewardComplete;
    engine::EventToken _closeToken;
};

inline const engine::RegisterType<ExtraRewardMenu, OtherPurchaseItemMenu> extraRewardMenuType{
    "vurn::ExtraRewardMenu"};

} // namespace vurn
